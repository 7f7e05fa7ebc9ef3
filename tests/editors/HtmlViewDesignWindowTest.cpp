// The HTML note view's design road, on an engine stand-in whose document takes design
// mode, and its choice of road: the source road wherever no document comes up in design mode.
#include <gtest/gtest.h>
#include <exdispid.h>
#include <mshtmcid.h>
#include <mshtmdid.h>
#include <mshtmhst.h>
#include <string>
#include <vector>
#include "app/Translator.h"
#include "editors/HTMLEdView.h"
#include "editors/HtmlDocument.h"
#include "editors/SourceViewEx.h"
#include "editors/TextView.h"
#include "editors/UniRichEdit.h"
#include "framework/DocTemplate.h"
#include "framework/HtmlRef.h"
#include "framework/HtmlView.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "richtext/InternalLink.h"
#include "model/VelmoraTemplate.h"
#include "resources/resource.h"
#include "support/FakeEngineDocument.h"
#include "support/FrameDocumentFixture.h"
#include "support/HangWatch.h"
#include "support/PopupMenuSnapshot.h"
#include "support/MessageBoxCatcher.h"
#include "support/RealInput.h"
#include "support/ScreenPixels.h"
#include "support/StateWait.h"
#include "support/TempFolder.h"
#include "support/TestOleControl.h"

namespace
{
const char kIni[] = "HtmlViewDesignTest.ini";
const UINT kBold = 32818;

FakeEngineDocument* g_pFake = nullptr;  // the page of the last HTML view
BOOL g_bRefuse = FALSE;
BOOL g_bBusy = FALSE;  // the engine of the next page stays busy, its page unparsed
BOOL g_bPicturesPending = FALSE;  // the next page's pictures stay on their way once it is parsed
BOOL g_bIgnoresDownloadControl = FALSE;  // the next engine runs a page's script and refresh whatever it is told
const char kTargetPage[] = "<HTML><BODY><DIV>The target page</DIV></BODY></HTML>";
HWND g_hPage = nullptr;                        // the engine's window of the last HTML view
IDocHostUIHandler* g_pHost = nullptr;          // the host the engine tells of its changes, if any

bool PageInDesign()
{
    BSTR mode = g_pFake ? g_pFake->GetDesignMode() : nullptr;
    const bool bDesign = mode && _wcsicmp(mode, L"On") == 0;
    ::SysFreeString(mode);
    return bDesign;
}

// A click on a browsed page follows the page's first link, as a click on that link does: one
// with target=_blank, or a Shift+click, asks for a new window; FALSE when the page has none.
bool FollowFirstLink(HWND hPage, bool bShift)
{
    CHtmlRef<CHtmlNodeList> links(g_pFake ? g_pFake->GetElementsByTagName(L"A") : nullptr);
    CHtmlRef<CHtmlNode> link(links.Get() && links->GetLength() ? links->Item(0) : nullptr);
    auto* pView = dynamic_cast<CHTMLEdView*>(CWnd::FromHandle(::GetParent(hPage)));
    if (!link.Get() || !pView)
        return false;
    BSTR href = link->GetHref();
    char szUrl[512] = {};
    ::WideCharToMultiByte(CP_ACP, 0, href ? href : L"", -1, szUrl, sizeof szUrl - 1, nullptr, nullptr);
    ::SysFreeString(href);
    VARIANT target;
    ::VariantInit(&target);
    const bool bBlank = link->GetAttribute(L"target", &target) && target.vt == VT_BSTR && target.bstrVal &&
                        _wcsicmp(target.bstrVal, L"_blank") == 0;
    ::VariantClear(&target);
    if (bBlank || bShift)
    {
        FakeEngineDocument::OpenNewWindow(*pView, szUrl);
        return true;
    }
    FakeEngineDocument* pPage = nullptr;
    if (FakeEngineDocument::Navigate(*pView, szUrl, kTargetPage, nullptr, &pPage) && pPage)
        g_pFake = pPage;
    return true;
}

// The engine's own window ("Internet Explorer_Server") as the engine stand-in has it: a click
// gives it the keys (and follows a link of a browsed page), a typed character goes into the
// page at the caret while design mode is on, and the engine then tells its host (UpdateUI)
// when it has one.
LRESULT CALLBACK PageWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    {
        // The caret goes to the end of the first block.
        ::SetFocus(hWnd);
        if (!PageInDesign() && FollowFirstLink(hWnd, (wParam & MK_SHIFT) != 0))
            return 0;
        CHtmlRef<CHtmlNodeList> divs(g_pFake ? g_pFake->GetElementsByTagName(L"DIV") : nullptr);
        CHtmlRef<CHtmlNode> div(divs.Get() && divs->GetLength() ? divs->Item(0) : nullptr);
        int nChildren = 0;
        for (CHtmlRef<CHtmlNode> child(div.Get() ? div->GetFirstChild() : nullptr); child.Get();
             child.Reset(child->GetNextSibling()))
            nChildren++;
        if (div.Get())
            g_pFake->SelectText(div.Get(), nChildren, div.Get(), nChildren);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_CHAR:
    {
        if (PageInDesign() && wParam >= L' ')
        {
            const wchar_t typed[2] = {(wchar_t)wParam, 0};
            g_pFake->PasteHTML(typed);
            if (g_pHost)
                g_pHost->UpdateUI();
        }
        return 0;
    }
    default: return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

CHtmlEngineDocument* FakeDesignDocument(CHTMLEdView& view)
{
    g_pFake = FakeEngineDocument::Create();
    g_pFake->refusesDesignMode = g_bRefuse;
    g_pFake->busy = g_bBusy;
    g_pFake->picturesPending = g_bPicturesPending;
    g_pFake->host = &view;
    g_pFake->ignoresDownloadControl = g_bIgnoresDownloadControl;
    g_pFake->commandStatus[IDM_BOLD] = OLECMDF_SUPPORTED | OLECMDF_ENABLED;
    g_pFake->toggles.push_back(IDM_BOLD);
    static const ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = PageWindowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursor(nullptr, IDC_IBEAM);
        wc.lpszClassName = L"Internet Explorer_Server";
        return ::RegisterClassW(&wc);
    }();
    // Empty until a test gives it the page's place.
    g_hPage = atom ? ::CreateWindowExW(0, L"Internet Explorer_Server", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                       view.GetSafeHwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr)
                   : nullptr;
    return g_pFake;
}

int RecordBox(HWND, const char*, const char*, UINT)
{
    return IDOK;
}

class HtmlViewDesign : public FrameDocumentFixture
{
protected:
    HtmlViewDesign() : FrameDocumentFixture(kIni) {}
    void SetUp() override
    {
        g_pFake = nullptr;
        g_bRefuse = FALSE;
        g_bBusy = FALSE;
        g_bPicturesPending = FALSE;
        g_bIgnoresDownloadControl = FALSE;
        g_hPage = nullptr;
        g_pHost = nullptr;
        savedDocument = CHTMLEdView::pfnDesignDocument;
        savedBox = CHtmlEditor::pfnMessageBox;
        CHtmlEditor::pfnMessageBox = RecordBox;
        FrameDocumentFixture::SetUp();
        ASSERT_TRUE(doc->OnNewDocument());
        frame->ShowWindow(SW_SHOW);
        app.m_pMainWnd = frame;  // the idle update of the program's loop reaches its bars
    }
    void TearDown() override
    {
        FrameDocumentFixture::TearDown();
        CHTMLEdView::pfnDesignDocument = savedDocument;
        CHtmlEditor::pfnMessageBox = savedBox;
    }
    XMLelement* AddNote(const char* pszName, int nType, const CString& strText)
    {
        XMLelement* pNote =
            Folder().InsertNote(pszName, nullptr, nullptr, nType, 0, CString(), FALSE, FALSE, CString());
        Folder().GetNoteBody(pNote)->SetText(strText);
        return pNote;
    }
    // Selects the top-level note at the index by a click on it (0 is the new document's own).
    void ClickNote(int nIndex)
    {
        CMyCheckedTreeCtrl& tree = Tree();
        HTREEITEM hItem = tree.GetRootItem();
        for (int i = 0; i < nIndex && hItem; i++)
            hItem = tree.GetNextSiblingItem(hItem);
        ASSERT_TRUE(hItem);
        PumpFor();  // bars shown or hidden late move the tree first
        frame->RecalcLayout();
        RECT rc;
        tree.GetItemRect(hItem, &rc, TRUE);
        ClickAt(tree.GetSafeHwnd(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        ASSERT_EQ(hItem, tree.GetSelectedItem()) << "note " << nIndex;
    }
    CHTMLEdView* HtmlView() const { return dynamic_cast<CHTMLEdView*>(g_pActiveView); }
    // A plain-text note, then an HTML note of the text shown on the design road; the HTML note.
    XMLelement* ShowDesignPage(const char* pszHtml)
    {
        CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
        AddNote("plain", 0, "text");
        XMLelement* pHtml = AddNote("page", 1, pszHtml);
        Tree().FillTree(FALSE);
        ClickNote(2);
        return pHtml;
    }
    // The HTML note at the index shown on the design road, then browsed (Edit Mode off), its
    // page over the view.
    void BrowseNote(int nIndex)
    {
        ClickNote(nIndex);
        ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
        ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
        frame->SendMessage(WM_COMMAND, CHTMLEdView::cmdEditMode);
        ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; })) << "the page again, browsed";
        ASSERT_FALSE(PageInDesignMode());
        ShowPage();
    }
    // The browser's site on the view, with the tests' control standing in for the browser
    // (in the rectangle); the document host it answers, null when it is not there.
    IDocHostUIHandler* HostBrowserSite(CWnd& browser, const RECT& rect)
    {
        IOleObject* pObject = nullptr;
        IOleClientSite* pSite = nullptr;
        IDocHostUIHandler* pHandler = nullptr;
        if (browser.CreateControl(CLSID_TestOleControl, "", WS_CHILD | WS_VISIBLE, rect, HtmlView(),
                                  CHtmlView::idBrowser) &&
            SUCCEEDED(browser.GetControlUnknown()->QueryInterface(IID_IOleObject, (void**)&pObject)))
        {
            pObject->GetClientSite(&pSite);
            pObject->Release();
        }
        if (pSite)
        {
            pSite->QueryInterface(IID_IDocHostUIHandler, (void**)&pHandler);
            pSite->Release();
        }
        return pHandler;
    }
    // The browser's site as above, the control over the whole view.
    IDocHostUIHandler* HostBrowserOverView(CWnd& browser)
    {
        RECT rc;
        HtmlView()->GetClientRect(&rc);
        return HostBrowserSite(browser, rc);
    }
    // The tests' control as the browser over the view (its class registered), its reload keys
    // taking the engine's page in again, as a browser's do; null when it cannot be hosted.
    TestOleControl* HostReloadingBrowser(CWnd& browser)
    {
        IDocHostUIHandler* pHandler = HostBrowserOverView(browser);
        if (!pHandler || !TestOleControl::s_pLast)
            return nullptr;
        pHandler->Release();
        TestOleControl::s_pLast->onReload = [] { g_pFake->Refresh(); };
        return TestOleControl::s_pLast;
    }
    // The engine's window over the whole page, on top, as the browser's is.
    void ShowPage()
    {
        ASSERT_TRUE(g_hPage && HtmlView());
        RECT rc;
        HtmlView()->GetClientRect(&rc);
        ::SetWindowPos(g_hPage, HWND_TOP, 0, 0, rc.right, rc.bottom, SWP_SHOWWINDOW);
    }
    // The HTML bar's button, as the idle update left it.
    bool ButtonEnabled(UINT nCommand)
    {
        PumpFor();
        CToolBar* pBar = frame->GetToolBar(99);
        return pBar && ::SendMessageA(pBar->GetSafeHwnd(), TB_ISBUTTONENABLED, nCommand, 0) != 0;
    }
    // A click on the HTML bar's button.
    void ClickButton(UINT nCommand)
    {
        PumpFor();
        CToolBar* pBar = frame->GetToolBar(99);
        ASSERT_TRUE(pBar && pBar->IsWindowVisible());
        RECT rc = {};
        ASSERT_TRUE(::SendMessageA(pBar->GetSafeHwnd(), TB_GETRECT, nCommand, (LPARAM)&rc));
        RECT rcBar;
        pBar->GetClientRect(&rcBar);
        ASSERT_LE(rc.right, rcBar.right) << "button " << nCommand << " off the bar";
        ClickAt(pBar->GetSafeHwnd(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    // The browser reports that its document is complete.
    void CompleteDocument()
    {
        VARIANT args[2];
        args[1].vt = VT_DISPATCH;  // the browser: none here
        args[1].pdispVal = nullptr;
        args[0].vt = VT_BSTR;
        args[0].bstrVal = ::SysAllocString(L"about:blank");
        DISPPARAMS params = {args, nullptr, 2, 0};
        HtmlView()->OnControlEvent(CHtmlView::idBrowser, DISPID_DOCUMENTCOMPLETE, &params);
        ::VariantClear(&args[0]);
        PumpFor();
    }
    bool PageInDesignMode() const
    {
        BSTR mode = g_pFake->GetDesignMode();
        const bool bOn = mode && _wcsicmp(mode, L"On") == 0;
        ::SysFreeString(mode);
        return bOn;
    }
    bool BoldChecked()
    {
        PumpFor();  // the idle update sets the bar's buttons
        CToolBar* pBar = frame->GetToolBar(99);
        return pBar && ::SendMessageA(pBar->GetSafeHwnd(), TB_ISBUTTONCHECKED, kBold, 0) != 0;
    }

    // A note of 10 MB and one nested 100,000 deep open, show and store whole on the road.
    void OpenHugeAndDeepNotes(bool bDesign)
    {
        CString strHuge = "<DIV>";
        const CString strLine = "<P>line of a very long note with <B>bold</B> and <I>italic</I> text</P>\r\n";
        while (strHuge.GetLength() < 10 * 1024 * 1024)
            strHuge += strLine;
        strHuge += "</DIV>";
        std::string deep;
        for (int i = 0; i < 100000; i++)
            deep += "<DIV>";
        deep += "bottom";
        for (int i = 0; i < 100000; i++)
            deep += "</DIV>";
        AddNote("plain", 0, "text");
        XMLelement* pHuge = AddNote("huge", 1, strHuge);
        XMLelement* pDeep = AddNote("deep", 1, CString(deep.c_str()));
        Tree().FillTree(FALSE);
        CHTMLEdView::pfnDesignDocument = bDesign ? FakeDesignDocument : savedDocument;
        HangWatch watch(120000);
        ClickNote(1);
        watch.Step("a note of 10 MB");
        ClickNote(2);
        ASSERT_TRUE(HtmlView());
        EXPECT_EQ(bDesign, !!HtmlView()->IsDesignRoad());
        EXPECT_TRUE(PumpUntil([&] { return !HtmlView()->m_bCleanupPending; }));
        EXPECT_GE(HtmlView()->GetDocumentHTML().Find("italic"), 0);
        watch.Step("a note nested 100,000 deep");
        ClickNote(3);
        EXPECT_TRUE(PumpUntil([&] { return !HtmlView()->m_bCleanupPending; }));
        EXPECT_GE(HtmlView()->GetDocumentHTML().Find("bottom"), 0);
        watch.Step("leaving them");
        ClickNote(1);
        EXPECT_GE(Folder().GetNoteBody(pHuge)->GetText().Find("italic"), 0);
        EXPECT_GE(Folder().GetNoteBody(pDeep)->GetText().Find("bottom"), 0);
    }

    CHtmlEngineDocument* (*savedDocument)(CHTMLEdView&) = nullptr;
    int (*savedBox)(HWND, const char*, const char*, UINT) = nullptr;
};
}

TEST_F(HtmlViewDesign, ThePageIsEditedInPlaceWithTheEnginesCommandsAndStoredCleaned)
{
    CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
    AddNote("plain", 0, "text");
    XMLelement* pHtml = AddNote("page", 1, "<DIV>Hello <SPAN class=x>world</SPAN></DIV>");
    Tree().FillTree(FALSE);
    ClickNote(2);
    ASSERT_TRUE(HtmlView());
    ASSERT_TRUE(HtmlView()->IsDesignRoad());
    ASSERT_TRUE(g_pFake);
    EXPECT_FALSE(::IsWindowVisible(HtmlView()->GetSourceEdit().GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(HtmlView()->GetPreview().GetSafeHwnd()));
    EXPECT_TRUE(HtmlView()->IsEditMode());
    // The page is cleaned once the engine has parsed it.
    EXPECT_TRUE(PumpUntil([&] { return HtmlView()->GetDocumentHTML().Find("class") < 0; }))
        << HtmlView()->GetDocumentHTML().GetString();
    EXPECT_GE(HtmlView()->GetDocumentHTML().Find("world"), 0);

    // Bold is the engine's command: the button's check shows what the engine reports.
    ClickAt(HtmlView()->GetSafeHwnd(), POINT{40, 40});
    EXPECT_FALSE(BoldChecked());
    PressKey('B', true);
    EXPECT_EQ(1, g_pFake->Count("Exec", IDM_BOLD));
    EXPECT_TRUE(BoldChecked());
    PressKey('B', true);
    EXPECT_EQ(2, g_pFake->Count("Exec", IDM_BOLD));
    EXPECT_FALSE(BoldChecked());

    // Ctrl+T puts a table of 2 by 2 at the caret.
    CHtmlRef<CHtmlNodeList> divs(g_pFake->GetElementsByTagName(L"DIV"));
    ASSERT_TRUE(divs.Get() && divs->GetLength() > 0);
    CHtmlRef<CHtmlNode> div(divs->Item(0));
    ASSERT_TRUE(g_pFake->SelectText(div.Get(), 0, div.Get(), 0));
    PressKey('T', true);
    CString strHtml = HtmlView()->GetDocumentHTML();
    strHtml.MakeUpper();
    EXPECT_GE(strHtml.Find("<TABLE"), 0) << strHtml.GetString();
    EXPECT_EQ(4, [&] {
        int n = 0;
        for (int i = strHtml.Find("<TD"); i >= 0; i = strHtml.Find("<TD", i + 1))
            n++;
        return n;
    }());

    // The help page covers the page until edit mode comes back; it never replaces the note.
    frame->SendMessage(WM_COMMAND, 1316);
    EXPECT_TRUE(::IsWindowVisible(HtmlView()->GetPreview().GetSafeHwnd()));
    RECT rcView, rcHelp;
    HtmlView()->GetClientRect(&rcView);
    HtmlView()->GetPreview().GetWindowRect(&rcHelp);
    EXPECT_EQ(rcView.bottom, rcHelp.bottom - rcHelp.top);  // over the whole page
    EXPECT_GE(HtmlView()->GetDocumentHTML().Find("world"), 0);
    frame->SendMessage(WM_COMMAND, 1274);
    EXPECT_FALSE(::IsWindowVisible(HtmlView()->GetPreview().GetSafeHwnd()));
    EXPECT_TRUE(HtmlView()->IsEditMode());

    // Another note: the page goes into the note, cleaned.
    ClickNote(1);
    const CString strBody = Folder().GetNoteBody(pHtml)->GetText();
    EXPECT_EQ(-1, strBody.Find("class")) << strBody.GetString();
    EXPECT_GE(strBody.Find("world"), 0);
    CString strUpper = strBody;
    strUpper.MakeUpper();
    EXPECT_GE(strUpper.Find("<TABLE"), 0);
    EXPECT_STREQ("true", pHtml->GetValue("save"));
}

TEST_F(HtmlViewDesign, WithoutADesignModeDocumentTheSourceRoadEditsTheNote)
{
    // A document that refuses design mode; a browser that never shows its page; a browser
    // that cannot be hosted: each leaves the source road, the note shown and stored whole.
    struct CCase
    {
        const char* pszName;
        bool bFake;
        bool bRefuse;
        bool bClaimEngine;
    } cases[] = {{"refuses design mode", true, true, false},
                 {"never complete", false, false, true},
                 {"no browser", false, false, false}};
    AddNote("plain", 0, "text");
    XMLelement* pHtml = AddNote("page", 1, "<DIV>kept</DIV>");
    Tree().FillTree(FALSE);
    BOOL (*pfnSavedEngine)() = CHtmlView::pfnBrowserEngineAvailable;
    const DWORD dwSavedWait = CHtmlView::s_dwBrowserWaitMs;
    ClickNote(1);  // each case starts on the plain note and ends there
    HangWatch watch(kStateLimitMs);  // the wait for a browser is bounded
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        g_bRefuse = c.bRefuse;
        CHTMLEdView::pfnDesignDocument = c.bFake ? FakeDesignDocument : savedDocument;
        if (c.bClaimEngine)
            CHtmlView::pfnBrowserEngineAvailable = [] { return TRUE; };
        CHtmlView::s_dwBrowserWaitMs = 400;
        watch.Step(std::string("showing a page whose browser ") + c.pszName);
        ClickNote(2);
        CHtmlView::pfnBrowserEngineAvailable = pfnSavedEngine;
        CHtmlView::s_dwBrowserWaitMs = dwSavedWait;
        ASSERT_TRUE(HtmlView()) << c.pszName;
        EXPECT_FALSE(HtmlView()->IsDesignRoad()) << c.pszName;
        EXPECT_EQ(nullptr, HtmlView()->GetBrowser()) << c.pszName;
        EXPECT_TRUE(::IsWindowVisible(HtmlView()->GetSourceEdit().GetSafeHwnd())) << c.pszName;
        EXPECT_STREQ("<DIV>kept</DIV>", HtmlView()->GetDocumentHTML()) << c.pszName;
        EXPECT_TRUE(::IsWindowVisible(HtmlView()->GetPreview().GetSafeHwnd())) << c.pszName;
        ClickNote(1);
        EXPECT_STREQ("<DIV>kept</DIV>", Folder().GetNoteBody(pHtml)->GetText()) << c.pszName;
    }
}

TEST_F(HtmlViewDesign, HugeAndDeeplyNestedNotesOpenOnTheDesignRoad)
{
    OpenHugeAndDeepNotes(true);
}

// Under this Wine the source road does not come back: its rich edit takes seconds for each
// megabyte of source, and longer than the watch allows for a single line of a megabyte.
TEST_F(HtmlViewDesign, DISABLED_HugeAndDeeplyNestedNotesOpenOnTheSourceRoad)
{
    OpenHugeAndDeepNotes(false);
}

// On the design road the Insert key flips the status bar's insert pane, Ctrl+Down puts the
// template of the word before the caret in its place, and the "HTMLFont" setting shows the
// page in its font without becoming part of the note.
TEST_F(HtmlViewDesign, InsertCtrlDownAndTheHtmlFontWorkOnThePage)
{
    CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
    auto* pTemplate = new CVelmoraTemplate;
    pTemplate->m_strKey = "sig";
    pTemplate->m_strText = "Best <B>regards</B>";
    app.m_aTemplates.Add(pTemplate);
    LOGFONTA font = {};
    HDC hScreen = ::GetDC(nullptr);
    font.lfHeight = -::MulDiv(14, ::GetDeviceCaps(hScreen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, hScreen);
    strcpy(font.lfFaceName, "Courier New");
    app.WriteSettingBinary("Settings", "HTMLFont", (const BYTE*)&font, sizeof font);
    AddNote("plain", 0, "text");
    XMLelement* pHtml = AddNote("page", 1, "<DIV>x sig</DIV><DIV>y nokey</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(2);
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    FakeEngineDocument* pFake = g_pFake;

    // The page font, after the page is parsed.
    auto pageFont = [&] { return pFake->Last("SetPageFont"); };
    ASSERT_TRUE(PumpUntil([&] { return pageFont() != nullptr; }));
    EXPECT_EQ(L"Courier New", pageFont()->inText);
    EXPECT_EQ(14, pageFont()->inNumber);

    // Insert, and Insert again.
    ClickAt(HtmlView()->GetSafeHwnd(), POINT{40, 40});
    PressKey(VK_INSERT);
    EXPECT_STREQ("OVR", frame->GetStatusBar().GetPaneText(6));
    PressKey(VK_INSERT);
    EXPECT_STREQ("INS", frame->GetStatusBar().GetPaneText(6));

    // Ctrl+Down after "sig": the template in its place; after a word that is no key: the question.
    auto caretAfter = [&](int nDiv) {
        CHtmlRef<CHtmlNodeList> divs(pFake->GetElementsByTagName(L"DIV"));
        CHtmlRef<CHtmlNode> text(CHtmlRef<CHtmlNode>(divs->Item(nDiv))->GetFirstChild());
        BSTR value = text->GetNodeValue();
        const int nLength = (int)::SysStringLen(value);
        ::SysFreeString(value);
        return pFake->SelectText(text.Get(), nLength, text.Get(), nLength);
    };
    ASSERT_TRUE(caretAfter(0));
    PressKey(VK_DOWN, true);
    CString strHtml = HtmlView()->GetDocumentHTML();
    EXPECT_GE(strHtml.Find("x Best <B>regards</B>"), 0) << strHtml.GetString();
    EXPECT_EQ(-1, strHtml.Find("sig")) << strHtml.GetString();
    static int s_nAsked;
    s_nAsked = 0;
    CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return ++s_nAsked, IDNO; };
    ASSERT_TRUE(caretAfter(1));
    PressKey(VK_DOWN, true);
    EXPECT_EQ(1, s_nAsked);
    EXPECT_GE(HtmlView()->GetDocumentHTML().Find("y nokey"), 0);

    // Stored without the page font; the next page gets it too.
    const int nFonts = pFake->Count("SetPageFont");
    ClickNote(1);
    EXPECT_EQ(-1, Folder().GetNoteBody(pHtml)->GetText().Find("Courier")) << Folder().GetNoteBody(pHtml)->GetText().GetString();
    EXPECT_GE(Folder().GetNoteBody(pHtml)->GetText().Find("Best"), 0);
    ClickNote(2);
    EXPECT_TRUE(PumpUntil([&] { return g_pFake->Count("SetPageFont") > (g_pFake == pFake ? nFonts : 0); }));
}

// The browser asks its site for a context menu over the page: the view's own menu opens at
// the point with its rows, translated, as the engine reports them, the browser is told to show
// none, and the row chosen runs its command on the page. A locked note's page offers no menu.
TEST_F(HtmlViewDesign, TheBrowsersContextMenuRequestOpensTheViewsMenuOnThePage)
{
    ShowDesignPage("<DIV>menu</DIV>");
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    for (UINT nEngine : {IDM_PASTE, IDM_SELECTALL, IDM_FIND, IDM_FONT})
        g_pFake->commandStatus[nEngine] = OLECMDF_SUPPORTED | OLECMDF_ENABLED;
    g_pFake->commandStatus[IDM_COPY] = OLECMDF_SUPPORTED;  // nothing selected

    ::OleInitialize(nullptr);
    TestOleControlClass controlClass;
    ASSERT_TRUE(controlClass.IsRegistered());
    CWnd browser;
    IDocHostUIHandler* pHandler = HostBrowserOverView(browser);
    ASSERT_TRUE(pHandler);

    POINT pt = {60, 50};
    HtmlView()->ClientToScreen(&pt);
    CTranslator* pAppTranslator = g_pTranslator;
    CTranslator translator(TRUE);
    translator.SetTranslation("Select All", "Alles markieren");
    struct CCase
    {
        const char* pszName;
        BOOL bEnabled;
        bool bMenu;
    } cases[] = {{"the page", TRUE, true}, {"a locked note's page", FALSE, false}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        HtmlView()->EnableWindow(c.bEnabled);
        HRESULT hr = E_FAIL;
        // Up from no row goes to the last, "Font"; then "Find", then "Select All".
        const PopupMenuSnapshot popup = PopupMenuSnapshot::Take({VK_UP, VK_UP, VK_UP, VK_RETURN}, [&] {
            hr = pHandler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &pt, nullptr, nullptr);
        });
        EXPECT_EQ(S_OK, hr);
        if (!c.bMenu)
        {
            EXPECT_TRUE(popup.rows.empty());
            continue;
        }
        EXPECT_EQ((std::vector<std::string>{"Undo", "Redo", "", "Cut", "Copy", "Paste", "Delete", "",
                                            "Alles markieren", "Find", "Font"}),
                  popup.Texts());
        EXPECT_EQ(pt.x, popup.rect.left);
        EXPECT_EQ(pt.y, popup.rect.top);
        EXPECT_TRUE(popup.StateOf(0xE122) & MF_GRAYED);     // Copy
        EXPECT_TRUE(popup.StateOf(0xE12B) & MF_GRAYED);     // Undo
        EXPECT_FALSE(popup.StateOf(0xE125) & MF_GRAYED);    // Paste
        EXPECT_FALSE(popup.StateOf(0xE12A) & MF_GRAYED);    // Select All
        EXPECT_EQ("", popup.Checked());
        EXPECT_EQ(1, g_pFake->Count("Exec", IDM_SELECTALL));
    }
    g_pTranslator = pAppTranslator;
    HtmlView()->EnableWindow(TRUE);
    EXPECT_EQ(1, g_pFake->Count("Exec", IDM_SELECTALL));
    pHandler->Release();
    browser.DestroyWindow();
    ::OleUninitialize();
}

// Typing on the page after a save marks the document modified; a save without typing
// leaves it unmodified. The engine may tell its host of the change or not, and may be
// unable to tell whether its document changed.
TEST_F(HtmlViewDesign, TypingOnThePageMarksTheDocumentModified)
{
    XMLelement* pHtml = ShowDesignPage("<DIV>Hello</DIV>");
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bCleanupPending; }));
    ShowPage();

    TestOleControlClass controlClass;
    ASSERT_TRUE(controlClass.IsRegistered());
    CWnd browser;
    IDocHostUIHandler* pHandler = HostBrowserSite(browser, CRect(0, 0, 0, 0));
    ASSERT_TRUE(pHandler);
    EXPECT_EQ(S_OK, pHandler->UpdateUI());  // the view takes the call

    TempFolder temp;
    doc->SetPathName((temp / "typed.vlm").c_str(), FALSE);
    struct CCase
    {
        const char* pszName;
        bool bTellsHost;
        bool bKnowsDirty;
        const char* pszTyped;
    } cases[] = {{"the engine tells its host", true, true, "alpha"},
                 {"the engine tells nobody", false, true, "beta"},
                 {"the engine cannot tell its state", true, false, "gamma"},
                 {"nothing typed", true, true, ""}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        g_pHost = c.bTellsHost ? pHandler : nullptr;
        g_pFake->dirtyUnknown = !c.bKnowsDirty;
        frame->SendMessage(WM_COMMAND, 57603);  // File > Save
        PumpFor(200);
        ASSERT_FALSE(doc->IsModified()) << "after the save";
        ClickAt(g_hPage, POINT{20, 20});
        ASSERT_EQ(g_hPage, ::GetFocus());
        TypeText(c.pszTyped, true);
        PumpFor(200);
        EXPECT_EQ(c.pszTyped[0] != 0, !!doc->IsModified());
    }
    g_pHost = nullptr;
    ClickNote(1);
    EXPECT_GE(Folder().GetNoteBody(pHtml)->GetText().Find("Helloalphabetagamma"), 0)
        << Folder().GetNoteBody(pHtml)->GetText().GetString();
    pHandler->Release();
    browser.DestroyWindow();
}

// File > Exit after typing on the page asks about the changes, and Yes saves the typed text.
TEST_F(HtmlViewDesign, ExitAfterTypingAsksAndYesSavesTheTypedText)
{
    CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
    // The document is the application's, as the program's own template makes it.
    auto* pTemplate = new CSingleDocTemplate(105, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CMainFrame),
                                             RUNTIME_CLASS(CEmptyView));
    app.AddDocTemplate(pTemplate);
    pTemplate->AddDocument(doc);
    AddNote("page", 1, "<DIV>Hello</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bCleanupPending; }));
    ShowPage();
    TempFolder temp;
    const std::string path = temp / "exit.vlm";
    doc->SetPathName(path.c_str(), FALSE);
    frame->SendMessage(WM_COMMAND, 57603);
    PumpFor(200);
    ASSERT_FALSE(doc->IsModified());
    ASSERT_EQ(std::string::npos, TempFolder::ReadFile(path).find("quokka"));

    ClickAt(g_hPage, POINT{20, 20});
    TypeText("quokka", true);
    PumpFor(200);
    MessageBoxCatcher boxes(IDYES);
    frame->SendMessage(WM_COMMAND, 57665);  // File > Exit
    PumpFor(200);
    frame = nullptr;  // closed with its document's views
    pTemplate->RemoveDocument(doc);
    ASSERT_EQ(1u, MessageBoxCatcher::Texts().size());
    EXPECT_NE(std::string::npos, MessageBoxCatcher::Texts()[0].find("Save changes")) << MessageBoxCatcher::Texts()[0];
    EXPECT_NE(std::string::npos, TempFolder::ReadFile(path).find("Helloquokka"));
}

// Edit Mode leaves the page in browse mode whatever the browser reports afterwards; a page
// completed again in edit mode stays editable; a locked or read-only note's page never becomes
// editable. The colour and Block Format drop-downs are grey wherever the page is browsed.
TEST_F(HtmlViewDesign, ACompletedDocumentIsEditableOnlyInEditModeOnAChangeableNote)
{
    CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
    AddNote("plain", 0, "text");
    XMLelement* pPage = AddNote("page", 1, "<DIV>Hello</DIV>");
    XMLelement* pLocked = AddNote("locked", 1, "<DIV>secret</DIV>");
    pLocked->SetValue("password", "pw");
    XMLelement* pReadOnly = AddNote("read-only", 1, "<DIV>fixed</DIV>");
    pReadOnly->SetValue("readonly", "true");
    Tree().FillTree(FALSE);
    CNoteTreeHooks::pfnAskText = [](CString&, const CString&, UINT, CWnd*) { return FALSE; };
    const UINT kDropDowns[] = {CHTMLEdView::cmdBlockFormat, CHTMLEdView::cmdTextColour,
                               CHTMLEdView::cmdFillColour, CHTMLEdView::cmdBackground};
    auto dropDownsEnabled = [&] {
        std::string states;
        for (UINT nCommand : kDropDowns)
            states += ButtonEnabled(nCommand) ? "1" : "0";
        return states;
    };
    auto enableEngineCommands = [] {
        for (UINT nEngine : {IDM_BLOCKFMT, IDM_FORECOLOR, IDM_BACKCOLOR})
            g_pFake->commandStatus[nEngine] = OLECMDF_SUPPORTED | OLECMDF_ENABLED;
    };

    ClickNote(2);
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    enableEngineCommands();
    EXPECT_TRUE(PageInDesignMode());
    EXPECT_EQ("1111", dropDownsEnabled());
    CompleteDocument();  // twice, in edit mode
    EXPECT_TRUE(PageInDesignMode());
    EXPECT_GE(HtmlView()->GetDocumentHTML().Find("Hello"), 0);

    ClickButton(CHTMLEdView::cmdEditMode);
    EXPECT_FALSE(PageInDesignMode());
    EXPECT_EQ("0000", dropDownsEnabled());
    CompleteDocument();  // late, after Edit Mode
    EXPECT_FALSE(PageInDesignMode());
    EXPECT_EQ("0000", dropDownsEnabled());
    ClickButton(CHTMLEdView::cmdEditMode);
    EXPECT_TRUE(PageInDesignMode());
    EXPECT_EQ("1111", dropDownsEnabled());

    for (int nNote : {3, 4})
    {
        SCOPED_TRACE(nNote == 3 ? "locked" : "read-only");
        ClickNote(nNote);
        ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
        enableEngineCommands();
        EXPECT_FALSE(PageInDesignMode());
        CompleteDocument();
        EXPECT_FALSE(PageInDesignMode());
        if (frame->GetToolBar(99)->IsWindowVisible())  // a locked note's page shows no bar
            EXPECT_EQ("0000", dropDownsEnabled());
        frame->SendMessage(WM_COMMAND, CHTMLEdView::cmdEditMode);
        EXPECT_FALSE(PageInDesignMode());
    }
    ClickNote(1);
    EXPECT_STREQ("<DIV>secret</DIV>", Folder().GetNoteBody(pLocked)->GetText());
    EXPECT_STREQ("<DIV>fixed</DIV>", Folder().GetNoteBody(pReadOnly)->GetText());
    EXPECT_GE(Folder().GetNoteBody(pPage)->GetText().Find("Hello"), 0);
}

// The insert/overwrite pane shows the state of the editor that has the keys: each note view
// keeps its own, flipped by its Insert key.
TEST_F(HtmlViewDesign, TheInsertPaneShowsEachEditorsOwnState)
{
    HMODULE hScintilla = ::LoadLibraryA("scilexer.dll");
    ASSERT_TRUE(hScintilla);
    CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
    AddNote("plain", 0, "text");
    AddNote("page", 1, "<DIV>Hello</DIV>");
    Tree().FillTree(FALSE);
    auto pane = [&] {
        PumpFor();
        return std::string(frame->GetStatusBar().GetPaneText(6));
    };
    auto pressInsertIn = [&](HWND hEditor) {
        ClickAt(hEditor, POINT{10, 10});
        PressKey(VK_INSERT);
    };
    // Ctrl+Insert copies and Shift+Insert pastes: the editor's mode, and the pane, stay.
    auto copyAndPasteKeysLeave = [&](const char* pszWhich) {
        PressKey(VK_INSERT, true);
        EXPECT_EQ("OVR", pane()) << pszWhich << ": Ctrl+Insert";
        PressKey(VK_INSERT, false, true);
        EXPECT_EQ("OVR", pane()) << pszWhich << ": Shift+Insert";
    };
    auto pressInsertInText = [&] {
        ASSERT_TRUE(dynamic_cast<CTextView*>(g_pActiveView));
        pressInsertIn(dynamic_cast<CTextView*>(g_pActiveView)->m_wndScintilla.GetSafeHwnd());
    };
    ClickNote(1);
    EXPECT_EQ("INS", pane()) << "plain text";
    pressInsertInText();
    EXPECT_EQ("OVR", pane()) << "plain text";
    ClickNote(0);
    EXPECT_EQ("INS", pane()) << "rich text";
    pressInsertIn(View());
    EXPECT_EQ("OVR", pane()) << "rich text";
    copyAndPasteKeysLeave("rich text");
    ClickNote(2);
    ASSERT_TRUE(HtmlView());
    EXPECT_EQ("INS", pane()) << "HTML";
    pressInsertIn(View());
    EXPECT_EQ("OVR", pane()) << "HTML";
    copyAndPasteKeysLeave("HTML");
    ClickNote(1);
    EXPECT_EQ("INS", pane()) << "plain text again";
    ClickNote(0);
    EXPECT_EQ("INS", pane()) << "rich text again";
    // In the tree the key makes a note; the editor's state stays.
    pressInsertIn(View());
    EXPECT_EQ("OVR", pane());
    FocusWindow(Tree().GetSafeHwnd());
    PressKey(VK_INSERT, true);  // Ctrl+Insert: copies the note
    EXPECT_EQ("OVR", pane());
    ::FreeLibrary(hScintilla);  // no plain-text editor is left
}

// The view makes the engine's hidden source child at its first update: the editor is ready
// once the page and the child are up, and the engine's source mode shows the page as source
// in it and takes the edited source back.
TEST_F(HtmlViewDesign, TheEnginesSourceChildIsMadeAndItsSourceModeWorks)
{
    ShowDesignPage("<DIV>Hello</DIV>");
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bCleanupPending; }));
    EXPECT_TRUE(HtmlView()->IsEditorReady());
    HWND hSource = ::GetDlgItem(HtmlView()->GetSafeHwnd(), CHtmlEditor::idSourceChild);
    ASSERT_TRUE(hSource);
    EXPECT_EQ(HtmlView()->GetSourceChild().GetSafeHwnd(), hSource);
    EXPECT_FALSE(::IsWindowVisible(hSource));
    char szClass[32] = {};
    ::GetClassNameA(hSource, szClass, sizeof szClass);
    EXPECT_STREQ("RichEdit20A", szClass);
    CHARFORMATA format = {};
    format.cbSize = sizeof format;
    ::SendMessageA(hSource, EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&format);
    EXPECT_STREQ("Courier New", format.szFaceName);

    HtmlView()->CHtmlEditor::SetEditMode(TRUE, FALSE);
    EXPECT_EQ((UINT)IDM_VIEWSOURCE, HtmlView()->GetEditMode());
    EXPECT_TRUE(::IsWindowVisible(hSource));
    RECT rcView, rcSource;
    HtmlView()->GetClientRect(&rcView);
    ::GetWindowRect(hSource, &rcSource);
    EXPECT_EQ(rcView.right, rcSource.right - rcSource.left);
    char szText[256] = {};
    ::GetWindowTextA(hSource, szText, sizeof szText);
    EXPECT_NE(nullptr, strstr(szText, "Hello")) << szText;
    ::SetWindowTextA(hSource, "<HTML><BODY><DIV>Changed</DIV></BODY></HTML>");
    HtmlView()->CHtmlEditor::SetEditMode(FALSE, TRUE);
    EXPECT_FALSE(::IsWindowVisible(hSource));
    EXPECT_TRUE(HtmlView()->IsEditMode());
    EXPECT_GE(HtmlView()->GetDocumentHTML().Find("Changed"), 0) << HtmlView()->GetDocumentHTML().GetString();
}

// While the view waits for its browser's first document, the clicks and keys given meanwhile
// wait too: a click on another note is taken once the view is made, not inside its making.
// The second click is given where the note shows once the HTML view's bars have moved the tree.
TEST_F(HtmlViewDesign, InputGivenWhileTheBrowserIsAwaitedWaitsForTheView)
{
    AddNote("plain", 0, "text");
    XMLelement* pHtml = AddNote("page", 1, "<DIV>kept</DIV>");
    Tree().FillTree(FALSE);
    // The screen point of the top-level note at the index, as the tree shows now.
    auto itemOnScreen = [&](int nIndex) {
        HTREEITEM hItem = Tree().GetRootItem();
        for (int i = 0; i < nIndex && hItem; i++)
            hItem = Tree().GetNextSiblingItem(hItem);
        RECT rc = {};
        Tree().GetItemRect(hItem, &rc, TRUE);
        POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        Tree().ClientToScreen(&pt);
        return pt;
    };
    auto queueClickAt = [&](POINT ptScreen) {
        Tree().ScreenToClient(&ptScreen);
        QueueClickAt(Tree().GetSafeHwnd(), ptScreen);
    };
    ClickNote(2);
    ASSERT_TRUE(HtmlView());
    const POINT ptRich = itemOnScreen(0);
    ClickNote(1);
    PumpFor();
    const POINT ptHtml = itemOnScreen(2);
    BOOL (*pfnSavedEngine)() = CHtmlView::pfnBrowserEngineAvailable;
    const DWORD dwSavedWait = CHtmlView::s_dwBrowserWaitMs;
    CHtmlView::pfnBrowserEngineAvailable = [] { return TRUE; };  // a browser whose page never comes
    CHtmlView::s_dwBrowserWaitMs = 1500;
    queueClickAt(ptHtml);
    queueClickAt(ptRich);
    PumpUntil([&] { return Tree().GetSelectedItem() == Tree().GetRootItem(); });
    CHtmlView::pfnBrowserEngineAvailable = pfnSavedEngine;
    CHtmlView::s_dwBrowserWaitMs = dwSavedWait;
    EXPECT_EQ(Tree().GetRootItem(), Tree().GetSelectedItem()) << Tree().GetItemText(Tree().GetSelectedItem()).GetString();
    EXPECT_TRUE(g_pActiveView && !HtmlView() && !dynamic_cast<CTextView*>(g_pActiveView))
        << (g_pActiveView ? g_pActiveView->GetRuntimeClass()->m_lpszClassName : "no view");
    EXPECT_STREQ("<DIV>kept</DIV>", Folder().GetNoteBody(pHtml)->GetText());
}

// A writable note shown after a note whose page is browsed (read-only, locked, or put into
// browse mode) keeps its text through a save and a note switch, the engine taking a page in
// only at the ready poll; the page is editable once it is parsed.
TEST_F(HtmlViewDesign, AWritableNoteAfterABrowsedPageKeepsItsText)
{
    CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
    AddNote("plain", 0, "text");
    XMLelement* pReadOnly = AddNote("read-only", 1, "<DIV>fixed</DIV>");
    pReadOnly->SetValue("readonly", "true");
    XMLelement* pLocked = AddNote("locked", 1, "<DIV>secret</DIV>");
    pLocked->SetValue("password", "pw");
    AddNote("browsed", 1, "<DIV>browsed</DIV>");
    XMLelement* pWritable = AddNote("writable", 1, "<DIV>Kept text</DIV>");
    Tree().FillTree(FALSE);
    CNoteTreeHooks::pfnAskText = [](CString&, const CString&, UINT, CWnd*) { return FALSE; };
    const struct
    {
        const char* pszName;
        int nBefore;
        bool bBrowseMode;
    } roads[] = {{"after a read-only note", 2, false}, {"after a locked note", 3, false}, {"after browse mode", 4, true}};
    auto kept = [&] { return Folder().GetNoteBody(pWritable)->GetText().Find("Kept text") >= 0; };
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.pszName);
        ClickNote(road.nBefore);
        ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
        ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
        if (road.bBrowseMode)
            frame->SendMessage(WM_COMMAND, CHTMLEdView::cmdEditMode);
        EXPECT_FALSE(PageInDesignMode());
        ClickNote(5);
        doc->StoreActiveViewContent();  // a save's first step, whether or not the page is parsed yet
        EXPECT_TRUE(kept()) << Folder().GetNoteBody(pWritable)->GetText().GetString();
        ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
        EXPECT_TRUE(PageInDesignMode());
        EXPECT_GE(HtmlView()->GetDocumentHTML().Find("Kept text"), 0);
        ClickNote(1);
        EXPECT_TRUE(kept()) << Folder().GetNoteBody(pWritable)->GetText().GetString();
    }
}

// A change of the HTML settings shows from the next note shown on: on the source road the
// preview's background on the screen, on the design road the page's colours set anew.
TEST_F(HtmlViewDesign, ASettingsChangeShowsAtTheNextNoteLoad)
{
    AddNote("plain", 0, "text");
    AddNote("first", 1, "<DIV>first</DIV>");
    AddNote("second", 1, "<DIV>second</DIV>");
    Tree().FillTree(FALSE);
    const COLORREF crYellow = RGB(255, 255, 0), crCyan = RGB(0, 255, 255);
    // A pixel of the preview below its text, as the screen shows it.
    auto previewBackground = [&] {
        PumpFor();
        CHtmlPreviewWnd& preview = HtmlView()->GetPreview();
        preview.UpdateWindow();
        RECT rc;
        preview.GetClientRect(&rc);
        const ScreenPixels pixels(preview.GetSafeHwnd(), rc);
        return pixels.At(rc.right / 2, rc.bottom - 4);
    };
    app.WriteSettingInt("Settings", "htmlBckColor", (int)crYellow);
    ClickNote(2);
    ASSERT_TRUE(HtmlView() && !HtmlView()->IsDesignRoad());
    EXPECT_EQ(crYellow, previewBackground());
    app.WriteSettingInt("Settings", "htmlBckColor", (int)crCyan);
    EXPECT_EQ(crYellow, previewBackground()) << "before the next note";
    ClickNote(3);
    EXPECT_TRUE(PumpUntil([&] { return previewBackground() == crCyan; })) << std::hex << previewBackground();

    // The design road: each note's load gives the page the setting's colours.
    CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
    ClickNote(1);
    ClickNote(2);
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    app.WriteSettingInt("Settings", "htmlBckColor", (int)crYellow);
    ClickNote(3);
    const FakeEngineDocument::Call* pBack = nullptr;
    for (const FakeEngineDocument::Call& call : g_pFake->calls)
        if (call.what == "Exec" && call.nCommand == IDM_BACKCOLOR)
            pBack = &call;
    ASSERT_TRUE(pBack);
    EXPECT_EQ(L"ffff00", pBack->inText);
}

// View > HTML > Source while the engine is still parsing the page: the source view shows the
// note's text, and leaving it keeps the note's text.
TEST_F(HtmlViewDesign, TheSourceOfAPageStillBeingParsedIsTheNotesText)
{
    g_bBusy = TRUE;
    XMLelement* pHtml = ShowDesignPage("<DIV>Parsed later</DIV>");
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    PumpFor();
    ASSERT_TRUE(HtmlView()->m_bPageLoading);
    frame->SendMessage(WM_COMMAND, 32805);  // View > HTML > Source (the fixture's frame has no accelerators)
    auto* pSource = dynamic_cast<CSourceViewEx*>(g_pActiveView);
    ASSERT_TRUE(pSource) << (g_pActiveView ? g_pActiveView->GetRuntimeClass()->m_lpszClassName : "no view");
    EXPECT_GE(pSource->GetSourceText().Find("Parsed later"), 0) << pSource->GetSourceText().GetString();
    ClickNote(1);
    EXPECT_GE(Folder().GetNoteBody(pHtml)->GetText().Find("Parsed later"), 0)
        << Folder().GetNoteBody(pHtml)->GetText().GetString();
}

// Edit Mode's browse mode, a click on a link of the note's page: the link opens outside the
// note and the page stays the note's, so the note keeps its text through a save and a note
// switch. A jump within the page and a frame's navigation go ahead, with nothing opened; a
// script address is refused and opened nowhere.
TEST_F(HtmlViewDesign, ALinkFollowedOnTheNotesPageOpensOutsideIt)
{
    static std::vector<std::string> opened;
    opened.clear();
    struct OpenerKeeper
    {
        void (*pfnSaved)(HWND, const CString&) = CHTMLEdView::pfnOpenLink;
        ~OpenerKeeper() { CHTMLEdView::pfnOpenLink = pfnSaved; }
    } keeper;
    CHTMLEdView::pfnOpenLink = [](HWND, const CString& strUrl) { opened.push_back(strUrl.GetString()); };
    XMLelement* pHtml = ShowDesignPage("<DIV>Note text <A href=\"http://example.invalid/target.html\">link</A></DIV>");
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
    ShowPage();
    TempFolder temp;
    const std::string path = temp / "links.vlm";
    doc->SetPathName(path.c_str(), FALSE);
    frame->SendMessage(WM_COMMAND, CHTMLEdView::cmdEditMode);
    ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; })) << "the page again, browsed";
    ASSERT_FALSE(PageInDesignMode());
    FakeEngineDocument* pNotePage = g_pFake;

    ClickAt(g_hPage, POINT{20, 20});
    // a page taken in would be parsed once the click is handled and the ready poll is over
    EXPECT_TRUE(PumpUntil([&] { return !opened.empty() && !HtmlView()->m_bPageLoading; }))
        << "the link was not followed";
    EXPECT_EQ(std::vector<std::string>{"http://example.invalid/target.html"}, opened);
    EXPECT_EQ(pNotePage, g_pFake) << "the note's page stays";
    EXPECT_GE(HtmlView()->GetDocumentHTML().Find("Note text"), 0) << HtmlView()->GetDocumentHTML().GetString();
    frame->SendMessage(WM_COMMAND, 57603);  // File > Save
    PumpFor(200);
    ClickNote(1);
    const CString strStored = Folder().GetNoteBody(pHtml)->GetText();
    EXPECT_GE(strStored.Find("Note text"), 0) << strStored.GetString();
    EXPECT_LT(strStored.Find("target page"), 0) << strStored.GetString();
    const std::string file = TempFolder::ReadFile(path);
    EXPECT_NE(std::string::npos, file.find("Note text"));
    EXPECT_EQ(std::string::npos, file.find("target page"));

    ClickNote(2);
    ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
    opened.clear();
    FakeFrameBrowser frameBrowser;
    EXPECT_TRUE(FakeEngineDocument::Navigate(*HtmlView(), "http://example.invalid/frame.html", "", &frameBrowser))
        << "a frame of the page";
    BSTR url = g_pFake->GetUrl();
    char szJump[512] = {};
    ::WideCharToMultiByte(CP_ACP, 0, url ? url : L"", -1, szJump, 500, nullptr, nullptr);
    ::SysFreeString(url);
    strcat(szJump, "#part");
    EXPECT_TRUE(FakeEngineDocument::Navigate(*HtmlView(), szJump, kTargetPage)) << "a jump within the page";
    EXPECT_FALSE(FakeEngineDocument::Navigate(*HtmlView(), "javascript:alert(1)", kTargetPage)) << "a script";
    EXPECT_TRUE(opened.empty());
}

// A page whose pictures are still on their way (parsed, but the engine reports it loading
// until they come or fail): text typed on it meanwhile is stored by a save and by the
// selection of another note.
TEST_F(HtmlViewDesign, TextTypedWhilePicturesStillLoadIsStored)
{
    g_bPicturesPending = TRUE;
    XMLelement* pHtml = ShowDesignPage("<DIV>Hello<IMG src=\"http://unreachable.invalid/p.png\"></DIV>");
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    auto parsed = [] {
        CHtmlRef<CHtmlNodeList> pictures(g_pFake->GetElementsByTagName(L"IMG"));
        return pictures.Get() && pictures->GetLength() > 0;
    };
    ASSERT_TRUE(PumpUntil(parsed)) << "the page is parsed";
    ShowPage();
    TempFolder temp;
    const std::string path = temp / "pictures.vlm";
    doc->SetPathName(path.c_str(), FALSE);
    ASSERT_TRUE(HtmlView()->m_bPageLoading) << "the engine still loads the pictures";

    ClickAt(g_hPage, POINT{20, 20});
    TypeText("wombat", true);
    PumpFor(200);
    EXPECT_TRUE(doc->IsModified());
    frame->SendMessage(WM_COMMAND, 57603);  // File > Save
    PumpFor(200);
    EXPECT_NE(std::string::npos, TempFolder::ReadFile(path).find("wombat"));
    ClickAt(g_hPage, POINT{20, 20});
    TypeText("numbat", true);
    PumpFor(200);
    ClickNote(1);
    const CString strStored = Folder().GetNoteBody(pHtml)->GetText();
    EXPECT_GE(strStored.Find("wombat"), 0) << strStored.GetString();
    EXPECT_GE(strStored.Find("numbat"), 0) << strStored.GetString();
    EXPECT_GE(strStored.Find("Hello"), 0) << strStored.GetString();
}

namespace
{
std::vector<std::string> g_opened;     // the addresses handed to the shell
std::vector<std::string> g_questions;  // the questions asked (other boxes are answered OK)
int g_nAnswer = IDNO;

// The shell opener and the engine's message boxes replaced and counted while it lives.
struct CountedOpener
{
    void (*pfnSavedOpen)(HWND, const CString&) = CHTMLEdView::pfnOpenLink;
    int (*pfnSavedBox)(HWND, const char*, const char*, UINT) = CHtmlEditor::pfnMessageBox;
    CountedOpener()
    {
        g_opened.clear();
        g_questions.clear();
        CHTMLEdView::pfnOpenLink = [](HWND, const CString& strUrl) { g_opened.push_back(strUrl.GetString()); };
        CHtmlEditor::pfnMessageBox = [](HWND, const char* pszText, const char*, UINT nType) {
            if ((nType & MB_TYPEMASK) != MB_YESNO)
                return IDOK;
            g_questions.push_back(pszText);
            return g_nAnswer;
        };
    }
    ~CountedOpener()
    {
        CHTMLEdView::pfnOpenLink = pfnSavedOpen;
        CHtmlEditor::pfnMessageBox = pfnSavedBox;
    }
};
}

// A note's page whose script sets its location, or whose META refresh names an address, when
// the note is only selected: the engine is told to run neither, and where an engine runs them
// anyway the navigation the page raises by itself opens nothing; the page stays the note's.
TEST_F(HtmlViewDesign, APageThatNavigatesByItselfOpensNothing)
{
    CountedOpener opener;
    const struct
    {
        const char* pszName;
        bool bReadOnly;
        const char* pszStarter;
        BOOL bEngineIgnoresOptions;
    } cases[] = {
        {"read-only, script", true, "<SCRIPT>location = 'file:///C:/windows/notepad.exe'</SCRIPT>", FALSE},
        {"read-only, refresh", true, "<META http-equiv=refresh content=\"0;url=file:///C:/windows/notepad.exe\">",
         FALSE},
        {"writable, script", false, "<SCRIPT>location.href = \"file:///C:/windows/notepad.exe\"</SCRIPT>", FALSE},
        {"writable, refresh", false, "<META http-equiv=refresh content=\"0;url=file:///C:/windows/notepad.exe\">",
         FALSE},
        {"read-only, an engine that runs the script anyway", true,
         "<SCRIPT>location = 'file:///C:/windows/notepad.exe'</SCRIPT>", TRUE},
        {"writable, an engine that runs the refresh anyway", false,
         "<META http-equiv=refresh content=\"0;url=http://example.invalid/\">", TRUE},
    };
    CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
    AddNote("plain", 0, "text");
    std::vector<XMLelement*> notes;
    for (const auto& c : cases)
    {
        const CString strPage = CString("<HTML><HEAD>") + c.pszStarter + "</HEAD><BODY><DIV>Note text</DIV></BODY></HTML>";
        notes.push_back(AddNote(c.pszName, 1, strPage));
        if (c.bReadOnly)
            notes.back()->SetValue("readonly", "true");
    }
    Tree().FillTree(FALSE);
    TempFolder temp;
    const std::string path = temp / "starters.vlm";
    doc->SetPathName(path.c_str(), FALSE);
    ClickNote(1);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.pszName);
        g_bIgnoresDownloadControl = c.bEngineIgnoresOptions;
        ClickNote((int)i + 2);  // from the plain-text note: a new view and engine
        ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad() && g_pFake);
        ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
        if (c.bEngineIgnoresOptions)
            EXPECT_TRUE(PumpUntil([&] { return !g_pFake->selfNavigations.empty(); })) << "the page navigated";
        else
            EXPECT_EQ(1, g_pFake->Count("Blocked")) << "the engine ran nothing";
        PumpFor(100);
        EXPECT_TRUE(g_opened.empty()) << g_opened.front();
        EXPECT_TRUE(g_questions.empty()) << g_questions.front();
        EXPECT_GE(HtmlView()->GetDocumentHTML().Find("Note text"), 0) << HtmlView()->GetDocumentHTML().GetString();
        frame->SendMessage(WM_COMMAND, 57603);  // File > Save
        ClickNote(1);
        const CString strStored = Folder().GetNoteBody(notes[i])->GetText();
        EXPECT_GE(strStored.Find("Note text"), 0) << strStored.GetString();
        EXPECT_LT(strStored.Find("Elsewhere"), 0) << strStored.GetString();
    }
}

// A click on a link of a browsed page: a web or mail address opens at once; an address of any
// other kind opens only after a question naming it is answered Yes. A link that opens a new
// window (target=_blank, or a Shift+click) opens no window of the browser's, and its address
// follows the same rule. The same address raised by the page without a click opens nothing.
TEST_F(HtmlViewDesign, AClickedAddressOpensAndAnyOtherKindIsAskedFirst)
{
    CountedOpener opener;
    enum How { click, blankTarget, shiftClick };
    const struct
    {
        const char* pszUrl;
        How how;
        int nAnswer;
        bool bAsked, bOpened;
    } cases[] = {
        {"http://example.invalid/target.html", click, IDNO, false, true},
        {"mailto:someone@example.invalid", click, IDNO, false, true},
        {"file:///C:/windows/notepad.exe", click, IDNO, true, false},
        {"file:///C:/windows/notepad.exe", click, IDYES, true, true},
        {"ftp://example.invalid/tool.exe", click, IDNO, true, false},
        {"http://example.invalid/target.html", blankTarget, IDNO, false, true},
        {"file:///C:/windows/notepad.exe", blankTarget, IDNO, true, false},
        {"file:///C:/windows/notepad.exe", blankTarget, IDYES, true, true},
        {"file:///C:/windows/notepad.exe", shiftClick, IDNO, true, false},
        {"mailto:someone@example.invalid", shiftClick, IDNO, false, true},
    };
    const char* const kHow[] = {", click", ", target=_blank", ", Shift+click"};
    CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
    AddNote("plain", 0, "text");
    for (const auto& c : cases)
        AddNote("link", 1, CString("<DIV>Note text <A href=\"") + c.pszUrl + "\"" +
                               (c.how == blankTarget ? " target=_blank" : "") + ">link</A></DIV>");
    Tree().FillTree(FALSE);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(std::string(c.pszUrl) + kHow[c.how] + (c.nAnswer == IDYES ? ", Yes" : ", No"));
        ASSERT_NO_FATAL_FAILURE(BrowseNote((int)i + 2));
        FakeEngineDocument* pNotePage = g_pFake;

        g_opened.clear();
        g_questions.clear();
        if (c.how == click)
            EXPECT_FALSE(FakeEngineDocument::Navigate(*HtmlView(), c.pszUrl, kTargetPage)) << "not clicked";
        else
            EXPECT_FALSE(FakeEngineDocument::OpenNewWindow(*HtmlView(), c.pszUrl)) << "not clicked: a window opened";
        EXPECT_TRUE(g_opened.empty() && g_questions.empty());

        g_nAnswer = c.nAnswer;
        INPUT shift[2] = {KeyEvent(VK_SHIFT, false), KeyEvent(VK_SHIFT, true)};
        if (c.how == shiftClick)
            ::SendInput(1, &shift[0], sizeof(INPUT));
        ClickAt(g_hPage, POINT{20, 20});
        if (c.how == shiftClick)
            ::SendInput(1, &shift[1], sizeof(INPUT));
        ASSERT_TRUE(PumpUntil([&] { return !g_opened.empty() || !g_questions.empty(); })) << "nothing happened";
        PumpFor(100);
        ASSERT_EQ(c.bAsked ? 1u : 0u, g_questions.size());
        if (c.bAsked)
            EXPECT_NE(std::string::npos, g_questions[0].find(c.pszUrl)) << g_questions[0];
        EXPECT_EQ(c.bOpened ? std::vector<std::string>{c.pszUrl} : std::vector<std::string>{}, g_opened);
        EXPECT_EQ(pNotePage, g_pFake) << "the note's page stays";
        EXPECT_GE(HtmlView()->GetDocumentHTML().Find("Note text"), 0) << HtmlView()->GetDocumentHTML().GetString();
    }
}

// A note link ("wais://") clicked on a browsed page shows its note, as in a rich-text note: the
// tree selects it and its view shows it, whether the view stays or another replaces it; a link
// to a missing note says so and the page stays. None reaches the shell.
TEST_F(HtmlViewDesign, ANoteLinkClickedOnThePageShowsItsNote)
{
    CountedOpener opener;
    static std::vector<std::string> told;
    told.clear();
    CNoteTreeHooks::pfnShowInformation = [](const CString& strText) { told.push_back(strText.GetString()); };
    const struct
    {
        const char* pszPath;
        const char* pszShown;  // the text the shown note's view holds, or the information given
    } cases[] = {
        {"Html target", "Html target text"},
        {"Rich target", "Rich target text"},
        {"Missing", "Note with name 'Missing' not found."},
    };
    CHTMLEdView::pfnDesignDocument = FakeDesignDocument;
    AddNote("plain", 0, "text");
    AddNote("Html target", 1, "<DIV>Html target text</DIV>");
    AddNote("Rich target", 2, "{\\rtf1 Rich target text}");
    for (const auto& c : cases)
        AddNote("link", 1, "<DIV>Note text <A href=\"" + CInternalLink::Build(Folder().m_strName, c.pszPath, "link") +
                               "\">link</A></DIV>");
    Tree().FillTree(FALSE);
    auto shownText = [] {
        if (auto* pHtml = dynamic_cast<CHTMLEdView*>(g_pActiveView))
            return std::string(pHtml->GetDocumentHTML().GetString());
        char szText[256] = {};
        if (g_pActiveView)
            ::GetWindowTextA(g_pActiveView->GetSafeHwnd(), szText, sizeof szText);
        return std::string(szText);
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.pszPath);
        const bool bFound = strcmp(c.pszPath, "Missing") != 0;
        ASSERT_NO_FATAL_FAILURE(BrowseNote((int)i + 4));
        const XMLelement* pLinkNote = Folder().m_pCurrentNote;
        told.clear();
        ClickAt(g_hPage, POINT{20, 20});
        if (bFound)
        {
            EXPECT_TRUE(PumpUntil([&] { return Tree().GetItemText(Tree().GetSelectedItem()) == c.pszPath; }))
                << "the tree shows " << Tree().GetItemText(Tree().GetSelectedItem()).GetString();
            EXPECT_TRUE(PumpUntil([&] { return shownText().find(c.pszShown) != std::string::npos; }))
                << shownText();
        }
        else
        {
            EXPECT_TRUE(PumpUntil([&] { return !told.empty(); })) << "nothing said";
            EXPECT_EQ(std::vector<std::string>{c.pszShown}, told);
            EXPECT_EQ(pLinkNote, Folder().m_pCurrentNote);
            EXPECT_EQ(CString("link"), Tree().GetItemText(Tree().GetSelectedItem()));
            EXPECT_GE(HtmlView()->GetDocumentHTML().Find("Note text"), 0);
        }
        PumpFor(100);
        EXPECT_TRUE(g_opened.empty()) << g_opened.front();
        EXPECT_TRUE(g_questions.empty()) << g_questions.front();
    }
}

// The browser hosted by the view asks its site for the download options: no script, applet,
// control or refresh of the page's own, its pictures shown.
TEST_F(HtmlViewDesign, TheViewAnswersTheDownloadControlAmbient)
{
    ShowDesignPage("<DIV>Note text</DIV>");
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    TestOleControlClass controlClass;
    ASSERT_TRUE(controlClass.IsRegistered());
    CWnd browser;
    IDocHostUIHandler* pHandler = HostBrowserSite(browser, CRect(0, 0, 10, 10));
    ASSERT_TRUE(pHandler && TestOleControl::s_pLast);
    pHandler->Release();
    const LONG nOptions = TestOleControl::s_pLast->ambientDownloadControl;
    for (LONG nOff : {DLCTL_NO_SCRIPTS, DLCTL_NO_JAVA, DLCTL_NO_RUNACTIVEXCTLS, DLCTL_NO_CLIENTPULL})
        EXPECT_EQ(nOff, nOptions & nOff) << std::hex << nOptions;
    EXPECT_EQ(DLCTL_DLIMAGES, nOptions & DLCTL_DLIMAGES) << std::hex << nOptions;
    browser.DestroyWindow();
}

// F5 on a browsed note's page is the program's Focus To Tree, ahead of the engine, which would
// take the page in again blank; and a page the engine took in again by itself anyway is not
// the note's text: the note keeps its text through a note switch and a save.
TEST_F(HtmlViewDesign, FiveOnABrowsedPageLeavesTheNotesTextAsItWas)
{
    frame->m_hAccelTable = ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_TRUE(frame->m_hAccelTable);
    XMLelement* pHtml = ShowDesignPage("<DIV>Kept note</DIV>");
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
    frame->SendMessage(WM_COMMAND, CHTMLEdView::cmdEditMode);
    ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
    TempFolder temp;
    const std::string path = temp / "refresh.vlm";
    doc->SetPathName(path.c_str(), FALSE);
    // The note stored by a note switch and a save; then shown again, browsed.
    auto kept = [&](const char* pszStep) {
        SCOPED_TRACE(pszStep);
        ClickNote(1);
        frame->SendMessage(WM_COMMAND, 57603);  // File > Save
        PumpFor(100);
        const CString strStored = Folder().GetNoteBody(pHtml)->GetText();
        EXPECT_GE(strStored.Find("Kept note"), 0) << strStored.GetString();
        EXPECT_NE(std::string::npos, TempFolder::ReadFile(path).find("Kept note"));
        ClickNote(2);
        ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
        frame->SendMessage(WM_COMMAND, CHTMLEdView::cmdEditMode);
        ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
        ASSERT_FALSE(PageInDesignMode());
    };
    kept("a browsed page");

    TestOleControlClass controlClass;
    ASSERT_TRUE(controlClass.IsRegistered());
    CWnd browser;
    TestOleControl* pBrowser = HostReloadingBrowser(browser);
    ASSERT_TRUE(pBrowser);
    FocusWindow(pBrowser->hWnd);
    PressKey(VK_F5);
    EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == Tree().GetSafeHwnd(); })) << "Focus To Tree";
    EXPECT_TRUE(pBrowser->translatedKeys.empty()) << "the engine got F5";
    browser.DestroyWindow();
    kept("after F5");

    g_pFake->Refresh();  // the engine's own reload, whatever asked for it
    EXPECT_LT(HtmlView()->GetDocumentWrapper().GetDocumentHTML().Find("Kept note"), 0) << "the engine's page is blank";
    kept("after a reload of the engine's own");
}

// The browser's other reload keys on a note's page, browsed or edited: none reaches the engine,
// which would take the page in again blank; the page keeps the note's text.
TEST_F(HtmlViewDesign, NoReloadKeyOnTheNotesPageReachesTheEngine)
{
    frame->m_hAccelTable = ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_TRUE(frame->m_hAccelTable);
    ShowDesignPage("<DIV>Kept note</DIV>");
    ASSERT_TRUE(HtmlView() && HtmlView()->IsDesignRoad());
    ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
    const struct
    {
        const char* pszName;
        WORD vk;
        bool bCtrl, bShift;
    } keys[] = {
        {"Ctrl+F5", VK_F5, true, false},
        {"Shift+F5", VK_F5, false, true},
        {"Ctrl+Shift+F5", VK_F5, true, true},
        {"Browser Refresh", VK_BROWSER_REFRESH, false, false},
        {"Ctrl+R", 'R', true, false},
    };
    TestOleControlClass controlClass;
    ASSERT_TRUE(controlClass.IsRegistered());
    for (bool bBrowsed : {true, false})
    {
        SCOPED_TRACE(bBrowsed ? "browsed" : "edited");
        if (bBrowsed)
        {
            frame->SendMessage(WM_COMMAND, CHTMLEdView::cmdEditMode);
            ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
        }
        ASSERT_EQ(bBrowsed, !PageInDesignMode());
        CWnd browser;
        TestOleControl* pBrowser = HostReloadingBrowser(browser);
        ASSERT_TRUE(pBrowser);
        for (const auto& key : keys)
        {
            SCOPED_TRACE(key.pszName);
            FocusWindow(pBrowser->hWnd);
            PressKey(key.vk, key.bCtrl, key.bShift);
            PumpPastTimer(100);
            EXPECT_TRUE(pBrowser->translatedKeys.empty()) << "the engine got the key";
            EXPECT_EQ(0, g_pFake->Count("Refresh"));
            EXPECT_GE(HtmlView()->GetDocumentWrapper().GetDocumentHTML().Find("Kept note"), 0)
                << HtmlView()->GetDocumentWrapper().GetDocumentHTML().GetString();
            pBrowser->translatedKeys.clear();
        }
        browser.DestroyWindow();
        if (bBrowsed)
        {
            frame->SendMessage(WM_COMMAND, CHTMLEdView::cmdEditMode);
            ASSERT_TRUE(PumpUntil([&] { return !HtmlView()->m_bPageLoading; }));
        }
    }
}
