/*
 * Runs a modeless search box over a Scintilla editor. A click on either direction button goes
 * through Search, where PrepareSearch copies the check boxes into members and hands them to the
 * editor as flags; the text then enters the history, and the editor is asked to search last. The
 * history lists live in the application object, so they outlast the dialog. InitControls needs the
 * window and its child controls to exist already, and m_pEditor to be set if the combo is to be
 * filled.
 */
#include "unreferenced/FindDlg.h"
#include "app/Translator.h"
#include "app/VelmoraApp.h"
#include "framework/Dialog.h"
#include "mainwnd/MainFrame.h"
#include "resources/resource.h"
#include "scilexer/ScintillaMessages.h"

IMPLEMENT_DYNAMIC(CFindDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CFindDlg, CBaseDlg)
    ON_BN_CLICKED(IDC_FIND_NEXT, OnFindNext)
    ON_BN_CLICKED(IDC_FIND_PREVIOUS, OnFindPrevious)
END_MESSAGE_MAP()

CFindDlg::CFindDlg(CWnd* pParent, UINT nIDTemplate) : CBaseDlg(nIDTemplate, pParent)
{
    m_strName = "CFindDlg";
}

CFindDlg::~CFindDlg() = default;

void CFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIND_TEXT, m_wndFind);
    DDX_Control(pDX, IDOK, m_btnClose);
    DDX_Control(pDX, IDC_FIND_NEXT, m_btnFindNext);
    DDX_Control(pDX, IDC_FIND_PREVIOUS, m_btnFindPrevious);
    DDX_Check(pDX, IDC_FIND_MATCH_CASE, m_bMatchCase);
    DDX_Check(pDX, IDC_FIND_REGEXP, m_bRegExp);
    DDX_Check(pDX, IDC_FIND_WHOLE_WORD, m_bWholeWord);
}

void CFindDlg::SetUpButton(CButtonST& button, int nIcon, const char* pszTip)
{
    button.SetIcon(nIcon, 16, 16);
    button.SetTooltipText(TranslateText(pszTip));
    button.UseBalloonTooltip();
}

CStringArray* CFindDlg::History(bool bReplace)
{
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    if (!pApp)
        return nullptr;
    return bReplace ? &pApp->m_aReplaceStrings : &pApp->m_aFindStrings;
}

void CFindDlg::FillFromHistory(CComboBox& combo, bool bReplace)
{
    CStringArray* pHistory = History(bReplace);
    if (!m_pEditor || !pHistory)
        return;
    combo.ResetContent();
    // New texts are appended at the array's end, so it is walked backwards: a history of a, b, c
    // is added as c, b, a.
    for (INT_PTR i = pHistory->GetSize() - 1; i >= 0; --i)
        combo.AddString(pHistory->GetAt(i));
    CString strSelected = m_pEditor->GetSelectedText();
    // a selection over several lines is no search text
    if (strSelected.FindOneOf("\r\n") < 0)
        combo.SetWindowText(strSelected);
}

void CFindDlg::AddToHistory(CStringArray* pHistory, CComboBox& combo, const CString& strText)
{
    if (!pHistory)
        return;
    // A text already in the history keeps its place; searching for it again neither duplicates it
    // nor moves it to the front.
    for (INT_PTR i = 0; i < pHistory->GetSize(); ++i)
        if (pHistory->GetAt(i) == strText)
            return;
    pHistory->Add(strText);
    combo.InsertString(0, strText);
}

BOOL CFindDlg::InitControls()
{
    SetUpButton(m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog");
    SetUpButton(m_btnFindNext, IDI_FIND_NEXT, "Find Next");
    SetUpButton(m_btnFindPrevious, IDI_FIND_PREVIOUS, "Find Previous");
    const struct
    {
        int nId;
        const char* pszText;
    } texts[] = { { IDOK, "Close" }, { IDC_FIND_NEXT, "Find Next" }, { IDC_FIND_PREVIOUS, "Find Previous" },
                  { IDC_FIND_LABEL, "Search for:" }, { IDC_FIND_OPTIONS, "Options" },
                  { IDC_FIND_WHOLE_WORD, "Match whole words only" }, { IDC_FIND_REGEXP, "Regular expressions" },
                  { IDC_FIND_MATCH_CASE, "Match Case" } };
    for (const auto& text : texts)
        SetDlgItemText(text.nId, TranslateText(text.pszText));
    SetWindowText(TranslateText("Search"));
    FillFromHistory(m_wndFind, false);
    return TRUE;
}

void CFindDlg::AddToFindHistory(const CString& strText)
{
    AddToHistory(History(false), m_wndFind, strText);
}

BOOL CFindDlg::PrepareSearch()
{
    // Runs DoDataExchange to refresh the three option members, so it has to come before the flags
    // are built from them.
    UpdateData(TRUE);
    if (!m_pEditor)
        return FALSE;
    m_pEditor->SetSearchFlags((m_bMatchCase ? SCFIND_MATCHCASE : 0) | (m_bWholeWord ? SCFIND_WHOLEWORD : 0) |
                              (m_bRegExp ? SCFIND_REGEXP : 0));
    return TRUE;
}

void CFindDlg::Search(BOOL bForward)
{
    if (!PrepareSearch())
        return;
    CString strText;
    m_wndFind.GetWindowText(strText);
    // Recorded before the search runs, so a text that is not found enters the history too.
    AddToFindHistory(strText);
    BOOL bFound = bForward ? m_pEditor->SearchForward(strText) : m_pEditor->SearchBackward(strText);
    if (!bFound)
        ::MessageBeep(0);
}

void CFindDlg::OnFindNext()
{
    Search(TRUE);
}

void CFindDlg::OnFindPrevious()
{
    Search(FALSE);
}

void CFindDlg::OnOK()
{
    // EndDialog would merely hide a modeless dialog. Destroying the window leads to PostNcDestroy,
    // which deletes this object, so no member may be used after this call.
    DestroyWindow();  // the modeless close
}

void CFindDlg::ForgetInFrame()
{
    // The comparison keeps a reference to some other find dialog intact.
    if (g_pMainFrame && g_pMainFrame->m_pFindDlg == this)
        g_pMainFrame->m_pFindDlg = nullptr;
}

void CFindDlg::PostNcDestroy()
{
    // The deletion must stay last: ForgetInFrame is a virtual call that still needs the object.
    CBaseDlg::PostNcDestroy();
    ForgetInFrame();
    delete this;
}
