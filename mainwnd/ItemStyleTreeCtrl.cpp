/*
 * Supplies the runtime class information; the style handling is inline in the header.
 */
#include "mainwnd/ItemStyleTreeCtrl.h"

IMPLEMENT_DYNAMIC(CItemStyleTreeCtrl, CTreeCtrl)
