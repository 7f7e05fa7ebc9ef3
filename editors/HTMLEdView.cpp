#include "editors/HTMLEdView.h"
#include "app/OverwriteKey.h"
#include <cstdlib>
#include <functional>
#include <mshtmcid.h>
#include "app/BasedApp.h"
#include "app/CommandTables.h"
#include "app/ClipboardHelpers.h"
#include "app/VelmoraApp.h"
#include "app/Translator.h"
#include "app/VelmoraSettings.h"
#include "editors/HrProperties.h"
#include "editors/HtmlBlockEdits.h"
#include "editors/HtmlDocument.h"
#include "editors/HtmlHR.h"
#include "editors/HtmlMisc.h"
#include "editors/HtmlStyle.h"
#include "editors/HtmlPreviewDialect.h"
#include "editors/HtmlTable.h"
#include "editors/SourceViewEx.h"
#include "editors/TableProperties.h"
#include "framework/CmdUI.h"
#include "framework/Document.h"
#include "framework/DomDocument.h"
#include "framework/HtmlEngine.h"
#include "framework/Menu.h"
#include "toolkit/BCMenu.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/VelmoraDoc.h"
#include "model/PasteLimit.h"
#include "model/VelmoraTemplate.h"
#include "model/XMLTree.h"
#include "resources/resource.h"
#include "toolkit/BaseInputStringDlg.h"
#include "toolkit/FileDialogST.h"

IMPLEMENT_DYNCREATE(CHTMLEdView, CHtmlEditor)

BEGIN_MESSAGE_MAP(CHTMLEdView, CHtmlEditor)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(CHTMLEdView::kFollowNoteLinkMessage, OnFollowNoteLink)
    ON_EN_CHANGE(CHTMLEdView::idSource, OnSourceChange)
    ON_NOTIFY(TBN_DROPDOWN, 99, OnToolbarDropDown)
    ON_NOTIFY(TBN_DROPDOWN, 288, OnToolbarDropDown)
    ON_COMMAND(ID_EDIT_UNDO_CMD, OnUndoText)
    ON_COMMAND(ID_EDIT_REDO_CMD, OnRedoText)
END_MESSAGE_MAP()

const char* const CHTMLEdView::kLockedPage =
    "<HTML><BODY><PRE><STRONG><FONT size=4>Please enter a valid password for view this content</FONT></STRONG>"
    "</PRE></BODY></HTML>";
const char* const CHTMLEdView::kSampleTable =
    "<table border=1 bordercolor=#996633><tr><td colspan=2><div>1AB</div></td><td><div>1C</div></td><td><div>1D"
    "</div></td></tr><tr><td><div>2A</div></td><td><div>2B</div></td><td colspan=2><div>2CD</div></td></tr><tr>"
    "<td><div>3A</div></td><td colspan=2><div>3BC</div></td><td><div>3D</div></td></tr></table>";

const char* const CHTMLEdView::kHelpResource = "Html_Help";

int (*CHTMLEdView::pfnRunDialog)(CDialog& dialog) = [](CDialog& dialog) { return (int)dialog.DoModal(); };

namespace
{
using View = CHTMLEdView;
const UINT_PTR kPreviewTimer = 1;
const UINT kPreviewDelay = 500;

CHtmlEngineDocument* BrowserDesignDocument(CHTMLEdView& view)
{
    return view.GetBrowser() ? CHtmlEngine::BrowserDocument(view.GetBrowser()) : nullptr;
}

BOOL IsDesignOn(CHtmlEngineDocument* pDocument)
{
    BSTR mode = pDocument->GetDesignMode();
    const BOOL bOn = mode && _wcsicmp(mode, L"On") == 0;
    ::SysFreeString(mode);
    return bOn;
}

const UINT kFont = 32779;
const UINT kInsertPane = 59140;
const UINT kKickIdle = 0x036A;  // WM_KICKIDLE: the main loop runs its idle update
const UINT kPaste = 57637, kPasteSpecial = 57639;
// Find and Replace over the source, while it can be edited.
const UINT kSearches[] = {57636, 57641};
const char kInvalidHere[] = "The selection or cursor position is invalid for this function!";

struct CWrap
{
    UINT nID;
    const char* pszOpen;
    const char* pszClose;
    const wchar_t* pszTag;  // the element whose presence at the caret checks the command and takes it off
};
const CWrap kWraps[] = {
    {View::cmdBold, "<B>", "</B>", L"B"},
    {View::cmdItalic, "<I>", "</I>", L"I"},
    {View::cmdUnderline, "<U>", "</U>", L"U"},
    {View::cmdBullets, "<UL><LI>", "</LI></UL>", L"UL"},
    {View::cmdNumbers, "<OL><LI>", "</LI></OL>", L"OL"},
};

struct CAlignment
{
    UINT nID;
    const char* pszAlign;
};
const CAlignment kAlignments[] = {{View::cmdLeft, "left"}, {View::cmdCenter, "center"}, {View::cmdRight, "right"}};

const CAlignment* FindAlignment(UINT nID)
{
    for (const CAlignment& alignment : kAlignments)
        if (alignment.nID == nID)
            return &alignment;
    return nullptr;
}

const CWrap* FindWrap(UINT nID)
{
    for (const CWrap& wrap : kWraps)
        if (wrap.nID == nID)
            return &wrap;
    return nullptr;
}

const UINT kTableCommands[] = {
    View::cmdColumnLeft,      View::cmdColumnRight,   View::cmdDeleteColumn,  View::cmdDeleteRow,
    View::cmdRowAbove,        View::cmdRowBelow,      View::cmdCellColour,    View::cmdCombineCells,
    View::cmdSplitCell,       View::cmdBackground,    View::cmdTableProperties, View::cmdRuleProperties,
    View::cmdIndent,          View::cmdOutdent,       View::cmdImageAbsolute, View::cmdImageStatic,
    View::cmdImageAbsoluteToo, View::cmdImageStaticToo};

bool IsOneOf(UINT nID, const UINT* pIds, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (pIds[i] == nID)
            return true;
    return false;
}

bool IsOwnCommand(UINT nID)
{
    static const UINT kOthers[] = {View::cmdTextColour, View::cmdFillColour,   View::cmdImage,
                                   View::cmdHyperlink,  View::cmdInsertTable,  View::cmdRule,
                                   View::cmdEditMode,   View::cmdNothing,      View::cmdBlockFormat,
                                   View::cmdInsertTemplate};
    return FindWrap(nID) || FindAlignment(nID) ||
           IsOneOf(nID, kTableCommands, sizeof kTableCommands / sizeof kTableCommands[0]) ||
           IsOneOf(nID, kOthers, sizeof kOthers / sizeof kOthers[0]);
}

int Setting(const char* pszKey, int nDefault)
{
    return g_pBasedApp ? g_pBasedApp->GetSettingInt("Settings", pszKey, nDefault) : nDefault;
}

// A character of a template's key.
bool IsWordChar(wchar_t c)
{
    return (c < 128 && isalnum((int)c)) || c == L'_';
}

// Line breaks of any kind count alike: the control gives back "\r" for what was "\r\n".
CString SameBreaks(CString s)
{
    s.Replace("\r\n", "\r");
    s.Replace("\n", "\r");
    return s;
}

CString ResourceText(const char* pszName)
{
    HRSRC hInfo = ::FindResourceA(nullptr, pszName, MAKEINTRESOURCEA(23));
    HGLOBAL hData = hInfo ? ::LoadResource(nullptr, hInfo) : nullptr;
    const char* pText = hData ? (const char*)::LockResource(hData) : nullptr;
    return pText ? CString(pText, (int)::SizeofResource(nullptr, hInfo)) : CString();
}

// The page's engine document counts what it holds as unchanged.
void MarkClean(CHtmlEditor::cHtmlDocument& doc)
{
    if (CHtmlEngineDocument* pDocument = doc.GetEngineDocument())
        pDocument->MarkClean();
}

CDomNode* DomRoot(CHtmlEditor::cHtmlDocument& doc)
{
    CHtmlNode* pNode = doc.GetEngineDocument() ? doc.GetEngineDocument()->GetNode() : nullptr;
    CDomNode* pRoot = dynamic_cast<CDomNode*>(pNode);
    if (pNode)
        pNode->Release();  // the document holds it
    return pRoot;
}
}

CHtmlEngineDocument* (*CHTMLEdView::pfnDesignDocument)(CHTMLEdView&) = BrowserDesignDocument;

CHTMLEdView::CHTMLEdView() : m_source(*this)
{
}

const CHtmlEditView::CommandEntry* CHTMLEdView::GetDHtmlCommandMapping() const
{
    static const CommandEntry map[] = {
        {57635, IDM_CUT, elemNormal},           {57634, IDM_COPY, elemNormal},
        {57637, IDM_PASTE, elemNormal},         {57643, IDM_UNDO, elemNormal},
        {57644, IDM_REDO, elemNormal},          {57642, IDM_SELECTALL, elemNormal},
        {57632, IDM_DELETE, elemNormal},        {57639, 2006, elemNormal},
        {57636, IDM_FIND, elemNormal},          {57641, 2121, elemNormal},
        {32779, IDM_FONT, elemNormal},          {32834, IDM_INDENT, elemNormal},
        {32832, IDM_OUTDENT, elemNormal},       {32795, IDM_IMAGE, elemNormal},
        {32807, IDM_HYPERLINK, elemNormal},     {32818, IDM_BOLD, elemToggle},
        {32822, IDM_ITALIC, elemToggle},        {32823, IDM_UNDERLINE, elemToggle},
        {32830, IDM_UNORDERLIST, elemToggle},   {32835, IDM_ORDERLIST, elemToggle},
        {32826, IDM_JUSTIFYLEFT, elemToggle},   {32809, IDM_JUSTIFYCENTER, elemToggle},
        {32827, IDM_JUSTIFYRIGHT, elemToggle},  {0, 0, elemNormal}};
    return IsDesignRoad() ? map : nullptr;
}

BOOL CHTMLEdView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CHtmlEditor::PreCreateWindow(cs);
}

int CHTMLEdView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CHtmlEditor::OnCreate(lpcs) == -1)
        return -1;
    const RECT rcNone = {0, 0, 0, 0};
    if (!m_source.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rcNone, this, idSource, nullptr))
        return -1;
    if (!m_wndPreview.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rcNone, this, idPreview))
        return -1;
    m_wndPreview.m_onLink = [](const CString&) {};  // the preview follows no links
    return 0;
}

BOOL CHTMLEdView::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, void* pContext)
{
    if (!CHtmlEditor::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    ChooseRoad();
    return TRUE;
}

void CHTMLEdView::ChooseRoad()
{
    CHtmlEngineDocument* pDocument = pfnDesignDocument(*this);
    m_bDesignRoad = pDocument && pDocument->SetDesignMode(L"On") && IsDesignOn(pDocument);
    if (!m_bDesignRoad)
    {
        if (pDocument)
            pDocument->Release();
        // The source road keeps no browser, nor a document of it.
        ::KillTimer(m_hWnd, timerReadyPoll);
        AttachEngineDocument(nullptr);
        ReleaseBrowser();
        if (m_wndBrowser.GetSafeHwnd())
            m_wndBrowser.DestroyWindow();
        return;
    }
    pDocument->AddRef();
    AttachEngineDocument(pDocument);  // the editing-command map's
    // Design mode, the blank template, the editor's options, and its keys on the browser's window.
    OnNavigateComplete2(pDocument);
    m_source.ShowWindow(SW_HIDE);
    m_wndPreview.ShowWindow(SW_HIDE);
}

void CHTMLEdView::OnSetFocus(CWnd*)
{
    if (!IsDesignRoad())
    {
        CWnd& target = m_source.IsWindowVisible() ? static_cast<CWnd&>(m_source) : m_wndPreview;
        if (target.GetSafeHwnd())
            target.SetFocus();
        return;
    }
    if (m_wndBrowser.GetSafeHwnd())
        m_wndBrowser.SetFocus();
    GetDocumentWrapper().Focus();
}

LRESULT CHTMLEdView::OnMouseActivate(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = OnMouseActivateMessage(wParam, lParam);
    if (IsDesignRoad() && result != MA_NOACTIVATE && result != MA_NOACTIVATEANDEAT && !m_wndPreview.IsWindowVisible())
        SetFocus();
    return result;
}

void CHTMLEdView::FollowSourceEnabled()
{
    EnableWindow(m_source.IsWindowEnabled());
}

void CHTMLEdView::OnInitialUpdate()
{
    CHtmlEditor::OnInitialUpdate();
    m_source.OnInitialUpdate();
    m_source.SendMessage(EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    m_source.SetEventMask(m_source.GetEventMask() | ENM_CHANGE);
    m_source.SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&m_colours.GetFormat(CHtmlRichEditCtrl::formatText));
    ApplySettings();
    Layout();
}

void CHTMLEdView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate && pActivateView == this && pDeactiveView != this)
        TakeSourceText();
    CHtmlEditor::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CHTMLEdView::TakeSourceText()
{
    CView* pPrevious = g_pMainFrame ? g_pMainFrame->GetPreviousView() : nullptr;
    auto* pSource = dynamic_cast<CSourceViewEx*>(pPrevious);
    if (!pSource || !pSource->GetSafeHwnd())
        return;
    // The source view showed this view's note: its text and note come back together.
    const CString strText = pSource->GetSourceText();
    m_source.SetShown(pSource->GetShownNote(), pSource->GetShownBody());
    if (!strText.IsEmpty() && GetShownNote() && IsDesignRoad())
        SetDocumentHTML(strText);
    else if (!strText.IsEmpty() && GetShownNote())
    {
        m_source.m_bLoading = TRUE;
        m_source.SetReadOnly(FALSE);
        m_source.SetText(strText);
        m_nChanges++;  // whether or not the control tells of it
        m_colours.ColourAllOf(m_source.m_hWnd);
        m_source.SetModify(pSource->IsModified());
        m_source.SetReadOnly(GetShownNote()->GetValue("readonly") == "true");
        m_source.m_bLoading = FALSE;
        RefreshPreview();
    }
}

void CHTMLEdView::Layout()
{
    if (!m_wndPreview.GetSafeHwnd() || !m_source.GetSafeHwnd())
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (IsDesignRoad())
    {
        m_wndPreview.MoveWindow(0, 0, rc.right, rc.bottom);  // the help page, when it shows
        return;
    }
    const int nSplit = m_bEditMode ? rc.bottom * 55 / 100 : 0;
    m_source.MoveWindow(0, 0, rc.right, nSplit);
    m_source.ShowWindow(nSplit > 0 ? SW_SHOW : SW_HIDE);
    m_wndPreview.MoveWindow(0, nSplit, rc.right, rc.bottom - nSplit);
}

void CHTMLEdView::OnSize(UINT nType, int cx, int cy)
{
    CHtmlEditor::OnSize(nType, cx, cy);
    Layout();
}

BOOL CHTMLEdView::IsEditMode() const
{
    return IsDesignRoad() ? GetDocumentWrapper().IsDesignMode() : m_bEditMode;
}

void CHTMLEdView::SetEditMode(BOOL bEditMode)
{
    m_bEditMode = bEditMode;
    if (IsDesignRoad())
    {
        // A page is never editable where its note is not.
        const BOOL bDesign = bEditMode && IsWritable();
        // The switch reads the page back and loads it again: a page still loading would come
        // back cut short, so the switch waits for the ready poll.
        m_bModeWhenParsed = m_bPageLoading && bDesign != GetDocumentWrapper().IsDesignMode();
        if (!m_bModeWhenParsed && bDesign != GetDocumentWrapper().IsDesignMode())
            CHtmlEditor::SetEditMode(FALSE, bDesign);
        return;
    }
    m_source.SetReadOnly(!bEditMode || !IsWritable());
    RefreshPreview();
    Layout();
    ::InvalidateRect(m_source.m_hWnd, nullptr, TRUE);
    if (!bEditMode)
        m_wndPreview.SetFocus();
    else
        SetFocus();
}

void CHTMLEdView::SetPageDesignMode(BOOL bDesign)
{
    if (bDesign != GetDocumentWrapper().IsDesignMode())
        GetDocumentWrapper().SetDesignMode(bDesign);
}

BOOL CHTMLEdView::IsWritable() const
{
    return GetShownNote() && GetShownNote()->GetValue("readonly") != "true" && IsWindowEnabled();
}

BOOL CHTMLEdView::ReadHtmlFont(CString& strFace, int& nPoints)
{
    BYTE* pBlock = nullptr;
    UINT nBytes = 0;
    if (!g_pBasedApp || !g_pBasedApp->GetSettingBinary("Settings", "HTMLFont", &pBlock, &nBytes))
        return FALSE;
    LOGFONTA lf = {};
    memcpy(&lf, pBlock, nBytes < sizeof lf ? nBytes : sizeof lf);
    delete[] pBlock;
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    strFace = lf.lfFaceName;
    HDC hDC = ::GetDC(nullptr);
    nPoints = lf.lfHeight ? ::MulDiv(abs(lf.lfHeight), 72, ::GetDeviceCaps(hDC, LOGPIXELSY)) : 0;
    ::ReleaseDC(nullptr, hDC);
    return TRUE;
}

void CHTMLEdView::OnPageParsed()
{
    if (!IsDesignRoad())
        return;
    ApplyPageFont();
    // The note as loaded and cleaned is no change of the user's.
    if (m_bCleanWhenParsed)
        MarkClean(GetDocumentWrapper());
    m_strPageKnown = GetDocumentWrapper().GetDocumentHTML();
    if (m_bModeWhenParsed)
    {
        // the page comes back once more in the other mode, as unchanged as it was parsed
        SetEditMode(m_bEditMode);
        return;
    }
    m_bCleanWhenParsed = FALSE;
}

void CHTMLEdView::TakePageIfChanged()
{
    CHtmlEngineDocument* pDocument = GetDocumentWrapper().GetEngineDocument();
    if (IsDesignRoad() && m_bPageLoading && pDocument && pDocument->QueryDirty() == S_OK)
    {
        m_bPageLoading = FALSE;
        m_strPageLoading.Empty();
    }
}

void CHTMLEdView::MarkModifiedIfDirty(BOOL bPageChanged)
{
    TakePageIfChanged();
    CHtmlEngineDocument* pDocument = GetDocumentWrapper().GetEngineDocument();
    if (!IsDesignRoad() || !pDocument || !IsWritable() || (g_pDoc && g_pDoc->IsModified()))
        return;
    // An engine that cannot tell: the page is held against the note when the engine reports a change.
    const HRESULT hr = pDocument->QueryDirty();
    if (hr == S_OK || (FAILED(hr) && bPageChanged && HasContentToStore()))
        CModelHooks::SetModified();
}

HRESULT CHTMLEdView::OnUpdateUI()
{
    MarkModifiedIfDirty(TRUE);
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(kKickIdle);
    return S_OK;
}

LRESULT CHTMLEdView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    MarkModifiedIfDirty(FALSE);
    return 0;
}

BOOL CHTMLEdView::IsDesignModeWanted()
{
    return m_bEditMode && IsWritable();
}

void CHTMLEdView::ApplyPageFont()
{
    CString strFace;
    int nPoints = 0;
    CHtmlEngineDocument* pDocument = GetDocumentWrapper().GetEngineDocument();
    if (pDocument && ReadHtmlFont(strFace, nPoints) && !strFace.IsEmpty())
        pDocument->SetPageFont(cMisc::Wide(strFace).c_str(), nPoints);
}

void CHTMLEdView::ApplySettings()
{
    const COLORREF crBack = (COLORREF)Setting("htmlBckColor", (int)::GetSysColor(COLOR_WINDOW));
    const COLORREF crText = (COLORREF)Setting("HTMLtextColor", 0);
    CString strFace;
    int nPoints = 0;
    ReadHtmlFont(strFace, nPoints);
    m_wndPreview.SetLook(crBack, crText, strFace, nPoints);
    if (IsDesignRoad())
    {
        ApplyPageFont();
        CString strBack;
        strBack.Format("%.2x%.2x%.2x", GetRValue(crBack), GetGValue(crBack), GetBValue(crBack));
        VARIANT back, text;
        back.vt = VT_BSTR;
        back.bstrVal = ::SysAllocString(cMisc::Wide(strBack).c_str());
        text.vt = VT_I4;
        text.lVal = (LONG)crText;
        ExecCommand(IDM_BACKCOLOR, &back, FALSE);
        ExecCommand(IDM_FORECOLOR, &text, FALSE);
        ::VariantClear(&back);
    }
}

void CHTMLEdView::ShowContent(const CString& strText)
{
    if (IsDesignRoad())
    {
        // The page comes in the mode its note is shown in (the note being shown is the
        // folder's current one): a switch later would read it back before it is parsed.
        CXMLTree* pFolder = CDocumentHooks::pfnGetFolders()->GetCurrentFolder();
        const XMLelement* pNote = pFolder ? pFolder->m_pCurrentNote : nullptr;
        SetPageDesignMode(pNote && pNote->GetValue("readonly") != "true");
        // Cleaned once the page is parsed (the ready poll).
        m_bCleanWhenParsed = TRUE;
        GetDocumentWrapper().SetHTML(strText);
        UpdateWindow();
        return;
    }
    BOOL bChanged = FALSE;
    const CString strCleaned = CleanedText(strText, bChanged);
    m_source.SetText(bChanged ? strCleaned : strText);
    m_nChanges++;
    m_colours.ColourAllOf(m_source.m_hWnd);
    // The preview follows once the note is shown (SetEditMode): a long page takes seconds to lay out.
}

void CHTMLEdView::OnNoteCleared()
{
    m_nChanges++;
    FollowSourceEnabled();
    if (IsDesignRoad())
    {
        GetDocumentWrapper().SetHTML(CString());
        m_bCleanupPending = FALSE;
    }
}

void CHTMLEdView::OnNoteLocked()
{
    // The placeholder page is shown as it is: no cleanup, so no message.
    FollowSourceEnabled();
    if (IsDesignRoad())
    {
        SetPageDesignMode(FALSE);
        GetDocumentWrapper().SetHTML(kLockedPage);
        m_bCleanupPending = FALSE;
    }
    m_source.SetText(kLockedPage);
    m_nChanges++;
    m_source.SetModify(FALSE);
    m_wndPreview.SetPage(HtmlTextPreviewDialect(kLockedPage));
    CNoteTreeHooks::pfnShowFormatBars(FALSE);
    if (g_pMainFrame)
        g_pMainFrame->ShowHtmlBar(FALSE);
    SetEditMode(FALSE);
}

void CHTMLEdView::OnNoteShown()
{
    CNoteTreeHooks::pfnShowFormatBars(FALSE);  // the rich-text bars are not this view's
    if (g_pMainFrame)
        g_pMainFrame->ShowHtmlBar(TRUE);
    FollowSourceEnabled();
    // A read-only note is browsed: shown, never changed.
    SetEditMode(GetShownNote()->GetValue("readonly") != "true");
}

BOOL CHTMLEdView::HasContentToStore() const
{
    if (!GetShownNote() || !GetShownBody() || GetShownNote()->GetValue("readonly") == "true")
        return FALSE;
    // A page the engine has not parsed yet is not the note's text.
    if (IsDesignRoad() && m_bPageLoading)
        return FALSE;
    return SameBreaks(ReadContent()) != SameBreaks(const_cast<CBaseContentNode*>(GetShownBody())->GetText());
}

CString CHTMLEdView::ReadContent() const
{
    return IsDesignRoad() ? GetDocumentHTML() : m_source.GetText();
}

CString CHTMLEdView::GetDocumentHTML() const
{
    if (!IsDesignRoad())
        return CHtmlRichEditCtrl::PlainTextOf(m_source.m_hWnd);
    // Until the engine has parsed a page it shows none: the page is what was given to it.
    if (m_bPageLoading)
        return m_strPageLoading;
    // Unchanged since it was parsed or stored, the page is the one known then, whatever the
    // engine took in by itself since (a refresh reloads a page given as text blank).
    CHtmlEngineDocument* pDocument = GetDocumentWrapper().GetEngineDocument();
    if (pDocument && pDocument->QueryDirty() == S_FALSE)
        return m_strPageKnown;
    return GetDocumentWrapper().GetDocumentHTML();
}

void CHTMLEdView::BeforeStore()
{
    TakePageIfChanged();
    const BOOL bToStore = HasContentToStore();
    if (IsDesignRoad())
    {
        if (bToStore)
        {
            GetDocumentWrapper().Cleanup();
            CModelHooks::SetModified();
        }
        // What the note is about to hold is the page's unchanged state.
        const CString strPage = GetDocumentHTML();
        MarkClean(GetDocumentWrapper());
        m_strPageKnown = strPage;
        return;
    }
    if (!bToStore)
        return;
    BOOL bChanged = FALSE;
    const CString strCleaned = CleanedText(GetDocumentHTML(), bChanged);
    if (bChanged)
        SetDocumentHTML(strCleaned);
}

CString CHTMLEdView::CleanedText(const CString& strHtml, BOOL& bChanged)
{
    cHtmlDocument& doc = GetDocumentWrapper();
    doc.Attach(CHtmlEngine::CreateOwnDocument(), this);
    doc.SetHTML(strHtml);
    m_bCleanupPending = FALSE;
    const CString strBefore = doc.GetDocumentHTML();
    doc.Cleanup();
    const CString strAfter = doc.GetDocumentHTML();
    bChanged = strBefore != strAfter;
    return strAfter;
}

void CHTMLEdView::SetDocumentHTML(const CString& strHtml)
{
    if (IsDesignRoad())
    {
        GetDocumentWrapper().SetHTML(strHtml);
        return;
    }
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    const BOOL bReadOnly = m_source.IsReadOnly();
    m_source.SetReadOnly(FALSE);
    m_source.SetSel(0, -1);
    m_source.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(const char*)strHtml);
    m_nChanges++;
    m_source.SetReadOnly(bReadOnly);
    m_source.SetSel(nStart, nStart);
    m_colours.ColourAllOf(m_source.m_hWnd);
    RefreshPreview();
}

void CHTMLEdView::RefreshPreview()
{
    ::KillTimer(m_hWnd, kPreviewTimer);
    if (m_wndPreview.GetSafeHwnd())
        m_wndPreview.SetPage(HtmlTextPreviewDialect(GetDocumentHTML()));
}

void CHTMLEdView::OnSourceChange()
{
    m_nChanges++;
    if (m_source.m_bLoading)
        return;
    CModelHooks::SetModified();
    if (m_colours.IsColouring())
        m_colours.ColourLineOf(m_source.m_hWnd, -1);
    ::SetTimer(m_hWnd, kPreviewTimer, kPreviewDelay, nullptr);
}

void CHTMLEdView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPreviewTimer)
        RefreshPreview();
    else
        Default();
}

const CHtmlCaretState::State& CHTMLEdView::CaretState()
{
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    const CHtmlCaretState::State* pKnown = m_nChanges == m_nStatusChanges ? m_caretState.Known(nStart) : nullptr;
    if (pKnown)
        return *pKnown;
    m_nStatusChanges = m_nChanges;
    return m_caretState.Read(GetDocumentHTML(), nStart);
}

void CHTMLEdView::OnSourceChar(const std::function<void()>& type)
{
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    const long nLength = CHtmlRichEditCtrl::LengthOf(m_source.m_hWnd);
    const int nChanges = m_nChanges;
    type();
    long nCaret = 0, nCaretEnd = 0;
    m_source.GetSel(nCaret, nCaretEnd);
    // One change, one character more, the caret just after it: the character went in at the caret.
    const BOOL bOneInserted = nStart == nEnd && nCaret == nStart + 1 && nCaretEnd == nCaret &&
                              m_nChanges == nChanges + 1 && CHtmlRichEditCtrl::LengthOf(m_source.m_hWnd) == nLength + 1;
    if (!bOneInserted || m_nStatusChanges != nChanges)
        return;
    const CString strTyped = CHtmlRichEditCtrl::PlainRangeOf(m_source.m_hWnd, nStart, nCaret);
    if (strTyped.GetLength() == 1 && m_caretState.Inserted(nStart, strTyped[0]))
        m_nStatusChanges = m_nChanges;
}

BOOL CHTMLEdView::IsCaretInside(const wchar_t* pszTag)
{
    for (const std::wstring& strTag : CaretState().tags)
        if (strTag == pszTag)
            return TRUE;
    return FALSE;
}

BOOL CHTMLEdView::EditAtCaret(UINT nID)
{
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    cHtmlDocument& doc = GetDocumentWrapper();
    doc.Attach(CHtmlEngine::CreateOwnDocument(), this);
    doc.SetHTML(GetDocumentHTML());
    m_bCleanupPending = FALSE;
    CDomNode* pRoot = DomRoot(doc);
    CDomNode* pAt = CHtmlBlockEdits::NodeAt(pRoot, nStart);
    if (pAt)
    {
        const int nInside = pAt->Kind() == CHtmlNode::kindText
                                ? std::max(0, std::min<int>((int)nStart - pAt->m_nSourceStart, (int)pAt->Text().size()))
                                : 0;
        doc.GetEngineDocument()->SelectText(pAt, nInside, pAt, nInside);
    }
    BOOL bDone = FALSE;
    auto currentCell = [&](cHtmlTableCell& cell, cHtmlTable& table) {
        cell = doc.GetCurrentCell();
        table = cell.IsValid() ? cell.GetTable() : cHtmlTable();
        return table.IsValid();
    };
    cHtmlTableCell cell;
    cHtmlTable table;
    switch (nID)
    {
    case cmdColumnLeft: bDone = doc.InsertColumnAtCursor(FALSE); break;
    case cmdColumnRight: bDone = doc.InsertColumnAtCursor(TRUE); break;
    case cmdRowAbove: bDone = doc.InsertRowAtCursor(FALSE); break;
    case cmdRowBelow: bDone = doc.InsertRowAtCursor(TRUE); break;
    case cmdDeleteColumn:
        bDone = currentCell(cell, table) && table.DeleteColumn(cell.GetColumnIndex());
        break;
    case cmdDeleteRow:
        bDone = currentCell(cell, table) && table.DeleteRow(cell.GetRowIndex());
        break;
    case cmdSplitCell:
        bDone = currentCell(cell, table) && cell.Split();
        break;
    case cmdCombineCells:
        if (currentCell(cell, table))
        {
            bDone = cell.MergeRight();
            if (!bDone)
                ShowMessage("You can only combine cells which have a right neighbour.", "Error", MB_OK | MB_ICONSTOP);
        }
        break;
    case cmdCellColour:
        if (currentCell(cell, table))
            bDone = cell.SetBgColor(m_strColour);
        break;
    case cmdBackground:
        bDone = doc.GetBody(TRUE).SetAttribute("bgcolor", m_strColour);
        break;
    case cmdIndent:
        if (!(bDone = CHtmlBlockEdits::Indent(pAt)))
            ShowError(kInvalidHere);
        break;
    case cmdTableProperties:
        bDone = EditTableProperties(doc);
        break;
    case cmdOutdent:
        // Nothing to take back is no error.
        if (!(bDone = CHtmlBlockEdits::Outdent(pAt)))
            return TRUE;
        break;
    case cmdImageAbsolute:
    case cmdImageAbsoluteToo:
    case cmdImageStatic:
    case cmdImageStaticToo:
        bDone = CHtmlBlockEdits::SetImagePosition(CHtmlBlockEdits::ElementAt(pRoot, nStart, L"IMG"),
                                                  nID == cmdImageAbsolute || nID == cmdImageAbsoluteToo);
        if (!bDone)
            ShowError(kInvalidHere);
        break;
    default:
        if (nID >= CFormatMenu::kFirstId && nID <= CFormatMenu::kLastId)
        {
            CString strFormat;
            m_pFormatMenu->NameOf(nID, strFormat);
            if (!(bDone = CHtmlBlockEdits::SetBlockFormat(pAt, strFormat)))
                ShowError(kInvalidHere);
        }
        break;
    case cmdRuleProperties:
        bDone = EditHorizontalRule(doc);
        break;
    case cmdBold:
    case cmdItalic:
    case cmdUnderline:
        bDone = CHtmlBlockEdits::RemoveTag(pAt, FindWrap(nID)->pszTag);
        break;
    case cmdBullets:
    case cmdNumbers:
        bDone = CHtmlBlockEdits::LeaveList(pAt, FindWrap(nID)->pszTag);
        break;
    case cmdLeft:
    case cmdCenter:
    case cmdRight:
        if (!(bDone = CHtmlBlockEdits::SetAlign(pRoot, nStart, nEnd, FindAlignment(nID)->pszAlign)))
            ShowError(kInvalidHere);
        break;
    }
    if (bDone)
    {
        SetDocumentHTML(doc.GetDocumentHTML());
        m_source.SetSel(nStart, nStart);
    }
    return bDone;
}

BOOL CHTMLEdView::EditTableProperties(cHtmlDocument& doc)
{
    cHtmlElement selected = doc.GetSelectedElement(TRUE);
    cHtmlTable table(selected.IsValid() ? selected.FindAncestor("TABLE").GetRef() : cHtmlDomNode::NodeRef());
    if (!table.IsValid())
    {
        ShowError("Please set the cursor into a table!");
        return FALSE;
    }
    CTableProperties dialog(this);
    dialog.m_nRules = table.GetRules();
    dialog.m_sBgColor = table.GetBgColor();
    dialog.m_sBorderColor = table.GetBorderColor();
    dialog.m_sBorder = table.GetBorder();
    dialog.m_sCellSpacing = table.GetCellSpacing();
    dialog.m_sCellPadding = table.GetCellPadding();
    cHtmlStyle style = table.GetStyle();
    dialog.m_sWidth = style.GetProperty(cHtmlStyle::propWidth);
    dialog.m_sHeight = style.GetProperty(cHtmlStyle::propHeight);
    dialog.m_sWidth.Replace("px", "");
    dialog.m_sHeight.Replace("px", "");
    if (pfnRunDialog(dialog) != IDOK)
        return FALSE;
    table.SetRules(dialog.m_nRules);
    table.SetBgColor(dialog.m_sBgColor);
    table.SetBorderColor(dialog.m_sBorderColor);
    table.SetBorder(dialog.m_sBorder);
    table.SetCellSpacing(dialog.m_sCellSpacing);
    table.SetCellPadding(dialog.m_sCellPadding);
    style.SetProperty(cHtmlStyle::propWidth, CssLength(dialog.m_sWidth));
    style.SetProperty(cHtmlStyle::propHeight, CssLength(dialog.m_sHeight));
    return TRUE;
}

BOOL CHTMLEdView::EditHorizontalRule(cHtmlDocument& doc)
{
    cHtmlHR rule(doc.GetSelectedElement(TRUE).GetRef());
    if (!rule.IsValid())
    {
        ShowError("Please select a <HR> element. (horizontal line)");
        return FALSE;
    }
    CHrProperties dialog(this);
    dialog.m_sColor = rule.GetProperty(cHtmlHR::propColor);
    dialog.m_sWidth = rule.GetProperty(cHtmlHR::propWidth);
    dialog.m_sSize = rule.GetProperty(cHtmlHR::propSize);
    dialog.m_nShade = rule.GetShade() ? 1 : 0;
    if (pfnRunDialog(dialog) != IDOK)
        return FALSE;
    rule.SetProperty(cHtmlHR::propColor, dialog.m_sColor);
    rule.SetProperty(cHtmlHR::propWidth, dialog.m_sWidth);
    rule.SetProperty(cHtmlHR::propSize, dialog.m_sSize);
    // Index 1 of the sorted list is "Shade": "No Shade" takes the shade away.
    rule.SetShade(dialog.m_nShade == 1);
    return TRUE;
}

CString CHTMLEdView::CssLength(const CString& strValue)
{
    return strValue.IsEmpty() || strValue.Find('%') >= 0 ? strValue : strValue + "px";
}

void CHTMLEdView::Wrap(const CString& strOpen, const CString& strClose)
{
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    const CString strSelected = m_source.GetSelText();
    m_source.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(const char*)(strOpen + strSelected + strClose));
    m_source.SetSel(nStart + strOpen.GetLength(), nStart + strOpen.GetLength() + (long)(nEnd - nStart));
    m_colours.ColourAllOf(m_source.m_hWnd);
    RefreshPreview();
}

void CHTMLEdView::InsertAtCaret(const CString& strText)
{
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    m_source.SetSel(nEnd, nEnd);
    m_source.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(const char*)strText);
    m_colours.ColourAllOf(m_source.m_hWnd);
    RefreshPreview();
}

void CHTMLEdView::PasteText()
{
    if (!m_bEditMode || !IsWritable())
        return;
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    CString strPasted;
    if (!CPasteLimit::AllowsClipboard(m_source.GetTextLength(), nEnd - nStart) || !GetClipboardText(strPasted, m_source.m_hWnd) ||
        strPasted.IsEmpty())
        return;
    strPasted = SameBreaks(strPasted);
    const CString strText = GetDocumentHTML();
    BOOL bChanged = FALSE;
    const CString strCleaned =
        CleanedText(strText.Left((int)nStart) + strPasted + strText.Mid((int)nEnd), bChanged);
    if (!bChanged)
    {
        m_source.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(const char*)strPasted);
        m_colours.ColourAllOf(m_source.m_hWnd);
        RefreshPreview();
        return;
    }
    SetDocumentHTML(strCleaned);  // one step: the undo brings back the text before the paste
    const long nCaret = std::min<long>(nStart + strPasted.GetLength(), strCleaned.GetLength());
    m_source.SetSel(nCaret, nCaret);
}

BOOL CHTMLEdView::SelectDesignWordBeforeCaret(CString& strWord)
{
    CHtmlEngineDocument* pDocument = GetDocumentWrapper().GetEngineDocument();
    if (!pDocument || pDocument->GetSelectionType() != CHtmlEngineDocument::selectionText)
        return FALSE;
    // A selection is the word as it stands; from a caret the start walks back over the word.
    strWord = GetSelectedText();
    if (!strWord.IsEmpty())
        return TRUE;
    while (pDocument->MoveSelectionStart(-1))
    {
        BSTR text = pDocument->GetSelectionText();
        const bool bWord = text && IsWordChar(text[0]);
        ::SysFreeString(text);
        if (!bWord)
        {
            pDocument->MoveSelectionStart(1);
            break;
        }
    }
    strWord = GetSelectedText();
    return !strWord.IsEmpty();
}

void CHTMLEdView::InsertTemplate()
{
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    if (!pApp || !IsEditMode() || !IsWritable())
        return;
    CVelmoraTemplate* pTemplate = nullptr;
    if (IsDesignRoad())
    {
        CString strWord;
        pTemplate = SelectDesignWordBeforeCaret(strWord) ? pApp->FindTemplate(strWord) : nullptr;
        if (pTemplate && !GetDocumentWrapper().PasteHTML(pTemplate->m_strText))
            ShowError(kInvalidHere);
    }
    else
    {
        long nStart = 0, nEnd = 0;
        m_source.GetSel(nStart, nEnd);
        const CString strText = GetDocumentHTML();
        long nWord = nEnd;
        while (nWord > 0 && IsWordChar((unsigned char)strText[(int)nWord - 1]))
            nWord--;
        pTemplate = nWord < nEnd ? pApp->FindTemplate(strText.Mid((int)nWord, (int)(nEnd - nWord))) : nullptr;
        if (pTemplate)
        {
            m_source.SetSel(nWord, nEnd);
            m_source.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(const char*)pTemplate->m_strText);
            m_colours.ColourAllOf(m_source.m_hWnd);
            RefreshPreview();
        }
    }
    if (!pTemplate && CNoteTreeHooks::pfnAskOnce(TranslateText("Template not found! Do you want edit templates?"),
                                                 "Velmora", "Question") == IDYES)
    {
        if (CWnd* pMain = GetParentFrame())
            pMain->PostMessage(WM_COMMAND, cmdEditTemplates);
    }
}

void CHTMLEdView::SaveAsFile()
{
    if (IsWritable())
    {
        BOOL bChanged = FALSE;
        const CString strCleaned = CleanedText(GetDocumentHTML(), bChanged);
        if (bChanged)
            SetDocumentHTML(strCleaned);
    }
    CFileDialogST dialog(FALSE, "htm", "DhtmlEdit.htm", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         "HTML files (*.htm;*.html)\0*.htm;*.html\0All files (*.*)\0*.*\0", this);
    if (dialog.DoModal() != IDOK)
        return;
    CString strText = GetDocumentHTML();
    strText.Replace("\r", "\r\n");
    if (!g_pBasedApp || !g_pBasedApp->WriteTextFile(dialog.GetPathName(), strText, TRUE))
        ShowError("Error saving the file");
}

void CHTMLEdView::ShowHelpPage()
{
    if (IsDesignRoad())
    {
        // Not loaded into the page, where a store would keep it in place of the note: it
        // covers the page until edit mode comes back.
        Layout();
        ::SetWindowPos(m_wndPreview.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    else
        SetEditMode(FALSE);
    m_wndPreview.SetPage(HtmlTextPreviewDialect(ResourceText(kHelpResource)));
}

void CHTMLEdView::ShowError(const char* pszText)
{
    ShowMessage(pszText, "Error", MB_OK | MB_ICONSTOP);
}

void CHTMLEdView::ExecTableCommand(UINT nID)
{
    OnCommand(nID & 0xFFFF, 0);
}

BOOL CHTMLEdView::RunCommand(UINT nID)
{
    if (nID == cmdNothing)
        return TRUE;
    if (nID == cmdEditMode)
    {
        BOOL bChanged = FALSE;
        if (IsWritable())
        {
            const CString strCleaned = CleanedText(GetDocumentHTML(), bChanged);
            if (bChanged)
                SetDocumentHTML(strCleaned);
        }
        SetEditMode(!m_bEditMode);
        return TRUE;
    }
    const CWrap* pWrap = FindWrap(nID);
    if (!IsWritable() || !m_bEditMode)
        return TRUE;
    if (pWrap && IsCaretInside(pWrap->pszTag))
        EditAtCaret(nID);  // on at the caret, as the button's check shows: taken off
    else if (pWrap)
        Wrap(pWrap->pszOpen, pWrap->pszClose);
    else if (nID == cmdTextColour && PickColour(CursorPoint()))
        ApplyColour(0);
    else if (nID == cmdFillColour && (!m_strColour.IsEmpty() || PickColour(CursorPoint())))
        ApplyColour(1);
    else if (nID == cmdBackground && (!m_strColour.IsEmpty() || PickColour(CursorPoint())))
        ApplyColour(2);
    else if (nID == cmdBlockFormat)
        ShowBlockFormatMenuAtButton();
    else if (nID == cmdInsertTemplate)
        InsertTemplate();
    else if (nID == cmdRule)
        InsertAtCaret("<HR>");
    else if (nID == cmdInsertTable)
        InsertAtCaret(kSampleTable);
    else if (nID == cmdImage)
    {
        CFileDialogST dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                             "Images\0*.gif;*.jpg;*.jpeg;*.png;*.bmp\0All files\0*.*\0", this);
        if (dialog.DoModal() == IDOK)
            InsertAtCaret("<IMG src=\"" + dialog.GetPathName() + "\">");
    }
    else if (nID == cmdHyperlink)
    {
        CBaseInputStringDlg dialog("http://", "Hyperlink address", IDD_INPUT_STRING, this);
        if (dialog.DoModal() == IDOK && !dialog.m_strResult.IsEmpty())
        {
            CString strAddress = dialog.m_strResult;
            strAddress.Replace("\"", "%22");
            Wrap("<A href=\"" + strAddress + "\">", "</A>");
        }
    }
    else
        EditAtCaret(nID);
    return TRUE;
}

BOOL CHTMLEdView::UpdateCommand(CCmdUI* pCmdUI)
{
    const UINT nID = pCmdUI->m_nID;
    if (nID == cmdEditMode)
    {
        pCmdUI->Enable(IsWindowEnabled());
        pCmdUI->SetCheck(m_bEditMode);
        return TRUE;
    }
    if (nID == cmdNothing)
    {
        pCmdUI->Enable(TRUE);
        return TRUE;
    }
    const CWrap* pWrap = FindWrap(nID);
    pCmdUI->Enable(m_bEditMode && IsWritable());
    if (pWrap)
        pCmdUI->SetCheck(m_bEditMode && IsWritable() && IsCaretInside(pWrap->pszTag));
    if (const CAlignment* pAlignment = FindAlignment(nID))
        pCmdUI->SetCheck(m_bEditMode && IsWritable() && CaretState().strAlign == pAlignment->pszAlign);
    if (nID == cmdFontName || nID == cmdFontSize)
        SyncFontCombo(pCmdUI);
    return TRUE;
}

BOOL CHTMLEdView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Ids that only a command sent to this window carries (no menu row or button sends them).
    static const struct { UINT nID, nCommand; } aliases[] = {
        {1300, cmdBold},    {1301, cmdItalic}, {1302, cmdUnderline}, {1303, cmdLeft},  {1304, cmdCenter},
        {1305, cmdBullets}, {1306, cmdRight},  {1307, cmdNumbers},   {1309, cmdImage}, {1311, cmdHyperlink}};
    const UINT nID = LOWORD(wParam);
    if (lParam)
        return CHtmlEditor::OnCommand(wParam, lParam);  // a control's notification
    if (IsDesignRoad() && DesignCmdMsg(nID, CN_COMMAND, nullptr, nullptr))
        return TRUE;
    for (const auto& alias : aliases)
        if (alias.nID == nID)
            return RunCommand(alias.nCommand);
    const BOOL bEditable = m_bEditMode && IsWritable();
    switch (nID)
    {
    case cmdSaveAs:
        if (IsWindowEnabled())  // not a locked note's placeholder
            SaveAsFile();
        return TRUE;
    case cmdHelp:
        if (IsWindowEnabled())
            ShowHelpPage();
        return TRUE;
    case cmdNobr:
        if (bEditable)
            Wrap("<Nobr>", "</Nobr>");
        return TRUE;
    case cmdRedText:
        if (bEditable)
            Wrap("<FONT color=red>", "</FONT>");
        return TRUE;
    case cmdNewDocument:
        if (bEditable)
            SetDocumentHTML(CString());
        return TRUE;
    case cmdEngineOnly:
        return TRUE;  // an engine command that the own DOM has no meaning for
    }
    return CHtmlEditor::OnCommand(wParam, lParam);
}

BOOL CHTMLEdView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (nID == kInsertPane && nCode == CN_UPDATE_COMMAND_UI && pExtra)
    {
        if (!pHandlerInfo)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            static_cast<CCmdUI*>(pExtra)->SetText(m_bInsertMode ? "INS" : "OVR");
        }
        return TRUE;
    }
    if (IsDesignRoad())
        return DesignCmdMsg(nID, nCode, pExtra, pHandlerInfo) ||
               CHtmlEditor::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nCode == CN_COMMAND && nID >= CFormatMenu::kFirstId && nID <= CFormatMenu::kLastId && !pHandlerInfo &&
        OnBlockFormat(nID))
        return TRUE;
    if (nCode == CN_COMMAND && IsOwnCommand(nID))
        return pHandlerInfo ? TRUE : RunCommand(nID);
    if (nCode == CN_COMMAND && nID == kFont)
        return pHandlerInfo ? TRUE : (PickFont(), TRUE);
    if (nCode == CN_COMMAND && (nID == kPaste || nID == kPasteSpecial))
        return pHandlerInfo ? TRUE : (PasteText(), TRUE);
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra && nID == kPasteSpecial)
    {
        if (!pHandlerInfo)
            static_cast<CCmdUI*>(pExtra)->Enable(m_bEditMode && IsWritable() && ::IsClipboardFormatAvailable(CF_TEXT));
        return TRUE;
    }
    const bool bSearch = IsOneOf(nID, kSearches, sizeof kSearches / sizeof kSearches[0]);
    if (nCode == CN_COMMAND && bSearch && !(m_bEditMode && IsWritable()))
        return TRUE;  // no source to search
    const bool bFontCombo = nID == cmdFontName || nID == cmdFontSize;
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra && (IsOwnCommand(nID) || nID == kFont || bFontCombo || bSearch))
        return pHandlerInfo ? TRUE : UpdateCommand(static_cast<CCmdUI*>(pExtra));
    // The view's own handlers, then the source's (the edit commands and find), then the document's.
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) || m_source.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) ||
           (m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo));
}

void CHTMLEdView::WritePosition(XMLelement* pNote)
{
    if (IsDesignRoad())
        return;  // the page keeps no source position: the note keeps the one it has
    POINT pt = {0, 0};
    m_source.SendMessage(EM_GETSCROLLPOS, 0, (LPARAM)&pt);
    CString strScroll;
    strScroll.Format("%lu", (unsigned long)pt.y);
    CNoteEditView::SetPositionValues(pNote, strScroll, pt.y);
}

void CHTMLEdView::RestorePosition(XMLelement* pNote)
{
    POINT pt = {0, atoi(pNote->GetValue("curline"))};
    m_source.SendMessage(EM_SETSCROLLPOS, 0, (LPARAM)&pt);
    m_source.UpdateWindow();
}

BOOL CHTMLEdView::PreTranslateMessage(MSG* pMsg)
{
    if (TogglesOverwrite(pMsg))
        m_bInsertMode = !m_bInsertMode;
    NoteUserGesture(pMsg);
    if (IsDesignRoad())
        return DesignKey(pMsg) || CHtmlEditor::PreTranslateMessage(pMsg);
    const bool bCtrlOnly = (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_SHIFT) & 0x8000) &&
                           !(::GetKeyState(VK_MENU) & 0x8000);
    const bool bShiftOnly = (::GetKeyState(VK_SHIFT) & 0x8000) && !(::GetKeyState(VK_CONTROL) & 0x8000) &&
                            !(::GetKeyState(VK_MENU) & 0x8000);
    if (pMsg->message == WM_KEYDOWN && bShiftOnly && pMsg->wParam == VK_INSERT && pMsg->hwnd == m_source.m_hWnd)
    {
        PasteText();
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && bCtrlOnly)
    {
        static const CKeyCommand keys[] = {
            {'B', cmdBold}, {'E', cmdCenter}, {'I', cmdItalic}, {'L', cmdLeft}, {'U', cmdUnderline},
            {VK_DOWN, cmdInsertTemplate}};
        // The editor's own keys, taken before the view's while it edits.
        static const struct { UINT vk, nCommand; } editorKeys[] = {
            {'H', cmdRule}, {'O', cmdColumnRight}, {'R', cmdRowBelow}};
        if (m_bEditMode)
        {
            for (const auto& key : editorKeys)
                if (pMsg->wParam == key.vk)
                    return RunCommand(key.nCommand);
            if (pMsg->wParam == 'T')
            {
                if (IsWritable())
                    InsertAtCaret(cHtmlDocument::TableHTML(2, 2));
                return TRUE;
            }
        }
        if (pMsg->wParam == VK_TAB)
        {
            CNoteViews::GoBackToPreviousNote();
            return TRUE;
        }
        if (pMsg->wParam == 'V' && pMsg->hwnd == m_source.m_hWnd)
        {
            PasteText();
            return TRUE;
        }
        if (pMsg->wParam == 'Z' || pMsg->wParam == 'Y')
        {
            CHtmlRichEditCtrl::UndoTextChange(m_source.m_hWnd, pMsg->wParam == 'Y');
            return TRUE;
        }
        if (SendKeyCommand(keys, sizeof keys / sizeof keys[0], pMsg->wParam))
            return TRUE;
    }
    return CHtmlEditor::PreTranslateMessage(pMsg);
}

BOOL CHTMLEdView::SendKeyCommand(const CKeyCommand* pRows, size_t nRows, WPARAM vk)
{
    for (size_t i = 0; i < nRows; i++)
        if (pRows[i].vk == vk)
        {
            if (CWnd* pMain = GetParentFrame())
                pMain->SendMessage(WM_COMMAND, pRows[i].nCommand);
            return TRUE;
        }
    return FALSE;
}

void CHTMLEdView::OnContextMenu(CWnd*, CPoint point)
{
    ShowContextMenuAt(point);
}

HRESULT CHTMLEdView::OnShowContextMenu(DWORD, LPPOINT ppt, IUnknown*, IDispatch*)
{
    ShowContextMenuAt(ppt ? CPoint(ppt->x, ppt->y) : CPoint(-1, -1));
    return S_OK;  // the browser shows none of its own
}

void CHTMLEdView::ShowContextMenuAt(CPoint point)
{
    if (!IsWindowEnabled())
        return;  // a locked note's page offers nothing
    BCMenu menu;
    if (!menu.LoadMenu(IDR_HTML_VIEW_MENU))
        return;
    menu.LoadToolbar(119);
    menu.LoadToolbar(261);
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    HMENU hPopup = pPopup->m_hMenu;
    if (g_pTranslator)
        TranslateContextMenu(hPopup, *g_pTranslator);
    for (int i = 0; i < ::GetMenuItemCount(hPopup); i++)
    {
        const UINT nID = ::GetMenuItemID(hPopup, i);
        if (nID == 0 || nID == (UINT)-1)
            continue;  // a separator or a submenu
        // Each row as the command's status says: the view's update handler, else the control's.
        struct CProbe : CCmdUI
        {
            BOOL bEnabled = FALSE;
            int nCheck = 0;
            void Enable(BOOL bOn) override { bEnabled = bOn; m_bEnableChanged = TRUE; }
            void SetCheck(int nState) override { nCheck = nState; }
            void SetText(const char*) override {}
        } probe;
        probe.m_nID = nID;
        if (!OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr))
            probe.bEnabled = OnCmdMsg(nID, CN_COMMAND, nullptr, (void*)1);
        ::EnableMenuItem(hPopup, (UINT)i, MF_BYPOSITION | (probe.bEnabled ? MF_ENABLED : MF_GRAYED));
        ::CheckMenuItem(hPopup, (UINT)i, MF_BYPOSITION | (probe.nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    point = BCMenu::ContextMenuPoint(this, point);  // from the keyboard: at the focused part
    const UINT nCommand = (UINT)pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x,
                                                       point.y, this);
    menu.DestroyMenu();
    if (nCommand)
        SendMessage(WM_COMMAND, nCommand);
}
