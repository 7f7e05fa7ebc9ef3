// The dialogs that list their records in the program's grid, as a user meets them in
// Velmora.exe: opened by their commands, double-clicked at rows read from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ProgramWindowIds.h"

namespace {


class GridDialogsInputTest : public ProgramFixture
{
protected:
    GridDialogsInputTest() : ProgramFixture("GridDialogsInput") {}

    // Starts the program on a document of two notes, Alpha (selected) and Beta.
    void StartWithDocument()
    {
        OneFolder("Work", [](CXMLTree& work) {
            work.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 Alpha text}", FALSE, FALSE, "")->SetValue("selected", "true");
            work.InsertNote("Beta", NULL, NULL, 2, 0, "{\\rtf1 Beta text}", FALSE, FALSE, "");
        });
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
        ASSERT_TRUE(WaitFor([&] { return program.ItemText(program.Selection()) == "Alpha"; }));
    }
    // The menu command's dialog in front, once its grid shows at least the header row; a
    // notice the command shows first is answered with Enter.
    HWND OpenGridDialog(UINT nCommand, HWND& hGrid, std::vector<int>& rows, bool bNoticeFirst = false)
    {
        ::PostMessageA(program.Frame(), WM_COMMAND, nCommand, 0);
        if (bNoticeFirst) {
            if (!WaitFor([&] { return program.BoxText().find("Information") == 0; }))
                return nullptr;
            UserInput::Key(VK_RETURN);
        }
        HWND hDlg = nullptr;
        WaitFor([&] {
            hDlg = program.TopWindow("#32770");
            hGrid = hDlg ? DescendantWithId(hDlg, kGridId) : nullptr;
            return hGrid && ::IsWindowVisible(hGrid) && !(rows = TextRowsOnScreen(hGrid)).empty();
        });
        return hGrid && !rows.empty() ? hDlg : nullptr;
    }
    // Find Notes by Name opened from the menu command, the text typed and Enter pressed, once the
    // grid shows the header row and the expected number of found notes.
    HWND FindByName(const char* pszText, size_t nFound, HWND& hGrid, std::vector<int>& rows)
    {
        HWND hDlg = OpenGridDialog(32869, hGrid, rows);
        if (!hDlg)
            return nullptr;
        HWND hText = DescendantWithId(hDlg, 1010);
        if (!WaitFor([&] { return ::IsChild(hText, program.Focus()) || program.Focus() == hText; }))
            return nullptr;
        UserInput::Type(pszText);
        UserInput::Key(VK_RETURN);
        return WaitFor([&] { return (rows = TextRowsOnScreen(hGrid)).size() == nFound + 1; }) ? hDlg : nullptr;
    }
    // Tab pressed until the keys reach hTarget in hDlg.
    bool TabTo(HWND hTarget)
    {
        for (int i = 0; i < 12 && program.Focus() != hTarget; ++i) {
            const HWND hBefore = program.Focus();
            UserInput::Key(VK_TAB);
            if (!WaitFor([&] { return program.Focus() != hBefore; }))
                return false;
        }
        return program.Focus() == hTarget;
    }
    void DoubleClickRow(HWND hGrid, int y)
    {
        POINT pt = { 20, y };
        ::ClientToScreen(hGrid, &pt);
        UserInput::DoubleClick(pt);
    }
    // True once the dialog answers again: a second action of the same double click would be done.
    static bool Answers(HWND hDlg)
    {
        DWORD_PTR nAnswer = 0;
        return ::SendMessageTimeoutA(hDlg, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &nAnswer) != 0;
    }
};

// Each grid dialog shows its grid's header row on the screen, with no window of the grid over it
// to take the clicks meant for the headers.
TEST_F(GridDialogsInputTest, EveryGridDialogShowsItsHeaderRowWithNothingOverIt)
{
    StartWithDocument();
    const struct { UINT nCommand; const char* pszName; bool bNoticeFirst; } dialogs[] = {
        { 35006, "OrganizeAttachments", true }, { 35359, "Reminders" }, { 32869, "FindNotesByName" },
        { 35260, "Favorites" }, { 35097, "FileManager" }, { 32833, "ExternalTools" }, { 35322, "StyleManager" },
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.pszName);
        HWND hGrid = nullptr;
        std::vector<int> rows;
        HWND hDlg = OpenGridDialog(d.nCommand, hGrid, rows, d.bNoticeFirst);
        ASSERT_TRUE(hDlg) << program.BoxText();
        POINT ptHeader = { 20, rows[0] };
        ::ClientToScreen(hGrid, &ptHeader);
        HWND hUnder = ::WindowFromPoint(ptHeader);
        EXPECT_FALSE(::IsChild(hGrid, hUnder)) << ClassOf(hUnder) << " lies over the grid's header row";
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDlg); })) << program.BoxText();
    }
}

// A double click on a found note passes to it, once, and the dialog stays.
TEST_F(GridDialogsInputTest, ADoubleClickOnAFoundNoteSelectsItAndTheDialogStays)
{
    StartWithDocument();
    HWND hGrid = nullptr;
    std::vector<int> rows;
    HWND hDlg = FindByName("Beta", 1, hGrid, rows);
    ASSERT_TRUE(hDlg) << rows.size() << " rows; " << program.BoxText();
    DoubleClickRow(hGrid, rows[1]);
    EXPECT_TRUE(WaitFor([&] { return program.ItemText(program.Selection()) == "Beta"; }))
        << program.ItemText(program.Selection());
    ASSERT_TRUE(Answers(hDlg));
    EXPECT_EQ(hDlg, program.TopWindow("#32770")) << program.BoxText();
}

// In the File Manager without recent files a double click below the header asks nothing; one
// on the header asks for a file, once.
TEST_F(GridDialogsInputTest, TheEmptyFileManagerAsksForAFileOnceOnADoubleClickOnItsHeaderOnly)
{
    ASSERT_TRUE(program.Start(m_folder->Path(), "")) << program.BoxText();
    program.Activate();
    HWND hGrid = nullptr;
    std::vector<int> rows;
    HWND hDlg = OpenGridDialog(35097, hGrid, rows);
    ASSERT_TRUE(hDlg) << program.BoxText();
    ASSERT_EQ(1u, rows.size());

    RECT rc;
    ::GetClientRect(hGrid, &rc);
    DoubleClickRow(hGrid, rc.bottom - 8);
    ASSERT_TRUE(Answers(hDlg));
    EXPECT_EQ(hDlg, program.TopWindow("#32770")) << program.BoxText();

    DoubleClickRow(hGrid, rows[0]);
    ASSERT_TRUE(WaitFor([&] { return program.BoxShows("Please select a vlm file"); })) << program.BoxText();
    HWND hBox = program.TopWindow("#32770");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox); })) << program.BoxText();
    ASSERT_TRUE(Answers(hDlg));
    EXPECT_EQ(hDlg, program.TopWindow("#32770")) << program.BoxText();
}

// The found notes are walked with Down and Up, as the other lists are: Pass to takes the row reached.
// The user goes by keyboard alone: the pointer stays away from the box.
TEST_F(GridDialogsInputTest, DownAndUpMoveTheSelectionAmongTheFoundNotes)
{
    StartWithDocument();
    UserInput::MoveTo(POINT{ ::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2 });
    HWND hGrid = nullptr;
    std::vector<int> rows;
    HWND hDlg = FindByName("a", 2, hGrid, rows);  // Alpha and Beta
    ASSERT_TRUE(hDlg) << rows.size() << " rows; " << program.BoxText();
    // to the list by Tab, as a user of the keyboard goes
    ASSERT_TRUE(TabTo(hGrid)) << ClassOf(program.Focus());
    HWND hPassTo = DescendantWithId(hDlg, 278);
    const struct { WORD vk; const char* pszNote; } kSteps[] = { { VK_DOWN, "Beta" }, { VK_UP, "Alpha" } };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.pszNote);
        UserInput::Key(step.vk);
        ASSERT_TRUE(Answers(hDlg));
        program.ClickCenter(hPassTo);
        EXPECT_TRUE(WaitFor([&] { return program.ItemText(program.Selection()) == step.pszNote; }))
            << program.ItemText(program.Selection());
        program.ClickWindow(hGrid, POINT{ 20, rows[step.vk == VK_DOWN ? 2 : 1] });
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hGrid; })) << ClassOf(program.Focus());
    }
}

// Pass to pressed by the keys selects the note and leaves the keys on the button, in the box:
// the next keys still go to the box, not to the tree behind it.
TEST_F(GridDialogsInputTest, PassToByTheKeysLeavesTheKeysInTheBox)
{
    StartWithDocument();
    UserInput::MoveTo(POINT{ ::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2 });
    HWND hGrid = nullptr;
    std::vector<int> rows;
    HWND hDlg = FindByName("Beta", 1, hGrid, rows);
    ASSERT_TRUE(hDlg) << rows.size() << " rows; " << program.BoxText();
    HWND hPassTo = DescendantWithId(hDlg, 278);
    ASSERT_TRUE(TabTo(hPassTo)) << ClassOf(program.Focus());
    UserInput::Key(VK_SPACE);
    ASSERT_TRUE(WaitFor([&] { return program.ItemText(program.Selection()) == "Beta"; }))
        << program.ItemText(program.Selection());
    ASSERT_TRUE(Answers(hDlg));
    EXPECT_EQ(hPassTo, program.Focus()) << ClassOf(program.Focus()) << " \"" << TextOf(program.Focus()) << "\"";
    UserInput::Key(VK_TAB);  // on to Close
    ASSERT_TRUE(Answers(hDlg));
    EXPECT_EQ(DescendantWithId(hDlg, IDCANCEL), program.Focus()) << ClassOf(program.Focus());
    EXPECT_EQ("Beta", program.ItemText(program.Selection())) << "a key went to the tree";
}

}  // namespace
