/*
 * Drives a real grid window in a popup and checks what the user would see. Tests send mouse, key
 * and scroll messages straight to the grid, pump the queue for whatever was posted, and read
 * focus, selection, texts, sizes and scroll positions back. The owner window records notifications
 * and can reject an edit. Modifier keys are simulated in the thread's keyboard state. Some tests
 * also use the clipboard, the real cursor or system settings, so they need an interactive desktop
 * and must not run beside other programs that use these.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "app/ClipboardHelpers.h"
#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "framework/PrintInfo.h"
#include "support/StateWait.h"
#include "support/TempFile.h"
#include "toolkit/GridCtrl.h"
#include "toolkit/InPlaceEdit.h"

namespace {

// The grid's owner: records the notifications it receives.
class CGridOwnerWnd : public CWnd
{
public:
    std::vector<int> codes;
    // The answer to the end of an edit; 0 accepts the text and -1 rejects it.
    LRESULT endEditAnswer = 0;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* pHdr = (NMHDR*)lParam;
        // Notification codes are negative numbers kept in an unsigned field, so they are cast back
        // to int to compare equal to the LVN and NM constants.
        codes.push_back((int)pHdr->code);
        *pResult = pHdr->code == (UINT)LVN_ENDLABELEDIT ? endEditAnswer : 0;
        (void)wParam;
        // TRUE marks the notification as handled, so the value in pResult is what the grid gets
        // back.
        return TRUE;
    }
    bool Received(int code) const
    {
        for (int c : codes)
            if (c == code)
                return true;
        return false;
    }
};

// Empties the queue and returns at once when nothing is waiting. It does not wait for timers still
// to come; the PumpUntil helper serves for those.
void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Holds a key down in this thread's keyboard state while it lives.
class KeyHeld
{
public:
    // The key is down until the object goes out of scope, so tests put it in a block around the
    // messages it should affect. Sent messages are handled before SendMessage returns, so they
    // fall inside that block.
    explicit KeyHeld(int vk) : m_vk(vk)
    {
        BYTE state[256];
        ::GetKeyboardState(state);
        // The high bit means the key is down. The other 255 entries are read and written back
        // unchanged.
        state[vk] |= 0x80;
        ::SetKeyboardState(state);
    }
    ~KeyHeld()
    {
        BYTE state[256];
        ::GetKeyboardState(state);
        // The state is read again here, because other keys may have changed since the constructor
        // ran.
        state[m_vk] &= ~0x80;
        ::SetKeyboardState(state);
    }

private:
    int m_vk;
};

// A 5 x 4 grid with one fixed row and known texts "r<row>c<col>" in a shown popup.
class GridTest : public ::testing::Test
{
protected:
    CGridOwnerWnd owner;
    CGridCtrl grid;

    void SetUp() override
    {
        // The owner must exist first, as it is the grid's parent and receives its notifications.
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "grid owner", WS_POPUP | WS_VISIBLE, 0, 0, 420, 300, nullptr, nullptr));
        ASSERT_TRUE(grid.Create(CRect(0, 0, 400, 280), &owner, 1012));
        grid.SetRowCount(5);
        grid.SetColumnCount(4);
        grid.SetFixedRowCount(1);
        for (int row = 0; row < 5; row++)
            for (int col = 0; col < 4; col++) {
                CString s;
                s.Format("r%dc%d", row, col);
                grid.SetItemText(row, col, s);
                grid.SetColumnWidth(col, 80);
                grid.SetRowHeight(row, 20);
            }
        ::SetForegroundWindow(owner.m_hWnd);
        // Typing and editing depend on the keyboard focus, and Editor() finds the edit window
        // through it.
        grid.SetFocus();
        PumpMessages();
        // Creation and the focus change may have sent notifications; clearing them lets a test
        // count only its own.
        owner.codes.clear();
    }
    void TearDown() override
    {
        // Messages still queued are delivered while both windows live, then the child goes before
        // its parent.
        PumpMessages();
        grid.DestroyWindow();
        owner.DestroyWindow();
    }

    CPoint CellCentre(int row, int col)
    {
        CRect rect;
        // A failure is noted but the function goes on, because an ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(grid.GetCellRect(row, col, rect));
        return rect.CenterPoint();
    }
    // Press and release at the same point, with no move between them. The modifier in flags goes
    // into both messages; a test that also needs the key itself held adds a KeyHeld.
    void Click(int row, int col, UINT flags = 0)
    {
        CPoint pt = CellCentre(row, col);
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(pt.x, pt.y));
        grid.SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(pt.x, pt.y));
    }
    // Sends the key press alone. No WM_CHAR follows, since sent messages bypass TranslateMessage;
    // tests that type a character send WM_CHAR themselves.
    void Key(UINT vk) { grid.SendMessage(WM_KEYDOWN, vk, 0); }
    // The selected-cell map and the cells' bits say the same.
    void ExpectSelectionConsistent()
    {
        int nBits = 0;
        for (int row = 0; row < grid.GetRowCount(); row++)
            for (int col = 0; col < grid.GetColumnCount(); col++)
                if (grid.GetItemState(row, col) & GVIS_SELECTED)
                    nBits++;
        EXPECT_EQ(nBits, grid.GetSelectedCount());
    }
    // Dispatches messages until the scroll bar has moved by lines rows or time is up.
    bool PumpUntilScrolled(int nBar, int lines)
    {
        // The goal counts from the position at the moment of the call. With rows of 20 pixels and
        // 3 lines it lies 60 pixels further down.
        int nGoal = grid.GetScrollPos32(nBar) + lines * grid.GetRowHeight(1);
        return PumpUntil([&] { return grid.GetScrollPos32(nBar) >= nGoal; });
    }
    CInPlaceEdit* Editor()
    {
        // The permanent lookup gives a pointer only for windows that have their own C++ object, so
        // the cast after the class check is sound. With no edit open the focus is elsewhere and
        // the result is null.
        CWnd* pFocus = CWnd::FromHandlePermanent(::GetFocus());
        return pFocus && pFocus->IsKindOf(RUNTIME_CLASS(CInPlaceEdit)) ? static_cast<CInPlaceEdit*>(pFocus) : nullptr;
    }
};

TEST_F(GridTest, ClickSelectsTheCellAndShiftClickExtendsTheBlock)
{
    Click(1, 1);
    EXPECT_EQ(CCellID(1, 1), grid.GetFocusCell());
    EXPECT_EQ(1, grid.GetSelectedCount());
    EXPECT_TRUE(grid.IsCellSelected(1, 1));
    EXPECT_TRUE(owner.Received(LVN_ITEMCHANGING));
    EXPECT_TRUE(owner.Received(LVN_ITEMCHANGED));
    EXPECT_TRUE(owner.Received(NM_CLICK));
    {
        // Shift is given both as a held key and as a message flag, as a real click would carry it.
        KeyHeld shift(VK_SHIFT);
        Click(3, 2, MK_SHIFT);
    }
    EXPECT_EQ(CCellRange(1, 1, 3, 2), grid.GetSelectedCellRange());
    // Rows 1 to 3 by columns 1 to 2 make 6 cells.
    EXPECT_EQ(6, grid.GetSelectedCount());
    ExpectSelectionConsistent();
}

TEST_F(GridTest, ListModeSelectsWholeRowsAndCtrlClickDeselects)
{
    grid.SetListMode(TRUE);
    Click(2, 1);
    EXPECT_EQ(CCellRange(2, 0, 2, 3), grid.GetSelectedCellRange());
    Click(3, 2);
    EXPECT_EQ(CCellRange(3, 0, 3, 3), grid.GetSelectedCellRange()) << "one row only";
    {
        KeyHeld ctrl(VK_CONTROL);
        // Ctrl-click on a row that is already selected takes the whole row out again.
        Click(3, 2, MK_CONTROL);
    }
    EXPECT_EQ(0, grid.GetSelectedCount());
    ExpectSelectionConsistent();
}

TEST_F(GridTest, ArrowKeysMoveTheFocusAndShiftDownExtendsByWholeRows)
{
    Click(1, 1);
    Key(VK_DOWN);
    EXPECT_EQ(CCellID(2, 1), grid.GetFocusCell());
    EXPECT_EQ(CCellRange(2, 0, 2, 3), grid.GetSelectedCellRange());
    Key(VK_RIGHT);
    EXPECT_EQ(CCellID(2, 2), grid.GetFocusCell());
    {
        KeyHeld shift(VK_SHIFT);
        Key(VK_DOWN);
    }
    EXPECT_EQ(CCellID(3, 2), grid.GetFocusCell());
    EXPECT_EQ(CCellRange(2, 0, 3, 3), grid.GetSelectedCellRange()) << "whole rows even outside list mode";
    // The focus goes from row 3 to 2 and to 1, and the third press leaves it there because row 0
    // is fixed.
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(CCellID(1, 2), grid.GetFocusCell()) << "the fixed row is never reached";
    // The grid has not been made editable, so Delete must leave the text alone.
    Key(VK_DELETE);
    EXPECT_EQ(CString("r1c2"), grid.GetItemText(1, 2));
    ExpectSelectionConsistent();
}

TEST_F(GridTest, TabWrapsToTheNextRowsFirstColumn)
{
    // Column 3 is the last one, so Tab goes on to the next row, and Shift+Tab takes the same way
    // back.
    Click(1, 3);
    Key(VK_TAB);
    EXPECT_EQ(CCellID(2, 0), grid.GetFocusCell());
    {
        KeyHeld shift(VK_SHIFT);
        Key(VK_TAB);
    }
    EXPECT_EQ(CCellID(1, 3), grid.GetFocusCell());
}

TEST_F(GridTest, HeaderClicksSortDescendingThenAscendingAndSelectTheFirstRow)
{
    // The texts go into rows 1 to 4, so "zebra" stands in row 3. After the descending sort it is
    // in row 1, and column 0 there must read r3c0.
    const char* texts[] = {"pear", "apple", "zebra", "mango"};
    for (int row = 1; row < 5; row++)
        grid.SetItemText(row, 1, texts[row - 1]);
    grid.SetHeaderSort(TRUE);
    grid.SetListMode(TRUE);

    Click(0, 1);
    EXPECT_EQ(1, grid.GetSortColumn());
    EXPECT_FALSE(grid.GetSortAscending());
    const char* descending[] = {"zebra", "pear", "mango", "apple"};
    for (int row = 1; row < 5; row++)
        EXPECT_EQ(CString(descending[row - 1]), grid.GetItemText(row, 1)) << row;
    EXPECT_EQ(CCellID(1, 1), grid.GetFocusCell());
    EXPECT_EQ(CCellRange(1, 0, 1, 3), grid.GetSelectedCellRange());
    EXPECT_EQ(CString("r3c0"), grid.GetItemText(1, 0)) << "whole rows move";

    Click(0, 1);
    EXPECT_TRUE(grid.GetSortAscending());
    const char* ascending[] = {"apple", "mango", "pear", "zebra"};
    for (int row = 1; row < 5; row++)
        EXPECT_EQ(CString(ascending[row - 1]), grid.GetItemText(row, 1)) << row;

    // The order can no longer be vouched for once a value in the sort column changes, so the grid
    // forgets its sort column.
    grid.SetItemText(2, 1, "changed");
    EXPECT_EQ(-1, grid.GetSortColumn()) << "writing into the sort column removes the sort";
    ExpectSelectionConsistent();
}

TEST_F(GridTest, AHeaderClickSelectsNoColumnAndAFixedColumnClickSelectsTheRow)
{
    // Column 0 now serves as a row header and is left out of the selection, which begins at column
    // 1.
    grid.SetFixedColumnCount(1);
    Click(0, 2);
    EXPECT_EQ(0, grid.GetSelectedCount()) << "a header click selects no column";
    Click(3, 0);
    EXPECT_EQ(CCellRange(3, 1, 3, 3), grid.GetSelectedCellRange()) << "the row's cells right of the fixed column";

    grid.SetListMode(TRUE);
    Click(0, 2);
    EXPECT_EQ(0, grid.GetSelectedCount()) << "nor in list mode";
    ExpectSelectionConsistent();
}

TEST_F(GridTest, NumberThenTextCompareOrdersEmptyAndWordsBeforeNumbers)
{
    const char* texts[] = {"10", "9", "abc", ""};
    for (int row = 1; row < 5; row++)
        grid.SetItemText(row, 0, texts[row - 1]);
    grid.SetCompareFunction(CGridCtrl::CellNumberThenTextCompare);
    ASSERT_TRUE(grid.SortItems(0, TRUE));
    // As text "10" would come before "9"; compared as numbers 9 comes first. The empty text and
    // the word are not numbers and stand ahead of both.
    const char* sorted[] = {"", "abc", "9", "10"};
    for (int row = 1; row < 5; row++)
        EXPECT_EQ(CString(sorted[row - 1]), grid.GetItemText(row, 0)) << row;
    EXPECT_FALSE(grid.SortItems(CGridCtrl::CellTextCompare, 7, TRUE, 0, 1, -1)) << "no such column";
}

TEST_F(GridTest, EditingInPlaceByTypingReturnEscapeAndTab)
{
    grid.SetEditable(TRUE);
    Click(1, 1);
    ASSERT_EQ(CCellID(1, 1), grid.GetFocusCell());

    // A typed character replaces the text; Return stores it.
    grid.SendMessage(WM_CHAR, 'x', 0);
    // The editor is looked up only after pumping, when the messages that open it have been
    // handled.
    PumpMessages();
    // The pointer is fetched anew for each edit, since every edit opens its own editor.
    CInPlaceEdit* pEdit = Editor();
    ASSERT_NE(nullptr, pEdit);
    CString text;
    pEdit->GetWindowText(text);
    EXPECT_EQ(CString("x"), text);
    EXPECT_TRUE(grid.IsItemEditing(1, 1));
    pEdit->SendMessage(WM_CHAR, VK_RETURN, 0);
    PumpMessages();
    EXPECT_EQ(CString("x"), grid.GetItemText(1, 1));
    EXPECT_FALSE(grid.IsItemEditing(1, 1));
    // Storing an edited text marks the cell as modified.
    EXPECT_TRUE(grid.GetModified(1, 1));
    EXPECT_TRUE(owner.Received(LVN_BEGINLABELEDIT));
    EXPECT_TRUE(owner.Received(LVN_ENDLABELEDIT));

    // Escape puts the first text back.
    Key(VK_F2);
    PumpMessages();
    pEdit = Editor();
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetWindowText("discarded");
    pEdit->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_EQ(CString("x"), grid.GetItemText(1, 1));
    EXPECT_EQ(nullptr, Editor());

    // Tab stores the text and goes on editing the next cell.
    grid.SendMessage(WM_CHAR, 'y', 0);
    PumpMessages();
    pEdit = Editor();
    ASSERT_NE(nullptr, pEdit);
    pEdit->SendMessage(WM_CHAR, VK_TAB, 0);
    PumpMessages();
    EXPECT_EQ(CString("y"), grid.GetItemText(1, 1));
    EXPECT_EQ(CCellID(1, 2), grid.GetFocusCell());
    EXPECT_TRUE(grid.IsItemEditing(1, 2));
    // Taking the focus away ends the edit on the next cell, which must keep its text since nothing
    // was typed.
    grid.SetFocus();
    PumpMessages();
    EXPECT_EQ(CString("r1c2"), grid.GetItemText(1, 2));
}

TEST_F(GridTest, TheKeyThatStartsAnEditDecidesWhatIsTyped)
{
    struct Case { UINT key; const char* text; int selStart, selEnd; } cases[] = {
        {'z', "z", 1, 1},              // a letter replaces the text
        {VK_RETURN, "r1c1", 4, 4},     // caret at the end, nothing typed
        {VK_SPACE, "r1c1", 0, 4},      // all selected, no blank typed
        {VK_BACK, "r1c", 3, 3},        // the last character removed
    };
    grid.SetEditable(TRUE);
    Click(1, 1);
    for (const Case& c : cases) {
        grid.SendMessage(WM_CHAR, c.key, 0);
        PumpMessages();
        CInPlaceEdit* pEdit = Editor();
        ASSERT_NE(nullptr, pEdit) << c.key;
        CString text;
        pEdit->GetWindowText(text);
        EXPECT_EQ(CString(c.text), text) << c.key;
        int nStart = -1, nEnd = -1;
        // Equal start and end mean a bare caret. 4, 4 is behind the last character of "r1c1", and
        // 0, 4 covers the text.
        pEdit->GetSel(nStart, nEnd);
        EXPECT_EQ(c.selStart, nStart) << c.key;
        EXPECT_EQ(c.selEnd, nEnd) << c.key;
        // Escape undoes the edit, so the next case starts from "r1c1" again.
        pEdit->SendMessage(WM_CHAR, VK_ESCAPE, 0);
        PumpMessages();
        EXPECT_EQ(nullptr, Editor()) << c.key;
        EXPECT_EQ(CString("r1c1"), grid.GetItemText(1, 1)) << "Escape after " << c.key;
    }
}

TEST_F(GridTest, ArrowsLeaveATypedEditAndMoveTheCaretInAClickedOne)
{
    grid.SetEditable(TRUE);
    Click(1, 1);
    // An edit begun by typing treats an arrow key as a wish to leave, so Right stores "z" and
    // opens the cell to its right.
    grid.SendMessage(WM_CHAR, 'z', 0);
    PumpMessages();
    ASSERT_NE(nullptr, Editor());
    Editor()->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    PumpMessages();
    EXPECT_EQ(CString("z"), grid.GetItemText(1, 1)) << "the typed text is stored";
    EXPECT_EQ(CCellID(1, 2), grid.GetFocusCell());
    ASSERT_TRUE(grid.IsItemEditing(1, 2)) << "the next cell is edited as after a click";
    CInPlaceEdit* pEdit = Editor();
    ASSERT_NE(nullptr, pEdit);
    // The edit opened by the arrow counts as a clicked one. Left therefore stays inside the text,
    // and only Ctrl with an arrow leaves the cell.
    pEdit->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    PumpMessages();
    EXPECT_EQ(pEdit, Editor()) << "Left moves the caret";
    EXPECT_TRUE(grid.IsItemEditing(1, 2));
    {
        KeyHeld ctrl(VK_CONTROL);
        pEdit->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    }
    PumpMessages();
    EXPECT_EQ(CCellID(2, 2), grid.GetFocusCell()) << "with Ctrl an arrow leaves";
    ASSERT_NE(nullptr, Editor());
    Editor()->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_EQ(CString("r1c2"), grid.GetItemText(1, 2));
}

TEST_F(GridTest, AClickOnTheFocusedCellEditsOnReleaseUnlessTheMouseMovesFirst)
{
    grid.SetEditable(TRUE);
    // This first click only sets the focus. The edit needs a second click on the cell that already
    // has it.
    Click(1, 1);
    const CPoint pt = CellCentre(1, 1);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(nullptr, Editor()) << "not on the press";
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpMessages();
    CInPlaceEdit* pEdit = Editor();
    ASSERT_NE(nullptr, pEdit);
    int nStart = -1, nEnd = -1;
    pEdit->GetSel(nStart, nEnd);
    EXPECT_EQ(4, nStart) << "caret at the end";
    pEdit->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    PumpMessages();

    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    // A move of 5 pixels with the button down turns the click into a drag selection, so the
    // release must not open an editor.
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 5, pt.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 5, pt.y));
    PumpMessages();
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(CCellRange(1, 0, 1, 3), grid.GetSelectedCellRange()) << "the row is selected instead";
    ExpectSelectionConsistent();
}

TEST_F(GridTest, TypingWidensTheEditorUpToTheGridsRightEdge)
{
    grid.SetEditable(TRUE);
    Click(1, 2);
    grid.SendMessage(WM_CHAR, 'w', 0);
    PumpMessages();
    CInPlaceEdit* pEdit = Editor();
    ASSERT_NE(nullptr, pEdit);
    CRect start;
    pEdit->GetWindowRect(start);
    for (int i = 0; i < 20; i++)  // more than the cell holds in any dialog font
        pEdit->SendMessage(WM_CHAR, 'w', 0);
    CRect wider;
    pEdit->GetWindowRect(wider);
    EXPECT_GT(wider.Width(), start.Width());
    // The editor grows to the right only; its left edge stays on the cell.
    EXPECT_EQ(start.left, wider.left);
    for (int i = 0; i < 60; i++)
        pEdit->SendMessage(WM_CHAR, 'w', 0);
    CRect widest, client;
    pEdit->GetWindowRect(widest);
    grid.GetClientRect(client);
    // The client rectangle is turned into screen coordinates, since GetWindowRect reports the
    // editor in those.
    grid.ClientToScreen(client);
    EXPECT_EQ(client.right, widest.right) << "no further than the grid";
    pEdit->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    PumpMessages();
}

TEST_F(GridTest, EditingIsRefusedByTheOwnerReadOnlyCellsAndNonEditableGrids)
{
    // The three refusals are tried in turn on the same cell: a grid that is not editable, then a
    // read-only cell, then an owner that rejects the result.
    Click(1, 1);
    grid.SendMessage(WM_CHAR, 'q', 0);
    PumpMessages();
    EXPECT_EQ(nullptr, Editor()) << "not editable";

    grid.SetEditable(TRUE);
    grid.SetItemState(1, 1, grid.GetItemState(1, 1) | GVIS_READONLY);
    grid.SendMessage(WM_CHAR, 'q', 0);
    PumpMessages();
    EXPECT_EQ(nullptr, Editor()) << "read-only cell";

    grid.SetItemState(1, 1, grid.GetItemState(1, 1) & ~GVIS_READONLY);
    // The editor does open this time. The owner's -1 comes into play when Return ends the edit,
    // and the old text stays.
    owner.endEditAnswer = -1;
    grid.SendMessage(WM_CHAR, 'q', 0);
    PumpMessages();
    ASSERT_NE(nullptr, Editor());
    Editor()->SendMessage(WM_CHAR, VK_RETURN, 0);
    PumpMessages();
    EXPECT_EQ(CString("r1c1"), grid.GetItemText(1, 1)) << "the owner rejected the text";
}

TEST_F(GridTest, CopyGivesTabsAndBareLineFeedsAndPasteFillsFromTheTarget)
{
    grid.SetEditable(TRUE);
    grid.SetSelectedRange(1, 1, 2, 2);
    grid.OnEditCopy();
    CString text;
    ASSERT_TRUE(GetClipboardText(text, owner.m_hWnd));
    // Tabs separate the columns and a single line feed the rows, with nothing after the last row.
    EXPECT_EQ(CString("r1c1\tr1c2\nr2c1\tr2c2"), text);

    // The selected cell is the top left corner of the paste. The 2 x 2 block ends in row 4 and
    // column 3, the last ones of the grid.
    grid.SetSelectedRange(3, 2, 3, 2);
    grid.OnEditPaste();
    EXPECT_EQ(CString("r1c1"), grid.GetItemText(3, 2));
    EXPECT_EQ(CString("r1c2"), grid.GetItemText(3, 3));
    EXPECT_EQ(CString("r2c1"), grid.GetItemText(4, 2));
    EXPECT_EQ(CString("r2c2"), grid.GetItemText(4, 3));
    EXPECT_EQ(CString("r3c1"), grid.GetItemText(3, 1)) << "nothing left of the target";
    EXPECT_EQ(CCellRange(3, 2, 4, 3), grid.GetSelectedCellRange()) << "the pasted cells";
    ExpectSelectionConsistent();
}

TEST_F(GridTest, CopyOfRowsOneAndThreeLeavesAnEmptyMiddleLineAndSkipsHiddenColumns)
{
    grid.SetListMode(TRUE);
    grid.SetSingleRowSelection(FALSE);
    // A width of 0 hides the column, and its texts are left out of the copy.
    grid.SetColumnWidth(2, 0);
    grid.SetSelectedRange(1, 0, 1, 3);
    grid.SetSelectedRange(3, 0, 3, 3, FALSE, TRUE);
    // The second call replaced the first; add row 1 back cell by cell.
    for (int col = 0; col < 4; col++)
        grid.SetItemState(1, col, grid.GetItemState(1, col) | GVIS_SELECTED);
    grid.OnEditCopy();
    CString text;
    ASSERT_TRUE(GetClipboardText(text, owner.m_hWnd));
    // Row 2 lies between the selected rows, so it gives a line of its own with empty fields: three
    // visible columns make two tabs.
    EXPECT_EQ(CString("r1c0\tr1c1\tr1c3\n\t\t\nr3c0\tr3c1\tr3c3"), text);
}

TEST_F(GridTest, PasteSplitsAtTabsAndCommasStepsOverHiddenRowsAndFailsOnReadOnly)
{
    grid.SetEditable(TRUE);
    grid.SetRowHeight(2, 0);
    // The second line is split at its comma and the blanks around the fields are dropped, giving
    // "c" and "d".
    ASSERT_TRUE(CopyTextToClipboard("a\tb\r\nc , d\n", owner.m_hWnd));
    grid.SetSelectedRange(1, 1, 1, 1);
    grid.OnEditPaste();
    EXPECT_EQ(CString("a"), grid.GetItemText(1, 1));
    EXPECT_EQ(CString("b"), grid.GetItemText(1, 2));
    EXPECT_EQ(CString("r2c1"), grid.GetItemText(2, 1)) << "hidden row stepped over";
    // Row 2 has height 0, so the second clipboard line lands in row 3.
    EXPECT_EQ(CString("c"), grid.GetItemText(3, 1));
    EXPECT_EQ(CString("d"), grid.GetItemText(3, 2));

    ASSERT_TRUE(CopyTextToClipboard("zzz", owner.m_hWnd));
    // Only this cell is read-only; the grid as a whole is still editable at this point.
    grid.SetItemState(4, 0, grid.GetItemState(4, 0) | GVIS_READONLY);
    grid.SetSelectedRange(4, 0, 4, 0);
    grid.OnEditPaste();
    EXPECT_EQ(CString("r4c0"), grid.GetItemText(4, 0));

    // With editing off, paste and cut must both leave the text as it is, even though the clipboard
    // still holds "zzz".
    grid.SetEditable(FALSE);
    grid.SetSelectedRange(4, 1, 4, 1);
    grid.OnEditPaste();
    grid.OnEditCut();
    EXPECT_EQ(CString("r4c1"), grid.GetItemText(4, 1));
}

TEST_F(GridTest, CutEmptiesTheSelectedCellsOfAnEditableGrid)
{
    grid.SetEditable(TRUE);
    grid.SetSelectedRange(1, 0, 1, 1);
    grid.OnEditCut();
    EXPECT_EQ(CString(""), grid.GetItemText(1, 0));
    EXPECT_EQ(CString(""), grid.GetItemText(1, 1));
    EXPECT_EQ(CString("r1c2"), grid.GetItemText(1, 2));
    CString text;
    // Cutting puts the texts on the clipboard before it empties the cells, so they can be pasted
    // elsewhere.
    ASSERT_TRUE(GetClipboardText(text, owner.m_hWnd));
    EXPECT_EQ(CString("r1c0\tr1c1"), text);
}

TEST_F(GridTest, CtrlAKeySelectsEveryCellBelowTheHeader)
{
    Click(1, 1);
    {
        KeyHeld ctrl(VK_CONTROL);
        Key('A');
    }
    // Rows 1 to 4 by 4 columns make 16 cells; the fixed row is left out.
    EXPECT_EQ(16, grid.GetSelectedCount());
    EXPECT_EQ(CCellRange(1, 0, 4, 3), grid.GetSelectedCellRange());
    ExpectSelectionConsistent();
}

// Drags a divider from one point to another with the mouse.
void Drag(CGridCtrl& grid, CPoint from, CPoint to)
{
    // The pointer first moves onto the divider without a button, as a real mouse does, so the grid
    // can notice the divider before the press.
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

TEST_F(GridTest, ColumnDividerDragSetsTheWidthDownToItsMinimum)
{
    // Column 1 spans 80..159; its right divider is at x = 159. Hidden, column 2 takes its place.
    Drag(grid, CPoint(158, 10), CPoint(200, 10));
    // The new width is the drop point less the column's left edge: 200 - 80 = 120.
    EXPECT_EQ(120, grid.GetColumnWidth(1));
    // The divider is now at x = 199. Dropping at 30 would give 30 - 80 = -50, which is held at 0
    // and hides the column.
    Drag(grid, CPoint(199, 10), CPoint(30, 10));
    EXPECT_EQ(0, grid.GetColumnWidth(1)) << "dragged left past its left edge";
    grid.EnableColumnHide(FALSE);
    Drag(grid, CPoint(158, 10), CPoint(50, 10));
    EXPECT_EQ(1, grid.GetColumnWidth(2)) << "at least one pixel when columns may not hide";
    // No drag may pass for a click on a header or a cell, so the focus cell is still unset.
    EXPECT_EQ(CCellID(-1, -1), grid.GetFocusCell()) << "a divider drag selects nothing";
}

TEST_F(GridTest, RowDividerDragInTheFixedColumnSetsTheHeight)
{
    grid.SetFixedColumnCount(1);
    // Row 1 spans 20..39; its bottom divider is at y = 39.
    Drag(grid, CPoint(40, 38), CPoint(40, 60));
    // Row 1 begins at y = 20, so dropping at 60 makes it 60 - 20 = 40 pixels high.
    EXPECT_EQ(40, grid.GetRowHeight(1));
    grid.EnableRowHide(FALSE);
    // The divider has moved to y = 59. The drop above the row's top would hide it, but with hiding
    // off it keeps one pixel.
    Drag(grid, CPoint(40, 59), CPoint(40, 5));
    EXPECT_EQ(1, grid.GetRowHeight(1));
    Drag(grid, CPoint(200, 79), CPoint(200, 120));
    EXPECT_EQ(20, grid.GetRowHeight(3)) << "row dividers are grabbed only in the fixed columns";
}

TEST_F(GridTest, DoubleClickRightOfAColumnDividerSizesTheVisibleColumnLeftOfIt)
{
    const CString longText = "a text wider than eighty pixels";
    grid.SetItemText(3, 0, longText);
    // The text of column 1 is twice as long, so the two columns need different widths and a mix-up
    // would be noticed.
    grid.SetItemText(3, 1, longText + longText);
    // The pointer hovers over the point first, so the double click finds the divider under it.
    const auto dblClick = [&](int x) {
        grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, 10));
        grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, 10));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 10));
    };
    // Column 2 starts at x = 160: a point just right of it sizes column 1.
    dblClick(161);
    // The fitted width is exactly the extent of the longest text in the column.
    EXPECT_EQ(grid.GetTextExtent(3, 1, longText + longText).cx, grid.GetColumnWidth(1));
    EXPECT_EQ(80, grid.GetColumnWidth(2));

    // Column 1 hidden: the divider at x = 80 sizes column 0.
    grid.SetColumnWidth(1, 0);
    dblClick(81);
    EXPECT_EQ(0, grid.GetColumnWidth(1)) << "a hidden column keeps its width";
    EXPECT_EQ(grid.GetTextExtent(3, 0, longText).cx, grid.GetColumnWidth(0));
}

// As the system sends a double click, with no move between its clicks: down, up, double click, up.
// The first click's release ends the divider's mode; the double click finds the divider again.
TEST_F(GridTest, ADoubleClickWithoutAMoveBetweenItsClicksSizesTheColumn)
{
    const CString longText = "a text wider than eighty pixels";
    grid.SetItemText(3, 1, longText + longText);
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(161, 10));
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(161, 10));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(161, 10));
    EXPECT_EQ(80, grid.GetColumnWidth(1)) << "a click without a drag sizes nothing";
    // No move comes before this message, so the grid has to look for the divider again from the
    // click's own coordinates.
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(161, 10));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(161, 10));
    EXPECT_EQ(grid.GetTextExtent(3, 1, longText + longText).cx, grid.GetColumnWidth(1));
    EXPECT_EQ(80, grid.GetColumnWidth(2));
}

TEST_F(GridTest, DoubleClickOnACellOfAReadOnlyGridStillNotifiesTheOwner)
{
    Click(2, 1);
    // The first click has already sent notifications; they are dropped so that the double click is
    // judged alone.
    owner.codes.clear();
    const CPoint pt = CellCentre(2, 1);
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpMessages();
    EXPECT_TRUE(owner.Received(NM_DBLCLK));
    EXPECT_EQ(nullptr, Editor());

    // The same double click opens an editor once editing is allowed, while the read-only grid
    // above merely told its owner.
    grid.SetEditable(TRUE);
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    PumpMessages();
    ASSERT_NE(nullptr, Editor()) << "an editable cell is edited on a double click in its text";
    Editor()->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    PumpMessages();
}

TEST_F(GridTest, InsertionAndDeletionKeepTheSelectedCellMapInStep)
{
    grid.SetSelectedRange(1, 1, 3, 2);
    ASSERT_EQ(6, grid.GetSelectedCount());
    EXPECT_EQ(2, grid.InsertRow("new", 2));
    EXPECT_EQ(6, grid.GetRowCount());
    // Inserting a row moves cells to new numbers, so the selection is dropped and not renumbered.
    // Deleting rows or columns does the same.
    EXPECT_EQ(0, grid.GetSelectedCount());
    ExpectSelectionConsistent();
    EXPECT_EQ(CString("new"), grid.GetItemText(2, 0));
    EXPECT_EQ(CString("r2c0"), grid.GetItemText(3, 0));
    // The last valid position is 5 with 6 rows, so 6 is refused. Columns differ: there the count
    // itself appends.
    EXPECT_EQ(-1, grid.InsertRow("x", 6)) << "the row count is not a position";
    EXPECT_EQ(-1, grid.InsertRow("x", 0)) << "inside the fixed rows";

    grid.SetSelectedRange(2, 0, 4, 3);
    // Focus and selection lie at or below the row about to go, which is the case where stale
    // positions could remain.
    grid.SetFocusCell(4, 1);
    EXPECT_TRUE(grid.DeleteRow(2));
    EXPECT_EQ(0, grid.GetSelectedCount());
    ExpectSelectionConsistent();
    EXPECT_EQ(CString("r2c0"), grid.GetItemText(2, 0));

    EXPECT_EQ(4, grid.InsertColumn("C", DT_CENTER, 4)) << "the column count appends";
    // The heading goes into the fixed row of the new column.
    EXPECT_EQ(CString("C"), grid.GetItemText(0, 4));
    grid.SetSelectedRange(1, 3, 2, 4);
    EXPECT_TRUE(grid.DeleteColumn(4));
    EXPECT_EQ(0, grid.GetSelectedCount());
    ExpectSelectionConsistent();
    // The column was just removed, so index 4 no longer exists.
    EXPECT_FALSE(grid.DeleteColumn(4));

    grid.SetSelectedRange(1, 0, 4, 3);
    // Rows 3 and 4 disappear together with their part of the selection, so rows 1 and 2 remain
    // selected.
    grid.SetRowCount(3);
    ExpectSelectionConsistent();
    EXPECT_EQ(CCellRange(1, 0, 2, 3), grid.GetSelectedCellRange());
}

TEST_F(GridTest, SelectionKeysStayDistinctBeyondSixtyFiveThousandRows)
{
    grid.SetRowCount(70000);
    // 65537 is 65536 + 1, so in 16 bits this row would look like row 1. Both rows have column 0
    // selected, and a key cut short would count 2 cells where 3 are selected.
    grid.SetSelectedRange(65537, 0, 65537, 0);
    for (int col = 0; col < 2; col++)
        grid.SetItemState(1, col, grid.GetItemState(1, col) | GVIS_SELECTED);
    EXPECT_EQ(3, grid.GetSelectedCount());
    EXPECT_EQ(CCellRange(1, 0, 65537, 1), grid.GetSelectedCellRange());
}

TEST_F(GridTest, CellDrawingOnAMemoryBitmap)
{
    grid.SetFocusCell(2, 2);
    grid.SetSelectedRange(2, 2, 2, 2);
    grid.SetItemBkColour(3, 1, RGB(255, 0, 0));
    CRect client;
    grid.GetClientRect(client);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CBitmap bitmap;
    // The bitmap must be compatible with the screen, as the memory DC alone would give a
    // monochrome one.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
    ::ReleaseDC(nullptr, screen.Detach());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    grid.OnDraw(&dc);

    // Cells are 80 x 20; sample points away from the text.
    EXPECT_EQ(RGB(102, 153, 204), dc.GetPixel(2 * 80 + 75, 2 * 20 + 17)) << "selected focus cell";
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), dc.GetPixel(3 * 80 + 75, 1 * 20 + 17)) << "plain cell";
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(1 * 80 + 75, 3 * 20 + 17)) << "own background";
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), dc.GetPixel(3 * 80 + 60, 10)) << "header";
    // Grid lines take the last pixel of a cell: x = 79 is the end of column 0, and y = 39 the end
    // of row 1.
    EXPECT_EQ(RGB(192, 192, 192), dc.GetPixel(80 - 1, 3 * 20 + 10)) << "vertical grid line";
    EXPECT_EQ(RGB(192, 192, 192), dc.GetPixel(3 * 80 + 40, 2 * 20 - 1)) << "horizontal grid line";
    // Five rows of 20 end at y = 100, so y = 110 lies below the last row.
    EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), dc.GetPixel(client.right - 2, 5 * 20 + 10)) << "beyond the cells";
    // The bitmap is destroyed before dc, and GDI cannot delete a bitmap that is still selected, so
    // it is taken out first.
    dc.SelectObject(pOld);
}

TEST_F(GridTest, VirtualModeRefusesStoredCellsAndAsksTheCallback)
{
    grid.SetVirtualMode(TRUE);
    EXPECT_FALSE(grid.IsEditable());
    EXPECT_FALSE(grid.GetHeaderSort());
    grid.SetRowCount(10);
    grid.SetColumnCount(3);
    grid.SetFixedRowCount(1);
    // The callback supplies the text for whichever cell is asked for. Its numbers show which row
    // and column the grid passed on.
    grid.SetCallbackFunc(
        [](GV_DISPINFO* pInfo, LPARAM) -> BOOL {
            pInfo->item.strText.Format("v%d.%d", pInfo->item.row, pInfo->item.col);
            return TRUE;
        },
        0);
    EXPECT_EQ(CString("v4.2"), grid.GetItemText(4, 2));
    // There is no stored cell to write to, so each setter must report failure and must not drop
    // the value silently.
    EXPECT_FALSE(grid.SetItemText(4, 2, "no"));
    EXPECT_FALSE(grid.SetItemData(4, 2, 5));
    EXPECT_FALSE(grid.SetItemState(4, 2, GVIS_READONLY));
    EXPECT_FALSE(grid.SetCell(4, 2, nullptr));
    EXPECT_TRUE(grid.SortItems(1, TRUE)) << "no compare function: nothing to sort";
    EXPECT_EQ(CString("v1.1"), grid.GetItemText(1, 1));
    TempFile file;
    EXPECT_FALSE(grid.LoadFromTextFile(file.Path()));

    grid.SetSelectedRange(2, 0, 3, 1);
    // Selection is kept apart from the cells, so it works here too: 2 rows by 2 columns.
    EXPECT_EQ(4, grid.GetSelectedCount());
    EXPECT_TRUE(grid.IsCellSelected(3, 1));
    EXPECT_TRUE(grid.GetCell(3, 1)->IsSelected()) << "the display request carries the selection";
}

TEST_F(GridTest, SaveAndLoadATextFile)
{
    TempFile file;
    ASSERT_TRUE(grid.Save(file.Path(), ','));
    // Binary mode keeps the carriage return visible. The first line is 4 texts of 4 characters, 3
    // commas and 2 line end characters, 21 bytes in all.
    FILE* f = fopen(file.Path(), "rb");
    ASSERT_NE(nullptr, f);
    // The array starts zeroed and only 21 of its 32 bytes are filled, so it is a terminated
    // string.
    char head[32] = {};
    fread(head, 1, 21, f);
    fclose(f);
    EXPECT_STREQ("r0c0,r0c1,r0c2,r0c3\r\n", head);

    CGridCtrl loaded;
    ASSERT_TRUE(loaded.Create(CRect(0, 0, 200, 100), &owner, 1013));
    ASSERT_TRUE(loaded.LoadFromTextFile(file.Path(), ','));
    EXPECT_EQ(5, loaded.GetRowCount());
    EXPECT_EQ(4, loaded.GetColumnCount());
    EXPECT_EQ(CString("r0c3"), loaded.GetItemText(0, 3));
    EXPECT_EQ(CString("r4c2"), loaded.GetItemText(4, 2));
}

TEST_F(GridTest, PrintingCountsPagesByRows)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // A memory DC is no printer, so the printing flag is set by hand to make the grid take its
    // printing path.
    dc.m_bPrinting = TRUE;
    CPrintInfo info;
    grid.OnBeginPrinting(&dc, &info);
    EXPECT_EQ(1u, info.GetMaxPage());
    grid.SetRowCount(400);
    grid.OnBeginPrinting(&dc, &info);
    UINT nPages = info.GetMaxPage();
    EXPECT_GT(nPages, 1u);
    // The last page is the one that can be partly filled, so that page is drawn.
    info.m_nCurPage = nPages;
    grid.OnPrint(&dc, &info);
    grid.OnEndPrinting(&dc, &info);
}

TEST_F(GridTest, WheelAndKeysScrollALongGrid)
{
    grid.SetRowCount(200);
    Click(1, 1);
    Key(VK_NEXT);
    EXPECT_GT(grid.GetFocusCell().row, 5);
    EXPECT_GT(grid.GetScrollPos32(SB_VERT), 0);
    {
        KeyHeld ctrl(VK_CONTROL);
        // Row 199 and column 3 are the last ones of 200 rows and 4 columns.
        Key(VK_END);
    }
    EXPECT_EQ(CCellID(199, 3), grid.GetFocusCell());
    EXPECT_TRUE(grid.IsCellVisible(199, 3));
    {
        KeyHeld ctrl(VK_CONTROL);
        Key(VK_HOME);
    }
    // Ctrl+Home stops at row 1, the first one below the fixed row.
    EXPECT_EQ(CCellID(1, 0), grid.GetFocusCell());
    EXPECT_EQ(0, grid.GetScrollPos32(SB_VERT));
    // The high word carries the turn of the wheel; -120 is one notch towards the user. The casts
    // keep the sign bits inside 16 bits.
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    PumpMessages();
    EXPECT_GT(grid.GetScrollPos32(SB_VERT), 0);
}

TEST_F(GridTest, ScrollingStepsOverHiddenColumnsAndKeepsFixedAxesStill)
{
    grid.SetRowCount(200);
    grid.SetColumnCount(20);
    for (int col = 0; col < 20; col++)
        grid.SetColumnWidth(col, 80);
    grid.SetColumnWidth(0, 0);
    grid.SetColumnWidth(1, 50);
    grid.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    // Column 0 is hidden and adds nothing, so one step right moves by the 50 pixels of column 1
    // and makes column 2 the first.
    EXPECT_EQ(50, grid.GetScrollPos32(SB_HORZ)) << "by the width of the next visible column";
    EXPECT_EQ(2, grid.GetTopleftNonFixedCell().col);

    // A cell of the fixed row: only the horizontal position moves.
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    const int nVert = grid.GetScrollPos32(SB_VERT);
    ASSERT_GT(nVert, 0);
    // Row 0 is fixed and always in view, so making its cell visible needs no vertical move.
    grid.EnsureVisible(0, 15);
    EXPECT_TRUE(grid.IsCellVisible(0, 15));
    EXPECT_EQ(nVert, grid.GetScrollPos32(SB_VERT));

    // Drawing off: nothing scrolls.
    grid.SetRedraw(FALSE, FALSE);
    grid.EnsureVisible(150, 15);
    EXPECT_EQ(nVert, grid.GetScrollPos32(SB_VERT));
    grid.SetRedraw(TRUE, TRUE);
    grid.EnsureVisible(150, 15);
    EXPECT_TRUE(grid.IsCellVisible(150, 15));

    // Fixed rows that fill the window leave no bars.
    EXPECT_NE(0u, grid.GetStyle() & WS_VSCROLL);
    grid.SetFixedRowCount(20);
    grid.ResetScrollBars();
    EXPECT_EQ(0u, grid.GetStyle() & (WS_VSCROLL | WS_HSCROLL));
}

// The visible title tip of this thread, or none.
HWND VisibleTitleTip()
{
    // The callback has no captures, so it can be passed to the system; it returns its find through
    // the LPARAM, which holds the address of hTip.
    HWND hTip = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM l) -> BOOL {
            char cls[32] = {};
            ::GetClassNameA(h, cls, sizeof cls);
            if (strcmp(cls, TITLETIP_CLASSNAME) != 0 || !::IsWindowVisible(h))
                return TRUE;
            *reinterpret_cast<HWND*>(l) = h;
            // FALSE ends the search at the first match.
            return FALSE;
        },
        (LPARAM)&hTip);
    return hTip;
}

TEST_F(GridTest, TitleTipShowsTheWholeTextOfAClippedCellUntilTheMouseLeaves)
{
    grid.SetItemText(2, 1, "a text far too long for a column of eighty pixels");
    CPoint fits = CellCentre(1, 1);
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(fits.x, fits.y));
    EXPECT_EQ(nullptr, VisibleTitleTip()) << "the text fits";

    CPoint clipped = CellCentre(2, 1);
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(clipped.x, clipped.y));
    HWND hTip = VisibleTitleTip();
    ASSERT_NE(nullptr, hTip);
    CRect cell, tip;
    // The tip is expected to begin exactly at the cell's corner and to run past its right edge, so
    // the cell is put in screen coordinates first.
    grid.GetCellRect(2, 1, cell);
    grid.ClientToScreen(cell);
    ::GetWindowRect(hTip, &tip);
    EXPECT_EQ(cell.left, tip.left);
    EXPECT_EQ(cell.top, tip.top);
    EXPECT_GT(tip.Width(), 2 * cell.Width());
    EXPECT_EQ(hTip, ::GetCapture()) << "it watches the mouse";

    // Moving within the cell keeps it; leaving the cell hides it and frees the mouse.
    CPoint inside(cell.left + 5 - tip.left, cell.top + 3 - tip.top);
    ::SendMessageA(hTip, WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y));
    // From here the moves go to the tip, since it has the mouse capture. Their points are
    // therefore relative to the tip's corner, not to the grid.
    EXPECT_TRUE(::IsWindowVisible(hTip));
    CPoint outside(cell.left + 5 - tip.left, cell.top + 3 * cell.Height() - tip.top);
    ::SendMessageA(hTip, WM_MOUSEMOVE, 0, MAKELPARAM(outside.x, outside.y));
    EXPECT_EQ(nullptr, VisibleTitleTip());
    EXPECT_NE(hTip, ::GetCapture());

    // Scrolling hides it too; switched off, none shows.
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(clipped.x, clipped.y));
    ASSERT_NE(nullptr, VisibleTitleTip());
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(nullptr, VisibleTitleTip());
    // Scrolling back puts row 2 under the pointer again, so the missing tip below is due to the
    // switch and not to another cell.
    grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    grid.EnableTitleTips(FALSE);
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(clipped.x, clipped.y));
    EXPECT_EQ(nullptr, VisibleTitleTip());
}

TEST_F(GridTest, SelectingWithTheMouseBelowTheGridScrollsDownUntilTheButtonIsReleased)
{
    grid.SetRowCount(200);
    CPoint start = CellCentre(2, 1);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    CRect client;
    grid.GetClientRect(client);
    // The point is 30 pixels below the client area, where a drag selection has to scroll to go on.
    CPoint below(start.x, client.bottom + 30);
    grid.ClientToScreen(&below);
    // The real cursor is moved and the test sends nothing more; from then on the scrolling depends
    // on the timer messages that are pumped.
    ASSERT_TRUE(::SetCursorPos(below.x, below.y));
    EXPECT_TRUE(PumpUntilScrolled(SB_VERT, 3)) << "the selection timer scrolls line by line";
    CCellRange selected = grid.GetSelectedCellRange();
    CCellRange visible = grid.GetVisibleNonFixedCellRange();
    EXPECT_GT(selected.maxRow, 10);
    // One row of slack is allowed, since the last visible row may be cut off by the window's edge.
    EXPECT_GE(selected.maxRow, visible.maxRow - 1) << "the selection follows to the bottom";

    // The release has to stop the timer. Otherwise the grid would go on scrolling with no button
    // down.
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x, client.bottom - 1));
    int nStopped = grid.GetScrollPos32(SB_VERT);
    ASSERT_TRUE(PumpPastTimer(100));  // the selection timer's period is shorter
    EXPECT_EQ(nStopped, grid.GetScrollPos32(SB_VERT)) << "no timer after the release";

    // Above the header it scrolls back up.
    start = CellCentre(visible.minRow + 1, 1);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    CPoint above(start.x, 2);
    grid.ClientToScreen(&above);
    ASSERT_TRUE(::SetCursorPos(above.x, above.y));
    EXPECT_TRUE(PumpUntil([&] { return grid.GetScrollPos32(SB_VERT) < nStopped; })) << grid.GetScrollPos32(SB_VERT);
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x, start.y));
}

TEST(GridGeometry, CellsFromPointsAndSizeQueries)
{
    CGridCtrl grid(4, 4, 1, 1);
    for (int i = 0; i < 4; i++) {
        grid.SetColumnWidth(i, 50);
        grid.SetRowHeight(i, 20);
    }
    grid.SetRowHeight(1, 30);
    EXPECT_EQ(-1, grid.GetRowHeight(4));
    EXPECT_EQ(-1, grid.GetColumnWidth(-1));
    // Row 0 is 20 high, so the result is 4 * 20 = 80, although the real heights add up to 90
    // because row 1 is 30.
    EXPECT_EQ(80, grid.GetVirtualHeight()) << "row count x height of row 0";
    EXPECT_EQ(200, grid.GetVirtualWidth());
    // Columns are 50 wide, so x = 120 falls into column 2 (100 to 149). Row 1 covers y = 20 to 49.
    EXPECT_EQ(CCellID(1, 2), grid.GetCellFromPt(CPoint(120, 30)));
    EXPECT_EQ(-1, grid.GetCellFromPt(CPoint(260, 30)).col) << "beyond the last column";
    CCellRange none = grid.GetSelectedCellRange();
    // An empty selection has its minimum at the counts and its maximum at -1, so a loop from
    // minimum to maximum runs zero times.
    EXPECT_EQ(CCellRange(4, 4, -1, -1), none);
}

}

TEST_F(GridTest, TheFirstScrollingCellFollowsTheFixedCounts)
{
    EXPECT_EQ(1, grid.GetTopleftNonFixedCell().row);
    grid.SetFixedColumnCount(1);
    EXPECT_EQ(1, grid.GetTopleftNonFixedCell().col);
    grid.SetFixedRowCount(2);
    grid.SetFixedColumnCount(2);
    EXPECT_EQ(2, grid.GetTopleftNonFixedCell().row);
    EXPECT_EQ(2, grid.GetTopleftNonFixedCell().col);
    // The first scrolling row must also go back when fixed rows are removed, not only forward when
    // they are added.
    grid.SetFixedRowCount(0);
    EXPECT_EQ(0, grid.GetTopleftNonFixedCell().row);
}

// Both scroll bars step the same way: a line is the next shown row or column, a page
// the scrolling part of the window, and the ends go to 0 and to the last position.
TEST_F(GridTest, ScrollBarsStepByLinesPagesAndEndsOnBothAxes)
{
    grid.SetRowCount(40);
    grid.SetColumnCount(40);
    grid.SetFixedColumnCount(1);
    for (int i = 0; i < 40; i++) {
        grid.SetRowHeight(i, 20);
        grid.SetColumnWidth(i, 80);
    }
    grid.SetColumnWidth(2, 0);  // a hidden column and row the line steps go past
    grid.SetRowHeight(2, 0);
    grid.ResetScrollBars();
    PumpMessages();
    struct Case
    {
        int nBar;
        UINT nCode;
        int nFirst;  // the top-left scrolling row or column after the step
    };
    for (int nBar : { SB_HORZ, SB_VERT }) {
        // The same line, page and end codes serve both bars, because the horizontal codes have the
        // same values as the vertical ones.
        const UINT msg = nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
        auto first = [&] {
            CCellID id = grid.GetTopleftNonFixedCell(TRUE);
            return nBar == SB_HORZ ? id.col : id.row;
        };
        auto step = [&](UINT nCode) { grid.SendMessage(msg, MAKEWPARAM(nCode, 0), 0); };
        SCOPED_TRACE(nBar == SB_HORZ ? "horizontal" : "vertical");
        ASSERT_EQ(1, first());
        const int nLine = nBar == SB_HORZ ? 80 : 20;
        step(SB_LINEDOWN);
        EXPECT_EQ(nLine, grid.GetScrollPos32(nBar));
        step(SB_LINEDOWN);
        EXPECT_EQ(2 * nLine, grid.GetScrollPos32(nBar)) << "the hidden line is no step of its own";
        step(SB_LINEUP);
        step(SB_LINEUP);
        EXPECT_EQ(0, grid.GetScrollPos32(nBar));
        EXPECT_EQ(1, first());
        step(SB_LINEUP);
        EXPECT_EQ(0, grid.GetScrollPos32(nBar)) << "no line before the first";
        step(SB_PAGEDOWN);
        const int nPage = grid.GetScrollPos32(nBar);
        CRect rect;
        grid.GetClientRect(rect);
        // The fixed part stays in place, so it does not count as part of a page.
        const int nClient = nBar == SB_HORZ ? rect.Width() - grid.GetFixedColumnWidth()
                                            : rect.Height() - grid.GetFixedRowHeight();
        EXPECT_EQ(nClient, nPage) << "a page is the scrolling part of the window";
        step(SB_PAGEUP);
        EXPECT_EQ(0, grid.GetScrollPos32(nBar));
        step(SB_BOTTOM);
        const int nEnd = grid.GetScrollPos32(nBar);
        EXPECT_GT(nEnd, nPage);
        step(SB_LINEDOWN);
        step(SB_PAGEDOWN);
        // The end position is a hard limit: neither a line nor a page step may pass it.
        EXPECT_EQ(nEnd, grid.GetScrollPos32(nBar)) << "nothing beyond the end";
        step(SB_TOP);
        EXPECT_EQ(0, grid.GetScrollPos32(nBar));
        EXPECT_EQ(1, first());
    }
}

namespace {

// Restores a system colour and the wheel lines however the test ends.
struct SystemSettingsGuard
{
    COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    // The value 3 stays in use if the query in the constructor fails.
    UINT nWheelLines = 3;
    SystemSettingsGuard() { ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nWheelLines, 0); }
    // System colours belong to the whole desktop session, so they must be put back even when an
    // ASSERT leaves the test early. A destructor does that.
    ~SystemSettingsGuard()
    {
        const int nElement = COLOR_WINDOW;
        ::SetSysColors(1, &nElement, &crWindow);
        ::SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, nWheelLines, nullptr, 0);
    }
};

}  // namespace

TEST_F(GridTest, ASettingsChangeTakesTheSystemColoursAndTheWheelLinesAgain)
{
    // The guard is made before anything is changed, as it remembers the values found at this
    // moment.
    SystemSettingsGuard guard;
    grid.SetRowCount(200);
    const COLORREF crOwnBack = RGB(1, 2, 3);
    grid.GetDefaultCell(TRUE, FALSE)->SetBackClr(crOwnBack);  // a colour of the grid's own stays
    ASSERT_TRUE(::SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, 1, nullptr, 0));
    const int nElement = COLOR_WINDOW;
    // The new colour must differ from the present one, or the comparison below could not tell old
    // from new.
    const COLORREF crNewWindow = guard.crWindow == RGB(250, 240, 230) ? RGB(240, 250, 230) : RGB(250, 240, 230);
    ASSERT_TRUE(::SetSysColors(1, &nElement, &crNewWindow));
    PumpMessages();
    // Windows sends the colour change to top-level windows only. The grid is a child, so it keeps
    // the old colour until OnSettingChange is called on it.
    ASSERT_NE(crNewWindow, grid.GetDefaultCell(FALSE, FALSE)->GetBackClr()) << "a child grid hears no colour change";

    grid.OnSettingChange(0, nullptr);
    EXPECT_EQ(crNewWindow, grid.GetDefaultCell(FALSE, FALSE)->GetBackClr());
    // A colour set on a default cell by the program is not a system colour, so the refresh must
    // leave it alone.
    EXPECT_EQ(crOwnBack, grid.GetDefaultCell(TRUE, FALSE)->GetBackClr());
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    ASSERT_TRUE(PumpUntilScrolled(SB_VERT, 1)) << "at " << grid.GetScrollPos32(SB_VERT);
    // The queue is emptied once more before the exact comparison, so a second line of scrolling
    // would be caught.
    PumpMessages();
    EXPECT_EQ(grid.GetRowHeight(1), grid.GetScrollPos32(SB_VERT)) << "one line per notch now";
}
