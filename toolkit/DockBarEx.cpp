/*
 * Replaces a frame's standard dock bars with CDockBarEx ones and decides how far neighbouring bars
 * overlap. FrameEnableDockingEx lets the framework set up docking first, then swaps each requested
 * side's bar for a new one under the same ID. Sides that already have a CDockBarEx are passed
 * over, so a repeated call keeps them.
 */
#include "toolkit/DockBarEx.h"
#include "framework/FrameWnd.h"
#include "framework/ResourceException.h"
#include "toolkit/ToolBarEx.h"

IMPLEMENT_DYNAMIC(CDockBarEx, CDockBar)

int CDockBarEx::GetBarOverlap(CControlBar* pBar) const
{
    // The style comes from the window, so a null bar or one without a window counts as not flat.
    BOOL bFlatToolBarEx = pBar && pBar->IsKindOf(RUNTIME_CLASS(CToolBarEx)) && pBar->m_hWnd &&
                          (pBar->GetStyle() & TBSTYLE_FLAT);
    return bFlatToolBarEx ? 0 : 2;
}

void FrameEnableDockingEx(CFrameWnd* pFrame, DWORD dwDockStyle)
{
    static const struct
    {
        DWORD dwAlign;
        UINT nID;
    } kSides[] = { { CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP },
                   { CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM },
                   { CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT },
                   { CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT } };
    pFrame->EnableDocking(dwDockStyle);
    for (const auto& side : kSides) {
        if (!(dwDockStyle & side.dwAlign))
            continue;
        CControlBar* pOld = pFrame->GetControlBar(side.nID);
        if (pOld && pOld->IsKindOf(RUNTIME_CLASS(CDockBarEx)))
            continue;
        if (pOld && pOld->IsDockBar() && static_cast<CDockBar*>(pOld)->GetDockedCount() > 0)
            continue;  // bars already docked there stay where they are
        // The new bar takes the same ID, so the old window has to go first.
        if (pOld)
            pOld->DestroyWindow();
        auto* pDock = new CDockBarEx;
        pDock->m_bAutoDelete = TRUE;
        if (!pDock->Create(pFrame, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.dwAlign,
                           side.nID)) {
            delete pDock;
            AfxThrowResourceException();
        }
    }
}
