/*
 * Publishes the latest form built in g_pEmptyView and binds its text control in the data exchange.
 */
#include "mainwnd/EmptyView.h"
#include "framework/Dialog.h"
#include "resources/resource.h"

IMPLEMENT_DYNCREATE(CEmptyView, cdxCDynamicFormView)

CEmptyView* g_pEmptyView = nullptr;

CEmptyView::CEmptyView() : cdxCDynamicFormView(IDD_EMPTY_VIEW, cdxCDynamicWnd::fdAll, cdxCDynamicWnd::flAntiFlicker)
{
    g_pEmptyView = this;
}

CEmptyView::~CEmptyView()
{
    // A newer view may have taken the pointer over; it stays then.
    if (g_pEmptyView == this)
        g_pEmptyView = nullptr;
}

void CEmptyView::DoDataExchange(CDataExchange* pDX)
{
    cdxCDynamicFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EMPTY_TEXT, m_wndText);
}
