/*
 * Drives two grid windows for real, a dialog built on CBasedGridDlg and a pane built on
 * CBasedGridDlgBar, both filled from in-memory records. Each test opens a window, changes records,
 * settings or the selection, or sends mouse and menu messages, then reads the grid, the counters
 * of the derived class or the stored layout. Grid row 0 is the header, so record i starts in row i
 * + 1; its index travels as item data and still identifies it after a sort. Message boxes and
 * context menus block the call that opens them, so callbacks running in their message loops
 * inspect and close them.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "app/BasedApp.h"
#include "support/DialogDriver.h"
#include "support/ToolkitFixture.h"
#include "toolkit/BasedGridDlg.h"
#include "toolkit/BasedGridDlgBar.h"
#include "toolkit/BCMenu.h"
#include "toolkit/GridDialogTestIds.h"

namespace {

typedef std::vector<std::vector<std::string>> Records;

// Fills a grid with one row per record, the record's index as item data of column 0.
void FillRows(CGridCtrl& grid, const Records& records)
{
    // One row more than the records, for the header. An empty table therefore leaves a row count
    // of 1, not 0.
    grid.SetRowCount((int)records.size() + 1);
    for (size_t i = 0; i < records.size(); i++) {
        for (size_t col = 0; col < records[i].size(); col++)
            grid.SetItemText((int)i + 1, (int)col, records[i][col].c_str());
        // Sorting moves rows, so the row number stops identifying the record; this value moves
        // with the row. Sorted by title, "Notepad" may stand in row 4 and still carry 0.
        grid.SetItemData((int)i + 1, 0, (LPARAM)i);
    }
}

const Records kTools = {
    { "Notepad", "note.exe", "%f" },
    { "Calc", "calc.exe", "" },
    { "Browser", "ie.exe", "%u" },
    { "Zip", "7z.exe", "a" },
};

// Concrete dialog for the tests. It supplies the rows and counts the virtual calls it receives, so
// a test can tell that the base class made them.
class ToolsDlg : public CBasedGridDlg
{
public:
    ToolsDlg() : CBasedGridDlg(IDD_GRID_DIALOG_TEST)
    {
        // Also the settings section in which the layout is kept; the tests read and write settings
        // under this same string.
        m_strName = "CGridTestDlg";
        // The titles double as setting keys: the width is stored under "Title" and the visibility
        // under "Title_Visible". Renaming a column here breaks the tests that name those keys.
        m_arColumnNames.Add("Title");
        m_arColumnNames.Add("Command");
        m_arColumnNames.Add("Arguments");
        // Inserted into the message shown when nothing is selected, which gives "Please select a
        // external tool".
        m_strItemName = "external tool";
        m_nContextMenu = IDR_GRID_TEST_MENU;
    }
    BOOL Open() { return Create(IDD_GRID_DIALOG_TEST); }

    // A copy for each dialog, so a test can edit, add or clear records without changing what the
    // next dialog starts with.
    Records records = kTools;
    int nButtonUpdates = 0, nHooks = 0;
    // Starts at -2 because -1 is a real answer, "no row selected"; -2 can only mean that
    // UpdateButtons has not run yet.
    int nRowSeenByButtons = -2;

    void FillGrid() override
    {
        // The rows go in before the base version runs, so whatever that does with the grid, it
        // meets the new records and not the old ones.
        FillRows(m_Grid, records);
        CBasedGridDlg::FillGrid();
    }
    void UpdateButtons() override
    {
        ++nButtonUpdates;
        // Asks for the selection during the call, which shows what a real button update would have
        // seen at that moment.
        nRowSeenByButtons = GetSelectedRow();
    }
    void OnSelChangeHook() override { ++nHooks; }
};

// Column texts of the data rows, top to bottom.
std::vector<std::string> Column(CGridCtrl& grid, int col)
{
    std::vector<std::string> texts;
    // Starts at 1 to leave out the header. With no data rows the loop does not run and the result
    // is empty.
    for (int row = 1; row < grid.GetRowCount(); row++)
        texts.push_back((const char*)grid.GetItemText(row, col));
    return texts;
}

// The point is in the grid's client coordinates, which is what the mouse messages in ClickAt
// expect. Row 0 gives a header cell, and a click there sorts.
CPoint CellCentre(CGridCtrl& grid, int row, int col)
{
    CRect rect;
    EXPECT_TRUE(grid.GetCellRect(row, col, rect));
    return rect.CenterPoint();
}

// SendMessage returns only after the grid has handled the message, so a test can look at the
// result of the click on its next line.
void ClickAt(CGridCtrl& grid, CPoint pt)
{
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// Drags the right divider of a header cell to an x position.
void DragColumnDivider(CGridCtrl& grid, int col, int x)
{
    // The new width is x minus the left edge of the cell. Column 0 dragged to 123 becomes 123
    // wide; a column starting at 70 and dragged to 165 becomes 95 wide.
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(0, col, rect));
    // One pixel inside the right edge, so the point still belongs to this header cell and not to
    // its neighbour.
    CPoint from(rect.right - 1, rect.top + 3), to(x, rect.top + 3);
    // The pointer hovers over the divider before the button goes down, as a real mouse would, so
    // the grid can notice the divider first.
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

// The text and caption of the message box that the action shows, which is then closed.
struct BoxSeen
{
    std::string caption, text;
};

// The action blocks while its box is open, so the box is read and closed by the driver's callback,
// which has to be installed before the action starts. Both strings stay empty if the callback
// never runs.
template <class Action>
BoxSeen MessageBoxOf(Action action)
{
    // Declared before the driver because the callback writes to it by reference; locals are
    // destroyed in reverse order, so it outlives the driver.
    BoxSeen seen;
    DialogDriver driver([&](HWND hBox) {
        char text[256] = {};
        ::GetWindowTextA(hBox, text, sizeof text);
        // Copied at once, because the same buffer is used again for the message text. That text
        // sits in the box's static control with the id 0xFFFF.
        seen.caption = text;
        ::GetDlgItemTextA(hBox, 0xFFFF, text, sizeof text);
        // The OK command is posted rather than sent, so this callback returns before the box
        // begins to close.
        seen.text = text;
        ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    });
    action();
    return seen;
}

// The context menu as the window built it: item states and the menus' icon size.
struct MenuSeen
{
    bool bShown = false;
    UINT deleteState = 0, noControlState = 0;
    CSize iconSize;
};
// A timer procedure gets no pointer to the caller's data, so the result passes through this
// variable from InspectGridMenu to ContextMenuOf.
MenuSeen s_menu;

// Runs inside the menu's own message loop, which still dispatches timers. Until a popup is on
// screen it returns and waits for the next tick; then it stops the timer, reads the menu and ends
// it.
void CALLBACK InspectGridMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hMenuWnd = ShownPopupMenu();
    if (!hMenuWnd)
        return;
    ::KillTimer(nullptr, id);
    // The popup is a window of its own; MN_GETHMENU asks it for the menu handle it displays.
    HMENU hMenu = (HMENU)::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0);
    s_menu.bShown = hMenu != nullptr;
    // Both ids must exist in the menu resource: for an unknown id GetMenuState returns -1, which
    // has all flag bits set and would read as greyed.
    s_menu.deleteState = ::GetMenuState(hMenu, IDC_GRID_TEST_DELETE, MF_BYCOMMAND);
    s_menu.noControlState = ::GetMenuState(hMenu, ID_GRID_TEST_NO_CONTROL, MF_BYCOMMAND);
    // The size is asked of the BCMenu class and not of one menu object, so it is taken while this
    // menu is still open.
    s_menu.iconSize = BCMenu::GetIconSize();
    ::EndMenu();
}

MenuSeen ContextMenuOf(CWnd& wnd)
{
    // Clears what an earlier menu left behind. When no menu opens, bShown stays false, and the
    // pane test without a context menu relies on that.
    s_menu = MenuSeen();
    // Must be set before the message is sent, because the send does not return while the menu is
    // open. A timer without a window gets its id from the system, hence the stored return value.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &InspectGridMenu);
    RECT rc;
    wnd.GetWindowRect(&rc);
    // WM_CONTEXTMENU takes screen coordinates, so the point is 20 pixels in from the window's
    // corner. The timer is stopped afterwards too; if no menu came, it would otherwise keep
    // ticking and close a later one.
    wnd.SendMessage(WM_CONTEXTMENU, (WPARAM)wnd.m_hWnd, MAKELPARAM(rc.left + 20, rc.top + 20));
    ::KillTimer(nullptr, timer);
    return s_menu;
}

class GridDialog : public ToolkitFixture
{
};

// Nothing is stored yet, so this fixes the defaults: 70 pixels for each column, no sort column
// (-1) and the first data row selected. Four records and the header make five rows.
TEST_F(GridDialog, FirstOpeningShowsDefaultWidthsNoSortAndSelectsTheFirstRecord)
{
    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());
    CGridCtrl& grid = dlg.m_Grid;
    EXPECT_EQ(5, grid.GetRowCount());
    EXPECT_EQ(3, grid.GetColumnCount());
    EXPECT_EQ(1, grid.GetFixedRowCount());
    EXPECT_EQ(0, grid.GetFixedColumnCount());
    EXPECT_TRUE(grid.GetListMode());
    EXPECT_TRUE(grid.GetHeaderSort());
    EXPECT_FALSE(grid.IsEditable());
    EXPECT_EQ(RGB(0, 0, 0x80), grid.GetFixedTextColor());
    for (int col = 0; col < 3; col++) {
        EXPECT_EQ(70, grid.GetColumnWidth(col)) << col;
        EXPECT_EQ(dlg.m_arColumnNames[col], grid.GetItemText(0, col));
        // The header cells carry their column index as item data.
        EXPECT_EQ(col, (int)grid.GetItemData(0, col));
        EXPECT_EQ(RGB(0, 0, 0), grid.GetItemFgColour(0, col));
    }
    EXPECT_EQ(-1, grid.GetSortColumn());
    EXPECT_EQ(std::vector<std::string>({ "note.exe", "calc.exe", "ie.exe", "7z.exe" }), Column(grid, 1))
        << "records in their own order";
    EXPECT_EQ(1, dlg.GetSelectedRow());
    // In list mode the selection covers the whole row, so the range runs from column 0 to column
    // 2.
    EXPECT_EQ(CCellRange(1, 0, 1, 2), grid.GetSelectedCellRange());
    EXPECT_EQ(1, dlg.nRowSeenByButtons);
    EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), dlg.m_clrBackground);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), dlg.m_clrTextBackground);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), dlg.m_clrTextForeground);
    EXPECT_EQ(RGB(192, 192, 192), dlg.m_clrGridLines);
    dlg.DestroyWindow();
}

TEST_F(GridDialog, AColumnNarrowerThanOneOfItsTextsGrowsToShowItWhole)
{
    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());
    CGridCtrl& grid = dlg.m_Grid;
    // Far too long for 70 pixels, while the titles in column 0 stay short; only column 1 has a
    // reason to grow.
    dlg.records[1][1] = "C:\\Program Files\\A long program name.exe";
    dlg.Refresh();
    EXPECT_GT(grid.GetColumnWidth(1), 70);
    const int nWidened = grid.GetColumnWidth(1);
    EXPECT_EQ(70, grid.GetColumnWidth(0)) << "a column whose texts fit keeps its width";
    dlg.Refresh();
    EXPECT_EQ(nWidened, grid.GetColumnWidth(1)) << "a refill never narrows it";
    dlg.DestroyWindow();
}

TEST_F(GridDialog, ReopeningRestoresWidthsHiddenColumnsSortAndColoursExactly)
{
    {
        // The inner scope ends the first dialog before the second is opened, so the second can
        // know the layout only from the stored settings.
        ToolsDlg dlg;
        ASSERT_TRUE(dlg.Open());
        CGridCtrl& grid = dlg.m_Grid;
        ClickAt(grid, CellCentre(grid, 0, 1));  // a new column sorts descending
        ASSERT_EQ(1, grid.GetSortColumn());
        ASSERT_FALSE(grid.GetSortAscending());
        DragColumnDivider(grid, 0, 123);
        ASSERT_EQ(123, grid.GetColumnWidth(0));
        // Column 2 starts at 123 + 70 = 193, so 150 lies 43 pixels to the left of its start. The
        // width stops at 0 instead of going negative.
        DragColumnDivider(grid, 2, 150);  // left of its own left edge: hidden
        ASSERT_EQ(0, grid.GetColumnWidth(2));
        dlg.m_clrBackground = RGB(10, 20, 30);
        dlg.m_clrTextBackground = RGB(250, 240, 230);
        dlg.m_clrTextForeground = RGB(1, 2, 3);
        dlg.m_clrGridLines = RGB(128, 0, 255);
        dlg.DestroyWindow();
    }
    // Each column has two entries, its width and its visible flag. The hidden one is stored as
    // width 0 with flag 0.
    const struct { const char* pszKey; int nValue; } stored[] = {
        { "Title", 123 }, { "Title_Visible", 1 }, { "Command", 70 }, { "Command_Visible", 1 },
        { "Arguments", 0 }, { "Arguments_Visible", 0 }, { "SetSortColumn", 1 }, { "SetSortAscending", 0 },
        { "m_clrBackground", (int)RGB(10, 20, 30) }, { "m_clrTextBackground", (int)RGB(250, 240, 230) },
        { "m_clrTextForeground", (int)RGB(1, 2, 3) }, { "m_clrGridLines", (int)RGB(128, 0, 255) },
    };
    for (const auto& s : stored)
        EXPECT_EQ(s.nValue, Setting("CGridTestDlg", s.pszKey)) << s.pszKey;

    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());
    CGridCtrl& grid = dlg.m_Grid;
    EXPECT_EQ(123, grid.GetColumnWidth(0));
    EXPECT_EQ(70, grid.GetColumnWidth(1));
    EXPECT_EQ(0, grid.GetColumnWidth(2));
    EXPECT_EQ(0u, dlg.m_arColumnVisible[2]);
    EXPECT_EQ(1, grid.GetSortColumn());
    EXPECT_FALSE(grid.GetSortAscending());
    // Descending order puts note, ie and calc in reverse alphabet. "7z.exe" comes ahead of them
    // although plain character order would put a digit last here, so the comparison treats numbers
    // apart from words.
    EXPECT_EQ(std::vector<std::string>({ "7z.exe", "note.exe", "ie.exe", "calc.exe" }), Column(grid, 1))
        << "numbers before words";
    // The dialog's four colour fields must reach the grid as well: background, text background,
    // text and lines.
    EXPECT_EQ(RGB(10, 20, 30), grid.GetGridBkColor());
    EXPECT_EQ(RGB(250, 240, 230), grid.GetTextBkColor());
    EXPECT_EQ(RGB(1, 2, 3), grid.GetTextColor());
    EXPECT_EQ(RGB(128, 0, 255), grid.GetGridLineColor());
    EXPECT_EQ(RGB(10, 20, 30), dlg.m_clrBackground);

    // Clicking the same header again turns the order round, and that is kept too.
    ClickAt(grid, CellCentre(grid, 0, 1));
    EXPECT_TRUE(grid.GetSortAscending());
    dlg.DestroyWindow();
    EXPECT_EQ(1, Setting("CGridTestDlg", "SetSortAscending"));
    // The hidden column was not touched in this run, and closing again must still write 0 for it.
    EXPECT_EQ(0, Setting("CGridTestDlg", "Arguments"));
}

TEST_F(GridDialog, StoredWidthOfMinusOneSharesTheGridEqually)
{
    for (const char* pszColumn : { "Title", "Command", "Arguments" })
        WriteSetting("CGridTestDlg", pszColumn, -1);
    WriteSetting("CGridTestDlg", "Command_Visible", 0);
    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());
    CRect client;
    dlg.m_Grid.GetClientRect(client);
    // The scroll bar metric and one pixel are taken off before dividing. A client width of 300
    // with a metric of 16 gives (300 - 16 - 1) / 3 = 94. The divisor stays 3 although one column
    // is hidden, so its share is left empty.
    int nShare = (client.Width() - ::GetSystemMetrics(SM_CYVSCROLL) - 1) / 3;
    EXPECT_EQ(nShare, dlg.m_Grid.GetColumnWidth(0));
    EXPECT_EQ(0, dlg.m_Grid.GetColumnWidth(1)) << "hidden wins over the share";
    EXPECT_EQ(nShare, dlg.m_Grid.GetColumnWidth(2));
    // The array keeps the -1 as it was read, while the grid already works with pixels.
    EXPECT_EQ((UINT)-1, dlg.m_arColumnWidths[0]);
    dlg.DestroyWindow();
    // Closing replaces the -1, so the equal share is worked out once and the next opening finds a
    // fixed width.
    EXPECT_EQ(nShare, Setting("CGridTestDlg", "Title")) << "the pixels are stored on closing";
}

TEST_F(GridDialog, AStoredSortColumnBeyondTheColumnsSortsNothing)
{
    // Three columns allow 0 to 2. An index outside them counts as no sorting, and closing
    // overwrites the 7 with -1.
    WriteSetting("CGridTestDlg", "SetSortColumn", 7);
    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());
    EXPECT_EQ(-1, dlg.m_Grid.GetSortColumn());
    EXPECT_EQ(std::vector<std::string>({ "Notepad", "Calc", "Browser", "Zip" }), Column(dlg.m_Grid, 0));
    dlg.DestroyWindow();
    EXPECT_EQ(-1, Setting("CGridTestDlg", "SetSortColumn"));
}

TEST_F(GridDialog, RefreshKeepsTheRowIndexAndHandsTheSelectionOnWhenRowsGo)
{
    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());
    CGridCtrl& grid = dlg.m_Grid;

    ASSERT_TRUE(dlg.SelectRow(2));
    // Nothing is sorted here, so row 2 shows record 1. The refill keeps row 2 selected although
    // its text has changed.
    dlg.records[1][0] = "Calculator";
    dlg.Refresh();
    EXPECT_EQ(2, dlg.GetSelectedRow());
    EXPECT_EQ(CString("Calculator"), grid.GetItemText(2, 0));

    // The selected last row goes: the new last row takes the selection.
    ASSERT_TRUE(dlg.SelectRow(4));
    // Four records fill rows 1 to 4. With one gone, row 4 no longer exists, and both selection and
    // focus move to row 3.
    dlg.records.pop_back();
    dlg.Refresh();
    EXPECT_EQ(3, dlg.GetSelectedRow());
    EXPECT_EQ(CCellID(3, 0), grid.GetFocusCell());

    // Nothing selected: the first row after the old ones is selected.
    grid.SetSelectedRange(-1, -1, -1, -1);
    // Three records are left in rows 1 to 3, so the two new ones take rows 4 and 5, and row 4 is
    // the one to be selected.
    dlg.records.push_back({ "Paint", "mspaint.exe", "" });
    dlg.records.push_back({ "Write", "write.exe", "" });
    dlg.Refresh();
    EXPECT_EQ(4, dlg.GetSelectedRow());
    EXPECT_EQ(CString("Paint"), grid.GetItemText(4, 0));

    // The only record goes: nothing is selected and the buttons see -1.
    dlg.records.resize(1);
    dlg.Refresh();
    // The single row is selected explicitly, so that the following refill really has a selection
    // to lose.
    ASSERT_TRUE(dlg.SelectRow(1));
    dlg.records.clear();
    dlg.Refresh();
    EXPECT_EQ(1, grid.GetRowCount());
    EXPECT_EQ(-1, dlg.GetSelectedRow());
    EXPECT_EQ(-1, dlg.nRowSeenByButtons);
    EXPECT_EQ(0, grid.GetSelectedCount());
    dlg.DestroyWindow();
}

TEST_F(GridDialog, RefreshAfterAHeaderClickSortsTheNewRowsTheSameWay)
{
    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());
    CGridCtrl& grid = dlg.m_Grid;
    // The first click on a new column sorts descending; only the second gives the ascending order
    // this test needs.
    ClickAt(grid, CellCentre(grid, 0, 0));
    ClickAt(grid, CellCentre(grid, 0, 0));  // ascending now
    dlg.records.push_back({ "Archive", "7z.exe", "x" });
    dlg.Refresh();
    EXPECT_EQ(std::vector<std::string>({ "Archive", "Browser", "Calc", "Notepad", "Zip" }), Column(grid, 0));
    EXPECT_EQ(0, grid.GetSortColumn());
    // Read while the dialog is still open: the sort order is stored without waiting for the window
    // to close.
    EXPECT_EQ(1, Setting("CGridTestDlg", "SetSortAscending"));
    EXPECT_EQ(0, Setting("CGridTestDlg", "SetSortColumn"));
    // The record identity travels with its row.
    ASSERT_TRUE(dlg.SelectRow(4));
    // Ascending by title, row 4 holds "Notepad", which is record 0.
    EXPECT_EQ(0, (int)dlg.GetSelectedItemData());
    dlg.DestroyWindow();
}

TEST_F(GridDialog, SelectRowRefusesTheHeaderAndRowsOutOfRange)
{
    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());
    ASSERT_TRUE(dlg.SelectRow(3));
    // Four records make 1 to 4 the valid rows, so 5 is the first one too many. A refused call must
    // leave the earlier selection alone.
    for (int row : { 0, -1, 5, 99 }) {
        EXPECT_FALSE(dlg.SelectRow(row)) << row;
        EXPECT_EQ(3, dlg.GetSelectedRow()) << row;
    }
    // Here the argument is the record index, not the row: unsorted, record 2 is in row 3 and
    // record 3 in row 4.
    dlg.SelectRowByItemData(2);
    EXPECT_EQ(3, dlg.GetSelectedRow());
    dlg.SelectRowByItemData(3);
    EXPECT_EQ(4, dlg.GetSelectedRow());
    EXPECT_EQ(3, (int)dlg.GetSelectedItemData());
    dlg.SelectRowByItemData(42);
    EXPECT_EQ(1, dlg.GetSelectedRow()) << "no such record: the first row";
    EXPECT_EQ(1, dlg.m_nSelectedRow);

    dlg.records.clear();
    dlg.Refresh();
    // The fallback to the first row needs a data row; with only the header left the answer stays
    // -1.
    dlg.SelectRowByItemData(0);
    EXPECT_EQ(-1, dlg.GetSelectedRow()) << "no data rows: nothing to select";
    dlg.DestroyWindow();
}

TEST_F(GridDialog, MissingSelectionAsksForARecordInAnInformationBox)
{
    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());  // never shown, so the box is the only dialog on screen
    dlg.m_Grid.SetSelectedRange(-1, -1, -1, -1);
    EXPECT_EQ(-1, dlg.GetSelectedItemData()) << "no box without the warn flag";
    // Starts at 0, so the -1 checked below must have come from the call inside the box helper.
    int nRow = 0;
    BoxSeen seen = MessageBoxOf([&] { nRow = dlg.GetSelectedRow(TRUE); });
    EXPECT_EQ(-1, nRow);
    EXPECT_EQ("Information", seen.caption);
    EXPECT_EQ("Please select a external tool", seen.text);
    LPARAM data = 0;
    seen = MessageBoxOf([&] { data = dlg.GetSelectedItemData(TRUE); });
    EXPECT_EQ(-1, (int)data);
    EXPECT_EQ("Please select a external tool", seen.text);
    dlg.DestroyWindow();
}

TEST_F(GridDialog, ClickingARowUpdatesTheButtonsThenTheHook)
{
    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());
    // Opening the dialog already updates the buttons, so the counters are reset to count the click
    // alone.
    dlg.nButtonUpdates = dlg.nHooks = 0;
    ClickAt(dlg.m_Grid, CellCentre(dlg.m_Grid, 3, 1));
    EXPECT_EQ(3, dlg.GetSelectedRow());
    // One click may report more than one selection change, so only a minimum is fixed. The equal
    // counts show that updates and hook calls come in pairs.
    EXPECT_GE(dlg.nButtonUpdates, 1);
    EXPECT_EQ(dlg.nButtonUpdates, dlg.nHooks);
    EXPECT_EQ(3, dlg.nRowSeenByButtons);
    dlg.DestroyWindow();
}

TEST_F(GridDialog, ContextMenuHasSmallIconsAndKeepsItemsWithoutAButton)
{
    ToolsDlg dlg;
    ASSERT_TRUE(dlg.Open());
    dlg.ShowWindow(SW_SHOW);
    ::EnableWindow(dlg.GetDlgItem(IDC_GRID_TEST_DELETE)->m_hWnd, FALSE);
    // A menu item follows the button with the same id, so disabling the Delete button must grey
    // the Delete item. An item without such a button keeps its state from the resource.
    MenuSeen seen = ContextMenuOf(dlg);
    ASSERT_TRUE(seen.bShown);
    EXPECT_EQ(CSize(16, 16), seen.iconSize);
    EXPECT_TRUE(seen.deleteState & MF_GRAYED);
    EXPECT_FALSE(seen.noControlState & MF_GRAYED) << "as the resource says";
    dlg.DestroyWindow();
}

// ---- the docked pane ----

class ResultsPane : public CBasedGridDlgBar
{
public:
    // Set up like ToolsDlg but with two columns. The name is the profile section that GridPane
    // reads and deletes, so the two must stay the same.
    ResultsPane() : CBasedGridDlgBar(IDD_GRID_PANE_TEST)
    {
        m_strName = "GridTestPane";
        m_arColumnNames.Add("Folder");
        m_arColumnNames.Add("Note");
        m_strItemName = "node";
        m_nContextMenu = IDR_GRID_TEST_MENU;
    }
    Records records = { { "Work", "b/plan" }, { "Home", "a/list" }, { "Travel", "c/route" } };
    int nButtonUpdates = 0;
    void FillGrid() override
    {
        FillRows(m_Grid, records);
        CBasedGridDlgBar::FillGrid();
    }
    void UpdateButtons() override { ++nButtonUpdates; }
};

// Gives the panes a parent window and an empty profile section. The section is deleted before and
// after each test, because widths stored by one pane would otherwise be restored in the next test.
class GridPane : public ToolkitFixture
{
protected:
    CWnd host;

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        DeleteProfileSection();
        // Created hidden. Tests that depend on a visible pane must show the host too, since a
        // child counts as visible only when its parents are.
        ASSERT_TRUE(host.CreateEx(0, nullptr, "pane host", WS_POPUP, 0, 0, 420, 220, nullptr, nullptr));
    }
    void TearDown() override
    {
        host.DestroyWindow();
        DeleteProfileSection();
        ToolkitFixture::TearDown();
    }
    static void DeleteProfileSection()
    {
        // The section is a registry key below the application's profile name. Deleting it fails
        // when it does not exist, as before the first store, and that result is ignored.
        CString path = CString("Software\\Velmora Tests\\") + AfxGetApp()->m_pszProfileName + "\\GridTestPane";
        ::RegDeleteKeyA(HKEY_CURRENT_USER, path);
    }
    // The odd default marks a missing value, so it cannot be mistaken for a stored 0 or -1.
    static int Profile(const char* pszKey) { return (int)AfxGetApp()->GetProfileInt("GridTestPane", pszKey, -12345); }
};

TEST_F(GridPane, ReopeningRestoresWidthsAndSortFromTheProfile)
{
    {
        ResultsPane pane;
        ASSERT_TRUE(pane.Create(&host));
        CGridCtrl& grid = pane.m_Grid;
        EXPECT_EQ(70, grid.GetColumnWidth(1));
        EXPECT_EQ(1, pane.GetSelectedRow()) << "the first result";
        ClickAt(grid, CellCentre(grid, 0, 1));
        ASSERT_EQ(std::vector<std::string>({ "c/route", "b/plan", "a/list" }), Column(grid, 1));
        // Column 1 starts at 70, the width of column 0, so the divider goes to 165 for a width of
        // 95.
        DragColumnDivider(grid, 1, 70 + 95);
        ASSERT_EQ(95, grid.GetColumnWidth(1));
        // New results arrive while the pane is open.
        pane.records.push_back({ "Garden", "d/seeds" });
        // The refill has to apply the descending sort again: "d/seeds" was added last but belongs
        // in the first row.
        pane.Refresh();
        EXPECT_EQ(std::vector<std::string>({ "d/seeds", "c/route", "b/plan", "a/list" }), Column(grid, 1));
        EXPECT_EQ(1, grid.GetSortColumn());
        pane.DestroyWindow();
    }
    EXPECT_EQ(70, Profile("Folder"));
    EXPECT_EQ(95, Profile("Note"));
    EXPECT_EQ(1, Profile("SetSortColumn"));
    EXPECT_EQ(0, Profile("SetSortAscending"));
    // The pane keeps its layout in the profile, unlike the dialog, whose values are read with
    // Setting.
    EXPECT_EQ(std::string::npos, SettingsText().find("SetSortColumn")) << "nothing in the settings file";

    ResultsPane pane;
    ASSERT_TRUE(pane.Create(&host));
    EXPECT_EQ(95, pane.m_Grid.GetColumnWidth(1));
    EXPECT_EQ(1, pane.m_Grid.GetSortColumn());
    EXPECT_FALSE(pane.m_Grid.GetSortAscending());
    // This pane starts with its own three records, so the one added to the first pane is absent;
    // only the layout is carried over.
    EXPECT_EQ(std::vector<std::string>({ "c/route", "b/plan", "a/list" }), Column(pane.m_Grid, 1));
    pane.DestroyWindow();
}

TEST_F(GridPane, EnterAndEscapeLeaveAPaneThatIsNotClosable)
{
    ResultsPane pane;
    pane.m_bClosable = false;
    ASSERT_TRUE(pane.Create(&host));
    host.ShowWindow(SW_SHOWNOACTIVATE);
    pane.ShowWindow(SW_SHOW);
    // Enter arrives as IDOK and Escape as IDCANCEL. While m_bClosable is false, neither they nor
    // WM_CLOSE may hide the pane; once it is true, IDCANCEL does.
    pane.SendMessage(WM_COMMAND, IDOK, 0);
    pane.SendMessage(WM_COMMAND, IDCANCEL, 0);
    pane.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(pane.IsWindowVisible());
    pane.m_bClosable = true;
    pane.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(pane.IsWindowVisible());
    pane.DestroyWindow();
}

TEST_F(GridPane, ContextMenuHasLargeIconsAndGreysItemsWithoutAButton)
{
    ResultsPane pane;
    ASSERT_TRUE(pane.Create(&host));
    host.ShowWindow(SW_SHOWNOACTIVATE);
    pane.ShowWindow(SW_SHOW);
    MenuSeen seen = ContextMenuOf(pane);
    ASSERT_TRUE(seen.bShown);
    // The pane differs from the dialog in two ways: its icons are 32 pixels instead of 16, and an
    // item without a matching control is greyed.
    EXPECT_EQ(CSize(32, 32), seen.iconSize);
    EXPECT_FALSE(seen.deleteState & MF_GRAYED);
    EXPECT_TRUE(seen.noControlState & MF_GRAYED);
    // A menu id of -1 means that no context menu opens at all.
    pane.m_nContextMenu = -1;
    EXPECT_FALSE(ContextMenuOf(pane).bShown);
    pane.DestroyWindow();
}

TEST_F(GridPane, RefreshDownToTheHeaderRowLeavesNothingSelected)
{
    ResultsPane pane;
    ASSERT_TRUE(pane.Create(&host));
    ASSERT_TRUE(pane.SelectRow(3));
    pane.records.clear();
    pane.Refresh();
    EXPECT_EQ(1, pane.m_Grid.GetRowCount());
    EXPECT_EQ(-1, pane.GetSelectedRow());
    EXPECT_EQ(0, pane.m_Grid.GetSelectedCount());
    // After the empty state the first new row is row 1, and it is selected without any call to
    // SelectRow.
    pane.records = { { "Work", "x" } };
    pane.Refresh();
    EXPECT_EQ(1, pane.GetSelectedRow());
    pane.DestroyWindow();
}

TEST_F(GridPane, MissingSelectionWarnsInABoxOfThePane)
{
    ResultsPane pane;
    ASSERT_TRUE(pane.Create(&host));
    pane.m_Grid.SetSelectedRange(-1, -1, -1, -1);
    int nRow = 0;
    BoxSeen seen = MessageBoxOf([&] { nRow = pane.GetSelectedRow(TRUE); });
    EXPECT_EQ(-1, nRow);
    // The pane's caption is "Warning", where the dialog's is "Information"; the sentence is built
    // in the same way.
    EXPECT_EQ("Warning", seen.caption);
    EXPECT_EQ("Please select a node", seen.text);
    pane.nButtonUpdates = 0;
    ClickAt(pane.m_Grid, CellCentre(pane.m_Grid, 2, 0));
    EXPECT_EQ(2, pane.GetSelectedRow());
    EXPECT_GE(pane.nButtonUpdates, 1);
    pane.DestroyWindow();
}

}  // namespace
