/*
 * Places the editor in real windows and drives it with messages, timers and typed keys. A host
 * window plays the dialog and records the notifications and context menus that reach it, while a
 * static control marks the place the editor takes over. Creating the editor starts a timed ready
 * poll, so tests pump messages until a state is reached or past the poll's period to show that
 * nothing more happens. Most of them run on the fake engine document, whose busy and noBody
 * switches hold the poll back. The last one uses a plain editor and a page from disk.
 */
#include <gtest/gtest.h>
#include <docobj.h>
#include <mshtmcid.h>
#include <richedit.h>
#include "editors/HtmlDocument.h"
#include "editors/HtmlPreviewWnd.h"
#include "editors/MsieWnd.h"
#include "editors/UniRichEdit.h"
#include "framework/CmdUI.h"
#include "framework/WinApp.h"
#include "support/FakeEngineDocument.h"
#include "support/RealInput.h"
#include "support/StateWait.h"
#include "support/TempFile.h"

namespace
{
// The dialog that holds the placeholder: it records the editor's notifications and
// the context menus that reach it from its children.
class HostWindow : public CWnd
{
public:
    // The codes in order of arrival, whether they were sent or posted; a posted one shows up only
    // after messages have been pumped.
    std::vector<UINT> notified;
    int contextMenus = 0;

    // A notification is recorded and still passed to the base class. A context menu ends here,
    // since the default handling would open a menu or hand the message on.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_IDLEUPDATECMDUI)
            notified.push_back((UINT)wParam);
        else if (message == WM_CONTEXTMENU)
            return ++contextMenus, 0;  // no system menu
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// At file level because the key hook is a plain function pointer and its lambda can't capture the
// fixture. SetUp empties it.
std::vector<BYTE> g_pressed;

CString RegistryText(const char* pszKey, const char* pszName)
{
    char sz[64] = {};
    DWORD n = sizeof sz - 1;
    return ::RegGetValueA(HKEY_CURRENT_USER, pszKey, pszName, RRF_RT_REG_SZ, nullptr, sz, &n) == ERROR_SUCCESS
               ? CString(sz)
               : CString("<none>");
}

DWORD RegistryNumber(const char* pszKey, const char* pszName)
{
    // A value that can't be read leaves 77, so a missing one doesn't pass for a written 0.
    DWORD dw = 77, n = sizeof dw;
    ::RegGetValueA(HKEY_CURRENT_USER, pszKey, pszName, RRF_RT_REG_DWORD, nullptr, &dw, &n);
    return dw;
}

// Gives each test a visible host with the placeholder in it. The editor is not created here,
// because some tests must act before its first poll.
class HtmlEditorPlaceholderRoad : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so the editor goes before the two windows it was
    // placed with.
    HostWindow host;
    CWnd placeholder;
    FakeEngineEditor editor;

    void SetUp() override
    {
        // The host is made visible because IsWindowVisible answers FALSE for a child whose parent
        // is hidden.
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Editor host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                                  40, 500, 400, nullptr, nullptr));
        // The rectangle is 300 by 200 at 20, 30. Later checks expect the editor at these numbers.
        ASSERT_TRUE(placeholder.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(20, 30, 320, 230), &host, 7));
        m_pfnSavedKey = CHtmlEditor::pfnPressKey;
        CHtmlEditor::pfnPressKey = [](BYTE vk) { g_pressed.push_back(vk); };
        g_pressed.clear();
    }
    void TearDown() override
    {
        CHtmlEditor::pfnPressKey = m_pfnSavedKey;
    }

    // Creates the editor and waits for its first ready poll.
    void CreateReady(BOOL bBodyOnly = FALSE)
    {
        ASSERT_TRUE(editor.CreateEditor(&placeholder, &host, bBodyOnly, FALSE));
        ASSERT_TRUE(PumpUntil([&] { return editor.m_bReady; }));
        // Drops the codes of the start-up, so that a test sees those it causes itself.
        host.notified.clear();
    }
    HWND Surface() { return editor.GetMsieWnd().GetSafeHwnd(); }
    HWND Source() { return editor.GetSourceChild().GetSafeHwnd(); }
    FakeEngineDocument& Fake() { return *editor.fake; }
    CHtmlEditor::cHtmlDocument& Doc() { return editor.GetDocumentWrapper(); }
    // The source's text, each line break one "\r" as the rich edit keeps it.
    CString SourceText()
    {
        CString s;
        editor.GetSourceChild().GetWindowText(s);
        s.Replace("\r\n", "\r");
        return s;
    }
    // The BODY's inner HTML without the line breaks before blocks.
    CString Body()
    {
        CString s = Doc().GetBody(FALSE).GetInnerHTML();
        s.Replace("\r\n", "");
        return s;
    }
    static RECT RectIn(HWND hWnd, HWND hParent)
    {
        // GetWindowRect gives screen coordinates. They are mapped from the screen, the null
        // window, to the parent, taking the RECT as its two corner points.
        RECT r;
        ::GetWindowRect(hWnd, &r);
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

private:
    void (*m_pfnSavedKey)(BYTE) = nullptr;
};
}

TEST_F(HtmlEditorPlaceholderRoad, EditorTakesThePlaceholdersPlaceAndWritesTheBrowserOptions)
{
    const char kSettings[] = "Software\\Microsoft\\Internet Explorer\\Settings";
    const char kMain[] = "Software\\Microsoft\\Internet Explorer\\Main";
    const char kStyles[] = "Software\\Microsoft\\Internet Explorer\\Styles";
    // The three values start as the opposite of what is expected below, so finding them right
    // means the editor wrote them.
    CHtmlEditor::cMisc::WriteRegistryDword(HKEY_CURRENT_USER, kStyles, "Use My Stylesheet", 1);
    CHtmlEditor::cMisc::WriteRegistryDword(HKEY_CURRENT_USER, kSettings, "Always Use My Colors", 1);
    CHtmlEditor::cMisc::WriteRegistryString(HKEY_CURRENT_USER, kMain, "Display Inline Images", "no");

    ASSERT_TRUE(editor.CreateEditor(&placeholder, &host, FALSE, FALSE));
    EXPECT_FALSE(placeholder.IsWindowVisible());
    const HWND hEditor = editor.GetEditorWindow();
    ASSERT_TRUE(hEditor);
    // The editor window is a sibling of the placeholder, not its child; otherwise it would be
    // hidden along with it.
    EXPECT_EQ(host.m_hWnd, ::GetParent(hEditor));
    EXPECT_EQ(CHtmlEditor::idEditorWindow, ::GetDlgCtrlID(hEditor));
    char szTitle[32] = {};
    ::GetWindowTextA(hEditor, szTitle, sizeof szTitle);
    EXPECT_STREQ("DHtmlEditor", szTitle);
    EXPECT_EQ(CRect(20, 30, 320, 230), CRect(RectIn(hEditor, host.m_hWnd)));
    EXPECT_EQ(host.m_hWnd, CHtmlEditor::s_hMessageOwner);
    EXPECT_EQ((std::vector<std::string>{"about:blank"}), editor.navigated);

    // The source child is made at once but stays hidden until source mode asks for it.
    ASSERT_TRUE(Source());
    EXPECT_EQ(host.m_hWnd, ::GetParent(Source()));
    EXPECT_EQ(CHtmlEditor::idSourceChild, ::GetDlgCtrlID(Source()));
    EXPECT_FALSE(::IsWindowVisible(Source()));
    char szClass[32] = {};
    ::GetClassNameA(Source(), szClass, sizeof szClass);
    EXPECT_STREQ("RichEdit20A", szClass);
    CHARFORMATA format = {};
    // The size field has to be set before the message, as the control uses it to tell which
    // version of the structure it was given.
    format.cbSize = sizeof format;
    ::SendMessageA(Source(), EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&format);
    EXPECT_STREQ("Courier New", format.szFaceName);

    // On the own DOM a surface of the editor's own, over the editor window, takes the keys.
    ASSERT_TRUE(Surface());
    EXPECT_EQ(hEditor, ::GetParent(Surface()));
    // Measured inside the editor window, so the surface fills it from 0, 0 with the placeholder's
    // 300 by 200.
    EXPECT_EQ(CRect(0, 0, 300, 200), CRect(RectIn(Surface(), hEditor)));
    EXPECT_TRUE(editor.IsEditorReady());

    EXPECT_EQ(0u, RegistryNumber(kStyles, "Use My Stylesheet"));
    for (const char* pszName : {"Always Use My Colors", "Always Use My Font Face", "Always Use My Font Size"})
        EXPECT_EQ(0u, RegistryNumber(kSettings, pszName)) << pszName;
    EXPECT_EQ("yes", RegistryText(kMain, "Display Inline Images"));
}

TEST_F(HtmlEditorPlaceholderRoad, TheOwnSurfaceShowsThePageAfterEachPollAndModeSwitch)
{
    CreateReady();
    CHtmlPreviewWnd* pPage = editor.GetOwnPage();
    ASSERT_TRUE(pPage && pPage->GetSafeHwnd());
    EXPECT_EQ(Surface(), ::GetParent(pPage->m_hWnd));
    // A disabled window takes neither focus nor mouse input, so both stay with the surface around
    // it.
    EXPECT_FALSE(pPage->IsWindowEnabled());  // the surface keeps the keys
    Doc().GetBody(FALSE).SetInnerHTML("<DIV>Hello <B>page</B></DIV>");
    // The DOM was changed directly, so a poll is started by hand to bring the new text into the
    // preview.
    editor.StartReadyPoll();
    EXPECT_TRUE(PumpUntil([&] { return pPage->GetPage().Find("Hello") != -1; })) << pPage->GetPage().GetString();
    Doc().GetBody(FALSE).SetInnerHTML("<DIV>Browsed</DIV>");
    editor.SetEditMode(FALSE, FALSE);
    // the page taken back in is shown once the engine has parsed it
    EXPECT_TRUE(PumpUntil([&] { return pPage->GetPage().Find("Browsed") != -1; })) << pPage->GetPage().GetString();

    // The preview has to follow a new size. Its rectangle is taken relative to the editor window,
    // so it begins at 0, 0.
    editor.SetEditorPos(0, 0, 200, 120, 0);
    EXPECT_EQ(CRect(0, 0, 200, 120), CRect(RectIn(pPage->m_hWnd, editor.GetEditorWindow())));
}

// Where a browser can be made, the editor window hosts it in the placeholder's place. This
// Wine's WebBrowser is made and activated, but its page never comes: after the bounded wait
// the editor goes on with its own surface.
TEST_F(HtmlEditorPlaceholderRoad, TheEditorWindowHostsTheBrowserWhereOneCanBeMade)
{
    // A timer callback can't capture, so what it reads and fills is static. Both are set anew
    // here, ahead of the timer.
    static HWND s_hHost;
    static std::vector<std::pair<std::string, CRect>> s_seen;  // the editor window's children meanwhile
    s_hHost = host.m_hWnd;
    s_seen.clear();
    BOOL (*pfnSaved)() = CHtmlView::pfnBrowserEngineAvailable;
    const DWORD dwSavedWait = CHtmlView::s_dwBrowserWaitMs;
    // Makes the editor believe a browser can be made; the shorter wait keeps the test quick.
    CHtmlView::pfnBrowserEngineAvailable = [] { return TRUE; };
    CHtmlView::s_dwBrowserWaitMs = 600;
    // CreateEditor returns only after its wait, so the children have to be looked at from a timer
    // that fires while messages are handled inside that call.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND hEditor = ::GetDlgItem(s_hHost, CHtmlEditor::idEditorWindow);
        for (HWND h = hEditor ? ::GetWindow(hEditor, GW_CHILD) : nullptr; h; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            char szClass[64] = {};
            ::GetClassNameA(h, szClass, sizeof szClass);
            s_seen.push_back({szClass, RectIn(h, s_hHost)});
        }
    });
    // The timer is stopped and both hooks are restored before the first assertion, so a failure
    // can't leave them changed for later tests.
    const BOOL bCreated = editor.CreateEditor(&placeholder, &host, FALSE, FALSE);
    ::KillTimer(nullptr, nTimer);
    CHtmlView::pfnBrowserEngineAvailable = pfnSaved;
    CHtmlView::s_dwBrowserWaitMs = dwSavedWait;
    ASSERT_TRUE(bCreated);
    ASSERT_FALSE(s_seen.empty());
    // The first child seen is the browser's window, and it covers the placeholder's rectangle.
    // After the wait no browser is left and the own surface stands in its place.
    EXPECT_EQ("Shell Embedding", s_seen[0].first);
    EXPECT_EQ(CRect(20, 30, 320, 230), s_seen[0].second);
    EXPECT_EQ(nullptr, editor.GetBrowser());
    EXPECT_EQ(nullptr, editor.GetBrowserWnd().GetSafeHwnd());
    ASSERT_TRUE(Surface());
    EXPECT_EQ(editor.GetEditorWindow(), ::GetParent(Surface()));
    // Falling back to the own surface must not navigate a second time.
    EXPECT_EQ((std::vector<std::string>{"about:blank"}), editor.navigated);
    EXPECT_TRUE(PumpUntil([&] { return editor.m_bReady; }));
    EXPECT_TRUE(editor.IsEditorReady());
}

TEST_F(HtmlEditorPlaceholderRoad, ReadyPollKeepsPollingWhileBusyOrWithoutBodyThenStops)
{
    // CreateReady is not used, since the browser has to turn busy before the first poll.
    ASSERT_TRUE(editor.CreateEditor(&placeholder, &host, FALSE, FALSE));
    Fake().busy = TRUE;
    EXPECT_TRUE(PumpUntil([&] { return Fake().Count("IsBusy") >= 3; })) << Fake().Count("IsBusy");
    Fake().busy = FALSE;
    Fake().noBody = TRUE;
    // Taken when the browser stops being busy. Two more questions after it show that a missing
    // body alone also keeps the poll going.
    const int nBusyAsked = Fake().Count("IsBusy");
    EXPECT_TRUE(PumpUntil([&] { return Fake().Count("IsBusy") >= nBusyAsked + 2; })) << Fake().Count("IsBusy");
    EXPECT_TRUE(host.notified.empty());
    EXPECT_FALSE(editor.m_bReady);

    // Until an editor is ready, it keeps its place.
    editor.SetEditorPos(0, 0, 100, 50, 0);
    EXPECT_EQ(CRect(20, 30, 320, 230), CRect(RectIn(editor.GetEditorWindow(), host.m_hWnd)));

    Fake().noBody = FALSE;
    EXPECT_TRUE(PumpUntil([&] { return editor.m_bReady; }));
    EXPECT_EQ((std::vector<UINT>{5000, 5003, 5003, 5004}), host.notified);
    // Once ready, the timer has to stop: the count stays the same over more than a whole period.
    const int nAsked = Fake().Count("IsBusy");
    ASSERT_TRUE(PumpPastTimer(300));  // past the ready poll's period
    EXPECT_EQ(nAsked, Fake().Count("IsBusy"));

    editor.SetEditorPos(CRect(5, 6, 105, 56), 0);
    // The hidden windows move as well, so that the source child is in the right place when it is
    // shown.
    for (HWND hWnd : {editor.GetEditorWindow(), Source(), placeholder.m_hWnd})
        EXPECT_EQ(CRect(5, 6, 105, 56), CRect(RectIn(hWnd, host.m_hWnd)));
}

TEST_F(HtmlEditorPlaceholderRoad, APasteReachingTheSurfaceIsCleanedOnceTheBrowserIsIdle)
{
    CreateReady();
    Doc().GetBody(FALSE).SetInnerHTML("<P>pasted</P><SPAN class=c onclick=x>t</SPAN>");
    // Set before the paste message, so that the poll it starts finds the browser busy and has to
    // put the cleaning off.
    Fake().busy = TRUE;
    ::SendMessageA(Surface(), WM_COMMAND, IDM_PASTE, 0);
    ASSERT_TRUE(PumpPastTimer(250));  // past the ready poll's period
    EXPECT_TRUE(host.notified.empty());
    Fake().busy = FALSE;
    // Waits for two codes, because 5004 is posted and comes after the 5003 of the cleanup.
    EXPECT_TRUE(PumpUntil([&] { return host.notified.size() >= 2; }));
    EXPECT_EQ((std::vector<UINT>{5003, 5004}), host.notified);
    const CString strBody = Body();
    // Find answers -1 when the text is absent: the paragraph was converted and the class attribute
    // dropped.
    EXPECT_EQ(-1, strBody.Find("<P>")) << strBody.GetString();
    EXPECT_EQ(-1, strBody.Find("class")) << strBody.GetString();

    // Another command is no paste.
    host.notified.clear();
    ::SendMessageA(Surface(), WM_COMMAND, IDM_COPY, 0);
    ASSERT_TRUE(PumpPastTimer(250));  // past the ready poll's period
    EXPECT_TRUE(host.notified.empty());
}

TEST_F(HtmlEditorPlaceholderRoad, SourceModeShowsTheDocumentHtmlAndLoadsItBack)
{
    CreateReady();
    // One BR in the text and one in a comment, because the source view treats them differently.
    Doc().GetBody(FALSE).SetInnerHTML("<DIV>a<BR>b</DIV><!--<br>-->");
    editor.SetEditMode(TRUE, TRUE);
    PumpFor(50);
    EXPECT_EQ((UINT)IDM_VIEWSOURCE, editor.GetEditMode());
    EXPECT_EQ((DWORD)OLECMDF_LATCHED, editor.GetCommandStatus(IDM_VIEWSOURCE));
    EXPECT_TRUE(::IsWindowVisible(Source()));
    EXPECT_FALSE(::IsWindowVisible(editor.GetEditorWindow()));
    const CString strSource = SourceText();
    EXPECT_NE(-1, strSource.Find("<HTML>")) << strSource.GetString();
    // The rich edit gives its line breaks back as "\r".
    EXPECT_NE(-1, strSource.Find("a\r<BR>b")) << strSource.GetString();
    // The break put before a BR in the text must not be put inside a comment, whose content has to
    // come through unchanged.
    EXPECT_NE(-1, strSource.Find("<!--<br>-->")) << strSource.GetString();

    // Source mode again: only the visibility and 5001; the edited text stays in the source.
    editor.GetSourceChild().SetWindowText("<HTML><BODY><DIV>edited</DIV></BODY></HTML>");
    Fake().calls.clear();
    host.notified.clear();
    editor.SetEditMode(TRUE, TRUE);
    // 5001 is posted, so messages have to be pumped before it can be counted.
    PumpFor(50);
    EXPECT_EQ(0, Fake().Count("Load"));
    EXPECT_EQ(std::vector<UINT>{5001}, host.notified);

    editor.SetEditMode(FALSE, TRUE);
    // The whole page goes back as one load, and that load is what leaves the cleanup pending
    // below.
    EXPECT_EQ(1, Fake().Count("Load"));
    EXPECT_EQ((UINT)IDM_EDITMODE, editor.GetEditMode());
    EXPECT_FALSE(::IsWindowVisible(Source()));
    EXPECT_TRUE(::IsWindowVisible(editor.GetEditorWindow()));
    EXPECT_TRUE(editor.m_bCleanupPending);
    // parsed at the ready poll
    EXPECT_TRUE(PumpUntil([&] { return Body() == "<DIV>edited</DIV>"; })) << Body().GetString();
}

TEST_F(HtmlEditorPlaceholderRoad, ALongDocumentCrossesSourceModeWhole)
{
    CreateReady(TRUE);
    CString strBody;
    // The lines add up to roughly 119,000 characters, more than a 16-bit length can hold. Looking
    // for the last line shows whether the end was cut off on the way into the source.
    for (int i = 0; i < 6000; i++)
        strBody.AppendFormat("<DIV>line %d</DIV>", i);
    Doc().GetBody(FALSE).SetInnerHTML(strBody);
    editor.SetEditMode(TRUE, TRUE);
    EXPECT_NE(-1, SourceText().Find("line 5999"));
    editor.SetEditMode(FALSE, TRUE);
    // Compared right away, since body-only source is put straight into the BODY and doesn't wait
    // for a page to be parsed.
    EXPECT_EQ(strBody, Body());
}

TEST_F(HtmlEditorPlaceholderRoad, BodyOnlySourceCarriesTheBodyAndCleansOnReturn)
{
    CreateReady(TRUE);
    Doc().GetBody(FALSE).SetInnerHTML("<DIV>x</DIV>");
    editor.SetEditMode(TRUE, TRUE);
    PumpFor(50);
    EXPECT_EQ("<DIV>x</DIV>", SourceText());
    editor.GetSourceChild().SetWindowText("<H1>t</H1>");
    host.notified.clear();
    Fake().calls.clear();
    editor.SetEditMode(FALSE, TRUE);
    // In body-only mode the text is not loaded as a page, so what lies outside the BODY stays as
    // it was.
    EXPECT_EQ(0, Fake().Count("Load"));
    // The cleanup has already run inside the switch: the heading became a DIV with a bold FONT of
    // size 6 before any message was pumped.
    EXPECT_EQ("<DIV><FONT size=6><B>t</B></FONT></DIV>", Body());
    PumpFor(50);
    // 5003 comes from the cleanup during the call, and the posted 5001 follows it.
    EXPECT_EQ((std::vector<UINT>{5003, 5001}), host.notified);
}

TEST_F(HtmlEditorPlaceholderRoad, ShortcutsActOnlyOnCtrlAloneInDesignMode)
{
    CreateReady();
    // H and S are consumed and run an engine command; N and T are consumed without one. An unknown
    // letter, an added Shift or Alt, browse mode and source mode all let the key through.
    const struct
    {
        WORD vk;
        bool shift, alt;
        BOOL design, source;
        BOOL consumed;
        UINT command;  // the engine command it runs, 0 for none
    } cases[] = {
        {'H', false, false, TRUE, FALSE, TRUE, IDM_HORIZONTALLINE},
        {'S', false, false, TRUE, FALSE, TRUE, IDM_SAVEAS},
        {'N', false, false, TRUE, FALSE, TRUE, 0},
        {'T', false, false, TRUE, FALSE, TRUE, 0},
        {'X', false, false, TRUE, FALSE, FALSE, 0},
        {'T', true, false, TRUE, FALSE, FALSE, 0},
        {'T', false, true, TRUE, FALSE, FALSE, 0},
        {'T', false, false, FALSE, FALSE, FALSE, 0},
        {'H', false, false, TRUE, TRUE, FALSE, 0},
    };
    // The keyboard state belongs to the thread and is shared with the tests that follow, so it is
    // saved here and put back after the loop.
    BYTE saved[256];
    ::GetKeyboardState(saved);
    for (const auto& c : cases)
    {
        Doc().SetDesignMode(c.design);
        editor.m_bSourceMode = c.source;
        BYTE keys[256] = {};
        // The high bit marks a key as held down.
        keys[VK_CONTROL] = 0x80;
        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
        keys[VK_MENU] = c.alt ? 0x80 : 0;
        ::SetKeyboardState(keys);
        // Cleared after the mode has been set, so that only commands run by the shortcut are
        // counted.
        Fake().calls.clear();
        MSG msg = {Surface(), WM_KEYDOWN, c.vk, 0};
        const std::string strCase = std::string(1, (char)c.vk) + (c.shift ? " shift" : "") + (c.alt ? " alt" : "") +
                                    (c.design ? " design" : " browse") + (c.source ? " source" : "");
        EXPECT_EQ(c.consumed, editor.GetMsieWnd().PreTranslateMessage(&msg)) << strCase;
        EXPECT_EQ(c.command ? 1 : 0, Fake().Count("Exec")) << strCase;
        if (c.command && Fake().Last("Exec"))
            EXPECT_EQ(c.command, Fake().Last("Exec")->nCommand) << strCase;
    }
    ::SetKeyboardState(saved);
    // The last case leaves the flag on although the source child was never shown, so it is put
    // back to match the windows.
    editor.m_bSourceMode = FALSE;
    Doc().SetDesignMode(TRUE);
}

TEST_F(HtmlEditorPlaceholderRoad, CtrlHTypedOnTheSurfaceInsertsARule)
{
    CWinApp app;  // keys pass the application's pre-translation, as in the program's loop
    CreateReady();
    FocusWindow(Surface());
    Fake().calls.clear();
    // A typed key, unlike the direct call in the table test, has to come through the message loop
    // and the application's pre-translation.
    PressKey('H', true);
    ASSERT_EQ(1, Fake().Count("Exec", IDM_HORIZONTALLINE));
    EXPECT_EQ(VT_I4, Fake().Last("Exec")->inType);
    EXPECT_EQ(0, Fake().Last("Exec")->inNumber);
    EXPECT_EQ((DWORD)OLECMDEXECOPT_DODEFAULT, Fake().Last("Exec")->nOption);
    PressKey('H', true, true);
    // The count is still 1: a further modifier beside Ctrl keeps the shortcut from running again.
    EXPECT_EQ(1, Fake().Count("Exec", IDM_HORIZONTALLINE));

    // Leaving the surface tells the notification window.
    host.notified.clear();
    ::SetFocus(host.m_hWnd);
    // The focus change is handled within SetFocus, so the code is there without pumping.
    EXPECT_EQ(std::vector<UINT>{5002}, host.notified);
}

TEST_F(HtmlEditorPlaceholderRoad, KeyUpsConvertParagraphsOnlyForAnEngineThatMakesThem)
{
    CreateReady();
    // The same key-up is sent to both kinds of engine. One that makes no P of its own is left
    // alone, and no key is pressed for it.
    for (BOOL bMakes : {FALSE, TRUE})
    {
        Fake().makesParagraphs = bMakes;
        g_pressed.clear();
        // Set in each round, because a conversion would leave no paragraph for the next one.
        Doc().GetBody(FALSE).SetInnerHTML("<P>a</P>");
        ::SendMessageA(Surface(), WM_KEYUP, VK_RETURN, 0);
        EXPECT_EQ(bMakes ? "<DIV>a</DIV>" : "<P>a</P>", Body()) << bMakes;
        EXPECT_EQ(bMakes ? 1u : 0u, g_pressed.size()) << bMakes;
    }
}

// While editing, the context menu goes neither to the browser nor up to the dialog: the
// editor is asked for its own at the point (the mouse's, or -1, -1 from the keyboard).
TEST_F(HtmlEditorPlaceholderRoad, TheBrowserContextMenuIsKeptAwayOnlyWhileEditing)
{
    CreateReady();
    // While editing, nothing reaches the host and the editor is asked once with the point. In
    // browse or source mode it is the other way round. An lParam of -1 splits into the signed pair
    // -1, -1.
    const struct
    {
        BOOL design, source;
        LPARAM lParam;
        int reaching;
        std::vector<POINT> asked;
    } cases[] = {{TRUE, FALSE, MAKELPARAM(60, 70), 0, {{60, 70}}},
                 {TRUE, FALSE, (LPARAM)-1, 0, {{-1, -1}}},
                 {FALSE, FALSE, MAKELPARAM(60, 70), 1, {}},
                 {TRUE, TRUE, MAKELPARAM(60, 70), 1, {}}};
    for (const auto& c : cases)
    {
        Doc().SetDesignMode(c.design);
        editor.m_bSourceMode = c.source;
        host.contextMenus = 0;
        editor.menusAsked.clear();
        ::SendMessageA(Surface(), WM_CONTEXTMENU, (WPARAM)Surface(), c.lParam);
        EXPECT_EQ(c.reaching, host.contextMenus) << c.design << c.source;
        // Asserted because the loop below indexes both lists by the size of the first.
        ASSERT_EQ(c.asked.size(), editor.menusAsked.size()) << c.design << c.source;
        for (size_t i = 0; i < c.asked.size(); i++)
        {
            EXPECT_EQ(c.asked[i].x, editor.menusAsked[i].x);
            EXPECT_EQ(c.asked[i].y, editor.menusAsked[i].y);
        }
    }
    editor.m_bSourceMode = FALSE;
}

TEST(HtmlEditorOwnEngine, PlaceholderEditorOpensALocalPageInBrowseMode)
{
    HostWindow host;
    CWnd placeholder;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Editor host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                              500, 400, nullptr, nullptr));
    ASSERT_TRUE(placeholder.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(20, 30, 320, 230), &host, 7));
    // The page is written and closed in its own block, so the whole text is on disk before the
    // editor opens it.
    TempFile page;
    {
        FILE* f = fopen(page.Path(), "wb");
        ASSERT_TRUE(f);
        fputs("<HTML><BODY><DIV>From the file</DIV></BODY></HTML>", f);
        fclose(f);
    }
    {
        // The block ends the editor's life while the host is still there, so the checks after it
        // can look for leftover windows.
        CHtmlEditor editor;
        ASSERT_TRUE(editor.CreateEditor(&placeholder, &host, FALSE, FALSE));
        ASSERT_TRUE(PumpUntil([&] { return editor.m_bReady; }));
        EXPECT_EQ((UINT)IDM_EDITMODE, editor.GetEditMode());
        ASSERT_TRUE(editor.NavigateUrl(page.Path()));
        // Opening an address leaves design mode, but only once the page has arrived, so the mode
        // is waited for and the text read after it.
        EXPECT_TRUE(PumpUntil([&] { return editor.GetEditMode() == (UINT)IDM_BROWSEMODE; }));
        EXPECT_NE(-1, editor.GetDocumentWrapper().GetBody(FALSE).GetInnerHTML().Find("From the file"));

        // A second placement replaces the first editor window and source child.
        ASSERT_TRUE(editor.CreateEditor(&placeholder, &host, FALSE, FALSE));
        EXPECT_TRUE(PumpUntil([&] { return editor.m_bReady; }));
        EXPECT_TRUE(editor.IsEditorReady());
        int nEditors = 0, nSources = 0;
        // Goes through the host's direct children by control id. A comparison adds 1 when it
        // holds, so a leftover of the first placement would make a count 2.
        for (HWND h = ::GetWindow(host.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            nEditors += ::GetDlgCtrlID(h) == CHtmlEditor::idEditorWindow;
            nSources += ::GetDlgCtrlID(h) == CHtmlEditor::idSourceChild;
        }
        EXPECT_EQ(1, nEditors);
        EXPECT_EQ(1, nSources);
    }
    // The editor takes its windows with it; the dialog and its placeholder stay.
    EXPECT_FALSE(::GetDlgItem(host.m_hWnd, CHtmlEditor::idEditorWindow));
    EXPECT_FALSE(::GetDlgItem(host.m_hWnd, CHtmlEditor::idSourceChild));
    // The placeholder belongs to the host: the editor merely hid it and must not destroy it.
    EXPECT_TRUE(::IsWindow(placeholder.m_hWnd));
    host.DestroyWindow();
}
