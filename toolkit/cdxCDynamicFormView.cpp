#include "toolkit/cdxCDynamicFormView.h"

IMPLEMENT_DYNAMIC(cdxCDynamicFormView, CFormView)

BEGIN_MESSAGE_MAP(cdxCDynamicFormView, CFormView)
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_TIMER()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_PARENTNOTIFY, OnParentNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

cdxCDynamicFormView::cdxCDynamicFormView(UINT nIDTemplate, int nFreedom, int nFlags)
    : CFormView(nIDTemplate), cdxCDynamicWnd(nFreedom, nFlags)
{
    m_bScrolled = true;
}

cdxCDynamicFormView::~cdxCDynamicFormView()
{
    StopLayout();
}

BOOL cdxCDynamicFormView::DestroyWindow()
{
    StopLayout();
    return CFormView::DestroyWindow();
}

void cdxCDynamicFormView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    StartLayout(this, GetTemplateSize());
}

void cdxCDynamicFormView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    DoOnSize(nType);
}

void cdxCDynamicFormView::OnSizing(UINT fwSide, LPRECT pRect)
{
    CFormView::OnSizing(fwSide, pRect);
    DoOnSizing(fwSide);
}

void cdxCDynamicFormView::OnTimer(UINT_PTR nIDEvent)
{
    CFormView::OnTimer(nIDEvent);
    DoOnTimer(nIDEvent);
}

void cdxCDynamicFormView::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CFormView::OnGetMinMaxInfo(lpMMI);
    DoOnGetMinMaxInfo(lpMMI);
}

LRESULT cdxCDynamicFormView::OnParentNotify(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = Default();
    DoOnParentNotify((UINT)wParam, lParam);
    return lResult;
}

void cdxCDynamicFormView::OnDestroy()
{
    StopLayout();
    CFormView::OnDestroy();
}
