// The Help menu's web pages, and the menus under the drop-down arrows of the support,
// advanced notes and insert bars (the insert bar's is the template context menu).
#include "mainwnd/MainFrame.h"
#include <shellapi.h>
#include "app/BasedApp.h"
#include "app/CommandTables.h"
#include "app/Translator.h"
#include "resources/resource.h"

namespace
{
void ShellOpen(HWND hOwner, const CString& strUrl)
{
    ::ShellExecuteA(hOwner, "open", strUrl, nullptr, nullptr, SW_SHOWNORMAL);
}

CString HomePage()
{
    return g_pBasedApp ? g_pBasedApp->GetHomePageUrl() : CString();
}

// The menu a drop-down button shows: positions in the main menu, -1 ending the path.
struct CDropDownRow
{
    UINT nCommand;
    int aPath[3];
};

const CDropDownRow kDropDowns[] = {
    { 35047, { 11, -1 } },          // Help
    { 35342, { 4, 21, 0 } },        // Notes > Advanced... > Sort
    { 35327, { 4, 21, 1 } },        // Set Note Name
    { 35331, { 4, 21, 6 } },        // Import From...
    { 35332, { 4, 21, 7 } },        // Export To...
    { 35333, { 4, 21, 8 } },        // Export Selected To...
    { 35334, { 4, 21, 9 } },        // E-Mail Note
    { 35335, { 4, 21, 10 } },       // Zip and E-Mail Select Text
};

const UINT kTemplatesButton = 35343;  // the insert bar's: the template context menu

// The popup of a menu resource, translated, under the button; the frame takes its command.
void TrackContextMenu(HWND hFrame, UINT nMenu, POINT ptScreen)
{
    BCMenu menu;
    CMenu* pPopup = menu.LoadMenu(nMenu) ? menu.GetSubMenu(0) : nullptr;
    if (pPopup) {
        if (g_pTranslator)
            TranslateContextMenu(pPopup->m_hMenu, *g_pTranslator);
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, CWnd::FromHandle(hFrame));
    }
}
}

void (*CMainFrame::s_pfnOpenWebPage)(HWND, const CString&) = ShellOpen;

void CMainFrame::OpenWebPage(const CString& strUrl)
{
    s_pfnOpenWebPage(m_hWnd, strUrl);
}

void CMainFrame::OnHelpContents()
{
    if (g_pBasedApp)
        OpenWebPage(g_pBasedApp->GetIntroPageUrl());
}

void CMainFrame::OnHelpVisitSite() { OpenWebPage(HomePage()); }
void CMainFrame::OnHelpFaq() { OpenWebPage(HomePage() + "forum/viewforum.php?f=2"); }
void CMainFrame::OnHelpForum() { OpenWebPage(HomePage() + "forum/viewforum.php?f=1"); }

void CMainFrame::OnToolbarDropDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = TBDDRET_DEFAULT;
    ShowDropDownMenu(pNMHDR->hwndFrom, (UINT)reinterpret_cast<const NMTOOLBARA*>(pNMHDR)->iItem);
}

void CMainFrame::OnDropDownButton(UINT nID)
{
    for (UINT nBar : { 303u, 265u }) {
        CToolBarEx* pBar = GetToolBar(nBar);
        if (pBar && pBar->CommandToIndex(nID) >= 0) {
            ShowDropDownMenu(pBar->GetSafeHwnd(), nID);
            return;
        }
    }
}

void CMainFrame::ShowDropDownMenu(HWND hBar, UINT nCommand)
{
    RECT rc = {};
    ::SendMessage(hBar, TB_GETRECT, nCommand, (LPARAM)&rc);
    POINT pt = { rc.left, rc.bottom };
    ::ClientToScreen(hBar, &pt);
    if (nCommand == kTemplatesButton) {
        TrackContextMenu(m_hWnd, IDR_TEMPLATE_CONTEXT_MENU, pt);
        return;
    }
    HMENU hMenu = ::GetMenu(m_hWnd);
    for (const CDropDownRow& row : kDropDowns) {
        if (row.nCommand != nCommand)
            continue;
        for (int i = 0; i < 3 && row.aPath[i] >= 0 && hMenu; ++i)
            hMenu = ::GetSubMenu(hMenu, row.aPath[i]);
        if (hMenu)
            ::TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
        return;
    }
}
