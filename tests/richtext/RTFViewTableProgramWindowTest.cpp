// Insert > Table in a rich-text note of Velmora.exe, the cells typed into, another note
// selected and the first one again, all with the keyboard and the mouse: the rows come back.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/resource.h"
#include "support/ProgramFixture.h"

namespace
{
const UINT kInsertTable = 35251;
const int kColumnsEdit = 1255;

class RTFViewTableProgramTest : public ProgramFixture
{
protected:
    RTFViewTableProgramTest() : ProgramFixture("RTFViewTable") {}

    // The Down keys from the Insert menu's first row to the Table row, as the program's menu has them.
    int DownsToTable() const
    {
        HMODULE hProgram = ::LoadLibraryExA((*m_folder / "Velmora.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        HMENU hBar = hProgram ? ::LoadMenuA(hProgram, MAKEINTRESOURCEA(IDR_MAINFRAME)) : nullptr;
        int nDowns = -1;
        for (int i = 0; hBar && i < ::GetMenuItemCount(hBar) && nDowns < 0; ++i)
        {
            HMENU hMenu = ::GetSubMenu(hBar, i);
            for (int j = 0, nRow = 0; hMenu && j < ::GetMenuItemCount(hMenu); ++j)
            {
                if (::GetMenuItemID(hMenu, j) == kInsertTable)
                {
                    nDowns = nRow;
                    break;
                }
                nRow += !(::GetMenuState(hMenu, j, MF_BYPOSITION) & MF_SEPARATOR);
            }
        }
        if (hBar)
            ::DestroyMenu(hBar);
        if (hProgram)
            ::FreeLibrary(hProgram);
        return nDowns;
    }
    std::string ViewText() const { return program.ViewText(); }
    // Where the view draws the character, in its client coordinates.
    POINT CharacterPoint(HWND hView, long nChar) const
    {
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(POINTL));
        ::SendMessageA(hView, EM_POSFROMCHAR, (WPARAM)buffer.At(0), nChar);
        POINTL pt = {};
        buffer.Read(&pt, sizeof pt);
        return POINT{pt.x, pt.y};
    }
};
}

TEST_F(RTFViewTableProgramTest, ATableTypedIntoKeepsItsRowsAcrossANoteSwitch)
{
    OneFolder("Notes", [](CXMLTree& folder) {
        folder.InsertNote("Table", NULL, NULL, 2, 0, "{\\rtf1\\ansi\\par}", FALSE, FALSE, "");
        folder.InsertNote("Other", NULL, NULL, 2, 0, "{\\rtf1\\ansi other note\\par}", FALSE, FALSE, "");
    });
    Folders().m_iCurFolder = 0;
    SetForm(FALSE, FALSE, "");
    std::string path;
    ASSERT_NO_FATAL_FAILURE(path = SaveDocument());
    const int nDowns = DownsToTable();
    ASSERT_LT(0, nDowns);

    ASSERT_NO_FATAL_FAILURE(StartOn(path));
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return ViewText().find("other note") != std::string::npos; })) << ViewText();
    program.ClickItem(program.TopLevelItem(0));
    ASSERT_TRUE(WaitFor([&] { return program.View() && ViewText().find("other") == std::string::npos; }))
        << ViewText();
    HWND hView = program.View();
    program.ClickCenter(hView);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << "the note's view takes no focus";
    // Wine's control selects the final paragraph mark when the pointer moves with the button held
    // under the last line, even by no pixel; the table would replace it: the caret goes home first
    UserInput::Key(VK_HOME, {VK_CONTROL});
    const auto selection = [&] { return (DWORD)::SendMessageA(hView, EM_GETSEL, 0, 0); };
    ASSERT_TRUE(WaitFor([&] { return selection() == 0; })) << "the selection is " << std::hex << selection();

    // Insert > Table, three columns, the rows left at two
    UserInput::Key('I', {VK_MENU});
    for (int i = 0; i < nDowns; ++i)
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RETURN);
    HWND hDialog = program.WaitForWindow("Insert Table");
    ASSERT_TRUE(hDialog) << program.BoxText();
    HWND hColumns = ::GetDlgItem(hDialog, kColumnsEdit);
    program.ClickCenter(hColumns);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hColumns; })) << "the columns box takes no focus";
    UserInput::Key(VK_END);
    UserInput::Key(VK_HOME, {VK_SHIFT});
    UserInput::Type("3");
    ASSERT_TRUE(WaitFor([&] { return TextOf(hColumns) == "3"; })) << TextOf(hColumns);
    program.ClickCenter(::GetDlgItem(hDialog, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDialog); })) << program.BoxText();
    // a row's text is its cells, each ended by a tab
    ASSERT_TRUE(WaitFor([&] { return ViewText().find("\t\t\t\r\n\r\n\t\t\t") != std::string::npos; })) << ViewText();

    // the cells typed in, row by row: a click into the first cell, then Tab to each next one
    const POINT ptFirstCell = CharacterPoint(hView, 1);
    program.ClickWindow(hView, POINT{ptFirstCell.x + 4, ptFirstCell.y + 6});
    // the caret in the first cell, past the row's start mark, before the keys go there
    const auto caret = [&] { return LOWORD(::SendMessageA(hView, EM_GETSEL, 0, 0)); };
    ASSERT_TRUE(WaitFor([&] { return caret() == 2; })) << "the click put the caret at " << caret() << " of "
                                                       << ViewText();
    const char* const cells[] = {"north", "east", "south", "west", "up", "down"};
    for (const char* pszCell : cells)
    {
        if (pszCell != cells[0])
            UserInput::Key(VK_TAB);  // a Tab in the last cell would add a row
        UserInput::Type(pszCell);
    }
    const std::string rows = "\r\nnorth\teast\tsouth\t\r\n\r\nwest\tup\tdown\t\r\n";
    ASSERT_TRUE(WaitFor([&] { return ViewText().find(rows) != std::string::npos; })) << ViewText();

    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return ViewText().find("other note") != std::string::npos; })) << ViewText();
    program.ClickItem(program.TopLevelItem(0));
    EXPECT_TRUE(WaitFor([&] { return ViewText().find(rows) == 0; })) << "the note shows: " << ViewText();
    const std::string shown = ViewText();
    EXPECT_EQ(6u, std::count(shown.begin(), shown.end(), '\t')) << "no more cells than typed into: " << shown;
}
