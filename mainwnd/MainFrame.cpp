#include "mainwnd/MainFrame.h"
#include "app/VelmoraApp.h"

CMainFrame* g_pMainFrame = nullptr;

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_MESSAGE(WM_COPYDATA, OnCopyData)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    g_pMainFrame = this;
}

CMainFrame::~CMainFrame()
{
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

LRESULT CMainFrame::OnCopyData(WPARAM, LPARAM lParam)
{
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    return pApp && pApp->OpenHandedOverFile((const COPYDATASTRUCT*)lParam);
}
