#include "toolkit/cdxCDynamicDialog.h"

IMPLEMENT_DYNAMIC(cdxCDynamicDialog, CDialog)

BEGIN_MESSAGE_MAP(cdxCDynamicDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_TIMER()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_PARENTNOTIFY, OnParentNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

cdxCDynamicDialog::cdxCDynamicDialog(UINT nIDTemplate, CWnd* pParent, int nFreedom, int nFlags)
    : CDialog(nIDTemplate, pParent), cdxCDynamicWndEx(nFreedom, nFlags)
{
    m_strWindowName = MakeWindowName(nIDTemplate);
}

cdxCDynamicDialog::~cdxCDynamicDialog()
{
    StopLayout();
}

BOOL cdxCDynamicDialog::DestroyWindow()
{
    StopLayout();
    return CDialog::DestroyWindow();
}

BOOL cdxCDynamicDialog::OnInitDialog()
{
    BOOL bResult = CDialog::OnInitDialog();
    StartLayout(this);
    return bResult;
}

void cdxCDynamicDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    DoOnSize(nType);
}

void cdxCDynamicDialog::OnSizing(UINT fwSide, LPRECT pRect)
{
    CDialog::OnSizing(fwSide, pRect);
    DoOnSizing(fwSide);
}

void cdxCDynamicDialog::OnTimer(UINT_PTR nIDEvent)
{
    CDialog::OnTimer(nIDEvent);
    DoOnTimer(nIDEvent);
}

void cdxCDynamicDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CDialog::OnGetMinMaxInfo(lpMMI);
    DoOnGetMinMaxInfo(lpMMI);
}

LRESULT cdxCDynamicDialog::OnParentNotify(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = Default();
    DoOnParentNotify((UINT)wParam, lParam);
    return lResult;
}

void cdxCDynamicDialog::OnDestroy()
{
    StopLayout();
    CDialog::OnDestroy();
}
