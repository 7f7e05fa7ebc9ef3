// The HTML bar's font-name and font-size combos: a choice goes to the HTML view as the
// font of its selection; in the source view the combos are disabled.
#include "mainwnd/MainFrame.h"
#include "app/VelmoraSettings.h"
#include "editors/HTMLEdView.h"
#include "framework/CmdUI.h"
#include "mainwnd/NoteViews.h"

namespace
{
CHTMLEdView* ShownHtmlView()
{
    return dynamic_cast<CHTMLEdView*>(g_pActiveView);
}
}

void CMainFrame::OnHtmlFontName()
{
    if (CHTMLEdView* pView = ShownHtmlView())
        pView->SetFontName(CEditToolbar::SelectedText(m_wndHtmlBar.m_wndFontName));
}

void CMainFrame::OnHtmlFontSize()
{
    if (CHTMLEdView* pView = ShownHtmlView())
        pView->SetFontSize(CEditToolbar::SelectedText(m_wndHtmlBar.m_wndFontSize));
}

// The HTML view answers for the combos itself while it is shown; with other views they stay.
void CMainFrame::OnUpdateHtmlFontCombo(CCmdUI* pCmdUI)
{
    if (g_pSettings && g_pSettings->m_iCurrentView == CNoteViews::kSourceMode)
        pCmdUI->Enable(FALSE);
}
