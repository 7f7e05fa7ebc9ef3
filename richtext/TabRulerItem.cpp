/*
 * Stores a dragged tab's position after CRulerMarkers has worked it out from this item's bounds.
 */
#include "richtext/TabRulerItem.h"
#include "richtext/RulerMarkers.h"

void CTabRulerItem::TrackPosition(int nTwips, BOOL bOnRuler)
{
    SetPosition(CRulerMarkers::TrackTab(nTwips, bOnRuler, GetLower(), GetUpper()));
}
