#include "editors/TextView.h"
#include "app/MessageBoxes.h"
#include "app/StringHelpers.h"
#include "app/VelmoraApp.h"
#include "framework/CmdUI.h"
#include "framework/Dialog.h"
#include "framework/FrameWnd.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "resources/resource.h"
#include "richtext/NoteEditView.h"
#include "scilexer/ScintillaMessages.h"
#include "toolkit/BCMenu.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CTextView, cdxCDynamicFormView)

BEGIN_MESSAGE_MAP(CTextView, cdxCDynamicFormView)
    ON_CONTROL(SCEN_CHANGE, IDC_SCINTILLA, OnTextChange)
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(57643, OnEditUndo)
    ON_COMMAND(57635, OnEditCut)
    ON_COMMAND(57634, OnEditCopy)
    ON_COMMAND(57637, OnEditPaste)
    ON_COMMAND(57632, OnEditClear)
    ON_COMMAND(57642, OnEditSelectAll)
    ON_COMMAND(ID_TEXT_WORD_WRAP, ToggleWordWrap)
    ON_UPDATE_COMMAND_UI(57643, OnUpdateNeedsUndo)
    ON_UPDATE_COMMAND_UI(57635, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(57634, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(57632, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(57637, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(57642, OnUpdateNeedsText)
    ON_UPDATE_COMMAND_UI(ID_TEXT_WORD_WRAP, OnUpdateWordWrap)
    ON_UPDATE_COMMAND_UI(CMainFrame::kInsertPane, OnUpdateInsertPane)
    ON_COMMAND(57607, OnFilePrint)
    ON_COMMAND(57608, OnFilePrint)
    ON_COMMAND(57609, OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI_RANGE(57607, 57609, OnUpdateAlways)
END_MESSAGE_MAP()

BCMenu g_menuTextView;

namespace
{
const char kSettings[] = "Settings";

CBasedApp* App()
{
    return dynamic_cast<CBasedApp*>(AfxGetApp());
}

int SettingInt(const char* pszKey, int nDefault)
{
    CBasedApp* pApp = App();
    return pApp ? pApp->GetSettingInt(kSettings, pszKey, nDefault) : nDefault;
}

// Keys with Ctrl that the editor would swallow, and the main window's commands.
const struct
{
    WPARAM vk;
    UINT nCommand;
} kFrameKeys[] = {
    { 'F', 57636 }, { 'G', 33043 }, { 'H', 57641 }, { 'N', 57600 }, { 'O', 57601 },
    { 'Q', 57665 }, { 'S', 57603 }, { VK_F2, 32986 },
};
}

CTextView::CTextView()
    : cdxCDynamicFormView(IDD_TEXT_VIEW, cdxCDynamicWnd::fdAll, cdxCDynamicWnd::flAntiFlicker),
      m_bLoading(FALSE), m_bLocked(FALSE), m_pShownNote(nullptr), m_pShownBody(nullptr)
{
    m_bWordWrap = SettingInt("WordWrap", 1) != 0;
}

CTextView::~CTextView()
{
    // the find and replace dialogs over the editor go with it
    if (g_pMainFrame)
        g_pMainFrame->CloseFindDialogs(&m_wndScintilla);
}

BOOL CTextView::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, void* pContext)
{
    WNDCLASSA wc;
    if (!::GetClassInfoA(nullptr, "Scintilla", &wc))
    {
        delete this;  // as a view whose window failed: the frame keeps the view it has
        return FALSE;
    }
    return cdxCDynamicFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CTextView::DoDataExchange(CDataExchange* pDX)
{
    cdxCDynamicFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCINTILLA, m_wndScintilla);
}

void CTextView::OnInitialUpdate()
{
    cdxCDynamicFormView::OnInitialUpdate();
    if (!HasEditor())
        return;
    m_wndScintilla.Init();
    m_wndScintilla.ShowLineNumbers(FALSE);
    m_wndScintilla.ShowFoldMargin(FALSE);
    m_wndScintilla.SetLexer(SCLEX_CPP);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout(TRUE);
    // as the setting says: an update that comes again (a document opened from the running
    // program) changes nothing
    m_bWordWrap = SettingInt("WordWrap", 1) != 0;
    ApplyWordWrap();
}

void CTextView::ShowText(const char* pszText, BOOL bReadOnly)
{
    m_bLoading = TRUE;  // the editor's change notifications of a load store nothing
    m_wndScintilla.SetReadOnly(FALSE);
    m_wndScintilla.SetText(pszText);
    m_wndScintilla.SetReadOnly(bReadOnly);
    m_bLoading = FALSE;
}

BOOL CTextView::LoadFromNode(CBaseContentNode* pBody, XMLelement* pNote)
{
    if (g_pActiveView != this || !HasEditor())
        return FALSE;
    CNoteTreeHooks::pfnShowFormatBars(FALSE);  // the rich-text bars are not this view's
    m_pShownNote = nullptr;
    m_pShownBody = nullptr;
    m_bLocked = FALSE;
    BOOL bUnlocked = pBody && pNote && CNoteEditView::UnlockToShow(pNote, pBody);
    m_wndScintilla.EnableWindow(pBody && pNote);
    BOOL bShown = FALSE;
    if (!pBody || !pNote)  // none, or gone while its password was asked for
        ShowText("", FALSE);
    else if (!bUnlocked)
    {
        m_bLocked = TRUE;
        ShowText(CNoteEditView::kLockedText, TRUE);
        m_wndScintilla.EnableWindow(FALSE);
    }
    else
    {
        ShowText(pBody->GetText(), pNote->GetValue("readonly") == "true");
        m_wndScintilla.GetText(m_strStoredText);
        pBody->NoteShown();
        m_wndScintilla.SendMessage(SCI_EMPTYUNDOBUFFER);
        m_pShownNote = pNote;
        m_pShownBody = pBody;
        bShown = TRUE;
    }
    m_wndScintilla.HighlightBrace();
    return bShown;
}

void CTextView::OnTextChange()
{
    if (m_bLoading || m_bLocked || !m_pShownBody)
        return;
    CModelHooks::SetModified();
    // a note whose text lives in a file (a shared or a virtual note) is written at a store:
    // a box about the file never takes the keys being typed
    if (!m_pShownBody->m_bLinked)
        SaveToNode(CDocumentHooks::pfnGetFolders()->GetCurrentFolder());
}

void CTextView::SaveToNode(CXMLTree* pFolder)
{
    XMLelement* pNote = pFolder ? pFolder->m_pCurrentNote : nullptr;
    CBaseContentNode* pBody = pFolder ? pFolder->m_pCurrentBody : nullptr;
    // only into the note and body that the editor shows
    if (!pNote || !pBody || pNote != m_pShownNote || pBody != m_pShownBody || !HasEditor())
        return;
    WritePosition(pNote);
    CString strText;
    m_wndScintilla.GetText(strText);
    // a text its file did not take yet is offered to the file again
    if (strText == m_strStoredText && !pBody->m_bUnwritten)
        return;
    // a file that does not take the text leaves it kept in the note until it does
    pFolder->SetNoteText(pNote, pBody, strText);
    m_strStoredText = strText;
    pNote->SetValue("Modificate time", CNoteEditView::NowText());
}

BOOL CTextView::HasEdits() const
{
    if (!HasEditor() || !m_pShownNote || !CDocumentHooks::pfnGetFolders()->IsCurrentNote(m_pShownNote, m_pShownBody))
        return FALSE;
    CString strText;
    const_cast<CScintillaWnd&>(m_wndScintilla).GetText(strText);
    return strText != m_strStoredText;
}

CString CTextView::GetSelectedText()
{
    return HasEditor() ? m_wndScintilla.GetSelectedText() : CString();
}

void CTextView::SetSel(int nStart, int nEnd)
{
    if (HasEditor())
        m_wndScintilla.SetSel(nStart, nEnd);
}

void CTextView::ApplySettings()
{
    if (g_pActiveView != this || !HasEditor())
        return;
    CBasedApp* pApp = App();
    COLORREF clrBack = (COLORREF)SettingInt("textBckColor", (int)::GetSysColor(COLOR_WINDOW));
    CString strFont = pApp ? pApp->GetSettingString(kSettings, "textFontName", "Arial") : CString("Arial");
    int nSize = SettingInt("textFontSize", 12);
    COLORREF clrText = (COLORREF)SettingInt("textColor", 0);
    for (int nStyle = 0; nStyle < 127; ++nStyle)
    {
        m_wndScintilla.StyleSetBack(nStyle, clrBack);
        m_wndScintilla.StyleSetFont(nStyle, strFont);
        m_wndScintilla.StyleSetSize(nStyle, nSize);
        // the comment, keyword, string, preprocessor and operator styles keep their colours
        if (nStyle != 2 && nStyle != 5 && nStyle != 6 && nStyle != 9 && nStyle != 10)
            m_wndScintilla.StyleSetFore(nStyle, clrText);
    }
    // the text bar shows them
    if (g_pMainFrame)
    {
        CEditToolbar::SelectText(*g_pMainFrame->GetTextFontNameCombo(), strFont);
        CEditToolbar::SelectText(*g_pMainFrame->GetTextFontSizeCombo(), FormatInteger(nSize, FALSE));
    }
}

void CTextView::ToggleWordWrap()
{
    if (!HasEditor())
        return;
    m_bWordWrap = !m_bWordWrap;
    if (CBasedApp* pApp = App())
        pApp->WriteSettingInt(kSettings, "WordWrap", m_bWordWrap);
    ApplyWordWrap();
}

void CTextView::ApplyWordWrap()
{
    m_wndScintilla.SetWrapMode(m_bWordWrap);
    m_wndScintilla.Colourise();
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout(TRUE);
    ApplySettings();
}

void CTextView::WritePosition(XMLelement* pNote)
{
    if (!pNote || !HasEditor())
        return;
    CString strLine;
    strLine.Format("%lu", (unsigned long)m_wndScintilla.GetCurrentLine());
    CNoteEditView::SetPositionValues(pNote, strLine, m_wndScintilla.GetXOffset());
}

void CTextView::RestorePosition(XMLelement* pNote)
{
    if (!pNote || !HasEditor())
        return;
    m_wndScintilla.GotoLine(atoi(pNote->GetValue("curline")));
    m_wndScintilla.SetXOffset(atoi(pNote->GetValue("scroll_pos")));
    m_wndScintilla.Colourise();
}

void CTextView::InsertTemplate()
{
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    if (!HasEditor() || !pApp)
        return;
    int nAnchor = (int)m_wndScintilla.SendMessage(SCI_GETANCHOR);
    int nStart = (int)m_wndScintilla.SendMessage(SCI_WORDSTARTPOSITION, nAnchor, TRUE);
    m_wndScintilla.SetSel(nStart, nAnchor);
    if (CVelmoraTemplate* pTemplate = pApp->FindTemplate(m_wndScintilla.GetSelectedText()))
        m_wndScintilla.ReplaceSel(pTemplate->m_strText);
    else if (AskOnce(TranslateText("Template not found! Do you want edit templates?"), "Velmora", "Question") == IDYES)
        if (CWnd* pMain = GetParentFrame())
            pMain->PostMessage(WM_COMMAND, 35368);
}

void CTextView::OnSize(UINT nType, int cx, int cy)
{
    cdxCDynamicFormView::OnSize(nType, cx, cy);
    if (HasEditor())
    {
        CRect rc;
        GetClientRect(&rc);
        m_wndScintilla.SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
}

void CTextView::OnContextMenu(CWnd*, CPoint point)
{
    if (!g_menuTextView.GetSafeHmenu()) {
        if (!g_menuTextView.LoadMenu(IDR_TEXT_VIEW_MENU))
            return;
        g_menuTextView.LoadToolbar(119);
        g_menuTextView.LoadToolbar(261);
    }
    CMenu* pPopup = g_menuTextView.GetSubMenu(0);
    if (!pPopup || !HasEditor())
        return;
    BOOL bSelection = !m_wndScintilla.GetSelectedText().IsEmpty();
    BOOL bText = m_wndScintilla.SendMessage(SCI_GETLENGTH) > 0;
    const struct
    {
        UINT nId;
        BOOL bEnable;
    } items[] = { { 57643, m_wndScintilla.CanUndo() }, { 57635, bSelection }, { 57634, bSelection },
                  { 57632, bSelection }, { 57637, TRUE }, { 57642, bText } };
    for (const auto& item : items)
        ::EnableMenuItem(pPopup->GetSafeHmenu(), item.nId, MF_BYCOMMAND | (item.bEnable ? MF_ENABLED : MF_GRAYED));
    ::CheckMenuItem(pPopup->GetSafeHmenu(), ID_TEXT_WORD_WRAP, MF_BYCOMMAND | (m_bWordWrap ? MF_CHECKED : MF_UNCHECKED));
    if (point.x == -1 && point.y == -1) {  // from the keyboard: at the caret
        point = m_wndScintilla.PointFromPosition(m_wndScintilla.GetCurrentPosition());
        m_wndScintilla.ClientToScreen(&point);
    }
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CTextView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_RBUTTONUP)
    {
        CPoint point;
        ::GetCursorPos(&point);
        OnContextMenu(this, point);
        return TRUE;
    }
    bool bCtrlOnly = (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_SHIFT) & 0x8000) &&
                     !(::GetKeyState(VK_MENU) & 0x8000);
    if (pMsg->message == WM_KEYDOWN && bCtrlOnly)
    {
        if (pMsg->wParam == VK_TAB)
        {
            CNoteViews::GoBackToPreviousNote();
            return TRUE;
        }
        if (pMsg->wParam == VK_DOWN)
        {
            InsertTemplate();
            return TRUE;
        }
        for (const auto& key : kFrameKeys)
            if (pMsg->wParam == key.vk)
            {
                if (CWnd* pMain = GetParentFrame())
                    pMain->PostMessage(WM_COMMAND, key.nCommand);
                return TRUE;
            }
    }
    return cdxCDynamicFormView::PreTranslateMessage(pMsg);
}

void CTextView::OnUpdateInsertPane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(HasEditor() && m_wndScintilla.GetOvertype() ? "OVR" : "INS");
}

void CTextView::OnUpdateNeedsUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasEditor() && m_wndScintilla.CanUndo());
}

void CTextView::OnUpdateNeedsSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasEditor() && !m_wndScintilla.GetSelectedText().IsEmpty());
}

void CTextView::OnUpdateNeedsText(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasEditor() && m_wndScintilla.SendMessage(SCI_GETLENGTH) > 0);
}

// Enabled as well: another view may have left the menu's row grey.
void CTextView::OnUpdateWordWrap(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bWordWrap);
}

void CTextView::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
