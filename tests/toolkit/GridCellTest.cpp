/*
 * Checks the attributes and the drawing of single grid cells, without a window. Attribute tests
 * set values on a cell and read them back after a reset, after an assignment, or after being
 * marked unset, when the grid's default cell for that area answers instead. Default cell tests
 * compare its measures with those GDI gives for the same font. Drawing tests share a fixture that
 * paints one cell onto a canvas filled with a known colour, so an untouched pixel can be told from
 * a painted one.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "framework/DC.h"
#include "support/MemoryCanvas.h"
#include "toolkit/GridCell.h"
#include "toolkit/GridCtrl.h"
#include "toolkit/GridDefaultCell.h"

TEST(GridCell, EmptyTextReadsEmptyAndResetKeepsTheData)
{
    CGridCtrl grid(2, 2, 1, 1);
    CGridCell cell;
    // A null text is accepted and reads back as an empty string, so callers need no null check on
    // GetText.
    cell.SetText(nullptr);
    ASSERT_NE(nullptr, cell.GetText());
    EXPECT_STREQ("", cell.GetText());

    cell.SetGrid(&grid);
    cell.SetText("text");
    cell.SetData(42);
    cell.SetImage(3);
    cell.SetState(GVIS_SELECTED | GVIS_MODIFIED);
    cell.SetTextClr(RGB(1, 2, 3));
    cell.SetBackClr(RGB(4, 5, 6));
    cell.SetMargin(9);
    LOGFONT lf = {};
    lf.lfHeight = -20;
    cell.SetFont(&lf);
    // Reset also drops the link to the grid. That is why format and margin read 0 afterwards:
    // there is no own value left and no default cell to ask.
    cell.Reset();
    EXPECT_EQ(42, cell.GetData());
    EXPECT_STREQ("", cell.GetText());
    EXPECT_EQ(-1, cell.GetImage());
    EXPECT_EQ(0u, cell.GetState());
    EXPECT_EQ(CLR_DEFAULT, cell.GetTextClr());
    EXPECT_EQ(CLR_DEFAULT, cell.GetBackClr());
    EXPECT_TRUE(cell.IsDefaultFont());
    EXPECT_EQ(nullptr, cell.GetGrid());
    EXPECT_EQ(0u, cell.GetFormat()) << "no own format and no grid";
    EXPECT_EQ(0u, cell.GetMargin());
}

TEST(GridCell, AssignmentCopiesEveryAttribute)
{
    CGridCtrl grid(2, 2, 1, 0);
    CGridCell source, target;
    source.SetGrid(&grid);
    source.SetText("copied");
    source.SetImage(2);
    source.SetData(7);
    source.SetState(GVIS_READONLY);
    source.SetFormat(DT_RIGHT);
    source.SetTextClr(RGB(10, 20, 30));
    source.SetBackClr(RGB(40, 50, 60));
    LOGFONT lf = {};
    lf.lfHeight = -17;
    std::strcpy(lf.lfFaceName, "Arial");
    source.SetFont(&lf);
    source.SetMargin(5);
    target = source;
    EXPECT_EQ(&grid, target.GetGrid());
    EXPECT_STREQ("copied", target.GetText());
    EXPECT_EQ(2, target.GetImage());
    EXPECT_EQ(7, target.GetData());
    EXPECT_EQ(GVIS_READONLY, target.GetState());
    EXPECT_EQ((DWORD)DT_RIGHT, target.GetFormat());
    EXPECT_EQ(RGB(10, 20, 30), target.GetTextClr());
    EXPECT_EQ(RGB(40, 50, 60), target.GetBackClr());
    ASSERT_FALSE(target.IsDefaultFont());
    EXPECT_EQ(-17, target.GetFont()->lfHeight);
    // The two cells must not share one font object, or changing or destroying one cell would
    // affect the other.
    EXPECT_NE(source.GetFont(), target.GetFont()) << "an own copy";
    EXPECT_EQ(5u, target.GetMargin());
    // Assigning a cell to itself must not free the text before copying it.
    target = target;
    EXPECT_STREQ("copied", target.GetText());
}

TEST(GridCell, UnsetAttributesComeFromTheMatchingDefaultCell)
{
    CGridCtrl grid(3, 3, 1, 1);
    // The four cases are the corner, the header row, the header column and the body. The corner's
    // state 0x70 is the two header values 0x30 and 0x50 combined.
    struct Case { int row, col; BOOL fixedRow, fixedCol; DWORD state; } cases[] = {
        {0, 0, TRUE, TRUE, 0x70}, {0, 1, TRUE, FALSE, 0x30}, {1, 0, FALSE, TRUE, 0x50}, {2, 2, FALSE, FALSE, 0},
    };
    for (const Case& c : cases)
    {
        CGridCellBase* pCell = grid.GetCell(c.row, c.col);
        ASSERT_NE(nullptr, pCell);
        EXPECT_EQ(c.state, pCell->GetState()) << c.row << "," << c.col;
        CGridDefaultCell* pDefault = grid.GetDefaultCell(c.fixedRow, c.fixedCol);
        EXPECT_EQ(pDefault, pCell->GetDefaultCell()) << c.row << "," << c.col;
        // The value -1 marks format and margin as unset. The default's format is changed only
        // after that, so a match shows that the cell asks its default at each read and keeps no
        // copy.
        pCell->SetFormat((DWORD)-1);
        pCell->SetMargin((UINT)-1);
        pDefault->SetFormat(DT_CENTER | (DWORD)(c.row * 3 + c.col));
        EXPECT_EQ(pDefault->GetFormat(), pCell->GetFormat());
        EXPECT_EQ(pDefault->GetMargin(), pCell->GetMargin());
        EXPECT_EQ(pDefault->GetFont(), pCell->GetFont());
    }
}

TEST(GridDefaultCell, ReportsReadOnlyAndIgnoresDataAndState)
{
    CGridDefaultCell cell;
    // GetState adds the read-only bit to what it returns, while IsReadOnly looks at the stored
    // word, so the two disagree on purpose here.
    EXPECT_EQ(GVIS_READONLY, cell.GetState());
    EXPECT_FALSE(cell.IsReadOnly()) << "the tests read the word without the added bit";
    cell.SetState(GVIS_SELECTED);
    cell.SetData(5);
    EXPECT_EQ(GVIS_READONLY, cell.GetState());
    EXPECT_EQ(0, cell.GetData());
    EXPECT_EQ((DWORD)(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS), cell.GetFormat());
    EXPECT_EQ(CLR_DEFAULT, cell.GetTextClr());
    EXPECT_EQ(0u, cell.GetStyle());
}

TEST(GridDefaultCell, MetricsFollowTheFont)
{
    for (int height : {-11, -16, -24})
    {
        LOGFONT lf = {};
        lf.lfHeight = height;
        std::strcpy(lf.lfFaceName, "Arial");
        CGridDefaultCell cell;
        cell.SetFont(&lf);

        HDC hScreen = ::GetDC(nullptr);
        HFONT hFont = ::CreateFontIndirectA(&lf);
        HGDIOBJ hOld = ::SelectObject(hScreen, hFont);
        // The expected measures are taken from GDI with the same font: the margin is the width of
        // one blank, the width that of twelve X between two blanks, and the height one and a half
        // times the text height, rounded down.
        SIZE blank, sample;
        ::GetTextExtentPoint32A(hScreen, " ", 1, &blank);
        ::GetTextExtentPoint32A(hScreen, " XXXXXXXXXXXX ", 14, &sample);
        ::SelectObject(hScreen, hOld);
        ::DeleteObject(hFont);
        ::ReleaseDC(nullptr, hScreen);
        EXPECT_EQ((UINT)blank.cx, cell.GetMargin()) << height;
        EXPECT_EQ(sample.cx, cell.GetWidth()) << height;
        EXPECT_EQ(sample.cy * 3 / 2, cell.GetHeight()) << height;
        EXPECT_NE(nullptr, cell.GetFontObject());
    }
    CGridDefaultCell cell;
    const int width = cell.GetWidth();
    // A null font is ignored, so the measures of the earlier font stay.
    cell.SetFont(nullptr);
    EXPECT_EQ(width, cell.GetWidth()) << "no font changes nothing";
}

namespace {

// One cell of a grid drawn on a canvas of a known colour; the grid has no window.
class GridCellDraw : public ::testing::Test
{
protected:
    const COLORREF canvasClr = RGB(1, 2, 3);
    CGridCtrl grid{3, 3, 1, 0};
    MemoryCanvas canvas{80, 20, canvasClr};
    CDC dc;

    void SetUp() override
    {
        // The canvas owns the DC and dc only borrows it. TearDown must detach it, or the
        // destructor of dc would delete a DC it does not own.
        dc.Attach(canvas.Dc());
        // Empty texts keep glyph pixels away from the points that the tests sample.
        for (int row = 0; row < 3; row++)
            for (int col = 0; col < 3; col++)
                grid.SetItemText(row, col, "");
    }
    void TearDown() override { dc.Detach(); }
    // Repaints the canvas first, so nothing of an earlier drawing remains. The rectangle's right
    // and bottom are the cell's last pixels, not one beyond: a width of 80 passes 79.
    void Draw(int row, int col, BOOL erase, int width = 80)
    {
        canvas.Fill(canvasClr);
        ASSERT_TRUE(grid.GetCell(row, col)->Draw(&dc, row, col, CRect(0, 0, width - 1, 19), erase));
    }
};

}  // namespace

TEST_F(GridCellDraw, BackgroundsBySelectionFocusAndOwnColour)
{
    const COLORREF window = ::GetSysColor(COLOR_WINDOW), selected = RGB(102, 153, 204);
    // The erase flag decides only whether a plain background is filled; an own colour or a
    // selection is painted either way. The edge colour would reveal a focus frame.
    struct Case { DWORD state; COLORREF back; BOOL erase; COLORREF centre, edge; const char* what; } cases[] = {
        {0, CLR_DEFAULT, TRUE, window, window, "plain, one cell redrawn"},
        {0, CLR_DEFAULT, FALSE, canvasClr, canvasClr, "plain in a full paint"},
        {GVIS_SELECTED, CLR_DEFAULT, FALSE, selected, selected, "selected"},
        {GVIS_FOCUSED, CLR_DEFAULT, FALSE, canvasClr, canvasClr, "focused: no fill and no frame"},
        {GVIS_FOCUSED, CLR_DEFAULT, TRUE, window, window, "focused, redrawn"},
        {GVIS_FOCUSED | GVIS_SELECTED, CLR_DEFAULT, FALSE, selected, selected, "focused and selected"},
        {0, RGB(255, 0, 0), FALSE, RGB(255, 0, 0), RGB(255, 0, 0), "own background"},
        {GVIS_SELECTED, RGB(255, 0, 0), FALSE, selected, selected, "selection wins"},
    };
    for (const Case& c : cases)
    {
        CGridCellBase* pCell = grid.GetCell(1, 1);
        pCell->SetState(c.state);
        pCell->SetBackClr(c.back);
        Draw(1, 1, c.erase);
        EXPECT_EQ(c.centre, canvas.Pixel(40, 10)) << c.what;
        EXPECT_EQ(c.edge, canvas.Pixel(0, 10)) << c.what;
        EXPECT_EQ(c.edge, canvas.Pixel(79, 19)) << c.what << ": the right and bottom pixels belong to the cell";
    }
}

TEST_F(GridCellDraw, HeaderCellsAreRaisedUnlessTheFocusIsInTheirLine)
{
    Draw(0, 1, TRUE);
    EXPECT_EQ(::GetSysColor(COLOR_3DHIGHLIGHT), canvas.Pixel(0, 10));
    EXPECT_EQ(::GetSysColor(COLOR_3DHIGHLIGHT), canvas.Pixel(40, 0));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), canvas.Pixel(79, 10));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), canvas.Pixel(40, 19));
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), canvas.Pixel(40, 10));

    // The focus cell lies in column 1, so that header turns flat while the header of column 2
    // stays raised.
    grid.SetFocusCell(2, 1);
    Draw(0, 1, TRUE);
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), canvas.Pixel(0, 10)) << "flat in the focus cell's column";
    Draw(0, 2, TRUE);
    EXPECT_EQ(::GetSysColor(COLOR_3DHIGHLIGHT), canvas.Pixel(0, 10)) << "raised elsewhere";
    grid.SetTrackFocusCell(FALSE);
    Draw(0, 1, TRUE);
    EXPECT_EQ(::GetSysColor(COLOR_3DHIGHLIGHT), canvas.Pixel(0, 10)) << "raised when the focus is not tracked";
}

TEST_F(GridCellDraw, TheSortArrowIsDrawnOnlyInRowZeroAndOnlyWhenItFits)
{
    const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW);
    // The inner rectangle leaves out the raised edges and measures 76 x 16 pixels. A count of 76 *
    // 16 therefore means that no pixel has the shadow colour, so no arrow was drawn; a smaller
    // count means some arrow pixels are there.
    const RECT inside = {2, 2, 78, 18};
    grid.SetSortColumn(1);
    Draw(0, 1, TRUE);
    EXPECT_LT(canvas.CountOther(inside, shadow), 76 * 16) << "an arrow in the sort column's header";
    const RECT left = {2, 2, 40, 18};
    EXPECT_EQ((40 - 2) * 16, canvas.CountOther(left, shadow)) << "at the right end";

    Draw(0, 2, TRUE);
    EXPECT_EQ(76 * 16, canvas.CountOther(inside, shadow)) << "other columns have none";
    Draw(1, 1, TRUE);
    EXPECT_EQ(76 * 16, canvas.CountOther(inside, shadow)) << "nor has row 1";
    // The cell is now 10 pixels wide, so the area inside its edges shrinks to 8 x 16.
    Draw(0, 1, TRUE, 10);
    EXPECT_EQ(8 * 16, canvas.CountOther(RECT{1, 2, 9, 18}, shadow)) << "no room in a narrow cell";
    grid.SetSortColumn(-1);
    Draw(0, 1, TRUE);
    EXPECT_EQ(76 * 16, canvas.CountOther(inside, shadow)) << "-1 removes the arrow";
}

TEST_F(GridCellDraw, NothingIsDrawnWithoutGridContextOrSize)
{
    // This cell was never given a grid, so it has no default cell to draw with.
    CGridCell loose;
    EXPECT_FALSE(loose.Draw(&dc, 1, 1, CRect(0, 0, 10, 10), TRUE)) << "no grid";
    CGridCellBase* pCell = grid.GetCell(1, 1);
    EXPECT_FALSE(pCell->Draw(nullptr, 1, 1, CRect(0, 0, 10, 10), TRUE));
    // The first rectangle has no width, and the next has its bottom above its top.
    EXPECT_FALSE(pCell->Draw(&dc, 1, 1, CRect(5, 5, 5, 10), TRUE));
    EXPECT_FALSE(pCell->Draw(&dc, 1, 1, CRect(5, 5, 10, 4), TRUE));
}
