/*
 * Checks the editor's logic without windows by swapping its outward calls for recorders. The fake
 * engine document logs the calls made to it, and static function pointers of the editor are
 * redirected to catch notifications, message boxes and key presses. Navigating to about:blank
 * brings the fake into being; after that no timer runs, so a test calls OnReadyPoll itself
 * whenever the engine is meant to have finished. The key-up tests use the own DOM fixture instead,
 * since they need real markup to convert, and the version tests need no document.
 */
#include <mshtmcid.h>
#include <docobj.h>
#include <utility>
#include "editors/HtmlElement.h"
#include "support/FakeEngineDocument.h"
#include "support/HtmlEditorFixture.h"

namespace
{
// At file level because the recorders are plain functions that can't reach a fixture. The
// fixture's SetUp empties it, or a test would see the codes of the one before.
std::vector<std::pair<UINT, BOOL>> g_notified;  // code, posted
std::vector<BYTE> g_pressed;

void RecordNotify(CWnd*, UINT nCode, BOOL bPost)
{
    g_notified.push_back({nCode, bPost});
}

void RecordKey(BYTE nVirtKey)
{
    g_pressed.push_back(nVirtKey);
}

// Gives each test an editor that has already made its first navigation but has not been polled, so
// it isn't ready yet.
class HtmlEditorOnFakeEngine : public ::testing::Test
{
protected:
    FakeEngineEditor editor;
    CWnd notifyWindow;  // never created: the seam only records it

    void SetUp() override
    {
        g_notified.clear();
        // The hooks are static and shared by the whole program, so the former values are kept and
        // put back in TearDown.
        m_pfnSavedNotify = CHtmlEditor::pfnNotify;
        m_pfnSavedMessageBox = CHtmlEditor::pfnMessageBox;
        CHtmlEditor::pfnNotify = RecordNotify;
        // A lambda converts to a function pointer only when it captures nothing, which is why
        // m_messages is a static member.
        CHtmlEditor::pfnMessageBox = [](HWND, const char* pszText, const char*, UINT nType) {
            m_messages.push_back(std::string(pszText) + "|" + std::to_string(nType));
            return IDOK;
        };
        m_messages.clear();
        editor.m_pNotifyWnd = &notifyWindow;
        // The fake exists only from this navigation on, so the check below has to pass before
        // Fake() may be used.
        editor.NavigateBrowser("about:blank", 0, nullptr, nullptr, nullptr);
        ASSERT_TRUE(editor.fake);
    }
    void TearDown() override
    {
        CHtmlEditor::pfnNotify = m_pfnSavedNotify;
        CHtmlEditor::pfnMessageBox = m_pfnSavedMessageBox;
    }
    FakeEngineDocument& Fake() { return *editor.fake; }
    // Leaves out whether a code was sent or posted, for tests in which just the order counts.
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const auto& n : g_notified)
            codes.push_back(n.first);
        return codes;
    }
    CString Html() { return editor.GetDocumentWrapper().GetDocumentHTML(); }

    static std::vector<std::string> m_messages;

private:
    void (*m_pfnSavedNotify)(CWnd*, UINT, BOOL) = nullptr;
    int (*m_pfnSavedMessageBox)(HWND, const char*, const char*, UINT) = nullptr;
};
std::vector<std::string> HtmlEditorOnFakeEngine::m_messages;
}

TEST_F(HtmlEditorOnFakeEngine, FirstNavigationTurnsDesignModeOnAndLoadsTheBlankTemplate)
{
    // Asserted, not merely expected, because the next line dereferences the recorded call.
    ASSERT_EQ(1, Fake().Count("SetDesignMode"));
    EXPECT_EQ(L"On", Fake().Last("SetDesignMode")->inText);
    EXPECT_EQ(1, Fake().Count("Load"));
    editor.OnReadyPoll();  // the engine has parsed the template
    EXPECT_NE(-1, Html().Find("content=no")) << Html().GetString();
    EXPECT_EQ((UINT)IDM_EDITMODE, editor.GetEditMode());
    // Both commands go out once with a boolean argument. True in a VT_BOOL is VARIANT_TRUE, which
    // is -1, so a plain TRUE would not compare equal.
    for (UINT nCommand : {(UINT)IDM_KEEPSELECTION, (UINT)IDM_AUTOURLDETECT_MODE})
    {
        ASSERT_EQ(1, Fake().Count("Exec", nCommand)) << nCommand;
        for (const auto& call : Fake().calls)
            if (call.what == "Exec" && call.nCommand == nCommand)
            {
                EXPECT_EQ(VT_BOOL, call.inType);
                EXPECT_EQ(VARIANT_TRUE, call.inNumber);
                EXPECT_EQ((DWORD)OLECMDEXECOPT_DODEFAULT, call.nOption);
            }
    }
    // Only the first completion initialises: a later page keeps its own mode and text.
    editor.NavigateBrowser("about:blank", 0, nullptr, nullptr, nullptr);
    // Both counts were 1 above and start again with each navigation, so zero means the second page
    // was left alone.
    EXPECT_EQ(0, Fake().Count("SetDesignMode"));
    EXPECT_EQ(0, Fake().Count("Load"));

    FakeEngineEditor themed;
    // Set ahead of the navigation, because the template, with its yes or no, is loaded while that
    // runs.
    themed.m_bThemeCompatible = TRUE;
    themed.NavigateBrowser("about:blank", 0, nullptr, nullptr, nullptr);
    themed.OnReadyPoll();
    EXPECT_NE(-1, themed.GetDocumentWrapper().GetDocumentHTML().Find("content=yes"));
}

TEST_F(HtmlEditorOnFakeEngine, ReadyPollWaitsForAnIdleBrowserAndABodyThenNotifiesAndCleans)
{
    // The first poll stops at the busy browser. The second gets past that but finds no body. Both
    // asked IsBusy, hence 2, and neither notified or made the editor ready.
    Fake().busy = TRUE;
    editor.OnReadyPoll();
    Fake().busy = FALSE;
    Fake().noBody = TRUE;
    editor.OnReadyPoll();
    EXPECT_TRUE(g_notified.empty());
    EXPECT_FALSE(editor.m_bReady);
    EXPECT_EQ(2, Fake().Count("IsBusy"));

    // The template's load left a cleanup pending: it runs, and reports 5003 itself.
    Fake().noBody = FALSE;
    editor.OnReadyPoll();
    EXPECT_TRUE(editor.m_bReady);
    EXPECT_FALSE(editor.m_bCleanupPending);
    // The order is part of the contract: 5000 first and 5004 last. 5004 alone is posted, so it
    // arrives after the poll has returned.
    const std::vector<std::pair<UINT, BOOL>> first = {{5000, FALSE}, {5003, FALSE}, {5003, FALSE}, {5004, TRUE}};
    EXPECT_EQ(first, g_notified);

    // Later polls: 5000 never again; a load cleans again; a poll without a load only posts 5004.
    g_notified.clear();
    // The first poll after this load cleans, giving 5003 and 5004. The second finds no cleanup
    // pending and gives 5004 alone.
    editor.GetDocumentWrapper().SetHTML("<HTML><BODY><SPAN class=x>t</SPAN></BODY></HTML>");
    editor.OnReadyPoll();
    editor.OnReadyPoll();
    EXPECT_EQ((std::vector<UINT>{5003, 5004, 5004}), Codes());
    EXPECT_EQ(-1, Html().Find("class")) << Html().GetString();
}

TEST_F(HtmlEditorOnFakeEngine, ReadyPollFillsAnEmptyBody)
{
    // A single space counts as empty, so the poll puts a DIV in for the caret to stand in.
    editor.GetDocumentWrapper().SetHTML("<HTML><BODY> </BODY></HTML>");
    editor.OnReadyPoll();
    EXPECT_NE(-1, Html().Find("<DIV></DIV>")) << Html().GetString();
}

TEST_F(HtmlEditorOnFakeEngine, CommandStatusLatchesTheModeAndAsksTheEngineOnlyInDesignMode)
{
    Fake().status = OLECMDF_ENABLED | OLECMDF_SUPPORTED;
    // The last column counts the questions put to the engine. The three mode commands are answered
    // from the editor's own state. Bold is passed on in design mode and is 0 without asking in
    // browse mode.
    const struct
    {
        BOOL design;
        UINT command;
        DWORD status;
        int asked;
    } cases[] = {
        {TRUE, IDM_EDITMODE, OLECMDF_LATCHED, 0},   {TRUE, IDM_BROWSEMODE, 0, 0},
        {TRUE, IDM_VIEWSOURCE, 0, 0},               {TRUE, IDM_BOLD, OLECMDF_ENABLED | OLECMDF_SUPPORTED, 1},
        {FALSE, IDM_EDITMODE, 0, 0},                {FALSE, IDM_BROWSEMODE, OLECMDF_LATCHED, 0},
        {FALSE, IDM_BOLD, 0, 0},                    {FALSE, IDM_PASTE, 0, 0},
    };
    for (const auto& c : cases)
    {
        editor.GetDocumentWrapper().SetDesignMode(c.design);
        // Cleared after the mode switch, so that just the status query is counted.
        Fake().calls.clear();
        EXPECT_EQ(c.status, editor.GetCommandStatus(c.command)) << c.command << " design " << c.design;
        EXPECT_EQ(c.asked, Fake().Count("QueryStatus")) << c.command << " design " << c.design;
    }
}

TEST_F(HtmlEditorOnFakeEngine, CommandsGoToTheEngineWithTheirPromptOption)
{
    VARIANT value;
    value.vt = VT_I4;
    value.lVal = 3;
    // The last argument decides whether the engine may show a dialog: TRUE gives the default
    // option, FALSE the one that doesn't prompt.
    EXPECT_TRUE(editor.ExecCommand(IDM_BOLD, &value, TRUE));
    EXPECT_EQ((DWORD)OLECMDEXECOPT_DODEFAULT, Fake().Last("Exec")->nOption);
    EXPECT_TRUE(editor.ExecCommand(IDM_BOLD, &value, FALSE));
    EXPECT_EQ((DWORD)OLECMDEXECOPT_DONTPROMPTUSER, Fake().Last("Exec")->nOption);
    Fake().execResult = E_FAIL;
    EXPECT_FALSE(editor.ExecCommand(IDM_BOLD, &value, TRUE));
    // The old text shows that a failed query empties the caller's string instead of leaving it
    // stale.
    CString strText = "old";
    EXPECT_FALSE(editor.QueryCommandText(IDM_FONTNAME, strText));
    EXPECT_EQ("", strText);

    // The pixel font size is the engine's own: a non-integer value fails without asking MSHTML.
    Fake().calls.clear();
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    EXPECT_FALSE(editor.ExecCommand(CHtmlEditor::cmdFontSizePixels, &text, TRUE));
    EXPECT_EQ(0, Fake().Count("Exec"));
}

TEST_F(HtmlEditorOnFakeEngine, SaveAsProposesItsPathAndReportsAFailure)
{
    editor.SaveAsFile();
    // The count guards the two lines after it, which dereference the recorded call.
    ASSERT_EQ(1, Fake().Count("Exec", IDM_SAVEAS));
    EXPECT_EQ(L"C:\\DhtmlEdit.htm", Fake().Last("Exec")->inText);
    EXPECT_EQ((DWORD)OLECMDEXECOPT_DODEFAULT, Fake().Last("Exec")->nOption);
    EXPECT_TRUE(m_messages.empty());
    Fake().execResult = E_FAIL;
    editor.SaveAsFile();
    // An entry is the text and the box type joined by "|". There is one, so the successful save
    // before it stayed silent.
    EXPECT_EQ(std::vector<std::string>{"Error saving the file|" + std::to_string(MB_ICONSTOP)}, m_messages);
}

TEST_F(HtmlEditorOnFakeEngine, SwitchingBetweenEditAndBrowseReloadsTheSameHtml)
{
    editor.GetDocumentWrapper().SetHTML("<HTML><BODY><DIV>kept</DIV></BODY></HTML>");
    // A mode switch loads the page anew, so its HTML is compared before and after to show that
    // nothing was lost.
    const CString strBefore = Html();
    Fake().calls.clear();
    g_notified.clear();
    // The first argument chooses source mode, the second design mode; with both FALSE the editor
    // browses.
    editor.SetEditMode(FALSE, FALSE);
    EXPECT_EQ((UINT)IDM_BROWSEMODE, editor.GetEditMode());
    EXPECT_EQ(1, Fake().Count("Load"));
    EXPECT_EQ(strBefore, Html());
    EXPECT_EQ((std::vector<std::pair<UINT, BOOL>>{{5001, TRUE}}), g_notified);

    // The same mode again changes nothing but posts 5001.
    Fake().calls.clear();
    editor.SetEditMode(FALSE, FALSE);
    EXPECT_EQ(0, Fake().Count("Load"));
    EXPECT_EQ(0, Fake().Count("SetDesignMode"));
    editor.SetEditMode(FALSE, TRUE);
    EXPECT_EQ((UINT)IDM_EDITMODE, editor.GetEditMode());
    EXPECT_EQ(strBefore, Html());
    // The list was not emptied in between: three calls gave three notifications, the repeated one
    // included.
    EXPECT_EQ(3u, g_notified.size());
}

TEST_F(HtmlEditorOnFakeEngine, NavigationGoesToBrowseModeButNotFromSourceMode)
{
    EXPECT_TRUE(editor.NavigateUrl("about:blank"));
    // The first entry is the navigation made in SetUp.
    EXPECT_EQ((std::vector<std::string>{"about:blank", "about:blank"}), editor.navigated);
    editor.m_bSourceMode = TRUE;
    // In source mode the call is refused before it reaches the browser, so the list keeps its two
    // entries.
    EXPECT_FALSE(editor.NavigateUrl("about:blank"));
    EXPECT_EQ(2u, editor.navigated.size());
    editor.m_bSourceMode = FALSE;

    editor.NavigateResource("Html_Help");
    // The address is built from the full path of the running module, followed by the resource's
    // name.
    const CString strExpected = "res://" + CHtmlEditor::GetModulePath(nullptr) + "/Html_Help";
    EXPECT_EQ(strExpected.GetString(), editor.navigated.back());
}

TEST(HtmlEditorVersion, FileVersionIsMajorTimesTenPlusMinorAndZeroWithoutOne)
{
    // The test program carries the program's version resource, 1.3.27.
    EXPECT_EQ(13, CHtmlEditor::ReadFileVersion(CHtmlEditor::GetModulePath(nullptr)));
    EXPECT_EQ(0, CHtmlEditor::ReadFileVersion("no-such-library-here.dll"));
    EXPECT_EQ(CHtmlEditor::ReadFileVersion("MSHTML.DLL"), CHtmlEditor::GetMshtmlVersion());
}

TEST(HtmlEditorVersion, ModulePathIsWholeWhateverTheFirstBufferHolds)
{
    const CString strPath = CHtmlEditor::GetModulePath(nullptr);
    // Being longer than 8 characters makes all the first buffer sizes tried below too short, so
    // the path has to be fetched again with a larger one.
    EXPECT_GT(strPath.GetLength(), 8);
    EXPECT_EQ(0, strPath.Right(4).CompareNoCase(".exe")) << strPath.GetString();
    for (DWORD nFirst : {1u, 4u, 8u})
        EXPECT_EQ(strPath, CHtmlEditor::GetModulePath(nullptr, nFirst)) << nFirst;
}

// Works on the own DOM and records the keys the editor would press, so that no input reaches the
// desktop.
class HtmlEditorKeyUp : public HtmlEditorFixture
{
protected:
    void SetUp() override
    {
        // The base sets up the editor first. TearDown goes the other way and restores the key hook
        // before the base cleans up.
        HtmlEditorFixture::SetUp();
        g_pressed.clear();
        m_pfnSaved = CHtmlEditor::pfnPressKey;
        CHtmlEditor::pfnPressKey = RecordKey;
    }
    void TearDown() override
    {
        CHtmlEditor::pfnPressKey = m_pfnSaved;
        HtmlEditorFixture::TearDown();
    }

private:
    void (*m_pfnSaved)(BYTE) = nullptr;
};

TEST_F(HtmlEditorKeyUp, EnterTurnsParagraphsIntoDivsAndMovesTheCaretBack)
{
    // An empty paragraph gets a non-breaking space, so that the line keeps its height. Nested tags
    // survive, and escaped characters stay escaped instead of turning into markup.
    const struct
    {
        const char* html;
        const char* body;
    } cases[] = {
        {"<P>a</P>", "<DIV>a</DIV>"},
        {"<P>a</P><P></P><DIV>x</DIV>", "<DIV>a</DIV><DIV>&nbsp;</DIV><DIV>x</DIV>"},
        {"<DIV><P>b <B>c</B></P></DIV>", "<DIV><DIV>b <B>c</B></DIV></DIV>"},
        {"<P>&lt;&amp;</P>", "<DIV>&lt;&amp;</DIV>"},
    };
    for (const auto& c : cases)
    {
        Load(c.html);
        g_pressed.clear();
        // Cleared so that the TRUE checked below is due to this conversion.
        editor.m_bFontCleanupPending = FALSE;
        editor.OnEditorKeyUp(VK_RETURN);
        EXPECT_EQ(c.body, Body()) << c.html;
        // One key press per key-up, however many paragraphs were converted: the second case has
        // two.
        EXPECT_EQ(std::vector<BYTE>{VK_LEFT}, g_pressed) << c.html;
        EXPECT_TRUE(editor.m_bFontCleanupPending) << c.html;
    }
}

TEST_F(HtmlEditorKeyUp, EnterWithoutParagraphsChangesNothing)
{
    Load("<DIV>x</DIV><FONT> </FONT>");
    // Set beforehand to show that a Return without paragraphs neither carries out the pending
    // cleanup nor cancels it: the flag and the blank FONT both remain.
    editor.m_bFontCleanupPending = TRUE;
    editor.OnEditorKeyUp(VK_RETURN);
    EXPECT_TRUE(g_pressed.empty());
    EXPECT_TRUE(editor.m_bFontCleanupPending);
    EXPECT_EQ("<DIV>x</DIV><FONT> </FONT>", Body());
}

TEST_F(HtmlEditorKeyUp, TheKeyUpAfterAConversionDropsEmptyFontsOnce)
{
    // A FONT holding just spaces, tabs or line breaks counts as empty and goes, at the top level
    // and inside a DIV. The one with text stays.
    Load("<P>a</P><FONT> \t</FONT><FONT color=red>k</FONT><DIV><FONT size=2>\r\n</FONT></DIV>");
    editor.OnEditorKeyUp(VK_RETURN);
    // The first key-up converts and sets the flag; this one does the cleanup and clears it.
    editor.OnEditorKeyUp(VK_LEFT);
    EXPECT_EQ("<DIV>a</DIV><FONT color=red>k</FONT><DIV></DIV>", Body());
    EXPECT_FALSE(editor.m_bFontCleanupPending);

    // Without a conversion before it, a key-up leaves empty FONTs alone.
    Load("<FONT></FONT>x");
    // The flag is clear by now, so the empty FONT of the new page is kept.
    editor.OnEditorKeyUp('A');
    EXPECT_EQ("<FONT></FONT>x", Body());
}
