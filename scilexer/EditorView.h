#pragma once
// How the control shows its text: lines laid out in their styles' fonts
// (wrapped at the window's width when word wrap is on), the three margins with
// line numbers and markers, the first shown line and the horizontal offset,
// and the painting of all of it.
#include "scilexer/StyleTable.h"
#include "scilexer/TextBuffer.h"

#include <windows.h>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct SLineLayout
{
    std::vector<int> pos;       // byte offset of each character from the line start, then the line end
    std::vector<int> x;         // pixel position of each of them from the text's left edge
    std::vector<int> rowStarts; // index into pos of each row's first character
    std::wstring text;          // the characters as drawn
    std::vector<int> wideIndex; // index into text of each character, then text's length
};

struct SMargin
{
    int nType;
    int nWidth;
    int nMask;
    bool bSensitive;
};

// What painting needs to know of the editor besides the view.
struct SPaintState
{
    CTextBuffer* pBuffer;
    int nSelStart, nSelEnd, nCaret;
    bool bShowCaret;
    int nBraceA, nBraceB;
};

class CEditorView
{
public:
    CEditorView();
    ~CEditorView();

    CStyleTable& Styles() { return m_styles; }
    SMargin m_margins[3];
    int m_markerSymbols[32] = {};
    int m_nTabWidth = 8;
    int m_nIndent = 0;          // columns of an indent level; 0 takes the tab width
    int m_nIndentGuides = 0;    // non-zero: guides in the leading blanks of each line
    bool m_bWrap = false;
    COLORREF m_clrSelBack = RGB(0xC0, 0xC0, 0xC0);
    COLORREF m_clrCaret = RGB(0, 0, 0);
    int m_nTopLine = 0;
    int m_nXOffset = 0;
    // Styles the text up to a position before it is laid out.
    std::function<void(int)> m_fnEnsureStyled;

    void SetClientSize(int nWidth, int nHeight);
    int ClientWidth() const { return m_nWidth; }
    int ClientHeight() const { return m_nHeight; }
    int TextLeft() const;
    int LineHeight() { return m_styles.LineHeight(m_hMeasureDC); }
    int VisibleRows() { return m_nHeight / LineHeight() > 0 ? m_nHeight / LineHeight() : 1; }
    int SpaceWidth() { return m_styles.TextWidth(m_hMeasureDC, 32, " ", 1); }
    int TextWidth(int nStyle, const char* pText, int nLength)
    {
        return m_styles.TextWidth(m_hMeasureDC, nStyle, pText, nLength);
    }
    // Every cached layout is made again (the text, the styles or the width changed).
    void Invalidate() { m_layouts.clear(); }
    // Only this line's layout is made again (an edit within the line).
    void InvalidateLine(int nLine) { m_layouts.erase(nLine); }

    const SLineLayout& Layout(CTextBuffer& buffer, int nLine);
    // Client point of a position (the top of its row); the row may lie outside the window.
    POINT PointFromPosition(CTextBuffer& buffer, int nPos);
    int PositionFromPoint(CTextBuffer& buffer, POINT pt);
    // The position nRows rows (wrapped rows too) above or below, nearest to the client x.
    int RowMove(CTextBuffer& buffer, int nPos, int nRows, int xClient);
    // Scrolls so that the position shows; TRUE when the view moved.
    bool EnsureVisible(CTextBuffer& buffer, int nPos);
    // The widest line laid out so far, for the horizontal scroll bar.
    int WidestLine() const { return m_nWidest; }

    void Paint(HDC hdc, const RECT& rcPaint, const SPaintState& state);

    // The steps of a line's layout, for any device context: its characters as drawn, their x
    // positions in the styles' fonts on hdc (returns the line's width), and its rows within
    // nAvailable pixels (one row for 0).
    static void DecodeLine(CTextBuffer& buffer, int nStart, int nEnd, SLineLayout& layout);
    static int MeasureLine(CTextBuffer& buffer, int nStart, SLineLayout& layout, HDC hdc, CStyleTable& styles,
                           int nTabStop);
    static void BreakRows(SLineLayout& layout, int nAvailable);
    // Draws the characters [nFirst, nLast) of a laid-out line in the font selected, tabs as gaps.
    static void DrawCharacters(HDC hdc, CTextBuffer& buffer, int nLineStart, const SLineLayout& layout, int nFirst,
                               int nLast, int xBase, int yText);

private:
    int RowOfPosition(const SLineLayout& layout, int nOffset) const;
    int PositionInRow(CTextBuffer& buffer, int nLine, int nRow, int xClient);
    void PaintLine(HDC hdc, const SPaintState& state, int nLine, int& y);
    void PaintMargins(HDC hdc, int nLine, int y, int nRows, CTextBuffer& buffer);
    void PaintIndentGuides(HDC hdc, CTextBuffer& buffer, int nLineStart, const SLineLayout& layout, int xBase, int y);

    CStyleTable m_styles;
    HDC m_hMeasureDC;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nWidest = 0;
    std::unordered_map<int, SLineLayout> m_layouts;
};
