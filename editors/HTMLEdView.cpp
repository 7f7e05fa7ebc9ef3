// The HTML view: its making and road, edit mode and settings, the note shown, stored and
// previewed. Its editing commands are in HTMLEdViewEditing.cpp, the design road in
// HTMLEdViewDesign.cpp and its bar controls in HTMLEdViewBars.cpp.
#include "editors/HTMLEdView.h"
#include <mshtmcid.h>
#include "app/BasedApp.h"
#include "editors/HtmlDocument.h"
#include "editors/HtmlPreviewDialect.h"
#include "editors/SourceViewEx.h"
#include "framework/HtmlEngine.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/VelmoraDoc.h"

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

const char* const CHTMLEdView::kInvalidHere = "The selection or cursor position is invalid for this function!";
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

const UINT kKickIdle = 0x036A;  // WM_KICKIDLE: the main loop runs its idle update

int Setting(const char* pszKey, int nDefault)
{
    return g_pBasedApp ? g_pBasedApp->GetSettingInt("Settings", pszKey, nDefault) : nDefault;
}

// The page's engine document counts what it holds as unchanged.
void MarkClean(CHtmlEditor::cHtmlDocument& doc)
{
    if (CHtmlEngineDocument* pDocument = doc.GetEngineDocument())
        pDocument->MarkClean();
}
}

CString CHTMLEdView::SameBreaks(CString s)
{
    s.Replace("\r\n", "\r");
    s.Replace("\n", "\r");
    return s;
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

BOOL CHTMLEdView::IsPageEdited()
{
    CHtmlEngineDocument* pDocument = IsDesignRoad() ? GetDocumentWrapper().GetEngineDocument() : nullptr;
    return pDocument && !m_bPageLoading && pDocument->QueryDirty() == S_OK;
}

BOOL CHTMLEdView::HasContentToStore() const
{
    if (!GetShownNote() || !GetShownBody() || GetShownNote()->GetValue("readonly") == "true")
        return FALSE;
    if (!IsContentReady())
        return FALSE;
    return SameBreaks(ReadContent()) != SameBreaks(const_cast<CBaseContentNode*>(GetShownBody())->GetText());
}

BOOL CHTMLEdView::IsContentReady() const
{
    // A page the engine has not parsed yet is not the note's text.
    return !(IsDesignRoad() && m_bPageLoading);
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
