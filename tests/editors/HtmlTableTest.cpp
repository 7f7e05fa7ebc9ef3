/*
 * Checks the HTML editor's table commands: merging and splitting cells, inserting and deleting
 * rows and columns, finding cells by grid column, and the analysis that accepts or refuses a grid.
 * A test loads a small page, runs commands through the table, row and cell wrappers or at the
 * caret, then compares the result as one compact string. Error boxes end up in the fixture's
 * message list, so a refusal is checked by its text and a clean run by an empty list.
 */
#include "support/HtmlEditorFixture.h"

class HtmlTableTest : public HtmlEditorFixture
{
protected:
    // Looked up by id at each call, so a test sees the page as the last command left it and holds
    // no wrapper across changes.
    CHtmlEditor::cHtmlTable Table() { return CHtmlEditor::cHtmlTable(ById("t").GetRef()); }
    CHtmlEditor::cHtmlTableCell Cell(const char* pszId) { return CHtmlEditor::cHtmlTableCell(ById(pszId).GetRef()); }
    // The table as rows of cell texts with their spans: "a b2|c d|".
    std::string Grid()
    {
        std::string grid;
        CHtmlEditor::cHtmlTable table = Table();
        // A deleted table counts as gone when the lookup fails or when the element found has no
        // parent any more.
        if (!table.IsValid() || !ById("t").GetParent().IsValid())
            return "(none)";
        for (int r = 0; r < table.GetRowCount(); ++r)
        {
            CHtmlEditor::cHtmlTableRow row = table.GetRow(r);
            for (int c = 0; c < row.GetCellCount(); ++c)
            {
                CHtmlEditor::cHtmlTableCell cell = row.GetCell(c);
                CString text = cell.GetInnerText();
                // A blank cell holds a non-breaking space; shown as "_" it stays visible in the
                // expected strings.
                text.Replace("&#x00A0;", "_");
                grid += (c ? " " : "") + std::string(text);
                // A span is written only when it is not 1, so "b2" is the cell b over two columns.
                // Cell texts ending in a digit would be ambiguous here.
                if (cell.GetColSpan() != 1)
                    grid += std::to_string(cell.GetColSpan());
            }
            grid += "|";
        }
        return grid;
    }
    // Ids equal the cell texts, so a test can name a cell by the letter it sees in the grid.
    static std::string Table3x3()
    {
        return "<table id=t><tr><td id=a>a</td><td id=b>b</td><td id=c>c</td></tr>"
               "<tr><td id=d>d</td><td id=e>e</td><td id=f>f</td></tr>"
               "<tr><td id=g>g</td><td id=h>h</td><td id=i>i</td></tr></table>";
    }
};

TEST_F(HtmlTableTest, MergingCellsAndTheColumnCleanupThatFollows)
{
    Load("<table id=t><tr><td id=a><div>a</div></td><td id=b>b</td></tr><tr><td id=c>c</td><td id=d>d</td></tr></table>");
    EXPECT_TRUE(Cell("a").MergeRight());
    EXPECT_STREQ("<DIV>a&nbsp;b</DIV>", Cell("a").GetInnerHTML());
    // Column 1 survives this merge because d still starts there, so a keeps its span of 2.
    EXPECT_EQ("a_b2|c d|", Grid());
    // The merged cell already reaches the row's end, so there is no neighbour to take in.
    EXPECT_FALSE(Cell("a").MergeRight());
    EXPECT_TRUE(Cell("c").MergeRight());
    EXPECT_EQ("a_b|c_d|", Grid());  // column 1 became empty
    EXPECT_TRUE(messages.empty());
}

TEST_F(HtmlTableTest, SplittingACellWidensItsColumnOrHalvesItsSpan)
{
    Load(Table3x3().c_str());
    EXPECT_TRUE(Cell("e").Split());
    // A cell of span 1 cannot be halved: a new cell follows e, and b and h above and below widen
    // to 2 to keep the rows equally wide.
    EXPECT_EQ("a b2 c|d e _ f|g h2 i|", Grid());
    Load("<table id=t><tr><td id=a colspan=5>a</td></tr><tr><td>1</td><td>2</td><td>3</td><td>4</td><td>5</td></tr></table>");
    EXPECT_TRUE(Cell("a").Split());
    // A span of 5 splits into 2 for the old cell and 3 for the new one; the row below is
    // untouched.
    EXPECT_EQ("a2 _3|1 2 3 4 5|", Grid());
}

TEST_F(HtmlTableTest, RowsAndColumnsAreInsertedAndDeletedOnTheGrid)
{
    Load("<table id=t><tr><td id=a colspan=2>a</td><td>b</td></tr><tr><td>c</td><td>d</td><td>e</td></tr></table>");
    EXPECT_TRUE(Table().DeleteColumn(0));  // a starts a span of 2: it narrows
    EXPECT_EQ("a b|d e|", Grid());
    EXPECT_TRUE(Table().InsertColumn(2));  // after the last column
    EXPECT_EQ("a b _|d e _|", Grid());
    EXPECT_TRUE(Table().InsertColumn(0));
    EXPECT_EQ("_ a b _|_ d e _|", Grid());
    EXPECT_TRUE(Table().InsertRow(1, -1).IsValid());
    EXPECT_EQ("_ a b _|_ _ _ _|_ d e _|", Grid());
    EXPECT_TRUE(Table().DeleteRow(0));
    EXPECT_EQ("_ _ _ _|_ d e _|", Grid());
    EXPECT_FALSE(Table().DeleteRow(5));
    EXPECT_TRUE(Table().DeleteRow(0));
    EXPECT_TRUE(Table().DeleteRow(0));
    EXPECT_EQ("(none)", Grid());  // the last row took the table with it
}

TEST_F(HtmlTableTest, DeletingTheOnlyColumnRemovesTheTable)
{
    Load("<table id=t><tr><td>a</td></tr><tr><td>b</td></tr></table>x");
    EXPECT_TRUE(Table().DeleteColumn(0));
    EXPECT_EQ("(none)", Grid());
    EXPECT_EQ("x", Body());
}

TEST_F(HtmlTableTest, DeletingTheColumnOfAOneCellRowInARaggedTableKeepsTheOtherRows)
{
    Load("<table id=t><tr><td>a</td><td>b</td></tr><tr><td id=c>c</td></tr><tr><td>d</td><td>e</td></tr></table>");
    CHtmlEditor::cHtmlTableRow row = Table().GetRow(1);
    // The row's only cell goes and the row with it, while the other rows keep both their cells.
    // The second call on the same row wrapper then finds nothing to delete.
    EXPECT_TRUE(row.DeleteCellAtColumn(0));
    EXPECT_EQ("a b|d e|", Grid());
    EXPECT_FALSE(row.DeleteCellAtColumn(0));
}

TEST_F(HtmlTableTest, CellsAreFoundByTheirGridColumn)
{
    Load("<table id=t><tr><td id=a>a</td><td id=b colspan=3>b</td><td id=c>c</td></tr><tr></tr></table>");
    CHtmlEditor::cHtmlTableRow row = Table().GetRow(0);
    // On the grid a is column 0, b covers 1 to 3 and c is 4. With FALSE the cell must start at the
    // column asked for; with TRUE a cell covering it will do.
    EXPECT_STREQ("b", row.GetCellAtColumn(1, FALSE).GetInnerText());
    EXPECT_FALSE(row.GetCellAtColumn(2, FALSE).IsValid());
    EXPECT_STREQ("b", row.GetCellAtColumn(3, TRUE).GetInnerText());
    EXPECT_STREQ("c", row.GetCellAtColumn(4, FALSE).GetInnerText());
    EXPECT_STREQ("c", row.GetCellAtColumn(9, TRUE).GetInnerText());  // a row too narrow gives its last cell
    EXPECT_FALSE(Table().GetRow(1).GetCellAtColumn(0, TRUE).IsValid());
    EXPECT_FALSE(Table().GetCellAt(7, 0, TRUE).IsValid());
    // The column index counts spans (1 + 3 = 4), the cell index counts cells (2).
    EXPECT_EQ(4, Cell("c").GetColumnIndex());
    EXPECT_EQ(2, Cell("c").GetCellIndex());
    EXPECT_EQ(0, Cell("c").GetRowIndex());
    EXPECT_EQ(5, Table().GetColumnCount());
}

TEST_F(HtmlTableTest, TheGridAnalysisRefusesRowSpansAndRaggedRows)
{
    Load("<table id=t><tr><td>a</td><td rowspan=2>b</td></tr><tr><td>c</td></tr></table>");
    int nRows = 0, nColumns = 0;
    std::vector<int> grid;
    EXPECT_FALSE(Table().AnalyzeGrid(nRows, nColumns, grid));
    EXPECT_EQ("Cells which span over multiple rows are NOT supported !", LastMessage());
    EXPECT_TRUE(grid.empty());
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Error", messages[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), messages[0].type);

    Load("<table id=t><tr><td colspan=3>a</td></tr><tr><td>1</td><td>2</td><td>3</td><td>4</td></tr></table>");
    EXPECT_FALSE(Table().AnalyzeGrid(nRows, nColumns, grid));
    EXPECT_EQ("All rows must contain the same amount of columns!", LastMessage());

    Load("<table id=t><tr><td>a</td><td colspan=2>b</td></tr><tr><td>c</td><td>d</td><td>e</td></tr></table>");
    EXPECT_TRUE(Table().AnalyzeGrid(nRows, nColumns, grid));
    EXPECT_EQ(2, nRows);
    EXPECT_EQ(3, nColumns);
    // Row by row, a cell's span stands at its first column and 0 at the columns it covers: 1, 2, 0
    // for the first row.
    EXPECT_EQ(std::vector<int>({1, 2, 0, 1, 1, 1}), grid);
}

TEST_F(HtmlTableTest, SpansAreReadAsTheEngineReadsThemAndHugeGridsAreRefused)
{
    Load("<table id=t><tr><td id=a colspan=0>a</td><td id=b colspan=-3>b</td><td id=c colspan=99999>c</td>"
         "<td id=d colspan=x>d</td><td id=e rowspan=99999999>e</td></tr></table>");
    // Zero, negative and non-numeric spans read as 1; too large ones are cut to 1000 columns or
    // 65534 rows.
    EXPECT_EQ(1, Cell("a").GetColSpan());
    EXPECT_EQ(1, Cell("b").GetColSpan());
    EXPECT_EQ(1000, Cell("c").GetColSpan());
    EXPECT_EQ(1, Cell("d").GetColSpan());
    EXPECT_EQ(65534, Cell("e").GetRowSpan());
    std::string wide = "<table id=t>";
    for (int r = 0; r < 20; ++r)
    {
        wide += "<tr>";
        // An opening td ends the cell before it, so a row has 1000 cells of span 1000, a million
        // columns.
        for (int c = 0; c < 1000; ++c)
            wide += "<td colspan=1000>";
    }
    Load(wide.c_str());
    int nRows = 0, nColumns = 0;
    std::vector<int> grid;
    EXPECT_EQ(1000000, Table().GetColumnCount());
    EXPECT_FALSE(Table().AnalyzeGrid(nRows, nColumns, grid));  // 20 million cells
    EXPECT_TRUE(grid.empty());
}

TEST_F(HtmlTableTest, ARowSpanShowsItsMessageAtTheColumnCleanupAfterAMerge)
{
    Load("<table id=t><tr><td id=a>a</td><td>b</td><td rowspan=2>c</td></tr><tr><td>d</td><td>e</td></tr></table>");
    // The merge succeeds and stands even though the cleanup after it stops at the row span with a
    // message.
    EXPECT_TRUE(Cell("a").MergeRight());
    EXPECT_EQ("Cells which span over multiple rows are NOT supported !", LastMessage());
    EXPECT_EQ("a_b2 c|d e|", Grid());
}

TEST_F(HtmlTableTest, TheCaretCellDrivesTheCommands)
{
    Load(("<div id=out>x</div>" + Table3x3()).c_str());
    Caret("out");
    EXPECT_FALSE(Doc().GetCurrentCell().IsValid());
    EXPECT_EQ("Please set the cursor into a table cell!", LastMessage());
    // The selection runs over a child of the table element instead of sitting in one cell, which
    // gives a different refusal from a caret outside the table.
    ASSERT_TRUE(Engine()->SelectText(ById("t").GetNode(), 0, ById("t").GetNode(), 1));
    EXPECT_FALSE(Doc().InsertRowAtCursor(TRUE));
    EXPECT_EQ("A selection spanning over multiple cells is not allowed.", LastMessage());
    // Cleared so that the last check proves the commands below raised no message.
    messages.clear();
    Caret("e");
    // TRUE inserts after the caret's cell, to its right or below; FALSE inserts before it.
    EXPECT_TRUE(Doc().InsertColumnAtCursor(TRUE));
    EXPECT_EQ("a b _ c|d e _ f|g h _ i|", Grid());
    // The caret is put back into e before the next command, so the expected grids don't depend on
    // where an insertion leaves it.
    Caret("e");
    EXPECT_TRUE(Doc().InsertColumnAtCursor(FALSE));
    EXPECT_EQ("a _ b _ c|d _ e _ f|g _ h _ i|", Grid());
    Caret("e");
    EXPECT_TRUE(Doc().InsertRowAtCursor(FALSE));
    Caret("e");
    EXPECT_TRUE(Doc().InsertRowAtCursor(TRUE));
    EXPECT_EQ("a _ b _ c|_ _ _ _ _|d _ e _ f|_ _ _ _ _|g _ h _ i|", Grid());
    EXPECT_TRUE(messages.empty());
}
