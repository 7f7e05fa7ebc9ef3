// The HTML note view in Velmora.exe, driven only by the mouse and the keyboard.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ProgramMenuRows.h"
#include "support/ScreenPixels.h"

namespace
{
class HtmlViewProgramTest : public ProgramFixture
{
protected:
    HtmlViewProgramTest() : ProgramFixture("HtmlView") {}

    // One folder: a rich-text note, then an HTML note.
    std::string WriteDocument(const char* pszPage = "<DIV><B>Bold</B> start</DIV>\r\n<TABLE border=1><TR><TD>cell</TD>"
                                                   "<TD>two</TD></TR></TABLE>")
    {
        OneFolder("Pages", [&](CXMLTree& folder) {
            folder.InsertNote("Plain", NULL, NULL, 2, 0, "{\\rtf1 Plain text}", FALSE, FALSE, "");
            folder.InsertNote("Page", NULL, NULL, 1, 0, pszPage, FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        return SaveDocument("pages.vlm");
    }
    // Opens the document on the HTML note and clicks into the source's first line.
    HWND OpenThePageAndClickIntoItsSource()
    {
        const std::string path = WriteDocument();
        EXPECT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << program.BoxText();
        program.Activate();
        program.ClickItem(program.TopLevelItem(1));
        EXPECT_TRUE(ViewHas("<DIV><B>Bold</B> start</DIV>")) << program.ViewText();
        HWND hView = program.View();
        program.ClickWindow(hView, POINT{20, 8});
        EXPECT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << ClassOf(program.Focus());
        m_strPath = path;
        return hView;
    }
    // Clicks the HTML bar's button of the command where the user sees it.
    void ClickHtmlBarButton(UINT nCommand)
    {
        HWND hBar = program.Child(TOOLBARCLASSNAMEA, 99);
        ASSERT_NE(nullptr, hBar);
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
        ::SendMessageA(hBar, TB_GETRECT, nCommand, (LPARAM)buffer.At(0));
        RECT rc = {};
        buffer.Read(&rc, sizeof rc);
        ASSERT_LT(rc.left, rc.right);
        program.ClickWindow(hBar, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    bool HtmlBarButtonChecked(UINT nCommand)
    {
        return ::SendMessageA(program.Child(TOOLBARCLASSNAMEA, 99), TB_ISBUTTONCHECKED, nCommand, 0) != 0;
    }
    // The dialog in front, when its title is the text.
    HWND BoxTitled(const std::string& strTitle)
    {
        HWND hBox = nullptr;
        WaitFor([&] { hBox = program.TopWindow("#32770"); return hBox && TextOf(hBox) == strTitle; });
        return hBox && TextOf(hBox) == strTitle ? hBox : nullptr;
    }
    // Escape until no dialog is left in front.
    bool CloseBoxes()
    {
        for (int i = 0; i < 4 && program.TopWindow("#32770"); i++)
        {
            HWND hBox = program.TopWindow("#32770");
            ::SetForegroundWindow(hBox);
            WaitFor([&] { return ::GetForegroundWindow() == hBox; });
            UserInput::Key(VK_ESCAPE);
            WaitFor([&] { return !::IsWindowVisible(hBox); });
        }
        return !program.TopWindow("#32770");
    }
    bool ViewHas(const std::string& text)
    {
        return WaitFor([&] { return program.ViewText().find(text) != std::string::npos; });
    }

    std::string m_strPath;
};
}

TEST_F(HtmlViewProgramTest, TheSourceTakesTypingThePreviewFollowsAndBothSurviveANoteSwitchAndASave)
{
    HWND hView = OpenThePageAndClickIntoItsSource();
    ASSERT_FALSE(HasFailure());
    const std::string path = m_strPath;
    HWND hPreview = ::GetDlgItem(::GetParent(hView), 1);  // the source's sibling
    ASSERT_NE(nullptr, hPreview);
    EXPECT_TRUE(::IsWindowVisible(hPreview));
    RECT rcView, rcPreview;
    ::GetWindowRect(hView, &rcView);
    ::GetWindowRect(hPreview, &rcPreview);
    EXPECT_GT(rcPreview.top, rcView.top + 50);  // the source above, the preview below

    // The Insert key flips the status bar's insert pane, as in the other note views.
    UserInput::Key(VK_INSERT);
    EXPECT_TRUE(WaitFor([&] { return program.StatusPane(6) == "OVR"; })) << program.StatusPane(6);
    UserInput::Key(VK_INSERT);
    EXPECT_TRUE(WaitFor([&] { return program.StatusPane(6) == "INS"; })) << program.StatusPane(6);

    // End of the first line, and typing.
    UserInput::Key(VK_END);
    UserInput::Type(" more");
    ASSERT_TRUE(ViewHas("<DIV><B>Bold</B> start</DIV> more")) << program.ViewText();

    program.ClickItem(program.TopLevelItem(0));
    ASSERT_TRUE(ViewHas("Plain text")) << program.ViewText();
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(ViewHas("</DIV> more")) << program.ViewText();

    UserInput::Key('S', {VK_CONTROL});
    ASSERT_TRUE(WaitFor([&] { return TextOf(program.Frame()).find('*') == std::string::npos; }))
        << TextOf(program.Frame());
    program.Kill();
    ASSERT_TRUE(Open(path));
    CXMLTree* pFolder = Folders().GetCurrentFolder();
    EXPECT_NE(-1, pFolder->GetNoteBody(pFolder->GetElements()[1])->GetText().Find("</DIV> more"));
}

// Typing saved, then undone with Ctrl+Z at the end of a line too long to colour (where nothing but
// the typing and the undo changes the control), then Folders >
// Folder Settings, OK: the view shows the text as the undo left it (the undo is an edit, whatever
// the control's modify flag says), and that is what the next save writes.
TEST_F(HtmlViewProgramTest, ARefillAfterAnUndoInTheSourceKeepsTheUndoneText)
{
    const std::string page = "<DIV>start " + std::string(2100, 'w') + "</DIV>";
    const std::string path = WriteDocument(page.c_str());
    ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << program.BoxText();
    program.Activate();
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(ViewHas("start www")) << program.ViewText();
    HWND hView = program.View();
    program.ClickWindow(hView, POINT{20, 8});
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << ClassOf(program.Focus());
    auto saveWithKeys = [&](int nSave) {
        UserInput::Key('S', {VK_CONTROL});
        const std::string backup = path + "." + std::to_string(nSave) + ".bak";
        ASSERT_TRUE(WaitFor([&] { return ::GetFileAttributesA(backup.c_str()) != INVALID_FILE_ATTRIBUTES; }))
            << program.Seen();
        // the backup comes first: the save has written the document once its window answers again
        DWORD_PTR nResult = 0;
        ASSERT_TRUE(::SendMessageTimeoutA(program.Frame(), WM_NULL, 0, 0, SMTO_NORMAL, kStateLimitMs, &nResult));
    };
    UserInput::Key(VK_END, {VK_CONTROL});
    UserInput::Type(" more");
    ASSERT_TRUE(ViewHas("www</DIV> more")) << program.ViewText().substr(2000);
    ASSERT_NO_FATAL_FAILURE(saveWithKeys(1));
    UserInput::Key('Z', {VK_CONTROL});
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("more") == std::string::npos; })) << program.ViewText();

    ASSERT_NO_FATAL_FAILURE(RefillThroughFolderSettings());
    EXPECT_TRUE(ViewHas("www</DIV>")) << program.ViewText().substr(2000);
    EXPECT_EQ(std::string::npos, program.ViewText().find("more")) << "shown after the refill";

    ASSERT_NO_FATAL_FAILURE(saveWithKeys(2));
    program.Kill();
    ASSERT_TRUE(Open(path));
    CXMLTree* pFolder = Folders().GetCurrentFolder();
    const CString strBody = pFolder->GetNoteBody(pFolder->GetElements()[1])->GetText();
    EXPECT_NE(-1, strBody.Find("www</DIV>")) << strBody.Right(40).GetString();
    EXPECT_EQ(-1, strBody.Find("more")) << strBody.Right(40).GetString();
}

TEST_F(HtmlViewProgramTest, TheBlockFormatButtonMakesTheCaretsBlockAHeading)
{
    OpenThePageAndClickIntoItsSource();
    ASSERT_FALSE(HasFailure());
    UserInput::Key(VK_HOME);  // the caret at the first DIV's start tag

    // The HTML bar's Block Format button, found where the user sees it.
    HWND hBar = program.Child(TOOLBARCLASSNAMEA, 99);
    ASSERT_NE(nullptr, hBar);
    RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
    ::SendMessageA(hBar, TB_GETRECT, 32946, (LPARAM)buffer.At(0));
    RECT rc = {};
    buffer.Read(&rc, sizeof rc);
    ASSERT_LT(rc.left, rc.right);
    program.ClickWindow(hBar, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    ASSERT_TRUE(WaitFor([] { return ::FindWindowA("#32768", nullptr) != nullptr; }));
    UserInput::Key(VK_DOWN);  // "Normal"
    UserInput::Key(VK_DOWN);  // "Heading 1"
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(ViewHas("<H1><B>Bold</B> start</H1>")) << program.ViewText();
    EXPECT_EQ(std::string::npos, program.ViewText().find("<DIV><B>Bold")) << program.ViewText();
}

TEST_F(HtmlViewProgramTest, BoldTwiceLeavesNoTagAndCenterAlignsTheCaretsBlock)
{
    OpenThePageAndClickIntoItsSource();
    ASSERT_FALSE(HasFailure());
    // "start" selected with the keys, after "<DIV><B>Bold</B> ".
    UserInput::Key(VK_HOME);
    for (int i = 0; i < 17; i++)
        UserInput::Key(VK_RIGHT);
    for (int i = 0; i < 5; i++)
        UserInput::Key(VK_RIGHT, {VK_SHIFT});
    ClickHtmlBarButton(32818);
    ASSERT_TRUE(ViewHas("</B> <B>start</B></DIV>")) << program.ViewText();
    ASSERT_TRUE(WaitFor([&] { return HtmlBarButtonChecked(32818); }));

    ClickHtmlBarButton(32818);  // checked: takes the bold off again
    ASSERT_TRUE(ViewHas("<DIV><B>Bold</B> start</DIV>")) << program.ViewText();
    EXPECT_EQ(std::string::npos, program.ViewText().find("<B>start")) << program.ViewText();
    EXPECT_TRUE(WaitFor([&] { return !HtmlBarButtonChecked(32818); }));

    // The edit wrote the whole page out: the caret into "start" on the DIV's line again.
    UserInput::Key(VK_HOME, {VK_CONTROL});
    for (int i = 0; i < 3; i++)
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_END);
    for (int i = 0; i < 8; i++)
        UserInput::Key(VK_LEFT);
    ClickHtmlBarButton(32809);
    ASSERT_TRUE(ViewHas("<DIV align=center><B>Bold</B> start</DIV>")) << program.ViewText();
    EXPECT_TRUE(WaitFor([&] { return HtmlBarButtonChecked(32809) && !HtmlBarButtonChecked(32826); }));
}

// Center, the horizontal-line button and Indent, clicked on the HTML bar: the preview draws the
// paragraph in the middle of the pane, a rule across it and the quoted block indented.
TEST_F(HtmlViewProgramTest, ThePreviewDrawsACentredParagraphAFullRuleAndAnIndentedBlock)
{
    const std::string path = WriteDocument("<P>middle <B>bold</B></P>\r\n<P>quoted</P>");
    ASSERT_NO_FATAL_FAILURE(StartOn(path));
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(ViewHas("quoted</")) << program.ViewText();
    HWND hView = program.View();
    HWND hPreview = ::GetDlgItem(::GetParent(hView), 1);
    ASSERT_NE(nullptr, hPreview);
    program.ClickWindow(hView, POINT{20, 8});
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << ClassOf(program.Focus());
    // The caret onto a word of the source: from the start, one key a character (a line break is one).
    const auto caretInto = [&](const std::string& strWord) {
        std::string strText = program.ViewText();
        for (size_t at; (at = strText.find("\r\n")) != std::string::npos;)
            strText.erase(at, 1);
        UserInput::Key(VK_HOME, {VK_CONTROL});
        for (size_t i = 0; i < strText.find(strWord) + 2; i++)
            UserInput::Key(VK_RIGHT);
    };
    caretInto("middle");
    ClickHtmlBarButton(32809);  // Center
    ASSERT_TRUE(ViewHas(" align=center>middle")) << program.ViewText();
    UserInput::Key(VK_END, {VK_CONTROL});
    ClickHtmlBarButton(1279);  // Insert Horizontal Line
    ASSERT_TRUE(ViewHas("<HR>")) << program.ViewText();
    caretInto("quoted");
    ClickHtmlBarButton(32834);  // Indent
    ASSERT_TRUE(ViewHas("<BLOCKQUOTE")) << program.ViewText();

    // Each band of rows with ink, and the ink's left and right end in it.
    struct Band { int nTop, nBottom, nLeft, nRight; };
    std::vector<Band> bands;
    int nWidth = 0;
    std::string strSeen;
    const auto read = [&] {
        RECT rc;
        ::GetClientRect(hPreview, &rc);
        const ScreenPixels shot(hPreview, rc);
        nWidth = shot.Width();
        const COLORREF crBack = shot.At(0, 0);
        bands.clear();
        for (int y = 0; y < shot.Height(); ++y)
        {
            int nLeft = -1, nRight = -1;
            for (int x = 0; x < shot.Width(); ++x)
                if (shot.At(x, y) != crBack)
                    nRight = x, nLeft = nLeft < 0 ? x : nLeft;
            if (nLeft < 0)
                continue;
            if (bands.empty() || bands.back().nBottom != y)
                bands.push_back({y, y + 1, nLeft, nRight});
            Band& band = bands.back();
            band.nBottom = y + 1;
            band.nLeft = std::min(band.nLeft, nLeft);
            band.nRight = std::max(band.nRight, nRight);
        }
        strSeen = "width " + std::to_string(nWidth) + ":";
        for (const Band& band : bands)
            strSeen += " [" + std::to_string(band.nTop) + " " + std::to_string(band.nLeft) + ".." +
                       std::to_string(band.nRight) + "]";
    };
    // the centred word, the indented word and the rule, top to bottom
    EXPECT_TRUE(WaitFor([&] {
        read();
        if (bands.size() != 3)
            return false;
        const Band& middle = bands[0];
        const Band& quoted = bands[1];
        const Band& rule = bands[2];
        return std::abs((middle.nLeft + middle.nRight) / 2 - nWidth / 2) <= 6 && middle.nLeft > nWidth / 4 &&
               quoted.nLeft >= 30 && quoted.nRight < nWidth / 2 && rule.nLeft <= 6 &&
               rule.nRight >= nWidth - 8 && rule.nBottom - rule.nTop <= 4;
    })) << strSeen;
}

TEST_F(HtmlViewProgramTest, CtrlFFindsAWordInTheSourceAndEditReplaceReplacesIt)
{
    HWND hView = OpenThePageAndClickIntoItsSource();
    ASSERT_FALSE(HasFailure());
    UserInput::Key(VK_HOME, {VK_CONTROL});
    UserInput::Key('F', {VK_CONTROL});
    ASSERT_NE(nullptr, BoxTitled("Find")) << program.BoxText();
    UserInput::Type("start");
    UserInput::Key(VK_RETURN);  // Find Next
    const DWORD nFound = (DWORD)program.ViewText().find("start");
    EXPECT_TRUE(WaitFor([&] { return (DWORD)::SendMessageA(hView, EM_GETSEL, 0, 0) == MAKELONG(nFound, nFound + 5); }))
        << std::hex << ::SendMessageA(hView, EM_GETSEL, 0, 0);
    ASSERT_TRUE(CloseBoxes());

    // Edit > Find > Replace...: the menu opens on Undo, past Redo, Cut, Copy, Paste, Paste Special,
    // Paste Unformatted, Delete, Select All, Select Word and Copy All; the found word is what it replaces.
    program.Activate();
    EXPECT_TRUE(program.OpenMenu('E')) << program.Seen();
    for (int i = 0; i < 11; i++)
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RIGHT);
    UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RETURN);
    ASSERT_NE(nullptr, BoxTitled("Replace")) << program.BoxText();
    UserInput::Key(VK_TAB);  // to "Replace with"
    UserInput::Type("finish");
    UserInput::Key('R', {VK_MENU});  // Replace
    EXPECT_TRUE(ViewHas("<DIV><B>Bold</B> finish</DIV>")) << program.ViewText();
    EXPECT_TRUE(CloseBoxes());
    EXPECT_EQ(std::string::npos, program.ViewText().find("start")) << program.ViewText();
}

// View > HTML > Source by its keys while the page has the keys: the source view that takes the
// pane takes the keys too, so typing goes on there without a click; and back by View > HTML > Web.
TEST_F(HtmlViewProgramTest, TheKeysFollowTheSwitchToTheSourceAndBack)
{
    HWND hView = OpenThePageAndClickIntoItsSource();
    ASSERT_FALSE(HasFailure());
    const auto hasKeys = [&](HWND hNew) {
        HWND hFocus = program.Focus();
        return hFocus && (hFocus == hNew || ::IsChild(hNew, hFocus));
    };
    UserInput::Key('S', { VK_CONTROL, VK_MENU });
    HWND hSource = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hSource = program.View()) && hSource != hView; }));
    EXPECT_TRUE(WaitFor([&] { return hasKeys(hSource); })) << "the keys went nowhere: " << program.Focus();
    UserInput::Key(VK_HOME, { VK_CONTROL });
    UserInput::Type("typed");
    EXPECT_TRUE(ViewHas("typed<DIV>")) << program.ViewText();

    UserInput::Key('W', { VK_CONTROL, VK_MENU });  // View > HTML > Web
    HWND hBack = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hBack = program.View()) && hBack != hSource; }));
    EXPECT_TRUE(WaitFor([&] { return hasKeys(hBack); })) << "the keys went nowhere: " << program.Focus();
    EXPECT_TRUE(program.Running());
}

// A box that rewrites the page (one tag a line) leaves the caret in the content it was in, and an
// insert never writes inside a tag: the rule of Format > HTML > Items lands where the caret stands
// in the text, or after the tag that the caret was put into.
TEST_F(HtmlViewProgramTest, ARuleGoesIntoTheCaretsContentAfterTheTableBoxAndNeverInsideATag)
{
    struct Case
    {
        const char* pszName;
        bool bInsertTable;   // Format > HTML > Table > Insert Table at the end first
        const char* pszAt;   // the caret goes before this text ...
        int nInto;           // ... and so many characters into it
        bool bTableBox;      // Table Properties, border 3, Enter
        const char* pszRule; // the markup around the rule afterwards
    } cases[] = {
        {"a cell, after the table box", true, "3A<", 1, true, "<DIV>3<HR>A</DIV>"},
        {"inside a start tag", false, "<DIV>x", 2, false, "<DIV><HR>x</DIV>"},
        {"inside an end tag", false, "</DIV>", 3, false, "x</DIV><HR>"},
    };
    // Format > HTML > the popup at its row > the row, by the keys (the menus open on their first row).
    const auto choose = [&](int nPopup, int nRow) {
        ASSERT_TRUE(program.OpenMenu('R')) << program.Seen();
        UserInput::Key(VK_DOWN);  // HTML
        UserInput::Key(VK_RIGHT);
        for (int i = 0; i < nPopup; i++)
            UserInput::Key(VK_DOWN);
        UserInput::Key(VK_RIGHT);
        for (int i = 0; i < nRow; i++)
            UserInput::Key(VK_DOWN);
        UserInput::Key(VK_RETURN);
    };
    const int kTable = 5, kItems = 6, kInsertTable = 0, kTableProperties = 10, kInsertRule = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const std::string path = WriteDocument("<DIV>x</DIV>");
        ASSERT_NO_FATAL_FAILURE(StartOn(path));
        program.ClickItem(program.TopLevelItem(1));
        ASSERT_TRUE(ViewHas("<DIV>x</DIV>")) << program.ViewText();
        HWND hView = program.View();
        program.ClickWindow(hView, POINT{20, 8});
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << ClassOf(program.Focus());
        if (c.bInsertTable)
        {
            UserInput::Key(VK_END, {VK_CONTROL});
            choose(kTable, kInsertTable);
            ASSERT_TRUE(ViewHas("<div>3A</div>")) << program.ViewText();
        }
        // the caret from the start, one key a character (a line break is one)
        std::string strText = program.ViewText();
        for (size_t at; (at = strText.find("\r\n")) != std::string::npos;)
            strText.erase(at, 1);
        ASSERT_NE(std::string::npos, strText.find(c.pszAt)) << strText;
        UserInput::Key(VK_HOME, {VK_CONTROL});
        for (size_t i = 0; i < strText.find(c.pszAt) + c.nInto; i++)
            UserInput::Key(VK_RIGHT);
        if (c.bTableBox)
        {
            choose(kTable, kTableProperties);
            ASSERT_NE(nullptr, BoxTitled("Table Properties")) << program.Seen();
            UserInput::Type("3");  // the border's text, selected as the box opens
            UserInput::Key(VK_RETURN);
            ASSERT_TRUE(ViewHas("border=3")) << program.ViewText();
            EXPECT_TRUE(ViewHas("\r\n<DIV>3A</DIV>")) << "not rewritten one tag a line: " << program.ViewText();
        }
        choose(kItems, kInsertRule);
        EXPECT_TRUE(ViewHas(c.pszRule)) << program.ViewText();
        const std::string strShown = program.ViewText();
        EXPECT_EQ(std::count(strShown.begin(), strShown.end(), '<'), std::count(strShown.begin(), strShown.end(), '>'))
            << "a tag broken: " << strShown;
        program.Kill();
    }
}
