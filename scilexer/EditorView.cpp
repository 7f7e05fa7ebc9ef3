/*
 * Turns the buffer's bytes into measured, wrapped lines and uses them to paint, to map between
 * points and positions, and to scroll. Layout is the centre: on a cache miss it has the text
 * styled, then decodes, measures and breaks the line, in that order, since each step reads what
 * the one before it wrote. A layout's arrays run in parallel, one entry per character plus a
 * closing entry for the line end, so the right edge of character i is x[i + 1]. Cached layouts
 * depend on text, styles, tab width and, when wrapping, window width, and must be dropped when
 * these change. Painting and point mapping share m_nTopLine and m_nXOffset, which EnsureVisible
 * moves.
 */
#include "scilexer/EditorView.h"
#include "scilexer/ScintillaMessages.h"

#include <algorithm>

namespace
{
// Selects a font for one scope. The old object goes back in the destructor, so the font is not
// left selected in the device context, where GDI could not delete it.
class CSelectFont
{
public:
    CSelectFont(HDC hdc, HFONT hFont) : m_hdc(hdc), m_hOld(::SelectObject(hdc, hFont)) {}
    ~CSelectFont() { ::SelectObject(m_hdc, m_hOld); }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld;
};

// An opaque ExtTextOut without text fills the rectangle in the background colour, which saves
// creating a brush. The previous colour is put back for the caller.
void FillSolid(HDC hdc, const RECT& rc, COLORREF clr)
{
    COLORREF clrOld = ::SetBkColor(hdc, clr);
    ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(hdc, clrOld);
}

// False also when the code page cannot be queried; DecodeLine then shows bytes from 0x80 up as '?'
// outside UTF-8.
bool SingleByteAnsi()
{
    CPINFO info = {};
    return ::GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}
}

// The memory context allows text to be measured when no paint is under way.
CEditorView::CEditorView() : m_hMeasureDC(::CreateCompatibleDC(nullptr))
{
    m_margins[0] = { SC_MARGIN_NUMBER, 0, 0, false };
    // The mask has bits 0 to 24 set, so this margin shows markers 0 to 24 and leaves out 25 to 31.
    m_margins[1] = { SC_MARGIN_SYMBOL, 16, 0x01FFFFFF, false };
    m_margins[2] = { SC_MARGIN_SYMBOL, 0, 0, false };
}

CEditorView::~CEditorView()
{
    ::DeleteDC(m_hMeasureDC);
}

void CEditorView::SetClientSize(int nWidth, int nHeight)
{
    // Only wrapped rows depend on the width, so unwrapped layouts survive a resize. The test must
    // come before the new width is stored.
    if (m_bWrap && nWidth != m_nWidth)
        Invalidate();
    m_nWidth = nWidth;
    m_nHeight = nHeight;
}

int CEditorView::TextLeft() const
{
    return m_margins[0].nWidth + m_margins[1].nWidth + m_margins[2].nWidth;
}

// The returned reference survives the adding of other lines, as unordered_map keeps its elements
// in place, but not a clear or an erase. Use it before asking for another line's layout.
const SLineLayout& CEditorView::Layout(CTextBuffer& buffer, int nLine)
{
    auto found = m_layouts.find(nLine);
    if (found != m_layouts.end())
        return found->second;
    // Bounds the cache by dropping it whole. This happens before the new entry is made, so the
    // reference handed out is not lost.
    if (m_layouts.size() > 2000)
        m_layouts.clear();
    int nStart = buffer.LineStart(nLine), nEnd = buffer.LineEnd(nLine);
    // Styling comes first because the fonts decide the widths. It also precedes the reference
    // taken below, which would dangle if the callback dropped layouts.
    if (m_fnEnsureStyled)
        m_fnEnsureStyled(nEnd);
    SLineLayout& layout = m_layouts[nLine];
    DecodeLine(buffer, nStart, nEnd, layout);
    // MeasureLine divides by the tab stop, so it must be at least 1.
    int x = MeasureLine(buffer, nStart, layout, m_hMeasureDC, m_styles, std::max(1, m_nTabWidth * SpaceWidth()));
    m_nWidest = std::max(m_nWidest, x);
    int nAvailable = m_nWidth - TextLeft() - 4;
    // With 20 pixels or less for text, wrapping is given up and the line stays one row.
    BreakRows(layout, m_bWrap && nAvailable > 20 ? nAvailable : 0);
    return layout;
}

// Appends to the arrays, so the layout must come in empty. In UTF-8, 'a', a four-byte character
// and 'b' give pos 0, 1, 5, 6 and wideIndex 0, 1, 3, 4, as the middle one takes two UTF-16 units.
void CEditorView::DecodeLine(CTextBuffer& buffer, int nStart, int nEnd, SLineLayout& layout)
{
    bool bUtf8 = buffer.CodePage() == SC_CP_UTF8;
    static const bool bSingleByte = SingleByteAnsi();
    for (int p = nStart; p < nEnd;)
    {
        int nLength = bUtf8 ? buffer.CharLength(p) : 1;
        layout.pos.push_back(p - nStart);
        layout.wideIndex.push_back((int)layout.text.size());
        std::string strChar = buffer.GetRange(p, nLength);
        wchar_t wsz[4] = {};
        int nWide = 0;
        if (bUtf8 && nLength > 1)
            nWide = ::MultiByteToWideChar(CP_UTF8, 0, strChar.data(), nLength, wsz, 4);
        else if (bUtf8 && (unsigned char)strChar[0] >= 0x80)
            wsz[0] = 0xFFFD, nWide = 1;  // a byte of no valid sequence
        else if (bSingleByte || (unsigned char)strChar[0] < 0x80)
            nWide = ::MultiByteToWideChar(CP_ACP, 0, strChar.data(), 1, wsz, 4);
        // Each character must own at least one unit, or the index into extents in MeasureLine
        // would fall before its run.
        if (nWide <= 0)
            wsz[0] = '?', nWide = 1;
        // A tab counts as a space in the text, so BreakRows can also wrap after it; its width
        // comes from MeasureLine.
        if (wsz[0] == '\t')
            wsz[0] = ' ';
        layout.text.append(wsz, nWide);
        p += nLength;
    }
    layout.pos.push_back(nEnd - nStart);
    layout.wideIndex.push_back((int)layout.text.size());
}

int CEditorView::MeasureLine(CTextBuffer& buffer, int nStart, SLineLayout& layout, HDC hdc, CStyleTable& styles,
                             int nTabStop)
{
    // x of each character, measured in runs of one style between tabs
    size_t nChars = layout.pos.size() - 1;
    layout.x.assign(nChars + 1, 0);
    int x = 0;
    for (size_t i = 0; i < nChars;)
    {
        int nStyle = buffer.StyleAt(nStart + layout.pos[i]);
        if (buffer.CharAt(nStart + layout.pos[i]) == '\t')
        {
            // Goes to the next stop, past one already reached: with stops of 56, x 60 and x 56
            // both become 112.
            x = (x / nTabStop + 1) * nTabStop;
            layout.x[++i] = x;
            continue;
        }
        size_t j = i + 1;
        while (j < nChars && buffer.StyleAt(nStart + layout.pos[j]) == nStyle &&
               buffer.CharAt(nStart + layout.pos[j]) != '\t')
            ++j;
        int nFrom = layout.wideIndex[i], nCount = layout.wideIndex[j] - nFrom;
        // Receives running widths: extents[n] is the width of the first n + 1 units. The null fit
        // pointer in the call makes GDI ignore the maximum width of 0.
        std::vector<int> extents(nCount + 1, 0);
        SIZE size = {};
        {
            CSelectFont font(hdc, styles.Font(hdc, nStyle));
            ::GetTextExtentExPointW(hdc, layout.text.data() + nFrom, nCount, 0, nullptr, extents.data(), &size);
        }
        // A character's right edge is the extent of its last unit. One that takes units 1 and 2 of
        // the run reads extents[2].
        for (size_t k = i; k < j; ++k)
            layout.x[k + 1] = x + extents[layout.wideIndex[k + 1] - nFrom - 1];
        x = layout.x[j];
        i = j;
    }
    return x;
}

// Fills rows greedily and prefers to break after a space. With 10-pixel characters and 50
// available, "ab cd ef" overflows at index 5; the search back finds the space at 2, so the rows
// start at 0 and 3.
void CEditorView::BreakRows(SLineLayout& layout, int nAvailable)
{
    layout.rowStarts.assign(1, 0);
    if (nAvailable <= 0)
        return;
    size_t nChars = layout.pos.size() - 1;
    int nRowStart = 0;
    for (size_t i = 1; i < nChars; ++i)
    {
        if (layout.x[i + 1] - layout.x[nRowStart] <= nAvailable)
            continue;
        size_t nBreak = i;
        // Without a space in the row the break stays at the overflowing character, in the middle
        // of a word.
        for (size_t k = i; k > (size_t)nRowStart + 1; --k)
            if (layout.text[layout.wideIndex[k - 1]] == L' ')
            {
                nBreak = k;
                break;
            }
        layout.rowStarts.push_back((int)nBreak);
        nRowStart = (int)nBreak;
        // The loop's increment steps over the new row's first character, so a row keeps at least
        // one, even if that is wider than the window.
        i = nBreak;
    }
}

void CEditorView::DrawCharacters(HDC hdc, CTextBuffer& buffer, int nLineStart, const SLineLayout& layout, int nFirst,
                                 int nLast, int xBase, int yText)
{
    // Each run starts at its measured x, so tab stops follow the layout and not the drawing call.
    for (int k = nFirst; k < nLast;)
    {
        // tabs leave gaps; every other run is drawn at once
        while (k < nLast && buffer.CharAt(nLineStart + layout.pos[k]) == '\t')
            ++k;
        int m = k;
        while (m < nLast && buffer.CharAt(nLineStart + layout.pos[m]) != '\t')
            ++m;
        if (m > k)
            ::ExtTextOutW(hdc, xBase + layout.x[k], yText, 0, nullptr, layout.text.data() + layout.wideIndex[k],
                          layout.wideIndex[m] - layout.wideIndex[k], nullptr);
        k = m;
    }
}

// Finds the last row that starts at or before the offset. With row starts at offsets 0 and 3,
// offset 2 is in row 0 and offset 3 in row 1, so a wrap point belongs to the lower row.
int CEditorView::RowOfPosition(const SLineLayout& layout, int nOffset) const
{
    int nRow = 0;
    for (size_t r = 1; r < layout.rowStarts.size(); ++r)
        if (layout.pos[layout.rowStarts[r]] <= nOffset)
            nRow = (int)r;
    return nRow;
}

POINT CEditorView::PointFromPosition(CTextBuffer& buffer, int nPos)
{
    nPos = buffer.Clamp(nPos);
    int nLine = buffer.LineFromPosition(nPos);
    int y = (nLine - m_nTopLine) * LineHeight();  // one row a line without wrapping
    if (m_bWrap && nLine >= m_nTopLine)
    {
        y = 0;
        // Adds up the rows of the lines above, and stops once past the window so that a distant
        // position does not lay out everything between.
        for (int l = m_nTopLine; l < nLine && y <= m_nHeight; ++l)
            y += (int)Layout(buffer, l).rowStarts.size() * LineHeight();
        if (y > m_nHeight)
            y = (nLine - m_nTopLine) * LineHeight();  // off screen: rows are not counted
    }
    // Fetched after the loop above, whose calls to Layout may clear the cache.
    const SLineLayout& layout = Layout(buffer, nLine);
    // An offset past the line end is taken as the end, so the search below stays within pos.
    int nOffset = std::min(nPos - buffer.LineStart(nLine), layout.pos.back());
    size_t i = std::lower_bound(layout.pos.begin(), layout.pos.end(), nOffset) - layout.pos.begin();
    int nRow = RowOfPosition(layout, nOffset);
    POINT pt = { TextLeft() - m_nXOffset + layout.x[i] - layout.x[layout.rowStarts[nRow]], y + nRow * LineHeight() };
    return pt;
}

// Walks down from the top line until a line's rows reach the point. A point above the window gives
// the first row shown, one below the text the last row of the last line.
int CEditorView::PositionFromPoint(CTextBuffer& buffer, POINT pt)
{
    int y = 0, nLine = m_nTopLine;
    int nRow = 0;
    for (; nLine < buffer.Lines(); ++nLine)
    {
        int nRows = (int)Layout(buffer, nLine).rowStarts.size();
        if (pt.y < y + nRows * LineHeight() || nLine == buffer.Lines() - 1)
        {
            nRow = std::max(0, std::min(nRows - 1, (int)(pt.y - y) / LineHeight()));
            break;
        }
        y += nRows * LineHeight();
    }
    return PositionInRow(buffer, std::min(nLine, buffer.Lines() - 1), nRow, pt.x);
}

int CEditorView::PositionInRow(CTextBuffer& buffer, int nLine, int nRow, int xClient)
{
    const SLineLayout& layout = Layout(buffer, nLine);
    // RowMove can pass a row beyond either end of the document; it becomes the first or last row.
    nRow = std::max(0, std::min(nRow, (int)layout.rowStarts.size() - 1));
    int nFirst = layout.rowStarts[nRow];
    int nLast = nRow + 1 < (int)layout.rowStarts.size() ? layout.rowStarts[nRow + 1] : (int)layout.pos.size() - 1;
    int x = xClient - TextLeft() + m_nXOffset + layout.x[nFirst];
    int i = nFirst;
    // The nearer edge wins: for a character from 10 to 20, x 14 stays before it and x 15 goes
    // after it.
    while (i < nLast && x >= (layout.x[i] + layout.x[i + 1]) / 2)
        ++i;
    return buffer.LineStart(nLine) + layout.pos[i];
}

int CEditorView::RowMove(CTextBuffer& buffer, int nPos, int nRows, int xClient)
{
    int nLine = buffer.LineFromPosition(nPos);
    int nRow = RowOfPosition(Layout(buffer, nLine), nPos - buffer.LineStart(nLine)) + nRows;
    // Going up adds the rows of the line entered: row -1 above a three-row line becomes 2, its
    // last row.
    while (nRow < 0 && nLine > 0)
        nRow += (int)Layout(buffer, --nLine).rowStarts.size();
    // Going down takes off the rows of the line being left.
    while (nLine < buffer.Lines() - 1 && nRow >= (int)Layout(buffer, nLine).rowStarts.size())
        nRow -= (int)Layout(buffer, nLine++).rowStarts.size();
    return PositionInRow(buffer, nLine, nRow, xClient);
}

bool CEditorView::EnsureVisible(CTextBuffer& buffer, int nPos)
{
    int nLine = buffer.LineFromPosition(nPos);
    int nOldTop = m_nTopLine, nOldX = m_nXOffset;
    if (nLine < m_nTopLine)
        m_nTopLine = nLine;
    else
    {
        // the caret's row must end inside the window
        int nRows = VisibleRows(), nUsed = 0, nTop = nLine;
        const SLineLayout& caretLayout = Layout(buffer, nLine);
        nUsed = RowOfPosition(caretLayout, nPos - buffer.LineStart(nLine)) + 1;
        while (nTop > m_nTopLine)
        {
            int nRowsAbove = (int)Layout(buffer, nTop - 1).rowStarts.size();
            if (nUsed + nRowsAbove > nRows)
                break;
            nUsed += nRowsAbove;
            --nTop;
        }
        if (nTop > m_nTopLine)
            m_nTopLine = nTop;
    }
    if (!m_bWrap)
    {
        POINT pt = PointFromPosition(buffer, nPos);
        int nTextWidth = m_nWidth - TextLeft();
        // Undoes the scroll offset to get x within the text. Moving leaves a quarter of the width
        // as context: for x 1000 and width 400 the new offset is 700, which puts the caret at 300.
        int x = pt.x - TextLeft() + m_nXOffset;
        if (x < m_nXOffset)
            m_nXOffset = std::max(0, x - nTextWidth / 4);
        else if (nTextWidth > 8 && x > m_nXOffset + nTextWidth - 4)
            m_nXOffset = x - nTextWidth + nTextWidth / 4;
    }
    else
        m_nXOffset = 0;
    return nOldTop != m_nTopLine || nOldX != m_nXOffset;
}

// A negative nLine paints backgrounds only, for the space below the text. Numbers and markers go
// in the first row of a wrapped line.
void CEditorView::PaintMargins(HDC hdc, int nLine, int y, int nRows, CTextBuffer& buffer)
{
    int x = 0;
    int nHeight = nRows * LineHeight();
    for (int m = 0; m < 3; ++m)
    {
        const SMargin& margin = m_margins[m];
        if (margin.nWidth <= 0)
            continue;
        RECT rc = { x, y, x + margin.nWidth, y + nHeight };
        if (margin.nType == SC_MARGIN_NUMBER)
        {
            const SStyle& style = m_styles.At(STYLE_LINENUMBER);
            FillSolid(hdc, rc, style.clrBack);
            if (nLine >= 0)
            {
                char szNumber[16];
                int nLength = wsprintfA(szNumber, "%d", nLine + 1);
                CSelectFont font(hdc, m_styles.Font(hdc, STYLE_LINENUMBER));
                ::SetTextColor(hdc, style.clrFore);
                ::SetBkMode(hdc, TRANSPARENT);
                RECT rcText = { rc.left, rc.top, rc.right - 3, rc.top + LineHeight() };
                ::DrawTextA(hdc, szNumber, nLength, &rcText, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
        }
        else
        {
            FillSolid(hdc, rc, ::GetSysColor(COLOR_BTNFACE));
            int nMarkers = nLine >= 0 ? buffer.LineData().Markers(nLine) & margin.nMask : 0;
            for (int nMarker = 0; nMarkers && nMarker < 32; ++nMarker)
                if (nMarkers & (1 << nMarker))
                {
                    // Leaves two pixels around the symbol: a margin of 16 and a line height of 18
                    // give size 12, from x + 2 to x + 14.
                    int nSize = std::min(margin.nWidth, LineHeight()) - 4;
                    int cx = x + margin.nWidth / 2, cy = y + LineHeight() / 2;
                    // Stock objects need no deleting, but the old brush and pen must go back.
                    HGDIOBJ hOldBrush = ::SelectObject(hdc, ::GetStockObject(WHITE_BRUSH));
                    HGDIOBJ hOldPen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
                    if (m_markerSymbols[nMarker] == 0)
                        ::Ellipse(hdc, cx - nSize / 2, cy - nSize / 2, cx + nSize / 2, cy + nSize / 2);
                    else
                        ::Rectangle(hdc, cx - nSize / 2, cy - nSize / 2, cx + nSize / 2, cy + nSize / 2);
                    ::SelectObject(hdc, hOldBrush);
                    ::SelectObject(hdc, hOldPen);
                }
        }
        x += margin.nWidth;
    }
}

// A dotted guide at every indent level inside the line's leading blanks, in the guide style's
// colour; none at the line's start or where its text begins.
void CEditorView::PaintIndentGuides(HDC hdc, CTextBuffer& buffer, int nLineStart, const SLineLayout& layout,
                                    int xBase, int y)
{
    size_t nChars = layout.pos.size() - 1, i = 0;
    while (i < nChars && (buffer.CharAt(nLineStart + layout.pos[i]) == ' ' ||
                          buffer.CharAt(nLineStart + layout.pos[i]) == '\t'))
        ++i;
    // From columns to pixels. An indent of 4 with spaces of 7 pixels gives 28; text starting at 84
    // gets guides at 28 and 56.
    int nStep = (m_nIndent > 0 ? m_nIndent : m_nTabWidth) * SpaceWidth();
    if (nStep <= 0)
        return;
    COLORREF clr = m_styles.At(STYLE_INDENTGUIDE).clrFore;
    int yEnd = y + LineHeight();
    // Dots fall on even y only, so the pattern runs on from line to line even when the line height
    // is odd.
    for (int x = nStep; x < layout.x[i]; x += nStep)
        for (int yDot = y + (y & 1); yDot < yEnd; yDot += 2)
            ::SetPixelV(hdc, xBase + x, yDot, clr);
}

// y comes back below the line's last row, counting rows that were skipped as out of sight; Paint
// takes the line's height from it.
void CEditorView::PaintLine(HDC hdc, const SPaintState& state, int nLine, int& y)
{
    CTextBuffer& buffer = *state.pBuffer;
    const SLineLayout& layout = Layout(buffer, nLine);
    int nLineStart = buffer.LineStart(nLine);
    int nRows = (int)layout.rowStarts.size();
    int nLeft = TextLeft();
    int nLineHeight = LineHeight(), nAscent = m_styles.MaxAscent(m_hMeasureDC);
    // Keeps text scrolled to the left out of the margins. SelectClipRgn works on a copy, so the
    // region still has to be deleted here.
    HRGN hClip = ::CreateRectRgn(nLeft, y, m_nWidth, y + nRows * nLineHeight);
    ::SelectClipRgn(hdc, hClip);
    ::SetBkMode(hdc, TRANSPARENT);
    for (int r = 0; r < nRows; ++r, y += nLineHeight)
    {
        if (y + nLineHeight <= 0 || y >= m_nHeight)
            continue;  // a row out of sight of a long line
        int nFirst = layout.rowStarts[r];
        int nLast = r + 1 < nRows ? layout.rowStarts[r + 1] : (int)layout.pos.size() - 1;
        int xBase = nLeft - m_nXOffset - layout.x[nFirst];
        // the characters in sight: from the first whose right edge passes the left to the first beyond the right
        auto xs = layout.x.begin();
        // With character edges at 0, 10, 20, 30, 40 and the window's left at 25, the first edge
        // beyond is index 3, so drawing starts at character 2. If the whole row lies to the left,
        // nFrom equals nLast and no text is drawn.
        int nFrom = (int)(std::upper_bound(xs + nFirst + 1, xs + nLast + 1, nLeft - xBase) - xs) - 1;
        int nTo = (int)(std::lower_bound(xs + nFrom, xs + nLast, m_nWidth - xBase) - xs);
        RECT rcRow = { nLeft, y, m_nWidth, y + nLineHeight };
        FillSolid(hdc, rcRow, m_styles.At(STYLE_DEFAULT).clrBack);
        // Brace highlighting changes only how a character is drawn. Its x still comes from its own
        // style, so lighting a brace needs no new layout.
        auto styleOf = [&](int i) {
            int nPos = nLineStart + layout.pos[i];
            return nPos == state.nBraceA || nPos == state.nBraceB ? (int)STYLE_BRACELIGHT : (int)buffer.StyleAt(nPos);
        };
        for (int i = nFrom; i < nTo;)
        {
            int nStyle = styleOf(i);
            int j = i + 1;
            while (j < nTo && styleOf(j) == nStyle)
                ++j;
            const SStyle& style = m_styles.At(nStyle);
            RECT rcRun = { xBase + layout.x[i], y, xBase + layout.x[j], y + nLineHeight };
            // Order matters: run background, then selection, then text drawn transparently over
            // both.
            FillSolid(hdc, rcRun, style.clrBack);
            // Cuts the selection to this run: for bytes 10 to 20 and a selection of 15 to 40, only
            // 15 to 20 is filled.
            int nSelFrom = std::max(state.nSelStart, nLineStart + layout.pos[i]);
            int nSelTo = std::min(state.nSelEnd, nLineStart + layout.pos[j]);
            if (nSelFrom < nSelTo)
            {
                auto xOf = [&](int nPos) {
                    size_t k = std::lower_bound(layout.pos.begin(), layout.pos.end(), nPos - nLineStart) - layout.pos.begin();
                    return xBase + layout.x[k];
                };
                RECT rcSel = { xOf(nSelFrom), y, xOf(nSelTo), y + nLineHeight };
                FillSolid(hdc, rcSel, m_clrSelBack);
            }
            CSelectFont font(hdc, m_styles.Font(hdc, nStyle));
            ::SetTextColor(hdc, style.clrFore);
            // Puts fonts of different size on one baseline: with a largest ascent of 14, a font of
            // ascent 11 is drawn 3 pixels lower.
            DrawCharacters(hdc, buffer, nLineStart, layout, i, j, xBase, y + nAscent - m_styles.Ascent(hdc, nStyle));
            i = j;
        }
        if (r == 0 && m_nIndentGuides)
            PaintIndentGuides(hdc, buffer, nLineStart, layout, xBase, y);
        // a selected line end
        int nRowEnd = nLineStart + layout.pos[nLast];
        // A block one space wide stands for the line break, so a selected empty line shows too.
        if (r == nRows - 1 && state.nSelStart <= nRowEnd && state.nSelEnd > nRowEnd)
        {
            RECT rcEol = { xBase + layout.x[nLast], y, xBase + layout.x[nLast] + SpaceWidth(), y + nLineHeight };
            FillSolid(hdc, rcEol, m_clrSelBack);
        }
        // the caret
        int nCaretOffset = state.nCaret - nLineStart;
        // At a wrap point the caret shows on the lower row only, in step with RowOfPosition. Only
        // the last row takes it at its end.
        if (state.bShowCaret && nCaretOffset >= layout.pos[nFirst] &&
            (nCaretOffset < layout.pos[nLast] || (r == nRows - 1 && nCaretOffset == layout.pos[nLast])))
        {
            size_t k = std::lower_bound(layout.pos.begin(), layout.pos.end(), nCaretOffset) - layout.pos.begin();
            RECT rcCaret = { xBase + layout.x[k], y, xBase + layout.x[k] + 1, y + nLineHeight };
            FillSolid(hdc, rcCaret, m_clrCaret);
        }
    }
    ::SelectClipRgn(hdc, nullptr);
    ::DeleteObject(hClip);
}

void CEditorView::Paint(HDC hdc, const RECT& rcPaint, const SPaintState& state)
{
    CTextBuffer& buffer = *state.pBuffer;
    int y = 0;
    for (int nLine = m_nTopLine; y < m_nHeight && y < rcPaint.bottom; ++nLine)
    {
        if (nLine >= buffer.Lines())
        {
            RECT rcRest = { TextLeft(), y, m_nWidth, m_nHeight };
            FillSolid(hdc, rcRest, m_styles.At(STYLE_DEFAULT).clrBack);
            // The extra row covers the remainder: 50 pixels at height 18 give 2 + 1 rows.
            PaintMargins(hdc, -1, y, (m_nHeight - y) / LineHeight() + 1, buffer);
            break;
        }
        int yLine = y;
        PaintLine(hdc, state, nLine, y);
        PaintMargins(hdc, nLine, yLine, (y - yLine) / LineHeight(), buffer);
    }
}
