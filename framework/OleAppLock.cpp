/*
 * Counts OLE locks and shuts the program down when the last one goes, provided the user is not in
 * control.
 */
#include "framework/OleAppLock.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

namespace
{
LONG g_nLocks = 0;
BOOL g_bUserCtrl = TRUE;
}

void AfxOleLockApp()
{
    ++g_nLocks;
}

void AfxOleUnlockApp()
{
    // With two locks and the flag FALSE, the first call leaves 1 and returns; the second reaches 0
    // and goes on to quit. A call at zero is ignored, so the count never turns negative.
    if (g_nLocks == 0 || --g_nLocks > 0 || g_bUserCtrl)
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd && pApp->m_pMainWnd->GetSafeHwnd())
        pApp->m_pMainWnd->PostMessage(WM_CLOSE);
    else
        ::PostQuitMessage(0);
}

LONG AfxOleGetLockCount()
{
    return g_nLocks;
}

void AfxOleSetUserCtrl(BOOL bUserCtrl)
{
    g_bUserCtrl = bUserCtrl;
}

BOOL AfxOleGetUserCtrl()
{
    return g_bUserCtrl;
}
