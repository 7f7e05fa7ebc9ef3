// The HTML drawer's tables: their shape, column widths and drawing.
#include "tooltip/PPHtmlDrawer.h"
#include <algorithm>
#include <vector>
#include "tooltip/HtmlDrawerText.h"
#include "tooltip/NextFind.h"

using namespace HtmlDrawerText;

// Walks the tags from nStart, which lies just past the table's own opening tag, and stops at the
// matching closing tag. Rows count when opened; the column count is the largest colspan sum of a
// row, taken when that row closes. Both results stay 0 for a table without rows.
void CPPHtmlDrawer::AnalyseTable(const CString& sTable, int nStart, int& nColumns, int& nRows) const
{
    nColumns = nRows = 0;
    long long nRowColumns = 0;
    int nPos = nStart;
    const int nLen = sTable.GetLength();
    while (nPos < nLen)
    {
        const int nOpen = sTable.Find('<', nPos);
        if (nOpen < 0)
            break;
        const int nNext = PastNextGreater(sTable, nOpen);
        // A result equal to nLen is ambiguous: the '>' may be the last character, or the tag may
        // never close. Checking the last character tells them apart, so an unclosed tag keeps its
        // final character.
        const int nTagEnd = nNext < nLen || sTable[nLen - 1] == '>' ? nNext - 1 : nLen;
        CString sName, sValue;
        BOOL bClose = FALSE;
        ATTRS attrs;
        ParseTag(sTable.Mid(nOpen + 1, std::min(nTagEnd - nOpen - 1, (int)kMaxTagLength)), sName, bClose, sValue,
                 attrs);
        nPos = nNext;
        if (sName == "tr" && !bClose)
        {
            nRows++;
            nRowColumns = 0;
        }
        else if (sName == "td" && !bClose)
        {
            const CString* pSpan = FindAttr(attrs, "colspan");
            // A colspan of 0 or less counts as 1, and a huge one is capped before it is added. The
            // sum is 64-bit, so many capped cells in one row can't overflow it.
            nRowColumns += pSpan ? std::max(1, std::min(ParseInt(*pSpan), (int)kMaxTableColumns)) : 1;
        }
        else if (sName == "tr" && bClose)
            nColumns = (int)std::min<long long>(std::max<long long>(nColumns, nRowColumns), kMaxTableColumns);
        else if (sName == "table" && !bClose)
            nPos = FindTableEnd(sTable, nOpen);
        else if (sName == "table" && bClose)
            break;
    }
}

// Turns cell sizes into column widths (bColumns TRUE) or row heights (FALSE). nFirstRow is the
// index of the table's first row record, not of its header record. The sizes must arrive with one
// entry per column or row; they only ever grow here.
void CPPHtmlDrawer::LayoutColumns(int nFirstRow, int nColumns, int nRows, std::vector<int>& sizes, BOOL bColumns)
{
    struct SPANNED { int nSpan, nRow, nColumn; };
    std::vector<SPANNED> cells;
    for (int r = 0; r < nRows; r++)
        for (int c = 0; c < nColumns; c++)
        {
            const CELL& cell = m_arrTables[nFirstRow + r][c];
            const int nSpan = bColumns ? cell.nColSpan : cell.nRowSpan;
            // Slots covered by another cell's span hold -1 and are left out, so each cell counts
            // once, at its top left slot.
            if (nSpan >= 1)
                cells.push_back(SPANNED{nSpan, r, c});
        }
    // Narrow spans go first: single cells fix the base sizes, and a wider cell then adds only what
    // its columns or rows still lack. In another order a wide cell could inflate columns that
    // would have been large enough anyway.
    std::stable_sort(cells.begin(), cells.end(), [](const SPANNED& a, const SPANNED& b) { return a.nSpan < b.nSpan; });
    for (const SPANNED& s : cells)
    {
        const CELL& cell = m_arrTables[nFirstRow + s.nRow][s.nColumn];
        const int nSize = bColumns ? cell.nCellWidth : cell.nCellHeight;
        const int nFirst = bColumns ? s.nColumn : s.nRow;
        const int nSpan = std::min(s.nSpan, (int)sizes.size() - nFirst);
        if (nSpan <= 1)
        {
            sizes[nFirst] = std::max(sizes[nFirst], nSize);
            continue;
        }
        long long nSum = 0;
        for (int i = 0; i < nSpan; i++)
            nSum += sizes[nFirst + i];
        if (nSum >= nSize)
            continue;
        // The shortage is split evenly and the remainder goes to one entry. A cell of 37 over
        // three entries of 10 lacks 7, so each grows by 2 and 1 is left: columns become 12, 12, 13
        // and rows 13, 12, 12.
        const int nGrow = (int)((nSize - nSum) / nSpan), nRest = (int)((nSize - nSum) % nSpan);
        for (int i = 0; i < nSpan; i++)
            sizes[nFirst + i] += nGrow;
        sizes[bColumns ? nFirst + nSpan - 1 : nFirst] += nRest;
    }
}

// Runs once to measure and once to draw, over the same text. Measuring stores the table's shape,
// spans and sizes in m_arrTables and m_arrSizes; drawing reads them back by m_nTableIndex and
// m_nTableCounter. Both passes must therefore meet the tables in the same order. Nested tables
// recurse with nDepth + 1, and the returned size is what the table occupies in its parent.
CSize CPPHtmlDrawer::DrawHtmlTable(const CString& sTable, const RECT& rcArea, int nDepth)
{
    // Beyond the depth limit the source is handled as an ordinary run. This happens before any
    // counter moves, so neither pass uses up a record for it.
    if (nDepth >= kMaxTableDepth)
        return DrawHtmlRun(sTable, rcArea);
    m_nTableCounter++;
    const int nLen = sTable.GetLength();
    int nPos = PastNextGreater(sTable, 0);
    const int nTagEnd = nPos < nLen || sTable[nLen - 1] == '>' ? nPos - 1 : nLen;
    CString sName, sValue;
    BOOL bClose = FALSE;
    ATTRS tableAttrs;
    ParseTag(sTable.Mid(1, std::min(nTagEnd - 1, (int)kMaxTagLength)), sName, bClose, sValue, tableAttrs);

    int nColumns = 0, nRows = 0;
    const int nFirst = m_nTableIndex;
    // Each table owns two neighbouring entries of m_arrSizes: column widths at nSizes and row
    // heights at nSizes + 1.
    const size_t nSizes = 2 * (size_t)m_nTableCounter;
    if (m_bMeasuring)
    {
        AnalyseTable(sTable, nPos, nColumns, nRows);
        // An empty or oversized table is recorded as 0 by 0. Its header record is still written,
        // so the drawing pass finds it and stays in step with the tables that follow.
        if (!nColumns || !nRows || (long long)nColumns * nRows > kMaxTableCells)
            nColumns = nRows = 0;
        m_arrTables.resize(nFirst + 1 + nRows);
        // The header record is a row with a single cell whose content width and height carry the
        // column and row counts. The table's nRows row records follow it directly.
        m_arrTables[nFirst].assign(1, CELL{0, 0, nColumns, nRows, 0, 0});
        for (int r = 0; r < nRows; r++)
            m_arrTables[nFirst + 1 + r].assign(nColumns, CELL{1, 1, 0, 0, 0, 0});
        m_arrSizes.resize(nSizes + 2);
        m_arrSizes[nSizes].assign(nColumns, 0);
        m_arrSizes[nSizes + 1].assign(nRows, 0);
    }
    else
    {
        // Records of another text, or none: draw nothing more.
        if (nFirst >= (int)m_arrTables.size() || m_arrTables[nFirst].size() != 1 || nSizes + 1 >= m_arrSizes.size())
        {
            m_bRecordsOut = TRUE;
            return CSize(0, 0);
        }
        nColumns = m_arrTables[nFirst][0].nContentWidth;
        nRows = m_arrTables[nFirst][0].nContentHeight;
        // The whole shape is checked before use, because the code below indexes the row records
        // and both size lists by nColumns and nRows without further tests.
        bool bValid = nColumns >= 0 && nRows >= 0 && nFirst + 1 + nRows <= (int)m_arrTables.size() &&
                      (int)m_arrSizes[nSizes].size() == nColumns && (int)m_arrSizes[nSizes + 1].size() == nRows;
        for (int r = 0; bValid && r < nRows; r++)
            bValid = (int)m_arrTables[nFirst + 1 + r].size() == nColumns;
        if (!bValid)
        {
            m_bRecordsOut = TRUE;
            return CSize(0, 0);
        }
    }
    // The index moves past this table's records before any content is handled, so nested tables
    // take the records behind them. A 0 by 0 table moves it by 1, for its header.
    m_nTableIndex = nFirst + 1 + nRows;
    if (!nColumns || !nRows)
        return CSize(0, 0);

    // Saved only after the last early return, so this always pairs with the restore at the end.
    StoreRestoreStyle("table", FALSE);
    SetDefaultStyle(m_style);
    ApplyStyle("table", m_style);
    int nSpanDummy = 0;
    AnalyseCellParam(tableAttrs, m_style, nSpanDummy, nSpanDummy);
    SelectStyleFont();
    // A copy is needed because rows and cells go on to change m_style.
    const STYLE tableStyle = m_style;
    const int nBorder = tableStyle.nBorderWidth;
    const bool bDouble = tableStyle.nBorderStyle == CPPDrawManager::PEN_DOUBLE;
    // Space taken by the frame on two opposite sides together. A double border needs three border
    // widths per side, so a width of 2 gives 12, against 4 for other styles; nInset below takes
    // half of that from each side.
    const long long nFrame = (bDouble ? 6LL : 2LL) * nBorder;

    // Column and row positions of the drawing pass.
    std::vector<int> widths = m_arrSizes[nSizes], heights = m_arrSizes[nSizes + 1];
    std::vector<long long> colX(nColumns + 1, 0), rowY(nRows + 1, 0);
    RECT rcTable = rcArea;
    CSize szTable(0, 0);
    if (!m_bMeasuring)
    {
        long long S = 0, T = 0;
        for (int w : widths)
            S += w;
        for (int h : heights)
            T += h;
        const int nAreaWidth = rcArea.right - rcArea.left;
        const int nWidth = GetTableWidth(tableAttrs, nAreaWidth, ClampCoord(S), FALSE);
        if (nWidth < nAreaWidth)
        {
            // In an area of 300 a table of 200 moves right by 50 when centred and by 100 when
            // right aligned.
            if (tableStyle.nHorzAlign == ALIGN_CENTER)
                rcTable.left += (nAreaWidth - nWidth) / 2;
            else if (tableStyle.nHorzAlign == ALIGN_RIGHT)
                rcTable.left += nAreaWidth - nWidth;
        }
        rcTable.right = ClampCoord((long long)rcTable.left + nWidth);
        rcTable.bottom = ClampCoord(rcTable.top + T + nFrame);
        szTable = CSize(nAreaWidth, rcTable.bottom - rcTable.top);
        if (!m_bRecordsOut)
        {
            FillBackground(rcTable, tableStyle, TRUE);
            m_drawManager.DrawFrame(m_hDC, &rcTable, tableStyle.crBorderLight, tableStyle.crBorderDark,
                                    tableStyle.nBorderStyle, nBorder);
        }
        const int nInset = bDouble ? 3 * nBorder : nBorder;
        ::InflateRect(&rcTable, -nInset, -nInset);
        const long long nInner = rcTable.right - rcTable.left;
        // Spare width is shared among the columns and the remainder goes to the first. With 100
        // used of 110 and three columns, they grow by 4, 3 and 3.
        if (S < nInner)
        {
            const int nGrow = (int)((nInner - S) / nColumns);
            for (int& w : widths)
                w += nGrow;
            widths[0] += (int)((nInner - S) % nColumns);
        }
        // Running sums with one entry more than there are columns, so a cell's right edge is
        // colX[nColumn + nColSpan] even in the last column. Widths of 30 and 40 give 0, 30, 70.
        // Rows work alike.
        for (int c = 0; c < nColumns; c++)
            colX[c + 1] = colX[c] + widths[c];
        for (int r = 0; r < nRows; r++)
            rowY[r + 1] = rowY[r] + heights[r];
    }

    CNextFind findRow(sTable, "<tr"), findTableEnd(sTable, "</table"), findRowEnd(sTable, "</tr"),
        findCell(sTable, "<td"), findCellEnd(sTable, "</td"), findTable(sTable, "<table");
    int nRow = 0;
    for (;;)
    {
        const int nTr = findRow.Get(nPos), nEnd = findTableEnd.Get(nPos);
        // A closing table tag ahead of the next row ends this table.
        if (nTr < 0 || (nEnd >= 0 && nEnd < nTr))
            break;
        nPos = PastNextGreater(sTable, nTr);
        const int nTrEnd = nPos < nLen || sTable[nLen - 1] == '>' ? nPos - 1 : nLen;
        ATTRS rowAttrs;
        ParseTag(sTable.Mid(nTr + 1, std::min(nTrEnd - nTr - 1, (int)kMaxTagLength)), sName, bClose, sValue, rowAttrs);
        StoreRestoreStyle("tr", FALSE);
        ApplyStyle("tr", m_style);
        AnalyseCellParam(rowAttrs, m_style, nSpanDummy, nSpanDummy);
        SelectStyleFont();
        // Rows and cells outside the recorded shape are still parsed to keep the position and
        // styles moving, but their content is neither measured nor drawn.
        const bool bRowValid = nRow < nRows;
        int nColumn = 0;
        for (;;)
        {
            const int nRowEnd = findRowEnd.Get(nPos), nTd = findCell.Get(nPos);
            if (nTd < 0 || (nRowEnd >= 0 && nRowEnd < nTd))
            {
                nPos = nRowEnd >= 0 ? PastNextGreater(sTable, nRowEnd) : nLen;
                break;
            }
            nPos = PastNextGreater(sTable, nTd);
            const int nTdEnd = nPos < nLen || sTable[nLen - 1] == '>' ? nPos - 1 : nLen;
            ATTRS cellAttrs;
            ParseTag(sTable.Mid(nTd + 1, std::min(nTdEnd - nTd - 1, (int)kMaxTagLength)), sName, bClose, sValue,
                     cellAttrs);
            StoreRestoreStyle("td", FALSE);
            ApplyStyle("td", m_style);
            // Steps over slots taken by earlier spans. If the first row starts with a cell of
            // rowspan 2, the first cell of the second row lands in column 1.
            while (bRowValid && nColumn < nColumns && m_arrTables[nFirst + 1 + nRow][nColumn].nColSpan == -1)
                nColumn++;
            int nColSpan = 1, nRowSpan = 1;
            AnalyseCellParam(cellAttrs, m_style, nColSpan, nRowSpan);
            SelectStyleFont();
            const bool bValid = bRowValid && nColumn < nColumns;
            if (bValid)
            {
                CELL& cell = m_arrTables[nFirst + 1 + nRow][nColumn];
                if (!m_bMeasuring)
                {
                    // Drawing takes the spans found while measuring. The clamp below applies in
                    // both passes and keeps the later colX and rowY lookups in range.
                    nColSpan = cell.nColSpan;
                    nRowSpan = cell.nRowSpan;
                }
                // Spans never reach beyond the table.
                nColSpan = std::max(1, std::min(nColSpan, nColumns - nColumn));
                nRowSpan = std::max(1, std::min(nRowSpan, nRows - nRow));
                if (m_bMeasuring)
                {
                    cell.nColSpan = nColSpan;
                    cell.nRowSpan = nRowSpan;
                    // Marks every slot the cell covers except its own with -1, which the column
                    // search above and LayoutColumns both skip.
                    for (int r = 0; r < nRowSpan; r++)
                        for (int c = 0; c < nColSpan; c++)
                            if (r || c)
                                m_arrTables[nFirst + 1 + nRow + r][nColumn + c].nColSpan =
                                    m_arrTables[nFirst + 1 + nRow + r][nColumn + c].nRowSpan = -1;
                }
            }
            const STYLE cellStyle = m_style;
            RECT rcContent = {0, 0, 0, 0};
            if (bValid && !m_bMeasuring)
            {
                const CELL& cell = m_arrTables[nFirst + 1 + nRow][nColumn];
                RECT rcSlot = {ClampCoord(rcTable.left + colX[nColumn]), ClampCoord(rcTable.top + rowY[nRow]),
                               ClampCoord(rcTable.left + colX[nColumn + nColSpan]),
                               ClampCoord(rcTable.top + rowY[nRow + nRowSpan])};
                // The slot shrinks from outside in: outer margins, then background and frame, then
                // the border, then the inner margins. The measuring sums further down add the same
                // parts, so a change to one must be matched in the other.
                rcSlot.left += cellStyle.nOuterLeft;
                rcSlot.top += cellStyle.nOuterTop;
                rcSlot.right -= cellStyle.nOuterRight;
                rcSlot.bottom -= cellStyle.nOuterBottom;
                // Tested again for each cell, since a nested table in an earlier cell may have set
                // the flag.
                if (!m_bRecordsOut)
                {
                    if (cellStyle.nFillBkgnd >= 0)
                        FillBackground(rcSlot, cellStyle, FALSE);
                    m_drawManager.DrawFrame(m_hDC, &rcSlot, cellStyle.crBorderLight, cellStyle.crBorderDark,
                                            cellStyle.nBorderStyle, 1);
                }
                if (cellStyle.nBorderWidth)
                {
                    const int nInset = cellStyle.nBorderStyle == CPPDrawManager::PEN_DOUBLE ? 3 : 1;
                    ::InflateRect(&rcSlot, -nInset, -nInset);
                }
                rcContent = RECT{rcSlot.left + cellStyle.nInnerLeft, rcSlot.top + cellStyle.nInnerTop,
                                 rcSlot.right - cellStyle.nInnerRight, rcSlot.bottom - cellStyle.nInnerBottom};
                // Uses the content height from measuring. Content 40 high in a space of 100 starts
                // 30 down for middle and 60 down for bottom.
                if (cellStyle.nVertAlign == VALIGN_MIDDLE)
                    rcContent.top += (rcContent.bottom - rcContent.top - cell.nContentHeight) / 2;
                else if (cellStyle.nVertAlign == VALIGN_BOTTOM)
                    rcContent.top = rcContent.bottom - cell.nContentHeight;
            }
            long long nContentWidth = 0, nContentHeight = 0;
            // Splits the cell into text runs and nested tables, stacked from top to bottom: the
            // widest part sets the content width and the heights add up.
            for (;;)
            {
                const int nCellEnd = findCellEnd.Get(nPos), nNested = findTable.Get(nPos);
                int nNear = nCellEnd;
                if (nNested >= 0 && (nNear < 0 || nNested < nNear))
                    nNear = nNested;
                const int nTextEnd = nNear < 0 ? nLen : nNear;
                if (nTextEnd > nPos && bValid)
                {
                    const CSize sz = DrawHtmlRun(sTable.Mid(nPos, nTextEnd - nPos), rcContent);
                    nContentWidth = std::max<long long>(nContentWidth, sz.cx);
                    nContentHeight += sz.cy;
                    if (!m_bMeasuring)
                        rcContent.top = ClampCoord((long long)rcContent.top + sz.cy);
                }
                if (nNested >= 0 && nNested == nNear)
                {
                    const int nNestedEnd = FindTableEnd(sTable, nNested);
                    // Both passes skip nested tables of an invalid cell, so these use up no
                    // records.
                    if (bValid)
                    {
                        const CSize sz = DrawHtmlTable(sTable.Mid(nNested, nNestedEnd - nNested), rcContent, nDepth + 1);
                        nContentWidth = std::max<long long>(nContentWidth, sz.cx);
                        nContentHeight += sz.cy;
                        if (!m_bMeasuring)
                            rcContent.top = ClampCoord((long long)rcContent.top + sz.cy);
                    }
                    // Continues behind the nested table, so a closing cell tag inside it can't end
                    // this cell.
                    nPos = nNestedEnd;
                    continue;
                }
                nPos = nCellEnd >= 0 ? PastNextGreater(sTable, nCellEnd) : nLen;
                break;
            }
            if (bValid && m_bMeasuring)
            {
                // The cell is looked up afresh because measuring a nested table resizes
                // m_arrTables, which can invalidate earlier references.
                CELL& cell = m_arrTables[nFirst + 1 + nRow][nColumn];
                const long long nBorderGrow = cellStyle.nBorderWidth
                    ? (cellStyle.nBorderStyle == CPPDrawManager::PEN_DOUBLE ? 6 : 2) : 0;
                cell.nContentWidth = ClampCoord(nContentWidth);
                cell.nContentHeight = ClampCoord(nContentHeight);
                cell.nCellWidth = ClampCoord(nContentWidth + cellStyle.nOuterLeft + cellStyle.nOuterRight +
                                             cellStyle.nInnerLeft + cellStyle.nInnerRight + nBorderGrow);
                cell.nCellHeight = ClampCoord(nContentHeight + cellStyle.nOuterTop + cellStyle.nOuterBottom +
                                              cellStyle.nInnerTop + cellStyle.nInnerBottom + nBorderGrow);
            }
            nColumn += bValid ? nColSpan : 1;
            StoreRestoreStyle("td", TRUE);
        }
        nRow++;
        StoreRestoreStyle("tr", TRUE);
    }

    if (m_bMeasuring)
    {
        // Runs only once all cells, nested tables included, have their sizes and spans recorded.
        LayoutColumns(nFirst + 1, nColumns, nRows, m_arrSizes[nSizes], TRUE);
        LayoutColumns(nFirst + 1, nColumns, nRows, m_arrSizes[nSizes + 1], FALSE);
        long long S = 0, T = 0;
        for (int w : m_arrSizes[nSizes])
            S += w;
        for (int h : m_arrSizes[nSizes + 1])
            T += h;
        szTable = CSize(GetTableWidth(tableAttrs, 0, ClampCoord(S + nFrame), TRUE), ClampCoord(T + nFrame));
    }
    StoreRestoreStyle("table", TRUE);
    return szTable;
}
