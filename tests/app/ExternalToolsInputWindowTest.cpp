// Tools > External Tools as a user meets it in Velmora.exe: F11 opens it, Add makes a tool,
// typing fills its boxes, and the list shows the tool as typed, read from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "resources/AppDialogIds.h"
#include "support/ProgramDriver.h"
#include "support/ScreenPixels.h"

namespace {

const int kGridId = 1012;

class ExternalToolsInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.Start(folder.Path(), "")) << program.BoxText();
        program.Activate();
        UserInput::Key(VK_F11);
        ASSERT_TRUE(WaitFor([&] {
            m_hDlg = program.TopWindow("#32770");
            return m_hDlg && TextOf(m_hDlg) == "External Tools";
        })) << program.BoxText();
    }
    void TearDown() override { program.Kill(); }

    HWND Item(int nId) const { return ::GetDlgItem(m_hDlg, nId); }
    // A cell of the list: the grid lines drawn on screen split the row into its columns.
    RECT Cell(int nRow, int nCol) const
    {
        RECT rc = {};
        HWND hGrid = Item(kGridId);
        RECT client;
        ::GetClientRect(hGrid, &client);
        ScreenPixels shot(hGrid, client);
        const std::vector<int> lines = HorizontalLines(shot);
        if (nRow < 1 || nRow > (int)lines.size())
            return rc;
        // A row ends at its grid line and begins where its own background begins.
        const int bottom = lines[nRow - 1];
        int top = bottom - 1;
        while (top > 0 && shot.At(2, top - 1) == shot.At(2, bottom - 1))
            --top;
        const std::vector<int> edges = shot.ColumnsOfColour(kGridLine, top + 1, bottom - 1);
        if (nCol >= (int)edges.size())
            return rc;
        rc = { nCol == 0 ? 0 : edges[nCol - 1] + 1, top, edges[nCol], bottom };
        return rc;
    }
    // The rows y of the grid's horizontal lines, below the header: long runs of the line colour.
    static std::vector<int> HorizontalLines(const ScreenPixels& shot)
    {
        std::vector<int> lines;
        for (int y = 1; y < shot.Height(); ++y) {
            int nRun = 0;
            for (int x = 0; x < shot.Width() / 2; ++x)
                nRun += shot.At(x, y) == kGridLine;
            if (nRun > shot.Width() / 3)
                lines.push_back(y);
        }
        return lines;
    }
    bool RowShows(int nRow, int nCol, const std::string& text) const
    {
        RECT rc = Cell(nRow, nCol);
        if (rc.right <= rc.left)
            return false;
        return ScreenPixels(Item(kGridId), rc).ShowsText(text, DialogFont());
    }

    static const COLORREF kGridLine = RGB(192, 192, 192);
    ProgramFolder folder{ "ExternalToolsInput" };
    ProgramDriver program;
    HWND m_hDlg = nullptr;
};

TEST_F(ExternalToolsInput, TypedPathsStayWholeInTheirBoxesAndShowInTheList)
{
    program.ClickCenter(Item(IDC_TOOL_ADD));
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(Item(IDC_TOOL_TITLE)) != FALSE; }));
    const struct { int nId; int nCol; const char* text; } boxes[] = {
        { IDC_TOOL_TITLE, 0, "Edit" },
        { IDC_TOOL_COMMAND, 1, "C:\\windows\\notepad.exe" },
        { IDC_TOOL_ARGUMENTS, 2, "C:\\a.txt" },
    };
    for (const auto& box : boxes) {
        ::SetForegroundWindow(m_hDlg);
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == m_hDlg; })) << box.text;
        program.ClickCenter(Item(box.nId));
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == Item(box.nId); })) << box.text;
        UserInput::Key(VK_END);
        UserInput::Key(VK_HOME, { VK_SHIFT });
        UserInput::Type(box.text);
        EXPECT_TRUE(WaitFor([&] { return TextOf(Item(box.nId)) == box.text; }))
            << box.text << " typed, the box holds " << TextOf(Item(box.nId));
        EXPECT_EQ(Item(box.nId), program.Focus()) << "the focus stays in the box typed into";
    }
    for (const auto& box : boxes)
        EXPECT_TRUE(WaitFor([&] { return RowShows(1, box.nCol, box.text); }))
            << "the list's row does not show " << box.text;
}

TEST_F(ExternalToolsInput, TheListShowsTheFirstToolsTitleWholeInColumnsOfAtLeastTheirWidth)
{
    program.ClickCenter(Item(IDC_TOOL_ADD));
    ASSERT_TRUE(WaitFor([&] { return RowShows(1, 0, "External Tool #0"); }))
        << "the new tool's title is not shown whole";
    for (int nCol = 0; nCol < 4; ++nCol) {
        RECT rc = Cell(1, nCol);
        EXPECT_GE(rc.right - rc.left + 1, 70) << "column " << nCol;
    }
    // Beyond the rows and the columns the list shows its own background: the shadow colour.
    HWND hGrid = Item(kGridId);
    RECT client;
    ::GetClientRect(hGrid, &client);
    ScreenPixels shot(hGrid, client);
    const RECT last = Cell(1, 3);
    EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), shot.At(4, shot.Height() - 4)) << "below the rows";
    if (last.right + 4 < shot.Width()) {
        EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), shot.At(shot.Width() - 3, last.top + 2)) << "right of the columns";
    }
}

}  // namespace
