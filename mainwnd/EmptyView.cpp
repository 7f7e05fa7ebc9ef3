#include "mainwnd/EmptyView.h"

IMPLEMENT_DYNCREATE(CEmptyView, CView)

BEGIN_MESSAGE_MAP(CEmptyView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CEmptyView* g_pEmptyView = nullptr;

CEmptyView::CEmptyView()
{
    g_pEmptyView = this;
}

CEmptyView::~CEmptyView()
{
    if (g_pEmptyView == this)
        g_pEmptyView = nullptr;
}

int CEmptyView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    CRect rc(0, 0, 0, 0);
    m_wndText.Create("", WS_CHILD | WS_VISIBLE, rc, this, IDC_EMPTY_TEXT);
    return 0;
}

void CEmptyView::OnSize(UINT, int cx, int cy)
{
    if (m_wndText.GetSafeHwnd())
        m_wndText.MoveWindow(0, 0, cx, cy);
}
