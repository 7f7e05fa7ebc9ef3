/*
 * Shows a finished HTML page in a browser control inside a modal dialog. ShowNoteStatistics
 * returns only when the dialog is closed, so the page must exist before the call and may go after
 * it. OnInitDialog creates the browser, narrows the window and loads the page; OnSize then fits
 * the browser to the client area through PlaceBrowser.
 */
#include "tools/HtmlSettings.h"
#include <exdisp.h>
#include "app/FolderHelpers.h"
#include "app/Translator.h"
#include "resources/ToolDialogIds.h"

IMPLEMENT_DYNAMIC(CHtmlSettings, CBaseDlg)

BEGIN_MESSAGE_MAP(CHtmlSettings, CBaseDlg)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CHtmlSettings)
    DYNAMIC_MAP_XY_ENTRY(IDC_STATISTICS_EDIT, mdResize, mdResize)
END_DYNAMIC_MAP()

CHtmlSettings::CHtmlSettings(CWnd* pParent) : CBaseDlg(IDD_STATISTICS, pParent)
{
    m_strName = "Dialog Statistic";
    m_browser.SetRunScripts(FALSE);  // the page holds the note's own texts
}

void CHtmlSettings::ShowNoteStatistics()
{
    CHtmlSettings dlg;
    dlg.DoModal();
}

void CHtmlSettings::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    // The exchange can run more than once; an attached control must not be attached again.
    if (!m_edit.m_hWnd)
        DDX_Control(pDX, IDC_STATISTICS_EDIT, m_edit);
}

BOOL CHtmlSettings::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    CRect rcBrowser(rc.left + 1, rc.top - 40, rc.right - 1, rc.bottom - 1);  // the size change places it
    if (m_browser.Create(nullptr, "", WS_CHILD | WS_VISIBLE, rcBrowser, this, IDC_STATISTICS_BROWSER, nullptr, TRUE,
                         TRUE))
        m_browser.ModifyStyle(WS_VSCROLL, 0);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    SetWindowPos(nullptr, 0, 0, rcWindow.Width() - 10, rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(&rc);
    PlaceBrowser(rc.Width(), rc.Height());
    // The page has the same name each time, so the flags keep a cached older one from showing.
    m_browser.Navigate2(GetAppFolder() + "Stat.html", navNoReadFromCache | navNoWriteToCache);
    SetWindowText(TranslateText("Statistic"));
    m_browser.FocusPage();  // the keys scroll the page, not the size grip
    return FALSE;
}

void CHtmlSettings::OnSize(UINT nType, int cx, int cy)
{
    CBaseDlg::OnSize(nType, cx, cy);
    PlaceBrowser(cx, cy);
}

void CHtmlSettings::PlaceBrowser(int cx, int cy)
{
    // A size change can come before the browser exists. A client area 400 wide gives a browser 395
    // wide from x = 5, ending at the right edge.
    if (m_hWnd && m_browser.m_hWnd)
        m_browser.SetWindowPos(nullptr, kMargin, kMargin, cx - kMargin, cy - kMargin, SWP_NOZORDER);
}
