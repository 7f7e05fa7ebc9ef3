/*
 * Keeps a bar dialog stretched over the client area of a docking bar and offers it commands before
 * the bar's own handling. Create makes the bar window first and the dialog inside it; after that,
 * sizes travel down to the dialog, while the dialog's minimum plus the bar's border becomes the
 * bar's minimum. HasDialog guards the message paths, because the bar can get messages before the
 * dialog's window exists.
 */
#include "toolkit/cdxCDynamicBar.h"
#include "framework/FrameWnd.h"

IMPLEMENT_DYNAMIC(cdxCDynamicBar, CSizingControlBar)

BEGIN_MESSAGE_MAP(cdxCDynamicBar, CSizingControlBar)
    ON_WM_NCCALCSIZE()
    ON_WM_SIZE()
    ON_WM_SIZING()
END_MESSAGE_MAP()

cdxCDynamicBar::cdxCDynamicBar(cdxCDynamicBarDlg* pDialog) : m_pDialog(pDialog), m_rectNcBorder(0, 0, 0, 0)
{
}

BOOL cdxCDynamicBar::Create(const char* lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                            UINT nID, DWORD dwStyle)
{
    if (!CSizingControlBar::Create(lpszWindowName, pParentWnd, sizeDefault, bHasGripper, nID, dwStyle | WS_CLIPCHILDREN))
        return FALSE;
    // If the dialog can't be created, the bar window made just above is destroyed again, so a
    // FALSE return leaves no half-built bar.
    if (!m_pDialog || !m_pDialog->Create(this)) {
        DestroyWindow();
        return FALSE;
    }
    // A WM_NCCALCSIZE that arrived before the dialog existed recorded the border but skipped the
    // minimum, so it is worked out here.
    SetMinimumFromDialog();
    return TRUE;
}

void cdxCDynamicBar::SetMinimumFromDialog()
{
    m_szMin = CSize(m_pDialog->m_szMin.cx + m_rectNcBorder.left + m_rectNcBorder.right,
                    m_pDialog->m_szMin.cy + m_rectNcBorder.top + m_rectNcBorder.bottom);
}

void cdxCDynamicBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The base handler shrinks rgrc[0] in place from window to client rectangle, so the copy must
    // be taken first. A width running from 0 to 200 that comes back as 6 to 195 gives a left
    // border of 6 and a right one of 5.
    CRect rcBefore(lpncsp->rgrc[0]);
    CSizingControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    const RECT& rcAfter = lpncsp->rgrc[0];
    m_rectNcBorder = CRect(rcAfter.left - rcBefore.left, rcAfter.top - rcBefore.top, rcBefore.right - rcAfter.right,
                           rcBefore.bottom - rcAfter.bottom);
    if (HasDialog())
        SetMinimumFromDialog();
}

void cdxCDynamicBar::OnSize(UINT nType, int cx, int cy)
{
    Default();
    if (nType != SIZE_MINIMIZED && HasDialog())
        m_pDialog->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void cdxCDynamicBar::OnSizing(UINT fwSide, LPRECT)
{
    Default();
    // The user drags the bar's border, not the dialog's, so the bar starts the dialog's sizing
    // period itself.
    if (HasDialog())
        m_pDialog->OnSizingStart(fwSide == WMSZ_RIGHT || fwSide == WMSZ_BOTTOM || fwSide == WMSZ_BOTTOMRIGHT);
}

BOOL cdxCDynamicBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (HasDialog() && m_pDialog->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CSizingControlBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL cdxCDynamicBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HasDialog() && m_pDialog->OnCommand(wParam, lParam))
        return TRUE;
    return CSizingControlBar::OnCommand(wParam, lParam);
}

void cdxCDynamicBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CSizingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    if (HasDialog())
        m_pDialog->UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
