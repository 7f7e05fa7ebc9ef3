// Closing the main window: to the tray instead, or with the bars' and panes' state kept and
// the document saved or asked about; the end of the user's session asks what Exit asks.
#include "mainwnd/MainFrame.h"
#include <cstdlib>
#include "app/OutsideEventGate.h"
#include "app/VelmoraSettings.h"
#include "framework/Document.h"
#include "framework/WinApp.h"
#include "mainwnd/BottomDlg.h"
#include "mainwnd/LeftDlg.h"

// Minimises to the tray unless the user asked to exit; otherwise keeps the bars' and
// panes' state and closes through the framework, which asks about unsaved changes. A close
// asked from outside while a command's box is up waits for the box.
void CMainFrame::OnClose()
{
    if (COutsideEventGate::IsCommandBoxUp()) {
        COutsideEventGate::Run(COutsideEventGate::kCloseRequest, [] {
            if (g_pMainFrame)
                g_pMainFrame->SendMessage(WM_CLOSE);
        });
        return;
    }
    if (g_pSettings && !g_pSettings->m_bExitRequested && g_pSettings->m_bMinimizeByClose)
    {
        SendMessage(WM_COMMAND, ID_TRAY_MINIMIZE);
        return;
    }
    SaveFrameState();
    if (g_pSettings && g_pSettings->m_bAutoSaveByExit)
        SaveToOwnPath();
    CBasedMainFrame::OnClose();
}

void CMainFrame::SaveFrameState()
{
    SaveBarState("MainT");
    m_wndLeftDlg->SaveState("m_wndLeftDlg");
    m_wndBottomDlg->SaveState("m_wndBottomDlg");
    if (!g_pSettings)
        return;
    g_pSettings->WriteInt("MainFrame", "m_wndBottomDlg", m_wndBottomDlg->IsWindowVisible() ? 1 : 0);
    for (const CBarRow* pRow = s_aBars; pRow->nId; ++pRow)
    {
        if (!pRow->pszVisibleKey)
            continue;
        CToolBarEx& bar = BarOf(*pRow);
        g_pSettings->WriteInt("MainFrame", pRow->pszVisibleKey, bar.GetSafeHwnd() && bar.IsWindowVisible() ? 1 : 0);
    }
}

// A document that has a file of its own and changes goes back into that file; an
// untitled one is left to the question about unsaved changes.
void CMainFrame::SaveToOwnPath()
{
    CDocument* pDoc = GetActiveDocument();
    if (!pDoc)
        return;
    StoreActiveViewContent();
    if (pDoc->IsModified() && !pDoc->GetPathName().IsEmpty())
        pDoc->OnSaveDocument(pDoc->GetPathName());
}

// The session may end once the questions of Exit are answered; not while a box waits for
// its answer, nor when the user cancels.
LRESULT CMainFrame::OnQueryEndSession(WPARAM, LPARAM)
{
    if (COutsideEventGate::IsCommandBoxUp())
        return FALSE;
    if (g_pSettings && g_pSettings->m_bAutoSaveByExit)
        SaveToOwnPath();
    CWinApp* pApp = AfxGetApp();
    return !pApp || pApp->SaveAllModified();
}

// The session ends: the window closes as on Exit, without asking again, and the program ends
// as after Exit, before the answer: the system may end it once this returns. Never under a
// box, whose command still holds the window's objects (the system ends the program then).
LRESULT CMainFrame::OnEndSession(WPARAM wParam, LPARAM)
{
    if (!wParam || COutsideEventGate::IsCommandBoxUp())
        return 0;
    SaveFrameState();
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 0;
    pApp->CloseAllDocuments(TRUE);  // destroys this frame with the document's views, which ends the loop
    // the loop runs out and the program's last steps run now, as after Exit
    std::exit(pApp->Run());
}
