// Tools > External Tools as a user meets it in Velmora.exe: F11 opens it, Add makes a tool,
// typing fills its boxes, and the list shows the tool as typed; the Tools menu then lists
// it, in this run and the next, all read from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "resources/AppDialogIds.h"
#include "support/ProgramDriver.h"
#include "support/ScreenPixels.h"
#include "support/ProgramWindowIds.h"

namespace {


class ExternalToolsInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.Start(folder.Path(), "")) << program.BoxText();
        OpenDialog();
    }
    void OpenDialog()
    {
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
    // The width of a column as the screen shows it in the first row, its grid line included.
    int ColumnWidth(int nCol) const
    {
        const RECT rc = Cell(1, nCol);
        return rc.right > rc.left ? rc.right - rc.left + 1 : 0;
    }
    // Drags the divider at the right of the column, in the header, by dx pixels.
    void DragDivider(int nCol, int dx)
    {
        const RECT rc = Cell(1, nCol);
        POINT pt = { rc.right, rc.top / 2 };
        ::ClientToScreen(Item(kGridId), &pt);
        UserInput::Drag(pt, POINT{ pt.x + dx, pt.y });
    }
    bool RowShows(int nRow, int nCol, const std::string& text) const
    {
        RECT rc = Cell(nRow, nCol);
        if (rc.right <= rc.left)
            return false;
        return ScreenPixels(Item(kGridId), rc).ShowsText(text, DialogFont());
    }

    // Types the text over the contents of the dialog's box.
    void TypeInto(int nId, const std::string& text)
    {
        ::SetForegroundWindow(m_hDlg);
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == m_hDlg; })) << text;
        program.ClickCenter(Item(nId));
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == Item(nId); })) << text;
        UserInput::Key(VK_END);
        UserInput::Key(VK_HOME, { VK_SHIFT });
        UserInput::Type(text);
        ASSERT_TRUE(WaitFor([&] { return TextOf(Item(nId)) == text; }))
            << text << " typed, the box holds " << TextOf(Item(nId));
    }
    // Opens Tools from the menu bar by its letter; the menu's window once it shows, or null.
    HWND OpenToolsMenu()
    {
        program.Activate();
        UserInput::Key('T', { VK_MENU });
        HWND hPopup = nullptr;
        WaitFor([&] { return (hPopup = program.TopWindow("#32768")) != nullptr; });
        return hPopup;
    }
    // Whether the open menu shows the row's text, in the menu font; waits for its paint.
    static bool MenuShows(HWND hPopup, const std::string& text)
    {
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof metrics;
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        return WaitFor([&] {
            RECT rc;
            ::GetClientRect(hPopup, &rc);
            return ScreenPixels(hPopup, rc).ShowsText(text, metrics.lfMenuFont);
        });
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
        TypeInto(box.nId, box.text);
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

// A tool added in the dialog is a row of the Tools menu at once, and again after a restart.
TEST_F(ExternalToolsInput, TheToolsMenuListsTheAddedToolInThisRunAndTheNext)
{
    program.ClickCenter(Item(IDC_TOOL_ADD));
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(Item(IDC_TOOL_TITLE)) != FALSE; }));
    TypeInto(IDC_TOOL_TITLE, "Notes Tool");
    TypeInto(IDC_TOOL_COMMAND, "C:\\windows\\notepad.exe");
    ASSERT_FALSE(HasFailure());
    program.ClickCenter(Item(IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(m_hDlg); })) << "Close left the dialog open";
    for (int nRun = 0; nRun < 2; ++nRun) {
        SCOPED_TRACE(nRun == 0 ? "this run" : "after a restart");
        HWND hPopup = OpenToolsMenu();
        ASSERT_NE(nullptr, hPopup) << "Alt+T opened no menu";
        // the keys open the menu on its first row, drawn highlighted: each row is read unlit
        EXPECT_TRUE(MenuShows(hPopup, "Notes Tool")) << "the tool's row is not on the screen";
        UserInput::Key(VK_DOWN);
        EXPECT_TRUE(MenuShows(hPopup, "External Tools...")) << "the menu's own row";
        UserInput::Key(VK_ESCAPE);
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return !program.TopWindow("#32768"); })) << "the menu stays open";
        if (nRun == 0) {
            ASSERT_EQ(0, program.Close()) << program.BoxText();
            ASSERT_TRUE(program.Start(folder.Path(), "")) << program.BoxText();
        }
    }
}

// The last column narrowed to a pixel is widened again by its divider; a column the user narrowed
// keeps its width when the list is refilled, and in the next run.
TEST_F(ExternalToolsInput, ColumnsKeepTheWidthsTheUserGivesThemAndTheLastCanAlwaysWiden)
{
    const int kLast = 3;
    program.ClickCenter(Item(IDC_TOOL_ADD));
    ASSERT_TRUE(WaitFor([&] { return RowShows(1, 0, "External Tool #0"); })) << "no tool in the list";
    const int nBeforeLast = ColumnWidth(kLast - 1);
    DragDivider(kLast, -ColumnWidth(kLast));
    ASSERT_TRUE(WaitFor([&] { return ColumnWidth(kLast) <= 2; })) << "the last column is " << ColumnWidth(kLast);
    DragDivider(kLast, 80);
    EXPECT_TRUE(WaitFor([&] { return ColumnWidth(kLast) >= 78; }))
        << "the last column is " << ColumnWidth(kLast) << " wide, the one before " << ColumnWidth(kLast - 1);
    EXPECT_EQ(nBeforeLast, ColumnWidth(kLast - 1)) << "the column before the last was sized";

    const int nNarrow = 30;
    DragDivider(0, nNarrow - ColumnWidth(0));
    ASSERT_TRUE(WaitFor([&] { return std::abs(ColumnWidth(0) - nNarrow) <= 1; })) << ColumnWidth(0);
    const int nWidth = ColumnWidth(0), nLastWidth = ColumnWidth(kLast);
    program.ClickCenter(Item(IDC_TOOL_ADD));  // a second tool: the list is filled again
    ASSERT_TRUE(WaitFor([&] { return Cell(2, 0).right > 0; })) << "no second row";
    EXPECT_EQ(nWidth, ColumnWidth(0)) << "the refill changed the width the user gave";

    program.ClickCenter(Item(IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(m_hDlg); })) << "Close left the dialog open";
    ASSERT_EQ(0, program.Close()) << program.BoxText();
    ASSERT_TRUE(program.Start(folder.Path(), "")) << program.BoxText();
    OpenDialog();
    ASSERT_TRUE(WaitFor([&] { return Cell(2, 0).right > 0; })) << "the tools are not listed";
    EXPECT_EQ(nWidth, ColumnWidth(0)) << "after a restart";
    EXPECT_EQ(nLastWidth, ColumnWidth(kLast)) << "after a restart";
}

// A double click just right of a divider, the mouse still between the clicks, sizes the column
// left of it to its texts.
TEST_F(ExternalToolsInput, ADoubleClickBesideADividerSizesTheColumnToItsText)
{
    program.ClickCenter(Item(IDC_TOOL_ADD));
    ASSERT_TRUE(WaitFor([&] { return RowShows(1, 0, "External Tool #0"); })) << "no tool in the list";
    const int nNarrow = 30;
    DragDivider(0, nNarrow - ColumnWidth(0));
    ASSERT_TRUE(WaitFor([&] { return std::abs(ColumnWidth(0) - nNarrow) <= 1; })) << ColumnWidth(0);
    ASSERT_FALSE(RowShows(1, 0, "External Tool #0"));
    const RECT rc = Cell(1, 0);
    POINT pt = { rc.right + 1, rc.top / 2 };
    ::ClientToScreen(Item(kGridId), &pt);
    UserInput::DoubleClick(pt);
    EXPECT_TRUE(WaitFor([&] { return RowShows(1, 0, "External Tool #0"); }))
        << "the first column is " << ColumnWidth(0) << " wide";
}

}  // namespace
