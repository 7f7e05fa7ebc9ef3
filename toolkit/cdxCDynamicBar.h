#pragma once
// A sizing control bar filled by a resizable bar dialog; commands reach the dialog first.
#include "toolkit/SizingControlBar.h"
#include "toolkit/cdxCDynamicBarDlg.h"

class cdxCDynamicBar : public CSizingControlBar
{
    DECLARE_DYNAMIC(cdxCDynamicBar)
public:
    explicit cdxCDynamicBar(cdxCDynamicBarDlg* pDialog);

    BOOL Create(const char* lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    cdxCDynamicBarDlg* m_pDialog;  // not owned
    CRect m_rectNcBorder;          // window minus client rectangle on each side

protected:
    BOOL HasDialog() const { return m_pDialog && ::IsWindow(m_pDialog->m_hWnd); }
    void SetMinimumFromDialog();

    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    DECLARE_MESSAGE_MAP()
};
