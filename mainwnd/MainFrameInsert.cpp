// The main frame's inserts into the shown note: the date and time dialogs' text,
// and the colour menu of the format bar's colour buttons and of its own command.
#include "mainwnd/MainFrame.h"
#include "app/VelmoraSettings.h"
#include "editors/TextView.h"
#include "mainwnd/NoteViews.h"
#include "richtext/ColorMenu.h"
#include "richtext/DateDialog.h"
#include "richtext/MonthCalDlg.h"
#include "richtext/NoteEditView.h"
#include "richtext/RTFView.h"

// The text goes where the caret is, by the kind of view: the text editor, or a rich
// edit (the rich-text view, and the HTML view's source).
void CMainFrame::InsertIntoView(const CString& strText)
{
    int nMode = g_pSettings ? g_pSettings->m_iCurrentView : -1;
    if (nMode == CNoteViews::kTextMode && g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)))
        static_cast<CTextView*>(g_pActiveView)->m_wndScintilla.ReplaceSel(strText);
    else if ((nMode == CNoteViews::kRtfMode || nMode == CNoteViews::kHtmlMode) && CNoteViews::ActiveNoteEdit())
        CNoteViews::ActiveNoteEdit()->InsertText(strText);
}

void CMainFrame::OnInsertDateTime()
{
    CDateDialog dlg(this);
    if (dlg.DoModal() == IDOK)
        InsertIntoView(dlg.m_strChosen);
}

void CMainFrame::OnInsertCustomDate()
{
    CMonthCalDlg dlg;
    if (dlg.DoModal() == IDOK)
        InsertIntoView(dlg.m_strChosen);
}

// The drop-down arrows of Text Color and Text Fill: the colour menu under the button; the
// chosen colour reaches the rich-text view, which reads which button asked for it.
void CMainFrame::OnFormatBarDropDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMTOOLBARA* pBar = reinterpret_cast<const NMTOOLBARA*>(pNMHDR);
    *pResult = TBDDRET_DEFAULT;
    CRTFView* pView = dynamic_cast<CRTFView*>(g_pActiveView);
    if ((pBar->iItem != 57721 && pBar->iItem != 57722) || !pView || !g_pSettings)
        return;
    CRect rect;
    m_wndFormatBar.SendMessage(TB_GETRECT, pBar->iItem, (LPARAM)&rect);
    m_wndFormatBar.ClientToScreen(&rect);
    CColorMenu menu;
    const UINT nChosen = (UINT)menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, rect.left,
                                                   rect.bottom, pView);
    // a menu closed without a colour leaves no flag behind for a later colour command
    if (nChosen >= CColorMenu::kFirstColor && nChosen <= CColorMenu::kCustom) {
        if (pBar->iItem == 57721)
            g_pSettings->m_bTextColorPending = 1;
        else
            g_pSettings->m_bTextFillPending = 1;
    }
    if (nChosen)
        pView->SendMessage(WM_COMMAND, nChosen);
}

// The colour menu without a button's flag: the colour picked colours the text. It opens under
// the format bar's button of the command when the bar has one, else at the mouse.
void CMainFrame::OnColorMenu()
{
    CRTFView* pView = dynamic_cast<CRTFView*>(g_pActiveView);
    if (!pView)
        return;
    CPoint point;
    ::GetCursorPos(&point);
    CRect rect;
    if (m_wndFormatBar.IsWindowVisible() && m_wndFormatBar.SendMessage(TB_GETRECT, 33028, (LPARAM)&rect)) {
        m_wndFormatBar.ClientToScreen(&rect);
        point = CPoint(rect.left, rect.bottom);
    }
    CColorMenu menu;
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, pView);
}
