/*
 * Runs the HTML control in real windows, once with its own display and once with a browser control
 * hosted in it. The fixture makes a visible parent for each test and CreateIn puts a control in
 * it. Pages go in through Navigate2 or SetBodyHtml and are read back as body HTML or as the
 * display's page text, while clicks and browser events travel the other way to the control's
 * overridable handlers. Some tests replace function pointers or a wait time that all controls
 * share and put them back afterwards. The module's container manager is shared too, because a
 * control installs its own when it is created.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "editors/DocHostOccManager.h"
#include "editors/HtmlCtrl.h"
#include "editors/Html_Host_Handlers.h"
#include <mshtmdid.h>
#include <mshtmhst.h>
#include <exdispid.h>
#include "framework/HtmlEngineDocument.h"
#include "framework/HtmlRef.h"
#include "framework/OleControlSite.h"
#include "support/HangWatch.h"
#include "support/RealInput.h"
#include "support/StateWait.h"
#include "support/TempFile.h"
#include "support/TestOleControl.h"

namespace
{
// App commands and browser events are kept apart. Each event carries a word for its kind, so the
// single list also shows the order between different kinds.
class RecordingCtrl : public CHtmlCtrl
{
public:
    std::string calls;
    std::vector<std::string> events;
    void OnAppLink(const char* lpszCommand) override { calls += std::string(lpszCommand) + ";"; }
    void OnNavigateComplete2(const char* lpszUrl) override { events.push_back(std::string("complete2 ") + lpszUrl); }
    void OnDocumentComplete(const char* lpszUrl) override { events.push_back(std::string("document ") + lpszUrl); }
    void OnTitleChange(const char* lpszText) override { events.push_back(std::string("title ") + lpszText); }
};

// Arguments of a browser event, first to last, as the browser sends them (last to first).
class EventArgs
{
public:
    // The cancel argument points at this member and params points at args, so the object must stay
    // in place, uncopied, until the event call has returned.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    // Room for seven arguments, as many as the longest event sent here needs. Next does not check
    // the limit.
    VARIANT args[7];
    DISPPARAMS params = {args, nullptr, 0, 0};
    EventArgs& Text(const wchar_t* psz)
    {
        VARIANT& v = Next();
        v.vt = VT_BSTR;
        v.bstrVal = ::SysAllocString(psz);
        return *this;
    }
    EventArgs& Number(LONG n)
    {
        VARIANT& v = Next();
        v.vt = VT_I4;
        v.lVal = n;
        return *this;
    }
    EventArgs& Empty()
    {
        Next().vt = VT_EMPTY;
        return *this;
    }
    // Passed by reference, so what a handler writes lands in the cancel member, where the test
    // reads it.
    EventArgs& Cancel()
    {
        VARIANT& v = Next();
        v.vt = VT_BYREF | VT_BOOL;
        v.pboolVal = &cancel;
        return *this;
    }
    ~EventArgs()
    {
        // Frees the strings made by Text. For the by-reference argument VariantClear touches only
        // the variant, not the flag it points at.
        for (UINT i = 0; i < params.cArgs; i++)
            ::VariantClear(&args[i]);
    }

private:
    // After Empty().Text(url) the address is in args[0] and the empty value in args[1], the
    // reversed order that IDispatch calls use.
    VARIANT& Next()
    {
        // Shift what is there one place up: the newest argument is the last.
        for (UINT i = params.cArgs; i > 0; i--)
            args[i] = args[i - 1];
        // Slot 0 may still hold the bits of the value just moved to slot 1. It is therefore
        // initialised and not cleared, since clearing would free a string that slot 1 now owns.
        params.cArgs++;
        ::VariantInit(&args[0]);
        return args[0];
    }
};

class HtmlCtrlWindowTest : public ::testing::Test
{
protected:
    CWnd parent;
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                    nullptr));
    }
    // Runs after the test body has ended, so a control declared there is already destroyed when
    // its parent window goes.
    void TearDown() override { parent.DestroyWindow(); }
    // One value sets both the scroll and the border option. FALSE gives the host flags 0x4000C
    // that several tests below look for.
    BOOL CreateIn(CHtmlCtrl& ctrl, BOOL bFlags = TRUE)
    {
        return ctrl.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 580, 350), &parent, 1622,
                           nullptr, bFlags, bFlags);
    }
};

std::string WritePage(const TempFile& file, const std::string& html)
{
    // The stream is a temporary that closes at the end of this statement, so the page is
    // completely written before its path is used. Binary mode keeps the bytes as given.
    std::ofstream(file.Path(), std::ios::binary) << html;
    return file.Path();
}
}

TEST_F(HtmlCtrlWindowTest, OwnDisplayDrawsAPageAndFollowsAnAppLinkClick)
{
    RecordingCtrl ctrl;
    ASSERT_TRUE(CreateIn(ctrl));
    ASSERT_TRUE(::IsWindow(ctrl.GetOwnDisplay().GetSafeHwnd()));
    TempFile file;
    // Attributes are written without quotes on purpose. The display's page must come back with
    // quotes, and with the font size 5 turned into "18pt".
    WritePage(file, "<html><body><font face=Arial size=5>Big</font>"
                    "<table border=1><tr><td colspan=2>wide</td></tr><tr><td>a</td><td>b</td></tr></table>"
                    "<a href=\"app:2\">Statistics</a></body></html>");
    ctrl.Navigate2(file.Path());
    const CString page = ctrl.GetOwnDisplay().GetPage();
    EXPECT_NE(-1, page.Find("<font face=\"Arial\" size=\"18pt\">Big</font>"));
    EXPECT_NE(-1, page.Find("<td colspan=\"2\">wide</td>"));
    EXPECT_NE(-1, page.Find("<a href=\"app:2\">Statistics</a>"));
    // Paints at once, so that the link areas are read after the page has been drawn.
    ctrl.GetOwnDisplay().UpdateWindow();
    const auto areas = ctrl.GetOwnDisplay().GetLinkAreas();
    ASSERT_EQ(1u, areas.size());
    EXPECT_STREQ("app:2", areas[0].sHyperlink);
    const RECT& rc = areas[0].rcArea;
    ClickAt(ctrl.GetOwnDisplay().GetSafeHwnd(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    EXPECT_EQ("2;", ctrl.calls);
    EXPECT_STREQ("app:2", ctrl.GetLastAppLink());
    // The click was cancelled: the page stays.
    EXPECT_EQ(page, ctrl.GetOwnDisplay().GetPage());
}

TEST_F(HtmlCtrlWindowTest, AddressesTheOwnDisplayCannotDrawShowWhy)
{
    CHtmlCtrl ctrl;
    ASSERT_TRUE(CreateIn(ctrl));
    EXPECT_STREQ("", ctrl.GetBodyHtml());  // no page yet
    ctrl.Navigate2("https://www.velmora.example/check?v=1<2");
    // An address the display cannot draw is itself shown as the page. Its "<" is doubled, so
    // "v=1<2" appears as "v=1<<2".
    EXPECT_STREQ("https://www.velmora.example/check?v=1<<2", ctrl.GetOwnDisplay().GetPage());
    ctrl.Navigate2("C:\\no such folder\\page.htm");
    const CString missing = ctrl.GetOwnDisplay().GetPage();
    EXPECT_EQ(0, missing.Find("Cannot open the page C:\\no such folder\\page.htm: ")) << (const char*)missing;
    // The message must go on after the colon with a reason. Its wording is left open, so only the
    // length is checked.
    EXPECT_GT(missing.GetLength(), (int)strlen("Cannot open the page C:\\no such folder\\page.htm: "));
    ctrl.Navigate2("res://no-such-module.dll/page");
    EXPECT_EQ(0, ctrl.GetOwnDisplay().GetPage().Find("Cannot open the page res://no-such-module.dll/page: "));
    ctrl.Navigate2("about:blank");
    EXPECT_STREQ("", ctrl.GetOwnDisplay().GetPage());
    ctrl.SetBodyHtml("<P>One<B>two</B></P>");
    EXPECT_STREQ("<P>One<B>two</B></P>", ctrl.GetBodyHtml());
    // The control keeps two forms of one document. The body HTML has its tags in capitals, while
    // the display's page has them in small letters and ends the paragraph with a <br>.
    EXPECT_STREQ("One<b>two</b><br>", ctrl.GetOwnDisplay().GetPage());
    // A file address with escapes reads the same file.
    TempFile file;
    WritePage(file, "<p>from file</p>");
    CString url = CString("file:///") + file.Path();
    url.Replace("\\", "/");
    url.Replace(" ", "%20");
    ctrl.Navigate2(url);
    EXPECT_STREQ("<P>from file</P>", ctrl.GetBodyHtml());
}

namespace
{
// A host that records every address it is asked about.
class NavigationHost : public CHtmlCtrl
{
public:
    std::vector<std::string> asked;
    void OnBeforeNavigate2(const char* lpszUrl, DWORD nFlags, const char* lpszTargetFrame, CByteArray& baPostedData,
                           const char* lpszHeaders, BOOL* pbCancel) override
    {
        // Noted before the base class decides on cancelling, so an address is recorded whether or
        // not the navigation goes ahead.
        asked.push_back(lpszUrl);
        CHtmlCtrl::OnBeforeNavigate2(lpszUrl, nFlags, lpszTargetFrame, baPostedData, lpszHeaders, pbCancel);
    }
};

}

TEST_F(HtmlCtrlWindowTest, LinksTheOwnDisplayCannotShowLeaveThePageAndReachTheHost)
{
    NavigationHost ctrl;
    ASSERT_TRUE(CreateIn(ctrl));
    TempFile file;
    WritePage(file, "<html><body><input name=q value=first><p><a href=\"javascript:void(0)\">script</a> "
                    "<a href=\"mailto:someone@velmora.example\">mail</a> "
                    "<a href=\"http://velmora.example/page.htm\">web</a></p></body></html>");
    ctrl.Navigate2(file.Path());
    // The file says "first", so a typed value marks the loaded page. If a click reloaded the page
    // the value would be lost, and the comparisons below would show it.
    ASSERT_TRUE(ctrl.InputSetValueByName("q", "typed"));
    // The display takes up the new value only as messages are handled, so the snapshots below have
    // to wait for it.
    ASSERT_TRUE(PumpUntil([&] { return ctrl.GetOwnDisplay().GetPage().Find("[typed]") >= 0; }));
    const CString strShown = ctrl.GetOwnDisplay().GetPage();
    const CString strBody = ctrl.GetBodyHtml();
    ctrl.GetOwnDisplay().UpdateWindow();
    const auto areas = ctrl.GetOwnDisplay().GetLinkAreas();
    ASSERT_EQ(3u, areas.size());
    // Forgets whatever loading the page recorded, so the final list holds just the clicked links.
    ctrl.asked.clear();
    for (const auto& area : areas)
    {
        const std::string strHref = (const char*)area.sHyperlink;
        const RECT& rc = area.rcArea;
        ClickAt(ctrl.GetOwnDisplay().GetSafeHwnd(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        EXPECT_TRUE(PumpUntil([&] { return !ctrl.asked.empty() && ctrl.asked.back() == strHref; })) << strHref;
        // Handles what is still queued, so that a page change set off late by the click would have
        // happened before the comparison.
        PumpWaiting();
        // Stops at the first change, since the remaining link areas were measured on the old page.
        ASSERT_EQ(strShown, ctrl.GetOwnDisplay().GetPage()) << strHref;
        EXPECT_EQ(strBody, ctrl.GetBodyHtml()) << strHref;
    }
    // Each link reached the host exactly once, in the order of the page.
    EXPECT_EQ(std::vector<std::string>({"javascript:void(0)", "mailto:someone@velmora.example",
                                        "http://velmora.example/page.htm"}),
              ctrl.asked);
}

TEST_F(HtmlCtrlWindowTest, ANavigationAfterAClickStillWaitingShowsThePageItAskedFor)
{
    CHtmlCtrl ctrl;
    ASSERT_TRUE(CreateIn(ctrl));
    TempFile linked, asked, first;
    WritePage(linked, "<p>the linked page</p>");
    WritePage(asked, "<p>the page asked for</p>");
    WritePage(first, std::string("<a href=\"") + linked.Path() + "\">link</a>");
    // Without a later navigation the click is followed.
    for (bool bNavigate : {false, true})
    {
        ctrl.Navigate2(first.Path());
        {
            // The inner block lets go of the page's node references before the next navigation
            // replaces the document.
            CHtmlRef<CHtmlEngineDocument> page(ctrl.GetPageDocument());
            CHtmlRef<CHtmlNodeList> anchors(page->GetElementsByTagName(L"A"));
            CHtmlRef<CHtmlNode> anchor(anchors->Item(0));
            ASSERT_TRUE(anchor->Click());  // followed once the control's queue is read
        }
        // The click is still in the queue when this navigation starts. The later request must win,
        // so reading the queue afterwards may not bring up the linked page.
        if (bNavigate)
            ctrl.Navigate2(asked.Path());
        PumpWaiting();
        EXPECT_STREQ(bNavigate ? "<P>the page asked for</P>" : "<P>the linked page</P>", ctrl.GetBodyHtml());
    }
}

TEST_F(HtmlCtrlWindowTest, ControlsMadeAndDestroyedInTurnLeaveNoSiteWithAFreedHandler)
{
    std::vector<COleControlSite*> sites;
    for (int i = 0; i < 3; i++)
    {
        CHtmlCtrl* pCtrl = new CHtmlCtrl;
        // The options alternate FALSE, TRUE, FALSE, so neighbouring controls have different
        // handlers.
        ASSERT_TRUE(CreateIn(*pCtrl, i % 2));
        EXPECT_EQ(pCtrl->GetOccManager(), AfxGetOccManager());
        // A site that some other window makes through the installed manager.
        sites.push_back(AfxGetOccManager()->CreateSite(nullptr));
        // Ending the window is enough to drop the control's handlers. The site made above keeps
        // its own reference to them and is used after the control is deleted.
        pCtrl->DestroyWindow();
        EXPECT_EQ(nullptr, pCtrl->GetHostHandlers());
        delete pCtrl;
        EXPECT_NE(nullptr, AfxGetOccManager());
    }
    for (COleControlSite* pSite : sites)
    {
        IDocHostUIHandler* pHandler = nullptr;
        ASSERT_EQ(S_OK, pSite->ExternalQueryInterface(IID_IDocHostUIHandler, (void**)&pHandler));
        DOCHOSTUIINFO info = {sizeof info, 0, 0, nullptr, nullptr};
        EXPECT_EQ(S_OK, pHandler->GetHostInfo(&info));
        // Selected text would hide the menu if a control were asked. With the control gone the
        // answer is S_FALSE, and no call goes to the freed object.
        EXPECT_EQ(S_FALSE, pHandler->ShowContextMenu(4, nullptr, nullptr, nullptr));
        pHandler->Release();
        pSite->ExternalRelease();
    }
}

TEST_F(HtmlCtrlWindowTest, ACreateAfterTheWindowEndedKeepsTheManagerWithANewHandler)
{
    CHtmlCtrl ctrl;
    ASSERT_TRUE(CreateIn(ctrl, TRUE));
    CDocHostOccManager* pManager = ctrl.GetOccManager();
    ctrl.DestroyWindow();
    EXPECT_EQ(nullptr, ctrl.GetHostHandlers());
    // Uses the opposite options, so the flags at the end tell the handlers apart: the first set
    // would answer 0x40000, the new one answers 0x4000C.
    ASSERT_TRUE(CreateIn(ctrl, FALSE));
    EXPECT_EQ(pManager, ctrl.GetOccManager());
    ASSERT_NE(nullptr, ctrl.GetHostHandlers());
    EXPECT_EQ(ctrl.GetHostHandlers(), pManager->GetHandlers());
    EXPECT_EQ(&ctrl, ctrl.GetHostHandlers()->GetControl());
    DOCHOSTUIINFO info = {sizeof info, 0, 0, nullptr, nullptr};
    ctrl.GetHostHandlers()->GetHostInfo(&info);
    EXPECT_EQ(0x4000Cu, info.dwFlags);
}

TEST_F(HtmlCtrlWindowTest, ABrowserWhoseDocumentNeverComesUpIsGivenUpAfterABoundedWait)
{
    // This Wine's WebBrowser is created and activated in place, but with no browser engine its
    // document never comes up: the control gives it up after the wait and shows its own display.
    BOOL (*pfnSaved)() = CHtmlView::pfnBrowserEngineAvailable;
    const DWORD dwSavedWait = CHtmlView::s_dwBrowserWaitMs;
    // Claims that an engine is present, so the control really tries a browser, and shortens the
    // wait to 400 milliseconds. Both values are shared by all views and are put back before the
    // first assertion can end the test.
    CHtmlView::pfnBrowserEngineAvailable = [] { return TRUE; };
    CHtmlView::s_dwBrowserWaitMs = 400;
    RecordingCtrl ctrl;
    HangWatch watch(kStateLimitMs);
    watch.Step("creating a control whose browser never comes up");
    const DWORD dwStart = ::GetTickCount();
    const BOOL bCreated = CreateIn(ctrl);
    // Unsigned subtraction gives the right time even if the tick count wraps round to zero in
    // between.
    const DWORD dwElapsed = ::GetTickCount() - dwStart;
    CHtmlView::pfnBrowserEngineAvailable = pfnSaved;
    CHtmlView::s_dwBrowserWaitMs = dwSavedWait;
    ASSERT_TRUE(bCreated);
    EXPECT_EQ(std::vector<std::string>{}, ctrl.events);  // no navigation ever completed
    // Shows that the browser was tried and waited for. A control that went straight to its own
    // display could return sooner.
    EXPECT_GE(dwElapsed, 400u);
    EXPECT_EQ(nullptr, ctrl.GetBrowser());
    EXPECT_EQ(nullptr, ctrl.GetBrowserWnd().GetSafeHwnd());
    // The own display is the only child left, and it shows pages.
    HWND hChild = ::GetWindow(ctrl.GetSafeHwnd(), GW_CHILD);
    EXPECT_EQ(ctrl.GetOwnDisplay().GetSafeHwnd(), hChild);
    // GetWindow gave the topmost child. With no window after it in the order, it is the only one.
    EXPECT_EQ(nullptr, ::GetWindow(hChild, GW_HWNDNEXT));
    TempFile file;
    ctrl.Navigate2(WritePage(file, "<html><body><p>shown</p></body></html>").c_str());
    EXPECT_STREQ("<P>shown</P>", ctrl.GetBodyHtml());
}

TEST_F(HtmlCtrlWindowTest, ABrowserHostedInTheControlReachesTheHostAnswersThroughItsSite)
{
    RecordingCtrl ctrl;
    ASSERT_TRUE(CreateIn(ctrl, FALSE));
    CWnd browser;
    // The control is the container here, so the browser's site comes from the manager that the
    // control installed when it was created.
    ASSERT_TRUE(browser.CreateControl(CLSID_WebBrowser, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &ctrl,
                                      0xE901));
    IOleObject* pObject = nullptr;
    // Goes the way a browser finds its host: from the control's object to its client site, and
    // from there to the host interfaces.
    ASSERT_EQ(S_OK, browser.GetControlUnknown()->QueryInterface(IID_IOleObject, (void**)&pObject));
    IOleClientSite* pSite = nullptr;
    ASSERT_EQ(S_OK, pObject->GetClientSite(&pSite));
    ASSERT_NE(nullptr, pSite);
    // One site answers the control site's interfaces and the document host's.
    IOleInPlaceSite* pInPlace = nullptr;
    ASSERT_EQ(S_OK, pSite->QueryInterface(IID_IOleInPlaceSite, (void**)&pInPlace));
    HWND hContainer = nullptr;
    EXPECT_EQ(S_OK, pInPlace->GetWindow(&hContainer));
    EXPECT_EQ(ctrl.GetSafeHwnd(), hContainer);
    IDocHostUIHandler* pHandler = nullptr;
    ASSERT_EQ(S_OK, pSite->QueryInterface(IID_IDocHostUIHandler, (void**)&pHandler));
    DOCHOSTUIINFO info = {sizeof info, 0, 0, nullptr, nullptr};
    EXPECT_EQ(S_OK, pHandler->GetHostInfo(&info));
    EXPECT_EQ(0x4000Cu, info.dwFlags);
    POINT pt = {5, 5};
    EXPECT_EQ(S_OK, pHandler->ShowContextMenu(4, &pt, nullptr, nullptr));  // selected text, no link: no menu
    // The control's ambient answers, read as the browser reads them.
    IDispatch* pAmbients = nullptr;
    ASSERT_EQ(S_OK, pSite->QueryInterface(IID_IDispatch, (void**)&pAmbients));
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT value;
    ::VariantInit(&value);
    // The same number that AmbientAnswer gives when called directly, now fetched through the
    // site's IDispatch.
    EXPECT_EQ(S_OK, pAmbients->Invoke(DISPID_AMBIENT_DLCONTROL, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value,
                                      nullptr, nullptr));
    EXPECT_EQ(VT_I4, value.vt);
    EXPECT_EQ(0x40004410, value.lVal);
    // All interfaces taken above are given back before the browser's window is destroyed.
    pAmbients->Release();
    pHandler->Release();
    pInPlace->Release();
    pSite->Release();
    pObject->Release();
    browser.DestroyWindow();
    EXPECT_EQ(nullptr, browser.GetSafeHwnd());
}

TEST_F(HtmlCtrlWindowTest, BrowserEventsReachTheHandlersAndTheCancelFlagGoesBack)
{
    RecordingCtrl ctrl;
    ASSERT_TRUE(CreateIn(ctrl));
    // The handler sets a BOOL, where true is 1, but the event's flag is a VARIANT_BOOL, where true
    // is -1. Comparing with VARIANT_TRUE checks the conversion as well.
    const struct
    {
        const wchar_t* url;
        VARIANT_BOOL cancel;
        const char* calls;
    } navigations[] = {{L"app:2", VARIANT_TRUE, "2;"}, {L"http://velmora.example/", VARIANT_FALSE, ""}};
    for (const auto& n : navigations)
    {
        ctrl.calls.clear();
        EventArgs before;
        // In the order of the event: browser object, address, flags, target frame, posted data,
        // headers and cancel flag.
        before.Empty().Text(n.url).Number(0).Text(L"").Empty().Text(L"").Cancel();
        ctrl.OnControlEvent(CHtmlView::idBrowser, DISPID_BEFORENAVIGATE2, &before.params);
        EXPECT_EQ(n.cancel, before.cancel) << n.calls;
        EXPECT_EQ(n.calls, ctrl.calls);
    }
    EventArgs error;
    error.Empty().Text(L"http://velmora.example/").Text(L"").Number(404).Cancel();
    ctrl.OnControlEvent(CHtmlView::idBrowser, DISPID_NAVIGATEERROR, &error.params);
    // A failed navigation comes back cancelled, which keeps the browser from going on to its own
    // error page.
    EXPECT_EQ(VARIANT_TRUE, error.cancel);

    EventArgs complete2, document, title;
    complete2.Empty().Text(L"about:blank");
    document.Empty().Text(L"about:blank");
    title.Text(L"Statistics");
    ctrl.OnControlEvent(CHtmlView::idBrowser, DISPID_NAVIGATECOMPLETE2, &complete2.params);
    ctrl.OnControlEvent(CHtmlView::idBrowser, DISPID_DOCUMENTCOMPLETE, &document.params);
    ctrl.OnControlEvent(CHtmlView::idBrowser, DISPID_TITLECHANGE, &title.params);
    // Another control's events are not the browser's.
    ctrl.OnControlEvent(CHtmlView::idBrowser + 1, DISPID_TITLECHANGE, &title.params);
    // The title is listed once although the event was sent twice. The second came under another
    // control's id and was ignored.
    EXPECT_EQ((std::vector<std::string>{"complete2 about:blank", "document about:blank", "title Statistics"}),
              ctrl.events);
}

namespace
{
std::wstring g_shownCaption;
// Answers IDNO without opening a box, so the test can recognise this value when it comes back as
// the result.
int WINAPI RecordCaption(HWND, LPCWSTR, LPCWSTR pszCaption, UINT)
{
    g_shownCaption = pszCaption;
    return IDNO;
}

// A control that notes which of its host virtuals the browser's calls reached.
class AskedCtrl : public CHtmlCtrl
{
public:
    // Each override adds its word and then returns the base class's answer, so recording does not
    // change what the browser is told.
    std::vector<std::string> asked;
    HRESULT OnShowContextMenu(DWORD dwId, LPPOINT ppt, IUnknown* pcmdt, IDispatch* pdisp) override
    {
        asked.push_back("menu");
        return CHtmlCtrl::OnShowContextMenu(dwId, ppt, pcmdt, pdisp);
    }
    HRESULT OnGetHostInfo(DOCHOSTUIINFO* pInfo) override
    {
        asked.push_back("host info");
        return CHtmlCtrl::OnGetHostInfo(pInfo);
    }
    HRESULT OnShowMessage(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption, DWORD dwType, LPOLESTR pszHelpFile,
                          DWORD dwHelpContext, LRESULT* plResult) override
    {
        asked.push_back("message");
        return CHtmlCtrl::OnShowMessage(hwnd, pszText, pszCaption, dwType, pszHelpFile, dwHelpContext, plResult);
    }
};
}

TEST_F(HtmlCtrlWindowTest, TheControlsVirtualsTakeItsSitesHostCallsUntilItsWindowEnds)
{
    auto savedBox = CHtml_Host_Handlers::pfnMessageBoxW;
    CHtml_Host_Handlers::pfnMessageBoxW = RecordCaption;
    AskedCtrl ctrl;
    ASSERT_TRUE(CreateIn(ctrl, FALSE));
    // The module's manager is the control's own at this point, so the new site gets the control's
    // handlers.
    COleControlSite* pSite = AfxGetOccManager()->CreateSite(nullptr);
    ASSERT_NE(nullptr, pSite);
    IDocHostUIHandler* pUI = nullptr;
    IDocHostShowUI* pShow = nullptr;
    ASSERT_EQ(S_OK, pSite->ExternalQueryInterface(IID_IDocHostUIHandler, (void**)&pUI));
    ASSERT_EQ(S_OK, pSite->ExternalQueryInterface(IID_IDocHostShowUI, (void**)&pShow));
    // The same answers on both roads; only while the window lives do they pass the control.
    const struct
    {
        bool bWindow;
        HRESULT hrMenu;
        // The words follow the order of the calls in the loop: message, host info, menu. The
        // stages cannot be swapped, because the second one destroys the window. After that the
        // message and the flags are answered as before, and only the menu's answer changes.
        std::vector<std::string> asked;
    } stages[] = {{true, S_OK, {"message", "host info", "menu"}}, {false, S_FALSE, {}}};
    for (const auto& stage : stages)
    {
        if (!stage.bWindow)
            ctrl.DestroyWindow();
        // Cleared after the window is destroyed, so calls made while it closed are not counted in
        // the second stage.
        ctrl.asked.clear();
        g_shownCaption.clear();
        // Writable arrays, because ShowMessage takes pointers to text that is not const.
        wchar_t text[] = L"Sure?", caption[] = L"Page";
        LRESULT result = 0;
        EXPECT_EQ(S_OK, pShow->ShowMessage(nullptr, text, caption, MB_YESNO, nullptr, 0, &result));
        EXPECT_EQ(IDNO, result);
        EXPECT_EQ(L"Caption", g_shownCaption);
        DOCHOSTUIINFO info = {sizeof info, 0, 0, nullptr, nullptr};
        EXPECT_EQ(S_OK, pUI->GetHostInfo(&info));
        EXPECT_EQ(0x4000Cu, info.dwFlags);
        POINT pt = {5, 5};
        EXPECT_EQ(stage.hrMenu, pUI->ShowContextMenu(CONTEXT_MENU_TEXTSELECT, &pt, nullptr, nullptr));
        EXPECT_EQ(stage.asked, ctrl.asked) << stage.bWindow;
    }
    CHtml_Host_Handlers::pfnMessageBoxW = savedBox;
    pShow->Release();
    pUI->Release();
    pSite->ExternalRelease();
}

TEST_F(HtmlCtrlWindowTest, ABrowserViewMadeWhileAControlLivesKeepsItsOwnHostAnswers)
{
    // The control installs its container manager for the module; another view's browser
    // must not take the control's host answers from it.
    TestOleControlClass controlClass;
    ASSERT_TRUE(controlClass.IsRegistered());
    AskedCtrl ctrl;
    ASSERT_TRUE(CreateIn(ctrl, FALSE));
    ASSERT_EQ(ctrl.GetOccManager(), AfxGetOccManager());
    struct MenuView : CHtmlView
    {
        std::vector<DWORD> menus;
        HRESULT OnShowContextMenu(DWORD dwId, LPPOINT, IUnknown*, IDispatch*) override
        {
            menus.push_back(dwId);
            return S_OK;
        }
        // An MFC view deletes itself in this function. This one lives on the stack, so the
        // override does nothing.
        void PostNcDestroy() override {}
    } view;
    BOOL (*pfnSavedEngine)() = CHtmlView::pfnBrowserEngineAvailable;
    CHtmlView::pfnBrowserEngineAvailable = [] { return FALSE; };  // the tests' control is its browser
    const BOOL bCreated = view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 2);
    CHtmlView::pfnBrowserEngineAvailable = pfnSavedEngine;
    ASSERT_TRUE(bCreated);
    CWnd browser;
    // The control is created under the id by which a view knows its browser, so its site should
    // answer for the view.
    ASSERT_TRUE(browser.CreateControl(CLSID_TestOleControl, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &view,
                                      CHtmlView::idBrowser));
    IOleObject* pObject = nullptr;
    ASSERT_EQ(S_OK, browser.GetControlUnknown()->QueryInterface(IID_IOleObject, (void**)&pObject));
    IOleClientSite* pSite = nullptr;
    ASSERT_EQ(S_OK, pObject->GetClientSite(&pSite));
    pObject->Release();
    IDocHostUIHandler* pUI = nullptr;
    ASSERT_EQ(S_OK, pSite->QueryInterface(IID_IDocHostUIHandler, (void**)&pUI));
    POINT pt = {3, 4};
    // The control would answer S_FALSE for this kind, which is 0, so S_OK can only come from the
    // view.
    EXPECT_EQ(S_OK, pUI->ShowContextMenu(CONTEXT_MENU_DEFAULT, &pt, nullptr, nullptr));
    EXPECT_EQ(std::vector<DWORD>{CONTEXT_MENU_DEFAULT}, view.menus);
    EXPECT_TRUE(ctrl.asked.empty());
    DOCHOSTUIINFO info = {sizeof info, 0, 0, nullptr, nullptr};
    // The view supplies no host info. The control's handlers would have returned S_OK with
    // 0x4000C.
    EXPECT_EQ(E_NOTIMPL, pUI->GetHostInfo(&info));  // not the control's flags
    pUI->Release();
    pSite->Release();
    view.DestroyWindow();
}
