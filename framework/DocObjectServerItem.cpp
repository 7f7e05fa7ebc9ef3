/*
 * Supplies the runtime class data through which IsKindOf recognises this item.
 */
#include "framework/DocObjectServerItem.h"

IMPLEMENT_DYNAMIC(CDocObjectServerItem, COleServerItem)
