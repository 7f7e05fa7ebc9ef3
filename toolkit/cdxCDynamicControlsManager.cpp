/*
 * Lays out groups of child windows by anchors. Each group keeps one start rectangle, from which
 * ReorganizeControls computes the new one using the client area's growth since DoInitWindow.
 * Groups and their window entries form two levels of singly linked lists owned by the manager; of
 * the windows it owns just the size grip. DoInitWindow must come before controls are added, and
 * DoDestroyWindow frees the groups and the grip.
 */
#include "toolkit/cdxCDynamicControlsManager.h"
#include "framework/DeferWindowPos.h"
#include "toolkit/cdxCSizeIconCtrl.h"

namespace {

const UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

CSize ClientSize(HWND hWnd)
{
    RECT rc = {};
    ::GetClientRect(hWnd, &rc);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    return CSize(rc.right, rc.bottom);
}

}  // namespace

// ---- one group ----

cdxCDynamicControlsManager::ControlData::~ControlData()
{
    while (m_pFirst) {
        // The link is read before the entry that holds it is deleted.
        ControlEntry* pNext = m_pFirst->pNext;
        delete m_pFirst;
        m_pFirst = pNext;
    }
}

void cdxCDynamicControlsManager::ControlData::Add(HWND hWnd)
{
    m_pFirst = new ControlEntry{ hWnd, m_pFirst };
}

BOOL cdxCDynamicControlsManager::ControlData::Remove(HWND hWnd)
{
    // pp addresses the link that leads to the entry, so the first entry and a later one are
    // unlinked the same way.
    for (ControlEntry** pp = &m_pFirst; *pp; pp = &(*pp)->pNext) {
        if ((*pp)->hWnd == hWnd) {
            ControlEntry* pGone = *pp;
            *pp = pGone->pNext;
            delete pGone;
            return TRUE;
        }
    }
    return FALSE;
}

// ---- the manager ----

void cdxCDynamicControlsManager::DoInitWindow(CWnd& wnd, int nFreedom, bool bSizeIcon)
{
    // Ends an earlier run first, so a second call neither leaks the old groups and grip nor mixes
    // them with the new ones.
    DoDestroyWindow();
    m_pWnd = &wnd;
    m_nFreedom = nFreedom;
    m_szInitial = m_szMin = ClientSize(wnd.m_hWnd);
    if (bSizeIcon) {
        m_pSizeIcon = new cdxCSizeIconCtrl(TRUE);
        m_pSizeIcon->Create(m_pWnd, cdxCDynamicWnd::SizeIconId);
        // With all four edges moving by the full growth, the grip keeps its size and stays in the
        // corner.
        const signed char corner[4] = { 100, 100, 100, 100 };
        AddSzControlEx(m_pSizeIcon->m_hWnd, corner);
        m_pSizeIcon->ShowWindow(SW_SHOW);
    }
}

cdxCDynamicControlsManager::ControlData* cdxCDynamicControlsManager::AddSzControl(HWND hWnd, int nModeX, int nModeY)
{
    signed char anchors[4];
    // Anchors are ordered left, top, right, bottom, so the x mode fills 0 and 2 and the y mode
    // fills 1 and 3.
    cdxCDynamicWnd::ModeToAnchors(nModeX, anchors[0], anchors[2]);
    cdxCDynamicWnd::ModeToAnchors(nModeY, anchors[1], anchors[3]);
    return AddSzControlEx(hWnd, anchors);
}

cdxCDynamicControlsManager::ControlData* cdxCDynamicControlsManager::AddSzControlEx(HWND hWnd,
                                                                                   const signed char anchors[4],
                                                                                   const CSize& szMin)
{
    if (!IsUp() || !::IsWindow(hWnd))
        return nullptr;
    ControlPosition pos;
    // This rectangle is taken to belong to the starting client size, so a window has to be added
    // before its parent grows.
    pos.m_rcInitial = cdxCDynamicWnd::NormalRect(hWnd);
    for (int i = 0; i < 4; ++i)
        pos.m_anchor[i] = anchors[i];
    pos.m_szMin = szMin;
    m_pFirst = new ControlData(pos, m_pFirst);
    m_pFirst->Add(hWnd);
    return m_pFirst;
}

BOOL cdxCDynamicControlsManager::RemSzControl(HWND hWnd)
{
    for (ControlData** pp = &m_pFirst; *pp; pp = &(*pp)->m_pNext) {
        if (!(*pp)->Remove(hWnd))
            continue;
        // A group without windows has nothing to move. It is unlinked before the delete, and its
        // destructor frees its own entries, not the groups after it.
        if ((*pp)->IsEmpty()) {
            ControlData* pGone = *pp;
            *pp = pGone->m_pNext;
            delete pGone;
        }
        return TRUE;
    }
    return FALSE;
}

int cdxCDynamicControlsManager::GetGroupCount() const
{
    int n = 0;
    for (const ControlData* p = m_pFirst; p; p = p->m_pNext)
        ++n;
    return n;
}

void cdxCDynamicControlsManager::ReorganizeControls(bool bRedraw)
{
    // An icon's client area would read as a huge shrink and push the controls out of place.
    if (!IsUp() || ::IsIconic(m_pWnd->m_hWnd))
        return;
    cdxCDynamicLayoutInfo li;
    li.m_szCurrent = ClientSize(m_pWnd->m_hWnd);
    li.m_szInitial = m_szInitial;
    li.m_szDelta = CSize(li.m_szCurrent.cx - m_szInitial.cx, li.m_szCurrent.cy - m_szInitial.cy);
    {
        // The batch is told its size up front; the count includes windows that turn out not to
        // need a move.
        int nWindows = 0;
        for (const ControlData* p = m_pFirst; p; p = p->m_pNext)
            for (const ControlData::ControlEntry* e = p->m_pFirst; e; e = e->pNext)
                ++nWindows;
        CDeferWindowPos batch(nWindows);
        for (const ControlData* p = m_pFirst; p; p = p->m_pNext) {
            // Computed once per group, from the start rectangle and not from the last one, so
            // rounding does not build up over many resizes.
            CRect rc = p->m_pos.CalcRect(li);
            for (const ControlData::ControlEntry* e = p->m_pFirst; e; e = e->pNext)
                if (::IsWindow(e->hWnd) && rc != cdxCDynamicWnd::NormalRect(e->hWnd))
                    batch.Move(e->hWnd, rc, kMoveFlags);
        }
    }
    if (bRedraw)
        m_pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void cdxCDynamicControlsManager::DoOnSize(UINT nType)
{
    if (nType != SIZE_MINIMIZED)
        ReorganizeControls();
}

void cdxCDynamicControlsManager::DoOnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // The limits are kept as client sizes and the tracking sizes are window sizes, so the current
    // border is passed along.
    if (IsUp() && !::IsIconic(m_pWnd->m_hWnd))
        cdxCDynamicWnd::LimitTrackSize(lpMMI, m_nFreedom, m_szMin, m_szMax, cdxCDynamicWnd::BorderSize(m_pWnd->m_hWnd));
}

void cdxCDynamicControlsManager::DoDestroyWindow()
{
    while (m_pFirst) {
        ControlData* pNext = m_pFirst->m_pNext;
        delete m_pFirst;
        m_pFirst = pNext;
    }
    if (m_pSizeIcon) {
        // The grip's window goes before its object. Its group held just the handle and is already
        // freed.
        m_pSizeIcon->DestroyWindow();
        delete m_pSizeIcon;
        m_pSizeIcon = nullptr;
    }
    m_pWnd = nullptr;
}
