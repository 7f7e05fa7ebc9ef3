/*
 * Checks the document-host calls a browser control makes on its site and how they reach the view
 * that hosts it. A test control takes the browser's place: it is created under the view with a
 * chosen id, and the tests fetch its site and call the host interfaces on it as a browser would.
 * The site hands each call to a virtual of the view and returns the view's answer. AnsweringView
 * records and answers such calls, while PlainView leaves the defaults in force. Host or
 * HostBrowser must run before a test uses the interfaces in host.
 */
#include <gtest/gtest.h>
#include <mshtmhst.h>
#include <string>
#include <vector>
#include "framework/HtmlView.h"
#include "framework/OleControlSite.h"
#include "support/TestOleControl.h"

namespace
{
// A view whose host virtuals record what reached them and answer as set.
class AnsweringView : public CHtmlView
{
public:
    // The pointers are kept without a reference, so they serve for comparison while the caller
    // still holds the objects.
    struct MenuCall
    {
        DWORD dwId;
        POINT pt;
        IUnknown* pCommandTarget;
        IDispatch* pElement;
    };
    std::vector<MenuCall> menus;
    std::vector<std::string> calls;
    HRESULT hrMenu = S_OK;

    HRESULT OnShowContextMenu(DWORD dwId, LPPOINT ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) override
    {
        // A missing point is recorded as (-1, -1) instead of being dereferenced.
        menus.push_back({dwId, ppt ? *ppt : POINT{-1, -1}, pcmdtReserved, pdispReserved});
        return hrMenu;
    }
    HRESULT OnGetHostInfo(DOCHOSTUIINFO* pInfo) override
    {
        calls.push_back("host info");
        pInfo->dwFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_THEME;
        return S_OK;
    }
    HRESULT OnTranslateAccelerator(LPMSG lpMsg, const GUID*, DWORD) override
    {
        calls.push_back("key " + std::to_string(lpMsg->wParam));
        // S_OK means the view has used the key up; S_FALSE leaves it to the browser.
        return lpMsg->wParam == VK_F5 ? S_OK : S_FALSE;
    }
    HRESULT OnGetOptionKeyPath(LPOLESTR* pchKey, DWORD) override
    {
        calls.push_back("option key");
        *pchKey = nullptr;
        return S_FALSE;
    }
    HRESULT OnShowMessage(HWND, LPOLESTR pszText, LPOLESTR, DWORD dwType, LPOLESTR, DWORD, LRESULT* plResult) override
    {
        // Narrows character by character, which holds for plain ASCII such as the tests' "Hello".
        const std::wstring strText = pszText;
        calls.push_back("message " + std::string(strText.begin(), strText.end()) + " " + std::to_string(dwType));
        *plResult = IDNO;
        return S_OK;
    }
    void PostNcDestroy() override {}  // lives on the test's stack
};

// Overrides none of the host virtuals, so the tests see what the base class answers.
class PlainView : public CHtmlView
{
public:
    void PostNcDestroy() override {}
};

// The document-host interfaces the browser finds on the site it was given.
struct HostInterfaces
{
    IOleClientSite* pSite = nullptr;
    IDocHostUIHandler* pHandler = nullptr;
    IDocHostShowUI* pShowUI = nullptr;
    // Runs when the fixture is destroyed, after TearDown, so a test can still call the site once
    // the windows are gone. An interface that was not offered is null and is skipped.
    ~HostInterfaces()
    {
        if (pShowUI)
            pShowUI->Release();
        if (pHandler)
            pHandler->Release();
        if (pSite)
            pSite->Release();
    }
};

class HtmlViewSiteWindowTest : public ::testing::Test
{
protected:
    CWnd parent;
    TestOleControlClass* pClass = nullptr;
    // The check is a function pointer shared by all views, so the old value is kept here and put
    // back in TearDown for the tests that follow.
    BOOL (*pfnSavedEngine)() = nullptr;

    void SetUp() override
    {
        ::OleInitialize(nullptr);
        TestOleControl::s_mode = TestOleControl::works;
        pClass = new TestOleControlClass;
        ASSERT_TRUE(pClass->IsRegistered());
        // The views run without the system's browser: the tests' control stands in for it.
        pfnSavedEngine = CHtmlView::pfnBrowserEngineAvailable;
        CHtmlView::pfnBrowserEngineAvailable = [] { return FALSE; };
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                                    nullptr));
    }
    void TearDown() override
    {
        // The windows go first and take the hosted control with them; then its class can be
        // deleted. A live count other than 0 afterwards means that some reference to a control was
        // not released.
        parent.DestroyWindow();
        CHtmlView::pfnBrowserEngineAvailable = pfnSavedEngine;
        delete pClass;
        EXPECT_EQ(0, TestOleControl::s_nLive);
    }
    CWnd control;
    HostInterfaces host;  // of the control's site

    // The view with the stand-in hosted as its control of that id.
    void Host(CHtmlView& view, UINT nID)
    {
        ASSERT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 360), &parent, 1));
        // The control's id is what decides whether its site offers the host interfaces, so it is
        // left to the caller.
        ASSERT_TRUE(control.CreateControl(CLSID_TestOleControl, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 360),
                                          &view, nID));
        IOleObject* pObject = nullptr;
        ASSERT_EQ(S_OK, control.GetControlUnknown()->QueryInterface(IID_IOleObject, (void**)&pObject));
        // Hands out a counted reference, which HostInterfaces releases.
        ASSERT_EQ(S_OK, pObject->GetClientSite(&host.pSite));
        pObject->Release();
        ASSERT_NE(nullptr, host.pSite);
        // A refusal is no failure here; the null pointer records it for the tests and the
        // destructor.
        if (FAILED(host.pSite->QueryInterface(IID_IDocHostUIHandler, (void**)&host.pHandler)))
            host.pHandler = nullptr;
        if (FAILED(host.pSite->QueryInterface(IID_IDocHostShowUI, (void**)&host.pShowUI)))
            host.pShowUI = nullptr;
    }
    // The view with the stand-in as its browser, whose site answers the document host's calls.
    void HostBrowser(CHtmlView& view)
    {
        // A failed ASSERT leaves just the function it stands in, which is why the tests wrap this
        // call in ASSERT_NO_FATAL_FAILURE.
        Host(view, CHtmlView::idBrowser);
        ASSERT_NE(nullptr, host.pHandler);
        ASSERT_NE(nullptr, host.pShowUI);
    }
};
}

TEST_F(HtmlViewSiteWindowTest, TheBrowsersContextMenuReachesTheViewWithItsKindPointAndElement)
{
    AnsweringView view;
    ASSERT_NO_FATAL_FAILURE(HostBrowser(view));
    // Any element and command target: they are handed on, not used.
    IDispatch* pElement = nullptr;
    // The site itself serves as the element, since any valid IDispatch will do. The query adds a
    // reference, released at the end.
    ASSERT_EQ(S_OK, host.pSite->QueryInterface(IID_IDispatch, (void**)&pElement));
    IUnknown* pTarget = host.pSite;
    // The view's result must come back unchanged, E_FAIL included, and so must a point off the
    // screen such as (-30, 2000).
    const struct
    {
        DWORD dwId;
        POINT pt;
        HRESULT hrView;
    } cases[] = {{CONTEXT_MENU_DEFAULT, {120, 80}, S_OK},
                 {CONTEXT_MENU_TEXTSELECT, {-30, 2000}, S_FALSE},
                 {CONTEXT_MENU_ANCHOR, {0, 0}, S_OK},
                 {CONTEXT_MENU_CONTROL, {7, 9}, E_FAIL}};
    for (const auto& c : cases)
    {
        view.menus.clear();
        view.hrMenu = c.hrView;
        POINT pt = c.pt;
        EXPECT_EQ(c.hrView, host.pHandler->ShowContextMenu(c.dwId, &pt, pTarget, pElement)) << c.dwId;
        ASSERT_EQ(1u, view.menus.size()) << c.dwId;
        EXPECT_EQ(c.dwId, view.menus[0].dwId);
        EXPECT_EQ(c.pt.x, view.menus[0].pt.x);
        EXPECT_EQ(c.pt.y, view.menus[0].pt.y);
        EXPECT_EQ(pTarget, view.menus[0].pCommandTarget);
        EXPECT_EQ(pElement, view.menus[0].pElement);
    }
    pElement->Release();
}

TEST_F(HtmlViewSiteWindowTest, TheViewsOtherHostAnswersGoBackToTheBrowser)
{
    AnsweringView view;
    ASSERT_NO_FATAL_FAILURE(HostBrowser(view));

    DOCHOSTUIINFO info = {sizeof info, 0, 0, nullptr, nullptr};
    EXPECT_EQ(S_OK, host.pHandler->GetHostInfo(&info));
    EXPECT_EQ((DWORD)(DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_THEME), info.dwFlags);
    MSG f5 = {nullptr, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}}, a = {nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_EQ(S_OK, host.pHandler->TranslateAccelerator(&f5, nullptr, 0));
    EXPECT_EQ(S_FALSE, host.pHandler->TranslateAccelerator(&a, nullptr, 0));
    // Starts as a non-null dummy, so that the null afterwards proves the call wrote to it.
    LPOLESTR pszKey = reinterpret_cast<LPOLESTR>(1);
    EXPECT_EQ(S_FALSE, host.pHandler->GetOptionKeyPath(&pszKey, 0));
    EXPECT_EQ(nullptr, pszKey);
    // These are arrays because the interface takes non-const strings.
    wchar_t text[] = L"Hello", caption[] = L"Page";
    LRESULT result = 0;
    EXPECT_EQ(S_OK, host.pShowUI->ShowMessage(nullptr, text, caption, MB_YESNO, nullptr, 0, &result));
    EXPECT_EQ(IDNO, result);
    // VK_F5 is 116, 'A' is 65 and MB_YESNO is 4; the order shows that each call reached the view
    // once.
    EXPECT_EQ((std::vector<std::string>{"host info", "key 116", "key 65", "option key", "message Hello 4"}),
              view.calls);
    // What no view takes is the browser's own.
    IDispatch* pExternal = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(E_NOTIMPL, host.pHandler->GetExternal(&pExternal));
    EXPECT_EQ(nullptr, pExternal);
    EXPECT_EQ(E_NOTIMPL, host.pHandler->ShowUI(0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(E_NOTIMPL, host.pShowUI->ShowHelp(nullptr, nullptr, 0, 0, POINT{0, 0}, nullptr));
}

TEST_F(HtmlViewSiteWindowTest, AViewThatAnswersNothingLeavesTheBrowserToItsOwnBehaviour)
{
    PlainView view;
    ASSERT_NO_FATAL_FAILURE(HostBrowser(view));
    POINT pt = {10, 10};
    // S_FALSE says the host showed no menu, so the browser goes on to show its own.
    EXPECT_EQ(S_FALSE, host.pHandler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &pt, nullptr, nullptr));
    // Both values must come back as they are: a view without an answer may not alter the browser's
    // settings.
    DOCHOSTUIINFO info = {sizeof info, 0x1234, 1, nullptr, nullptr};
    EXPECT_EQ(E_NOTIMPL, host.pHandler->GetHostInfo(&info));
    EXPECT_EQ(0x1234u, info.dwFlags);
    EXPECT_EQ(1u, info.dwDoubleClick);
    MSG key = {nullptr, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
    EXPECT_EQ(S_FALSE, host.pHandler->TranslateAccelerator(&key, nullptr, 0));
    wchar_t text[] = L"Hello";
    LRESULT result = 0;
    EXPECT_EQ(S_FALSE, host.pShowUI->ShowMessage(nullptr, text, text, MB_OK, nullptr, 0, &result));
}

TEST_F(HtmlViewSiteWindowTest, OnceTheViewsWindowIsGoneItsSiteNoLongerReachesIt)
{
    AnsweringView view;
    ASSERT_NO_FATAL_FAILURE(HostBrowser(view));
    view.DestroyWindow();  // the browser's window goes with it; the browser held on to its site
    POINT pt = {1, 1};
    // The view would have returned its S_OK, so S_FALSE shows that the site answered by itself.
    EXPECT_EQ(S_FALSE, host.pHandler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &pt, nullptr, nullptr));
    DOCHOSTUIINFO info = {sizeof info, 0, 0, nullptr, nullptr};
    EXPECT_EQ(E_NOTIMPL, host.pHandler->GetHostInfo(&info));
    EXPECT_TRUE(view.menus.empty());
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(HtmlViewSiteWindowTest, OnlyTheViewsBrowserIsOfferedTheHostInterfaces)
{
    AnsweringView view;
    // Any id other than idBrowser will do. HostBrowser cannot be used, as it insists on the
    // interfaces that must be absent here.
    Host(view, CHtmlView::idBrowser + 1);
    EXPECT_EQ(nullptr, host.pHandler);
    EXPECT_EQ(nullptr, host.pShowUI);
}
