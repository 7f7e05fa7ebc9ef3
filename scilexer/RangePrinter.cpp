/*
 * Lays out the text between two positions as the rows of one page and returns where the next page
 * has to begin. Each line is decoded, measured on the target device and broken into rows; rows of
 * earlier pages are skipped, and the others are placed until one does not fit. DrawRow paints a
 * row in runs of equal style, and with bDraw false the same path just measures.
 */
#include "scilexer/RangePrinter.h"
#include "scilexer/EditorView.h"

#include <algorithm>

namespace
{
// Draws the characters [nFirst, nLast) of a laid-out line, one run per style, from x.
void DrawRow(HDC hdc, CStyleTable& styles, CTextBuffer& buffer, int nLineStart, const SLineLayout& layout,
             int nFirst, int nLast, int x, int y, int nMaxAscent, HDC hdcTarget)
{
    // layout.x counts from the start of the line. If the row begins at 600 there and x is 100,
    // xBase is -500, which puts its first character at 100.
    const int xBase = x - layout.x[nFirst];
    for (int i = nFirst; i < nLast;)
    {
        const int nStyle = buffer.StyleAt(nLineStart + layout.pos[i]);
        int j = i + 1;
        while (j < nLast && buffer.StyleAt(nLineStart + layout.pos[j]) == nStyle)
            ++j;
        HGDIOBJ hOld = ::SelectObject(hdc, styles.Font(hdcTarget, nStyle));
        ::SetTextColor(hdc, styles.At(nStyle).clrFore);
        // Puts all styles on one baseline: with a maximum ascent of 20, a font with an ascent of
        // 15 starts 5 lower.
        CEditorView::DrawCharacters(hdc, buffer, nLineStart, layout, i, j, xBase,
                                    y + nMaxAscent - styles.Ascent(hdcTarget, nStyle));
        ::SelectObject(hdc, hOld);
        i = j;
    }
}
}

long FormatRange(CTextBuffer& buffer, const CStyleTable& styles, int nTabWidth, bool bDraw,
                 const SciRangeToFormat& format)
{
    HDC hdc = (HDC)format.hdc;
    HDC hdcTarget = format.hdcTarget ? (HDC)format.hdcTarget : hdc;
    if (!hdc)
        return 0;
    CStyleTable printStyles;  // the fonts in the target's units
    for (int i = 0; i < CStyleTable::kStyles; ++i)
        *printStyles.Style(i) = styles.At(i);
    const int nLength = buffer.Length();
    const int nEnd = format.chrg.cpMax < 0 ? nLength : std::min<int>((int)format.chrg.cpMax, nLength);
    int nPos = std::max(0, std::min<int>((int)format.chrg.cpMin, nEnd));
    const int nLineHeight = printStyles.LineHeight(hdcTarget), nMaxAscent = printStyles.MaxAscent(hdcTarget);
    const int nTabStop = std::max(1, nTabWidth * printStyles.TextWidth(hdcTarget, STYLE_DEFAULT, " ", 1));
    const int nWidth = format.rc.right - format.rc.left;
    const int nBkMode = ::SetBkMode(hdc, TRANSPARENT);
    int y = format.rc.top;
    bool bPageFull = false;
    for (int nLine = buffer.LineFromPosition(nPos); nPos < nEnd && !bPageFull; ++nLine)
    {
        const int nLineStart = buffer.LineStart(nLine), nLineEnd = buffer.LineEnd(nLine);
        const int nNextLine = nLine + 1 < buffer.Lines() ? buffer.LineStart(nLine + 1) : nLength;
        SLineLayout layout;
        // The whole line is laid out even if nPos lies inside it, so its rows break where they did
        // on the page before.
        CEditorView::DecodeLine(buffer, nLineStart, nLineEnd, layout);
        CEditorView::MeasureLine(buffer, nLineStart, layout, hdcTarget, printStyles, nTabStop);
        CEditorView::BreakRows(layout, std::max(1, nWidth));
        const int nRows = (int)layout.rowStarts.size();
        for (int r = 0; r < nRows && nPos < nEnd; ++r)
        {
            const int nFirst = layout.rowStarts[r];
            const bool bLastRow = r + 1 == nRows;
            const int nLast = bLastRow ? (int)layout.pos.size() - 1 : layout.rowStarts[r + 1];
            const int nRowEnd = nLineStart + layout.pos[nLast];
            // A row ending at nPos is already done, unless it is the line's last: an empty line
            // ends where it starts and still needs its row.
            if (nRowEnd < nPos || (!bLastRow && nRowEnd == nPos))
                continue;  // a row of the pages before
            // With top 0, bottom 100 and a height of 30, rows stand at 0, 30 and 60; a fourth
            // would reach 120, so nPos stays at its start for the next page.
            bPageFull = y + nLineHeight > format.rc.bottom;
            if (bPageFull)
                break;
            if (bDraw)
                DrawRow(hdc, printStyles, buffer, nLineStart, layout, nFirst, nLast, format.rc.left, y, nMaxAscent,
                        hdcTarget);
            y += nLineHeight;
            nPos = std::min(nEnd, bLastRow ? nNextLine : nRowEnd);
        }
    }
    ::SetBkMode(hdc, nBkMode);
    return nPos;
}
