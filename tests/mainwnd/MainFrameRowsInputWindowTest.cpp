// Rows of the main menu and buttons of the bars, chosen with the keyboard and the mouse in
// Velmora.exe, do what they show.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "scilexer/ScintillaMessages.h"
#include "support/ProgramFixture.h"
#include "support/ScreenPixels.h"
#include "support/TempFolder.h"
#include "support/ProgramWindowIds.h"

namespace {

const UINT kBold = 33026;

class MainFrameRowsInput : public ProgramFixture
{
protected:
    MainFrameRowsInput() : ProgramFixture("MainFrameRows") {}

    void Start(const std::string& strArgs = "")
    {
        ASSERT_TRUE(program.Start(m_folder->Path(), strArgs)) << program.BoxText();
        program.Activate();
    }
    // One folder: a rich-text note "Rich" and a plain-text note "Plain" (or an HTML note "Page").
    std::string WriteDocument(const char* pszName, const char* pszText, int nType = 0)
    {
        OneFolder(nullptr, [&](CXMLTree& folder) {
            folder.InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 rich text}", FALSE, FALSE, "");
            folder.InsertNote(nType == 1 ? "Page" : "Plain", NULL, NULL, nType, 0, pszText, FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        return SaveDocument(pszName);
    }

    // Alt with the menu's letter, then the keys that walk to the row.
    void ChooseRow(WORD wMenuLetter, std::initializer_list<WORD> keys)
    {
        ASSERT_TRUE(program.OpenMenu(wMenuLetter)) << program.Seen();
        for (WORD vk : keys)
            UserInput::Key(vk);
    }
    void Press(WORD vk, int nTimes)
    {
        for (int i = 0; i < nTimes; ++i)
            UserInput::Key(vk);
    }

    HWND Bar(int nId) const { return program.Child(TOOLBARCLASSNAMEA, nId); }
    HWND Editor() const { return program.Child("Scintilla"); }
    bool Shown(HWND h) const { return h && ::IsWindowVisible(h); }
    // A click on the button of the command in the bar (on its left part: beside a drop-down arrow).
    void ClickButton(HWND hBar, UINT nCommand)
    {
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
        ASSERT_TRUE(::SendMessageA(hBar, TB_GETRECT, nCommand, (LPARAM)buffer.At(0))) << nCommand;
        RECT rc = {};
        buffer.Read(&rc, sizeof rc);
        program.ClickWindow(hBar, POINT{ rc.left + 6, (rc.top + rc.bottom) / 2 });
    }
    bool ButtonEnabled(HWND hBar, UINT nCommand) const { return ::SendMessageA(hBar, TB_ISBUTTONENABLED, nCommand, 0); }
    // The box in front, when its title is the text; Escape closes it.
    bool BoxOpens(const std::string& strTitle)
    {
        bool bOpen = WaitFor([&] {
            HWND h = program.TopWindow("#32770");
            return h && TextOf(h) == strTitle && ::GetForegroundWindow() == h;
        });
        UserInput::Key(VK_ESCAPE);
        return bOpen && WaitFor([&] { return !program.TopWindow("#32770"); });
    }
    bool PopupMenuOpens()
    {
        bool bOpen = WaitFor([&] { return program.TopWindow("#32768") != nullptr; });
        UserInput::Key(VK_ESCAPE);
        return bOpen && WaitFor([&] { return !program.TopWindow("#32768"); });
    }
    int Selection(HWND hEditor, UINT nMessage) const { return (int)::SendMessageA(hEditor, nMessage, 0, 0); }
    std::string EditorText(HWND hEditor) const { return program.EditorText(hEditor); }

};

// Type in note 1, add a note and make it plain text, back to note 1: B on the format bar
// makes the selected word bold.
TEST_F(MainFrameRowsInput, TheFormatBarActsAfterAPlainTextNote)
{
    Start();
    program.ClickCenter(program.View());
    UserInput::Type("alpha beta");
    ChooseRow('N', { VK_RETURN });  // Notes > New Note
    ASSERT_TRUE(WaitFor([&] { return TreeView_GetEditControl(program.Tree()) != nullptr; }));
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return TreeView_GetCount(program.Tree()) == 2; }));
    ChooseRow('N', { VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN });  // Notes > Convert
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; })) << "Convert";
    UserInput::Key(VK_HOME);  // plain text
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return Editor() != nullptr && !program.View(); })) << "a plain-text view";

    // back to note 1: F5 (View > Focus To Tree) from the editor, then Home
    program.Activate();
    UserInput::Key(VK_F5);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    UserInput::Key(VK_HOME);
    ASSERT_TRUE(WaitFor([&] { return program.ViewText() == "alpha beta"; })) << program.ViewText();
    program.ClickCenter(program.View());
    UserInput::Key(VK_END, { VK_CONTROL });
    UserInput::Key(VK_LEFT, { VK_CONTROL, VK_SHIFT });  // "beta"
    HWND hFormatBar = Bar(35009);
    ASSERT_TRUE(WaitFor([&] { return Shown(hFormatBar) && ButtonEnabled(hFormatBar, kBold); }))
        << Shown(hFormatBar) << ButtonEnabled(hFormatBar, kBold);
    ClickButton(hFormatBar, kBold);
    EXPECT_TRUE(WaitFor([&] { return (program.ViewCharFormat().dwEffects & CFE_BOLD) != 0; }))
        << "B made the word bold";
}

// Notes > Convert to plain text or HTML: the band of the navigation arrows above the editor is
// drawn as it is when a note of that type is chosen in the tree. Disabled: on some runs the four
// disabled arrows are drawn otherwise after Convert (324 and 840 pixels) with the same button
// states, on the code before the latest changes too; the cause is not found yet.
TEST_F(MainFrameRowsInput, DISABLED_AfterConvertTheBarAboveTheEditorIsDrawnAsForANoteOfThatType)
{
    const struct { int nType; int nBar; int nDowns; } cases[] = { { 0, 294, 0 }, { 1, 288, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nType);
        Start(WriteDocument("convert.vlm", c.nType == 1 ? "<P>page</P>" : "plain", c.nType));
        HWND hFrame = program.Frame();
        // The frame's band from the navigation bar's top to the view's top, as the screen shows it.
        const auto band = [&] {
            HWND hBar = Bar(kNavigateBar), hView = ::GetDlgItem(hFrame, ProgramDriver::kPaneView);
            RECT rcBar = {}, rcView = {};
            if (!Shown(hBar) || !hView)
                return std::vector<COLORREF>();
            ::GetWindowRect(hBar, &rcBar);
            ::GetWindowRect(hView, &rcView);
            ::MapWindowPoints(nullptr, hFrame, (POINT*)&rcBar, 2);
            ::MapWindowPoints(nullptr, hFrame, (POINT*)&rcView, 2);
            const RECT rc = { rcView.left, rcBar.top, rcView.right, rcView.top };
            if (rc.bottom <= rc.top)
                return std::vector<COLORREF>();
            const ScreenPixels shot(hFrame, rc);
            std::vector<COLORREF> pixels;
            for (int y = 0; y < shot.Height(); ++y)
                for (int x = 0; x < shot.Width(); ++x)
                    pixels.push_back(shot.At(x, y));
            pixels.push_back(MAKELONG(shot.Width(), shot.Height()));
            return pixels;
        };
        const auto sameAs = [&](const std::vector<COLORREF>& expected, int& nDiffer) {
            const std::vector<COLORREF> seen = band();
            nDiffer = seen.size() != expected.size() ? -1 : 0;
            for (size_t i = 0; nDiffer >= 0 && i < seen.size(); ++i)
                nDiffer += seen[i] != expected[i];
            return nDiffer == 0;
        };
        program.ClickItem(program.TopLevelItem(1));
        std::vector<COLORREF> reference;
        int nDiffer = 0;
        ASSERT_TRUE(WaitFor([&] {
            const bool bSteady = !reference.empty() && sameAs(reference, nDiffer);
            reference = band();
            return bSteady;
        })) << "the band of a note of the type";
        ASSERT_GT(reference.size(), 100u) << "no navigation bar above the view";
        program.ClickItem(program.TopLevelItem(0));
        ASSERT_TRUE(WaitFor([&] { return program.ViewText() == "rich text"; })) << program.ViewText();
        ChooseRow('N', { VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN });  // Notes > Convert
        ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; })) << "Convert";
        UserInput::Key(VK_HOME);
        Press(VK_DOWN, c.nDowns);
        UserInput::Key(VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !program.TopWindow("#32770") && Shown(Bar(c.nBar)); }));
        EXPECT_TRUE(WaitFor([&] { return sameAs(reference, nDiffer); })) << nDiffer << " pixels differ";
        program.Kill();
    }
}

// Ctrl+F finds, F3 finds on and Ctrl+H replaces in a plain-text note.
TEST_F(MainFrameRowsInput, FindAndReplaceWorkInAPlainTextNote)
{
    Start(WriteDocument("find.vlm", "alpha beta alpha beta"));
    program.ClickItem(program.TopLevelItem(1));
    HWND hEditor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hEditor = Editor()) != nullptr && EditorText(hEditor) == "alpha beta alpha beta"; }))
        << EditorText(hEditor);
    program.ClickCenter(hEditor);
    UserInput::Key(VK_HOME, { VK_CONTROL });

    // Edit > Find (the twelfth row) > Find...
    ChooseRow('E', {});
    Press(VK_DOWN, 11);
    UserInput::Key(VK_RIGHT);
    UserInput::Key(VK_RETURN);
    HWND hFind = program.WaitForWindow("Search");
    ASSERT_NE(nullptr, hFind) << program.BoxText();
    UserInput::Type("beta");
    program.ClickCenter(::GetDlgItem(hFind, 1075));  // Find Next
    EXPECT_TRUE(WaitFor([&] { return Selection(hEditor, SCI_GETSELECTIONSTART) == 6; }))
        << Selection(hEditor, SCI_GETSELECTIONSTART);
    // back in the editor F3 searches on and Ctrl+F brings the box back
    program.Activate();
    UserInput::Key(VK_F3);
    EXPECT_TRUE(WaitFor([&] { return Selection(hEditor, SCI_GETSELECTIONSTART) == 17; }))
        << Selection(hEditor, SCI_GETSELECTIONSTART);
    UserInput::Key('F', { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == hFind; })) << "Ctrl+F";
    program.Activate();

    UserInput::Key('H', { VK_CONTROL });
    HWND hReplace = program.WaitForWindow("Replace");
    ASSERT_NE(nullptr, hReplace) << program.BoxText();
    HWND hWith = ::GetDlgItem(hReplace, 1015);
    for (auto [hCombo, pszText] : { std::pair{ ::GetDlgItem(hReplace, 1503), "alpha" }, std::pair{ hWith, "gamma" } }) {
        program.ClickWindow(hCombo, POINT{ 10, 8 });
        UserInput::Key(VK_HOME);
        UserInput::Key(VK_END, { VK_SHIFT });
        UserInput::Type(pszText);
    }
    program.ClickCenter(::GetDlgItem(hReplace, 1018));  // Replace All
    EXPECT_TRUE(WaitFor([&] { return EditorText(hEditor) == "gamma beta gamma beta"; }))
        << EditorText(hEditor) << " " << program.BoxText();
    program.ClickCenter(::GetDlgItem(hReplace, IDOK));  // Close
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(hReplace); })) << program.BoxText();
}

// View > Toolbars > RTF Formatting and View > Panes > Status Bar hide and show their bars;
// Format > RTF > Format > Font Up and Font Down size the selected word.
TEST_F(MainFrameRowsInput, BarRowsToggleAndFontRowsSizeTheSelection)
{
    Start();
    program.ClickCenter(program.View());
    UserInput::Type("word");
    UserInput::Key(VK_HOME, { VK_SHIFT });
    HWND hFormatBar = Bar(35009), hStatus = program.Child(STATUSCLASSNAMEA);
    ASSERT_TRUE(WaitFor([&] { return Shown(hFormatBar); }));
    for (bool bShown : { false, true }) {
        ChooseRow('V', { VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN });
        EXPECT_TRUE(WaitFor([&] { return Shown(hFormatBar) == bShown; })) << "RTF Formatting " << bShown;
        ChooseRow('V', { VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN });
        EXPECT_TRUE(WaitFor([&] { return Shown(hStatus) == bShown; })) << "Status Bar " << bShown;
    }

    LONG yBefore = program.ViewCharFormat().yHeight;
    ChooseRow('R', { VK_RIGHT, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN });  // Font Up
    EXPECT_TRUE(WaitFor([&] { return program.ViewCharFormat().yHeight > yBefore; }))
        << program.ViewCharFormat().yHeight;
    ChooseRow('R', { VK_RIGHT, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN });  // Font Down
    EXPECT_TRUE(WaitFor([&] { return program.ViewCharFormat().yHeight == yBefore; }))
        << program.ViewCharFormat().yHeight;
}

// Folders > Description, Notes > Set Reminder and Notes > Advanced... > Import From... >
// Folder (Multiimport) open their boxes; the drop-down buttons of the advanced-notes and
// insert bars open their menus.
TEST_F(MainFrameRowsInput, PlacedRowsAndDropDownButtonsOpenWhatTheyShow)
{
    Start();
    ChooseRow('L', { VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN });
    EXPECT_TRUE(BoxOpens("Enter a description")) << program.BoxText();
    ChooseRow('N', { VK_UP, VK_RETURN });
    EXPECT_TRUE(BoxOpens("Set Note Reminder")) << program.BoxText();
    ChooseRow('N', { VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP,
                          VK_RETURN });
    EXPECT_TRUE(WaitFor([&] {
        HWND h = program.TopWindow("#32770");
        return h && ::GetForegroundWindow() == h;
    })) << "folder picker: " << program.Seen();
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !program.TopWindow("#32770"); }));

    const struct { int nDown; int nBar; UINT nButton; } bars[] = { { 8, 303, 35342 }, { 8, 303, 35331 },
                                                                  { 9, 265, 35343 } };
    for (const auto& b : bars) {
        if (!Shown(Bar(b.nBar))) {  // View > Toolbars > Advanced Notes, Insert Operation
            ASSERT_TRUE(program.OpenMenu('V')) << program.Seen();
            UserInput::Key(VK_DOWN);
            UserInput::Key(VK_RIGHT);
            Press(VK_DOWN, b.nDown);
            UserInput::Key(VK_RETURN);
        }
        ASSERT_TRUE(WaitFor([&] { return Shown(Bar(b.nBar)) && ButtonEnabled(Bar(b.nBar), b.nButton); }))
            << b.nButton;
        ClickButton(Bar(b.nBar), b.nButton);
        EXPECT_TRUE(PopupMenuOpens()) << b.nButton;
    }
}

// In a plain-text note Format > Text > Word Wrap turns wrapping over and the text bar's
// colour buttons open the colour box.
TEST_F(MainFrameRowsInput, PlainTextRowsAndColourButtonsAct)
{
    Start(WriteDocument("plain.vlm", "some plain text"));
    program.ClickItem(program.TopLevelItem(1));
    HWND hEditor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hEditor = Editor()) != nullptr; }));
    int nWrap = Selection(hEditor, SCI_GETWRAPMODE);
    ChooseRow('R', { VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN });
    EXPECT_TRUE(WaitFor([&] { return Selection(hEditor, SCI_GETWRAPMODE) != nWrap; })) << "Word Wrap";

    HWND hTextBar = Bar(294);
    for (UINT nButton : { 35300u, 35295u }) {
        ASSERT_TRUE(WaitFor([&] { return Shown(hTextBar) && ButtonEnabled(hTextBar, nButton); })) << nButton;
        ClickButton(hTextBar, nButton);
        EXPECT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; })) << nButton;
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return !program.TopWindow("#32770"); }));
    }
}

// With the caret in a cell of an HTML note's table, Format > HTML > Table > Add Row Bottom
// gives the table a second row.
TEST_F(MainFrameRowsInput, TheHtmlTableRowsOfTheFormatMenuEditTheTable)
{
    Start(WriteDocument("table.vlm", "<TABLE border=1><TR><TD>cell</TD></TR></TABLE>", 1));
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("<TD>cell") != std::string::npos; }))
        << program.ViewText();
    HWND hView = program.View();
    program.ClickWindow(hView, POINT{ 20, 8 });
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << ClassOf(program.Focus());
    // The caret into "cell", counted from the source's start.
    const size_t nCell = program.ViewText().find("<TD>cell") + 6;
    UserInput::Key(VK_HOME, { VK_CONTROL });
    Press(VK_RIGHT, (int)nCell);
    auto rows = [&] {
        const std::string text = program.ViewText();
        int n = 0;
        for (size_t at = text.find("<TR"); at != std::string::npos; at = text.find("<TR", at + 1))
            ++n;
        return n;
    };
    ASSERT_EQ(1, rows()) << program.ViewText();
    // Format, HTML, Table (past Font Style, Format, Align, Style and Image), Add Row Bottom.
    ChooseRow('R', { VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN,
                     VK_DOWN, VK_DOWN, VK_RETURN });
    EXPECT_TRUE(WaitFor([&] { return rows() == 2; })) << program.ViewText();
}

// A document opened is listed in the File menu; its row opens it again.
TEST_F(MainFrameRowsInput, TheFileMenuListsTheRecentDocumentAndItsRowOpensIt)
{
    Start(WriteDocument("recent.vlm", "recent text"));
    ASSERT_EQ(2u, program.TopLevelNames().size());
    UserInput::Key('N', { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames().size() == 1; })) << program.BoxText();
    ChooseRow('F', { '1' });
    EXPECT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Rich", "Plain" }; }))
        << program.BoxText();
}

}  // namespace
