/*
 * Supplies the runtime class information for the toolbar with the style combo.
 */
#include "richtext/StyleToolbar.h"

IMPLEMENT_DYNAMIC(CStyleToolbar, CToolBarEx)
