/*
 * Checks the rules of the HTML control that need no window of their own. The control's static rule
 * methods and its overridable handlers are called directly with tables of inputs and expected
 * answers. The handler object is tested alone and then through sites made by CDocHostOccManager,
 * which pass the browser's host calls on to it. Handler objects, sites and interfaces are
 * COM-style references, so a test releases what it created or asked for, and a site must go on
 * working after its manager is destroyed.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "editors/DocHostOccManager.h"
#include "editors/DocHostSite.h"
#include "editors/HtmlCtrl.h"
#include "editors/Html_Host_Handlers.h"

namespace
{
// Puts a semicolon after each command, so one string shows how many commands came and in what
// order: "2;" is a single call, and an empty string means none.
class RecordingCtrl : public CHtmlCtrl
{
public:
    std::string calls;
    void OnAppLink(const char* lpszCommand) override { calls += std::string(lpszCommand) + ";"; }
};
}

TEST(HtmlCtrlRules, AppAddressesCallTheirCommandAndAreCancelled)
{
    // Four characters of prefix and 9996 more make an address of 10000. It names no command, yet
    // must be kept whole as the last app link. The string must outlive the table below, which
    // holds pointers into it.
    const std::string longApp = "app:" + std::string(9996, 'x');
    // The prefix is matched without regard to case and needs its colon, so "apple.html" is an
    // ordinary page. "app:0?x" calls command 0 although more text follows. An app address without
    // a known command, such as "app:7" or "app:", calls nothing but is still cancelled and
    // remembered.
    struct Case { const char* url; const char* calls; BOOL cancelled; const char* lastAppLink; } cases[] = {
        {"app:2", "2;", TRUE, "app:2"},
        {"APP:1", "1;", TRUE, "APP:1"},
        {"app:0?x", "0;", TRUE, "app:0?x"},
        {"app:7", "", TRUE, "app:7"},
        {"app:", "", TRUE, "app:"},
        {longApp.c_str(), "", TRUE, longApp.c_str()},
        {"apple.html", "", FALSE, ""},
        {"http://example.com/app:1", "", FALSE, ""},
        {"", "", FALSE, ""},
        {"ap", "", FALSE, ""},
    };
    for (const Case& c : cases)
    {
        // A new control for each address, so an app link remembered from an earlier row cannot
        // show up in a row that expects none.
        RecordingCtrl ctrl;
        CByteArray posted;
        BOOL bCancel = FALSE;
        ctrl.OnBeforeNavigate2(c.url, 0, nullptr, posted, nullptr, &bCancel);
        EXPECT_EQ(c.calls, ctrl.calls) << c.url;
        EXPECT_EQ(c.cancelled, bCancel) << c.url;
        EXPECT_STREQ(c.lastAppLink, ctrl.GetLastAppLink()) << c.url;
    }
    EXPECT_EQ(CHtmlCtrl::addressNotApp, CHtmlCtrl::ClassifyAddress(nullptr));
}

TEST(HtmlCtrlRules, ContextMenusOnlyHideForSelectedTextOutsideLinks)
{
    // S_OK tells the browser that the host has dealt with the menu, so none appears; S_FALSE lets
    // the browser show its own. The kinds that hide it here contain the bit 4: 4 itself, 5 = 4 + 1
    // and 12 = 8 + 4, while 0, 1 and 2 do not. A link address turns 5 back to S_FALSE.
    struct Case { BOOL bDefault; DWORD kind; const char* href; HRESULT answer; } cases[] = {
        {FALSE, 4, "", S_OK},                        // selected text, not a link: no menu
        {FALSE, 5, "http://a/", S_FALSE},            // a link
        {FALSE, 5, "", S_OK},
        {FALSE, 12, "", S_OK},
        {FALSE, 0, "", S_FALSE},                     // the empty page
        {FALSE, 1, "", S_FALSE},                     // an image
        {FALSE, 2, "", S_FALSE},
        {TRUE, 4, "", S_FALSE},                      // the browser's menu always
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, CHtmlCtrl::ContextMenuAnswer(c.bDefault, c.kind, c.href)) << c.kind;
    // Without an anchor element there is no link address.
    EXPECT_STREQ("", CHtmlCtrl::GetAnchorHref(nullptr));
    RecordingCtrl ctrl;
    // With no object passed there is no link to find, so kind 4 counts as plain selected text and
    // the menu is hidden. The setting below then overrides that rule for the same call.
    EXPECT_EQ(S_OK, ctrl.OnShowContextMenu(4, nullptr, nullptr, nullptr));
    ctrl.SetDefaultContextMenu(TRUE);
    EXPECT_EQ(S_FALSE, ctrl.OnShowContextMenu(4, nullptr, nullptr, nullptr));
}

TEST(HtmlCtrlRules, AmbientPropertiesGiveSilentDownloadsAndTheUserAgent)
{
    VARIANT v;
    ::VariantInit(&v);
    // This answer is a plain number that owns no memory, so the variant can be used again without
    // clearing it. The string answers below are cleared after use because the caller owns the
    // BSTR.
    ASSERT_TRUE(CHtmlCtrl::AmbientAnswer(-5512, "agent", &v));
    EXPECT_EQ(VT_I4, v.vt);
    EXPECT_EQ(0x40004410, v.lVal);
    ASSERT_TRUE(CHtmlCtrl::AmbientAnswer(-5513, "My agent", &v));
    // Stops the test on a wrong type, because the next check would otherwise read some other
    // member of the union as a string pointer.
    ASSERT_EQ(VT_BSTR, v.vt);
    EXPECT_STREQ(L"My agent", v.bstrVal);
    ::VariantClear(&v);
    EXPECT_FALSE(CHtmlCtrl::AmbientAnswer(-5514, "agent", &v));
    CHtmlCtrl ctrl;
    EXPECT_STREQ(CHtmlCtrl::DefaultUserAgent(), ctrl.GetUserAgent());
    ctrl.SetUserAgent("Other");
    ASSERT_TRUE(ctrl.OnAmbientProperty(nullptr, -5513, &v));
    EXPECT_STREQ(L"Other", v.bstrVal);
    ::VariantClear(&v);
}

namespace
{
// The caller gets the first reference and must release it. There is no control behind the object,
// so the answers come from the handlers themselves.
CHtml_Host_Handlers* NewHandlers(BOOL bScroll, BOOL bBorder)
{
    return new CHtml_Host_Handlers(nullptr, bScroll, bBorder);
}

std::wstring g_caption, g_text;
// Takes the place of the message box, so no dialog waits for a user. It is called through a plain
// function pointer that can carry no state, hence the globals above for what it was given.
int WINAPI RecordBox(HWND, LPCWSTR pszText, LPCWSTR pszCaption, UINT)
{
    g_text = pszText;
    g_caption = pszCaption;
    return IDCANCEL;
}
}

TEST(HtmlHostHandlers, AnswersTheDocumentHost)
{
    // The flags start from 0x40000; no scrolling adds 8 and no border adds 4. With both off that
    // makes 0x40000 + 8 + 4 = 0x4000C.
    struct Case { BOOL bScroll, bBorder; DWORD flags; } cases[] = {
        {TRUE, TRUE, 0x40000}, {FALSE, FALSE, 0x4000C}, {FALSE, TRUE, 0x40008}, {TRUE, FALSE, 0x40004}};
    for (const Case& c : cases)
    {
        CHtml_Host_Handlers* p = NewHandlers(c.bScroll, c.bBorder);
        // The fields start with junk, so the checks pass only if GetHostInfo overwrites them.
        // Adding its flags to the 0xFFFF already there would give a different number.
        DOCHOSTUIINFO info = {sizeof info, 0xFFFF, 7, nullptr, nullptr};
        EXPECT_EQ(S_OK, p->GetHostInfo(&info));
        EXPECT_EQ(c.flags, info.dwFlags);
        EXPECT_EQ(0u, info.dwDoubleClick);
        p->Release();
    }
    CHtml_Host_Handlers* p = NewHandlers(TRUE, TRUE);
    EXPECT_EQ(E_INVALIDARG, p->GetOptionKeyPath(nullptr, 0));
    LPOLESTR pszKey = nullptr;
    // The key is returned in memory from the COM task allocator, which the caller frees with
    // CoTaskMemFree.
    ASSERT_EQ(S_OK, p->GetOptionKeyPath(&pszKey, 0));
    EXPECT_STREQ(L"Software\\CHtmlDialog", pszKey);
    ::CoTaskMemFree(pszKey);

    auto saved = CHtml_Host_Handlers::pfnMessageBoxW;
    // The pointer is shared by all handler objects, so it is put back right after the call, before
    // the results are checked.
    CHtml_Host_Handlers::pfnMessageBoxW = RecordBox;
    LRESULT result = 0;
    wchar_t text[] = L"Hello", caption[] = L"Page caption";
    EXPECT_EQ(S_OK, p->ShowMessage(nullptr, text, caption, MB_OKCANCEL, nullptr, 0, &result));
    CHtml_Host_Handlers::pfnMessageBoxW = saved;
    EXPECT_EQ(L"Hello", g_text);
    // The page's caption does not reach the box: "Page caption" was passed in and "Caption" is
    // shown. The text goes through unchanged, and the button pressed comes back in result.
    EXPECT_EQ(L"Caption", g_caption);
    EXPECT_EQ(IDCANCEL, result);

    // A pointer that is not null but is never followed. It shows that the call itself writes null
    // even though it reports E_NOTIMPL.
    IDataObject* pOut = reinterpret_cast<IDataObject*>(1);
    EXPECT_EQ(E_NOTIMPL, p->FilterDataObject(nullptr, &pOut));
    EXPECT_EQ(nullptr, pOut);
    EXPECT_EQ(S_FALSE, p->TranslateAccelerator(nullptr, nullptr, 0));
    EXPECT_EQ(S_OK, p->UpdateUI());
    p->Release();
}

TEST(HtmlHostHandlers, SitesAnswerThroughTheirInterfacesAndOutliveTheControl)
{
    COccManager* pSaved = AfxGetOccManager();
    COleControlSite* pSite = nullptr;
    {
        CDocHostOccManager manager;
        CHtml_Host_Handlers* p = NewHandlers(FALSE, FALSE);
        manager.SetHandlers(p);
        // The manager took its own reference in SetHandlers, so this one can go. When the block
        // ends the manager is destroyed too, and the site's reference is what keeps the handlers
        // alive.
        p->Release();
        pSite = manager.CreateSite(nullptr);
        ASSERT_NE(nullptr, pSite);
    }
    // The manager is gone; the site still holds the handler object.
    IDocHostUIHandler* pHandler = nullptr;
    ASSERT_EQ(S_OK, pSite->ExternalQueryInterface(IID_IDocHostUIHandler, (void**)&pHandler));
    DOCHOSTUIINFO info = {sizeof info, 0, 0, nullptr, nullptr};
    EXPECT_EQ(S_OK, pHandler->GetHostInfo(&info));
    EXPECT_EQ(0x4000Cu, info.dwFlags);
    EXPECT_EQ(S_FALSE, pHandler->ShowContextMenu(4, nullptr, nullptr, nullptr));

    IOleCommandTarget* pTarget = nullptr;
    ASSERT_EQ(S_OK, pHandler->QueryInterface(IID_IOleCommandTarget, (void**)&pTarget));
    EXPECT_EQ(OLECMDERR_E_NOTSUPPORTED, pTarget->Exec(nullptr, 1, 0, nullptr, nullptr));
    pTarget->Release();

    IServiceProvider* pProvider = nullptr;
    ASSERT_EQ(S_OK, pHandler->QueryInterface(IID_IServiceProvider, (void**)&pProvider));
    void* pAuth = reinterpret_cast<void*>(1);
    // The service is refused here and the output set to null, although QueryInterface on the same
    // object hands out IAuthenticate just below.
    EXPECT_EQ(E_NOINTERFACE, pProvider->QueryService(IID_IAuthenticate, IID_IAuthenticate, &pAuth));
    EXPECT_EQ(nullptr, pAuth);
    pProvider->Release();

    IAuthenticate* pAuthenticate = nullptr;
    ASSERT_EQ(S_OK, pHandler->QueryInterface(IID_IAuthenticate, (void**)&pAuthenticate));
    HWND hwnd = reinterpret_cast<HWND>(1);
    LPWSTR pszUser = nullptr, pszPassword = nullptr;
    // Succeeds with empty strings instead of null pointers. Both are allocated for the caller, who
    // frees them, and the window preset to 1 is set to null.
    EXPECT_EQ(S_OK, pAuthenticate->Authenticate(&hwnd, &pszUser, &pszPassword));
    EXPECT_EQ(nullptr, hwnd);
    EXPECT_STREQ(L"", pszUser);
    EXPECT_STREQ(L"", pszPassword);
    ::CoTaskMemFree(pszUser);
    ::CoTaskMemFree(pszPassword);
    pAuthenticate->Release();
    // The control site's ambient properties come through the same object; storage does not.
    IDispatch* pAmbients = nullptr;
    ASSERT_EQ(S_OK, pHandler->QueryInterface(IID_IDispatch, (void**)&pAmbients));
    pAmbients->Release();
    IUnknown* pNone = nullptr;
    EXPECT_EQ(E_NOINTERFACE, pHandler->QueryInterface(IID_IPersistStorage, (void**)&pNone));
    pHandler->Release();
    pSite->ExternalRelease();
    EXPECT_EQ(pSaved, AfxGetOccManager());
}

namespace
{
// Handlers that record which of their operations a host call reached.
class RecordingHandlers : public CHtml_Host_Handlers
{
public:
    RecordingHandlers() : CHtml_Host_Handlers(nullptr, TRUE, TRUE) {}
    std::vector<std::string> calls;
    // After the list is cleared the first call returns 0x100 + 1 = 0x101, and a second would
    // return 0x102. The number shows that the recorded call's own result came back to the host.
    HRESULT Record(const char* pszName)
    {
        calls.push_back(pszName);
        return 0x100 + (HRESULT)calls.size();  // a success code no default gives
    }
    HRESULT OnDocWindowActivate(BOOL) override { return Record("OnDocWindowActivate"); }
    HRESULT EnableModeless(BOOL) override { return Record("EnableModeless"); }
    HRESULT FilterDataObject(IDataObject*, IDataObject**) override { return Record("FilterDataObject"); }
    HRESULT OnFrameWindowActivate(BOOL) override { return Record("OnFrameWindowActivate"); }
    HRESULT GetDropTarget(IDropTarget*, IDropTarget**) override { return Record("GetDropTarget"); }
    HRESULT GetExternal(IDispatch**) override { return Record("GetExternal"); }
    HRESULT GetHostInfo(DOCHOSTUIINFO*) override { return Record("GetHostInfo"); }
    HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) override { return Record("GetOptionKeyPath"); }
    HRESULT HideUI() override { return Record("HideUI"); }
    HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return Record("ResizeBorder"); }
    HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                   IOleInPlaceUIWindow*) override
    {
        return Record("ShowUI");
    }
    HRESULT TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return Record("TranslateAccelerator"); }
    HRESULT TranslateUrl(DWORD, LPWSTR, LPWSTR*) override { return Record("TranslateUrl"); }
    HRESULT UpdateUI() override { return Record("UpdateUI"); }
    HRESULT ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) override { return Record("ShowHelp"); }
    HRESULT ShowMessage(HWND, LPOLESTR, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT*) override
    {
        return Record("ShowMessage");
    }
};
}

TEST(HtmlHostHandlers, EveryHostCallOfASiteWithoutItsControlReachesTheHandlerOfTheSameName)
{
    // This first reference belongs to the test and is given up on the last line. Until then the
    // recorded calls can be read through the raw pointer, whatever the manager and the site
    // release.
    auto* pHandlers = new RecordingHandlers;
    CDocHostOccManager manager;
    manager.SetHandlers(pHandlers);
    COleControlSite* pSite = manager.CreateSite(nullptr);
    ASSERT_NE(nullptr, pSite);
    IDocHostUIHandler* pUI = nullptr;
    IDocHostShowUI* pShow = nullptr;
    ASSERT_EQ(S_OK, pSite->ExternalQueryInterface(IID_IDocHostUIHandler, (void**)&pUI));
    ASSERT_EQ(S_OK, pSite->ExternalQueryInterface(IID_IDocHostShowUI, (void**)&pShow));
    DOCHOSTUIINFO info = {sizeof info, 0, 0, nullptr, nullptr};
    MSG msg = {};
    LPOLESTR pszKey = nullptr;
    IDropTarget* pDrop = nullptr;
    IDispatch* pExternal = nullptr;
    IDataObject* pData = nullptr;
    LPWSTR pszUrl = nullptr;
    LRESULT result = 0;
    wchar_t text[] = L"text";
    // Each row pairs a host call with the name its handler must record. The lambdas hold
    // references to the locals above, so they may run only inside this test.
    const struct
    {
        const char* name;
        std::function<HRESULT()> call;
    } cases[] = {
        {"GetHostInfo", [&] { return pUI->GetHostInfo(&info); }},
        {"ShowUI", [&] { return pUI->ShowUI(0, nullptr, nullptr, nullptr, nullptr); }},
        {"HideUI", [&] { return pUI->HideUI(); }},
        {"UpdateUI", [&] { return pUI->UpdateUI(); }},
        {"EnableModeless", [&] { return pUI->EnableModeless(TRUE); }},
        {"OnDocWindowActivate", [&] { return pUI->OnDocWindowActivate(TRUE); }},
        {"OnFrameWindowActivate", [&] { return pUI->OnFrameWindowActivate(TRUE); }},
        {"ResizeBorder", [&] { return pUI->ResizeBorder(nullptr, nullptr, TRUE); }},
        {"TranslateAccelerator", [&] { return pUI->TranslateAccelerator(&msg, nullptr, 0); }},
        {"GetOptionKeyPath", [&] { return pUI->GetOptionKeyPath(&pszKey, 0); }},
        {"GetDropTarget", [&] { return pUI->GetDropTarget(nullptr, &pDrop); }},
        {"GetExternal", [&] { return pUI->GetExternal(&pExternal); }},
        {"TranslateUrl", [&] { return pUI->TranslateUrl(0, text, &pszUrl); }},
        {"FilterDataObject", [&] { return pUI->FilterDataObject(nullptr, &pData); }},
        {"ShowMessage", [&] { return pShow->ShowMessage(nullptr, text, text, MB_OK, nullptr, 0, &result); }},
        {"ShowHelp", [&] { return pShow->ShowHelp(nullptr, nullptr, 0, 0, POINT{0, 0}, nullptr); }},
    };
    for (const auto& c : cases)
    {
        pHandlers->calls.clear();
        EXPECT_EQ(0x101, c.call()) << c.name;
        // Comparing with a list of one name also fails if the site reached a second handler or
        // called the same one twice.
        EXPECT_EQ(std::vector<std::string>{c.name}, pHandlers->calls);
    }
    // Without a control the browser shows its own menu; the handler object is not asked.
    pHandlers->calls.clear();
    POINT pt = {1, 1};
    EXPECT_EQ(S_FALSE, pUI->ShowContextMenu(CONTEXT_MENU_TEXTSELECT, &pt, nullptr, nullptr));
    EXPECT_TRUE(pHandlers->calls.empty());
    pShow->Release();
    pUI->Release();
    pSite->ExternalRelease();
    manager.SetHandlers(nullptr);
    pHandlers->Release();
}
