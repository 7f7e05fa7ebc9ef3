/*
 * Adds bands to the rebar and answers the push of a chevron. AddBar gives a toolbar band the
 * toolbar's full width as its ideal size, which the rebar compares with the band's present width
 * to decide on the chevron. The push comes back from the parent as a reflected notification;
 * OnChevronPushed then works out how much of the toolbar still shows and passes that to a
 * CChevDrop, which is made on first use and kept until the destructor.
 */
#include "toolkit/ChevBar.h"
#include "framework/ToolBar.h"
#include "toolkit/ChevDrop.h"

BEGIN_MESSAGE_MAP(CChevBar, CReBar)
    ON_NOTIFY_REFLECT(RBN_CHEVRONPUSHED, OnChevronPushed)
END_MESSAGE_MAP()

namespace {
// the band record without the Vista fields: 80 bytes on 32 bits, larger on 64
const UINT kBandInfoSize = sizeof(REBARBANDINFOA);
#ifndef _WIN64
static_assert(sizeof(REBARBANDINFOA) == 80, "band record size");
#endif
}

CChevBar::~CChevBar()
{
    delete m_pDropWnd;
    m_pDropWnd = nullptr;
}

BOOL CChevBar::AddBar(CWnd* pBar, int nBandID, const char* pszText, DWORD dwStyle)
{
    CWnd* pWnd = pBar ? CWnd::FromHandlePermanent(pBar->m_hWnd) : nullptr;
    BOOL bToolBar = pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CToolBar));
    if (bToolBar && nBandID != -1)
        dwStyle |= RBBS_USECHEVRON;
    else
        dwStyle &= ~RBBS_USECHEVRON;
    if (!CReBar::AddBar(pBar, pszText, nullptr, dwStyle))
        return FALSE;
    if (dwStyle & RBBS_USECHEVRON) {
        // The band just added is taken to be the last one, so its index is the count less one.
        UINT nBand = (UINT)SendMessage(RB_GETBANDCOUNT) - 1;
        SIZE sizeFull = {};
        pBar->SendMessage(TB_GETMAXSIZE, 0, (LPARAM)&sizeFull);
        REBARBANDINFOA info = {};
        info.cbSize = kBandInfoSize;
        info.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE;
        // With no minimum width the band can be dragged narrower than its toolbar, the state in
        // which a chevron appears.
        info.cxMinChild = 0;
        info.cyMinChild = sizeFull.cy;
        info.cx = sizeFull.cx;
        info.wID = (UINT)nBandID;
        info.cxIdeal = sizeFull.cx;
        SendMessage(RB_SETBANDINFOA, nBand, (LPARAM)&info);
    }
    return TRUE;
}

void CChevBar::OnChevronPushed(NMHDR* pNMHDR, LRESULT*)
{
    auto* pChevron = reinterpret_cast<NMREBARCHEVRON*>(pNMHDR);
    REBARBANDINFOA info = {};
    info.cbSize = kBandInfoSize;
    info.fMask = RBBIM_CHILD;
    if (!SendMessage(RB_GETBANDINFOA, pChevron->uBand, (LPARAM)&info))
        return;
    CWnd* pChild = CWnd::FromHandlePermanent(info.hwndChild);
    if (!pChild || !pChild->IsKindOf(RUNTIME_CLASS(CToolBar)))
        return;
    // the band's gripper and title lie left of its toolbar: what shows of the toolbar ends
    // where the chevron begins
    CRect rectBand, rectBorders;
    SendMessage(RB_GETRECT, pChevron->uBand, (LPARAM)&rectBand);
    SendMessage(RB_GETBANDBORDERS, pChevron->uBand, (LPARAM)&rectBorders);
    CRect rectChevron = pChevron->rc;
    // The width is measured from the toolbar's own left edge: a band at 100 with a left border of
    // 12 and a chevron at 300 leaves 300 - 112 = 188 pixels.
    CRect rectVisible(0, 0, rectChevron.left - (rectBand.left + rectBorders.left), rectBand.Height());
    CPoint point(rectChevron.left, rectChevron.bottom);
    ClientToScreen(&point);

    // the popup's window is made together with the object, so the first push shows it too
    if (!m_pDropWnd)
        m_pDropWnd = new CChevDrop;
    if (!m_pDropWnd->CreatePopup(this))
        return;
    m_pDropWnd->ShowPopup(CWnd::FromHandle(::GetParent(m_hWnd)), static_cast<CToolBar*>(pChild), rectVisible, point);
}
