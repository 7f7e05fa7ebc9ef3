// The HTML drawer's style stack, fonts and layout passes: lines, text runs, tags and rules.
#include "tooltip/PPHtmlDrawer.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include "tooltip/HtmlDrawerText.h"
#include "tooltip/NextFind.h"

using namespace HtmlDrawerText;

// ---- the style stack and fonts ----

void CPPHtmlDrawer::StoreRestoreStyle(const char* lpszName, BOOL bClose)
{
    // The name goes in before the push so that the saved copy carries it. A closing tag finds its
    // own entry by that name.
    m_style.sName = lpszName;
    if (!bClose)
    {
        m_arrStack.push_back(m_style);
        return;
    }
    // Only the top entry is compared. With <b><i></b></i>, the </b> meets "italic" on top and
    // restores nothing. The </i> then brings back the style saved at <i>, which is still bold.
    if (!m_arrStack.empty() && m_arrStack.back().sName == lpszName)
    {
        m_style = m_arrStack.back();
        m_arrStack.pop_back();
        SelectStyleFont();
    }
    // The name serves as a label for stack entries, so the live style goes on without one.
    m_style.sName.Empty();
}

// Brings the device context in line with m_style: font, background mode and colours. Fonts are
// made once per distinct LOGFONT and kept in m_mapFonts with their metrics. Going back to an
// earlier style costs a lookup, not a new GDI font.
void CPPHtmlDrawer::SelectStyleFont()
{
    // DrawHtmlPass clears m_hDC when it ends, so a style change outside a pass has nothing to
    // select into.
    if (!m_hDC)
        return;
    // The zero fill matters beyond defaults: the raw bytes of the whole structure become the map
    // key, so stray bytes would make equal fonts look different.
    LOGFONTA lf = {};
    lf.lfHeight = std::max(-1000, std::min(m_style.nFontHeight, 1000));
    lf.lfWeight = std::max(0, std::min(m_style.nFontWeight, 1000));
    lf.lfItalic = (BYTE)(m_style.bItalic != 0);
    lf.lfUnderline = (BYTE)(m_style.bUnderline != 0);
    lf.lfStrikeOut = (BYTE)(m_style.bStrikeOut != 0);
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copying one byte less than the field holds keeps the last byte zero, so a long face name is
    // cut but still terminated.
    std::strncpy(lf.lfFaceName, m_style.sFaceName, LF_FACESIZE - 1);
    const std::string key((const char*)&lf, sizeof lf);
    auto it = m_mapFonts.find(key);
    if (it == m_mapFonts.end())
    {
        // The new font is selected straight away because GetTextMetrics reports on whatever the DC
        // holds. If creation fails, the caller's font is measured and used in its place.
        FONT_MADE font = {::CreateFontIndirectA(&lf), {}};
        ::SelectObject(m_hDC, font.hFont ? (HGDIOBJ)font.hFont : (HGDIOBJ)m_hOldFont);
        ::GetTextMetricsA(m_hDC, &font.tm);
        it = m_mapFonts.emplace(key, font).first;
    }
    ::SelectObject(m_hDC, it->second.hFont ? (HGDIOBJ)it->second.hFont : (HGDIOBJ)m_hOldFont);
    // Line heights and text placement read m_tm, so it has to change together with the selected
    // font.
    m_tm = it->second.tm;
    ::SetBkMode(m_hDC, m_style.nBkMode == OPAQUE ? OPAQUE : TRANSPARENT);
    ::SetTextColor(m_hDC, m_style.crText);
    ::SetBkColor(m_hDC, m_style.crBkgnd);
}

// ---- passes ----

int CPPHtmlDrawer::FindTableEnd(const CString& sText, int nStart)
{
    // Walks opening and closing table tags in text order and counts depth, so a nested table's end
    // is not taken for the outer one. For <table><table></table></table> the depth goes 1, 2, 1, 0
    // and the end is found after the second closing tag.
    CNextFind findOpen(sText, "<table"), findClose(sText, "</table");
    int nDepth = 0, i = nStart;
    for (;;)
    {
        const int nOpen = findOpen.Get(i), nClose = findClose.Get(i);
        // An unclosed table takes the rest of the text.
        if (nClose < 0)
            return sText.GetLength();
        if (nOpen >= 0 && nOpen < nClose)
        {
            nDepth++;
            i = nOpen + 6;
            continue;
        }
        i = PastNextGreater(sText, nClose);
        if (--nDepth <= 0)
            return i;
    }
}

// Runs the measuring pass, which fills the line records that DrawPreparedOutput needs. The pass
// adds 1 to each side and so does this method: content of 100 by 20 comes back as 102 by 22.
CSize CPPHtmlDrawer::PrepareOutput(HDC hDC, const CString& sText)
{
    const RECT rc = {0, 0, 0, 0};
    CSize sz = DrawHtmlPass(hDC, sText, rc, TRUE);
    return CSize(sz.cx + 1, sz.cy + 1);
}

// Draws from the records of the last measuring pass, so PrepareOutput must have run on this object
// with the same text before. The rectangle is shrunk by the 1 that PrepareOutput added on each
// side.
void CPPHtmlDrawer::DrawPreparedOutput(HDC hDC, const CString& sText, LPCRECT lpRect)
{
    RECT rc = *lpRect;
    rc.right--;
    rc.bottom--;
    DrawHtmlPass(hDC, sText, rc, FALSE);
}

// Measures first, then draws into a rectangle of exactly that size. The second step depends on the
// records left by the first.
CSize CPPHtmlDrawer::DrawHtml(HDC hDC, const CString& sText, int x, int y)
{
    const CSize sz = PrepareOutput(hDC, sText);
    const RECT rc = {x, y, x + sz.cx, y + sz.cy};
    DrawPreparedOutput(hDC, sText, &rc);
    return sz;
}

// Runs one walk over the text, either to measure or to draw. Text between tables goes to
// DrawHtmlRun and each outermost table to DrawHtmlTable, stacked from top to bottom. Both kinds of
// pass take the same path, so the drawing pass meets lines and links in the order in which they
// were measured.
CSize CPPHtmlDrawer::DrawHtmlPass(HDC hDC, const CString& sText, const RECT& rcArea, BOOL bMeasuring)
{
    if (!hDC)
        return CSize(0, 0);
    m_hDC = hDC;
    m_bMeasuring = bMeasuring;
    m_bRecordsOut = FALSE;
    // Link areas are rebuilt on each pass, since AddLinkArea is called with drawn positions.
    m_arrLinks.clear();
    // These records are the measuring pass's result and the drawing pass's input, so a drawing
    // pass must leave them alone.
    if (bMeasuring)
    {
        m_arrTables.clear();
        m_arrLines.clear();
        m_arrSizes.clear();
    }
    // Each pass counts from the start again, so line n while drawing finds the record of line n
    // from measuring.
    m_nLine = 0;
    m_nTableIndex = 0;
    m_nTableCounter = -1;
    // The counter is raised before use, so the first link gets index 0.
    m_nLinkCounter = -1;
    m_arrStack.clear();
    SetDefaultStyle(m_style);
    ApplyStyle("body", m_style);

    // With no clip box to go by, the widest possible rectangle makes every line count as visible.
    if (::GetClipBox(hDC, &m_rcClip) == ERROR)
        m_rcClip = RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    // The DC's state is kept here for restoring at the end. The old font also stands in when a
    // font can't be created.
    m_hOldFont = (HFONT)::GetCurrentObject(hDC, OBJ_FONT);
    m_nOldBkMode = ::GetBkMode(hDC);
    m_crOldText = ::GetTextColor(hDC);
    m_crOldBk = ::GetBkColor(hDC);
    SelectStyleFont();

    RECT rc = rcArea;
    // Sums are kept in 64 bits and clamped once at the end, so long texts don't overflow them.
    long long nWidth = 0, nHeight = 0;
    int nPos = 0;
    const int nLen = sText.GetLength();
    // Drawing stops below the clip box: nothing after shows.
    while (nPos < nLen && (bMeasuring || rc.top <= m_rcClip.bottom))
    {
        const int nTable = sText.Find("<table", nPos);
        const int nRunEnd = nTable < 0 ? nLen : nTable;
        CSize sz(0, 0);
        if (nRunEnd > nPos)
        {
            sz = DrawHtmlRun(sText.Mid(nPos, nRunEnd - nPos), rc, TRUE);
            nWidth = std::max<long long>(nWidth, sz.cx);
            nHeight += sz.cy;
            // Only drawing moves the top down. While measuring, the height is gathered in nHeight
            // instead.
            if (!bMeasuring)
                rc.top = ClampCoord((long long)rc.top + sz.cy);
        }
        if (nTable < 0)
            break;
        const int nEnd = FindTableEnd(sText, nTable);
        sz = DrawHtmlTable(sText.Mid(nTable, nEnd - nTable), rc, 0);
        nWidth = std::max<long long>(nWidth, sz.cx);
        nHeight += sz.cy;
        if (!bMeasuring)
            rc.top = ClampCoord((long long)rc.top + sz.cy);
        nPos = nEnd;
    }

    ::SetBkMode(hDC, m_nOldBkMode);
    ::SetBkColor(hDC, m_crOldBk);
    ::SetTextColor(hDC, m_crOldText);
    ::SelectObject(hDC, m_hOldFont);
    // The old font is back in the DC before DeleteFonts runs, since a GDI font must not be deleted
    // while it is selected.
    m_arrStack.clear();
    DeleteFonts();
    m_hDC = nullptr;
    return CSize(ClampCoord(nWidth + 1), ClampCoord(nHeight + 1));
}

// Lays out a stretch of text line by line from rcArea's top left corner and returns its widest
// line and total height. The width is filled in by NewLine while measuring; the height is how far
// m_y has moved.
CSize CPPHtmlDrawer::DrawHtmlRun(const CString& sText, const RECT& rcArea, BOOL bTopLevel)
{
    if (sText.IsEmpty())
        return CSize(0, 0);
    m_rcRun = rcArea;
    m_nWidestLine = 0;
    m_x = rcArea.left;
    m_y = rcArea.top;
    // Runs share one list of line records, so the first index marks where this run's lines begin.
    const int nFirstLine = m_nLine;
    InitLine();
    // The added tags make the run start with the "body" style pushed and applied, and put the
    // earlier style back at the end if the tags inside were balanced.
    const CString s = "<body>" + sText + "</body>";
    CString sPiece;
    int nPos = 0, nKind;
    // In a table the lines after still count: the drawing pass reads the line records in turn.
    while ((nKind = GetNextPiece(s, nPos, sPiece)) != PIECE_END &&
           !(bTopLevel && !m_bMeasuring && m_y > m_rcClip.bottom))
    {
        if (nKind == PIECE_TEXT)
            DrawTextPiece(sPiece, TRUE);
        else
            DrawRunTag(sPiece);
    }
    // Text rarely ends in a line break, so the last open line is closed here. Without this its
    // record and its height would be missing.
    NewLine(1);
    // A percentage rule has no width until the widest line is known, so such lines are widened
    // afterwards. With a widest line of 200, a line of 40 plus a 100% rule needs 240; with a 50%
    // rule it needs 140 and changes nothing.
    if (m_bMeasuring)
        for (int i = nFirstLine; i < m_nLine && i < (int)m_arrLines.size(); i++)
            if (const int p = m_arrLines[i].nRulePercent)
                m_nWidestLine = std::max(m_nWidestLine, ClampCoord((long long)m_arrLines[i].nWidth +
                                                                   MulDivSafe(p, m_nWidestLine, 100)));
    return CSize(m_nWidestLine, m_y - rcArea.top);
}

// Starts the line numbered m_nLine. Measuring begins a blank record; drawing loads the measured
// one, because height and alignment must be known before the first piece of the line is placed.
void CPPHtmlDrawer::InitLine()
{
    if (m_bMeasuring)
    {
        m_line = LINE{0, 0, 0, 0, m_style.nHorzAlign};
        // The slot is made now so that NewLine can store into it by index.
        if ((int)m_arrLines.size() <= m_nLine)
            m_arrLines.resize(m_nLine + 1);
        return;
    }
    if (m_nLine < (int)m_arrLines.size())
        m_line = m_arrLines[m_nLine];
    else
    {
        // More lines than were measured: from here on, text, rules and pictures are no longer
        // painted.
        m_line = LINE{0, 0, 0, 0, 0};
        m_bRecordsOut = TRUE;
    }
    const int nAreaWidth = m_rcRun.right - m_rcRun.left;
    // The area is known now, so the rule's share is added before aligning. In an area of 300, a
    // line of 40 with a 50% rule becomes 190 wide and, if centred, starts 55 from the left.
    if (m_line.nRulePercent)
        m_line.nWidth = ClampCoord((long long)m_line.nWidth + MulDivSafe(nAreaWidth, m_line.nRulePercent, 100));
    if (m_line.nAlign == ALIGN_CENTER)
        m_x = m_rcRun.left + (nAreaWidth - m_line.nWidth) / 2;
    else if (m_line.nAlign == ALIGN_RIGHT)
        m_x = m_rcRun.right - m_line.nWidth;
    else
        m_x = m_rcRun.left;
}

// Closes the current line and opens the next. While measuring, it first completes the record and
// stores it; in both passes it moves m_y down by the line's height.
void CPPHtmlDrawer::NewLine(int nCount)
{
    if (m_bMeasuring)
    {
        // A line without content takes the height of the current font, so that blank lines keep
        // their space.
        if (!m_line.nHeight)
            m_line.nHeight = m_tm.tmHeight;
        m_nWidestLine = std::max(m_nWidestLine, (int)(m_x - m_rcRun.left));
        // Until now nHeight held the part above the baseline and nDescent the part below. From
        // here nHeight is the full height: 13 above and 3 below make 16.
        m_line.nHeight = ClampCoord((long long)m_line.nHeight + m_line.nDescent);
        m_line.nWidth = (int)(m_x - m_rcRun.left);
        m_arrLines[m_nLine] = m_line;
    }
    // A count of 3 moves down three heights of this line but uses up one record. Counts below 1
    // work as 1.
    m_y = ClampCoord((long long)m_y + (long long)std::max(nCount, 1) * m_line.nHeight);
    m_nLine++;
    // Measuring relies on this reset; when drawing, InitLine then sets the pen by the line's
    // alignment.
    m_x = m_rcRun.left;
    InitLine();
}

// Tab stops lie 32 apart, counted from the run's left edge. From 40, one tab goes to 64; from 64,
// which is a stop already, it goes to 96.
void CPPHtmlDrawer::Tabulation(int nCount)
{
    nCount = std::max(nCount, 1);
    long long rel = m_x - m_rcRun.left;
    if (rel % 32)
    {
        // Reaching the next stop from between two stops uses up one of the tabs.
        rel = (rel / 32 + 1) * 32;
        nCount--;
    }
    m_x = ClampCoord(m_rcRun.left + rel + 32LL * nCount);
}

// Gives the top of the text within the measured line. By default the baselines meet: with H 20, D
// 4 and an ascent of 10, text starts at m_y + 6 and its baseline is at m_y + 16. Bottom alignment
// leaves out D and so sits lower, which the default "sub" style uses.
int CPPHtmlDrawer::PlaceText() const
{
    const int H = m_line.nHeight, D = m_line.nDescent;
    switch (m_style.nVertAlign)
    {
    case VALIGN_TOP: return m_y;
    case VALIGN_MIDDLE: return m_y + (H - m_tm.tmHeight) / 2;
    case VALIGN_BOTTOM: return m_y + H - m_tm.tmAscent;
    default: return m_y + H - m_tm.tmAscent - D;
    }
}

// As PlaceText, but a picture has no descent: by default its lower edge rests on the line's
// baseline.
int CPPHtmlDrawer::PlacePicture(int nHeight) const
{
    const int H = m_line.nHeight, D = m_line.nDescent;
    switch (m_style.nVertAlign)
    {
    case VALIGN_TOP: return m_y;
    case VALIGN_MIDDLE: return m_y + (H - nHeight) / 2;
    case VALIGN_BOTTOM: return m_y + H - nHeight;
    default: return m_y + H - D - nHeight;
    }
}

void CPPHtmlDrawer::AddLinkArea(int x, int y, int cx, int cy)
{
    if (m_style.nTypeLink == LINK_NONE)
        return;
    LINK_AREA area;
    area.rcArea = RECT{x, y, ClampCoord((long long)x + cx), ClampCoord((long long)y + cy)};
    area.nTypeLink = m_style.nTypeLink;
    // Pieces of one link share its index, so a link broken over several lines or styles gives
    // several areas with the same number.
    area.nIndexLink = m_nLinkCounter;
    area.sHyperlink = m_style.sHyperlink;
    m_arrLinks.push_back(area);
}

// Measures or draws one piece of text in the current style and moves the pen by its width.
// bTransform is FALSE for text from a string resource, which then gets neither a case change nor
// an overline.
void CPPHtmlDrawer::DrawTextPiece(const CString& sText, BOOL bTransform)
{
    CString s = sText;
    if (bTransform)
    {
        switch (m_style.nTextTransform)
        {
        case 1: s.MakeUpper(); break;
        case 2: s.MakeLower(); break;
        // Lowering first makes "hELLO wORLD" come out as "Hello World". A letter counts as a
        // word's first at the start of the piece or after a space.
        case 3:
            s.MakeLower();
            for (int i = 0; i < s.GetLength(); i++)
                if (s[i] >= 'a' && s[i] <= 'z' && (i == 0 || s[i - 1] == ' '))
                    s.SetAt(i, (char)(s[i] - 'a' + 'A'));
            break;
        }
    }
    // A line out of sight is not measured: only its own pieces go by its pen's place.
    if (!m_bMeasuring && !m_bRecordsOut && m_style.nTypeLink == LINK_NONE && !IsLineShown())
        return;
    SIZE sz = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, s, s.GetLength(), &sz);
    if (m_bMeasuring)
    {
        // The last piece on a line decides the alignment of the whole line.
        m_line.nAlign = m_style.nHorzAlign;
        // Ascent and descent are gathered apart, so that fonts of different sizes can share a
        // baseline. NewLine adds them up.
        m_line.nHeight = std::max<int>(m_line.nHeight, m_tm.tmAscent);
        m_line.nDescent = std::max<int>(m_line.nDescent, m_tm.tmHeight - m_tm.tmAscent);
    }
    else if (!m_bRecordsOut)
    {
        const int y = PlaceText();
        AddLinkArea(m_x, y, sz.cx, m_tm.tmHeight);
        ::TextOutA(m_hDC, m_x, y, s, s.GetLength());
        if (bTransform && m_style.bOverline)
            m_drawManager.DrawLine(m_hDC, m_x, y, m_x + sz.cx, y, m_style.crText, CPPDrawManager::PEN_SOLID,
                                   m_style.nFontWeight >= FW_BOLD ? 2 : 1);
    }
    m_x = ClampCoord((long long)m_x + sz.cx);
}

// Lines that just touch the clip box count as shown. The sum is made in 64 bits since m_y may lie
// near the end of the int range.
BOOL CPPHtmlDrawer::IsLineShown() const
{
    return m_y <= m_rcClip.bottom && (long long)m_y + m_line.nHeight >= m_rcClip.top;
}

// Carries out one tag. Style tags go through StoreRestoreStyle and end by selecting the font; tags
// that produce output return early, as they leave the style unchanged.
void CPPHtmlDrawer::DrawRunTag(const CString& sTagText)
{
    // GetNextPiece hands over control characters as tags of one character.
    if (sTagText == "\n")
        return NewLine(1);
    if (sTagText == "\r")
        return;
    if (sTagText == "\t")
        return Tabulation(1);
    CString sName, sValue;
    BOOL bClose = FALSE;
    ATTRS attrs;
    // Lowering the whole tag lets the names be compared with lower-case literals; attribute values
    // are lowered with them.
    ParseTag(Lower(sTagText), sName, bClose, sValue, attrs);

    // Pushes the style on an opening tag (TRUE: the caller changes it), restores it on a closing one.
    auto open = [&](const char* lpszStyle) -> bool {
        StoreRestoreStyle(lpszStyle, bClose);
        return !bClose;
    };
    if (sName == "b")
    {
        // Bold doubles the weight up to 900: 400 becomes 800, and a second <b> inside gives 900.
        if (open("bold"))
            m_style.nFontWeight = std::min(m_style.nFontWeight * 2, 900);
    }
    else if (sName == "i" || sName == "em")
    {
        // This is a switch, not a set: <i> inside italic text gives upright text.
        if (open("italic"))
            m_style.bItalic = !m_style.bItalic;
    }
    else if (sName == "u")
    {
        if (open("underline"))
            m_style.bUnderline = !m_style.bUnderline;
    }
    else if (sName == "s" || sName == "strike")
    {
        if (open("strikeout"))
            m_style.bStrikeOut = !m_style.bStrikeOut;
    }
    else if (sName == "font")
    {
        if (open("font"))
            for (const TAG_ATTR& a : attrs)
            {
                if (a.sName == "face")
                {
                    if (!a.sValue.IsEmpty())
                        m_style.sFaceName = a.sValue;
                }
                else if (a.sName == "size")
                    m_style.nFontHeight = GetLength(a.sValue, m_style.nFontHeight, TRUE);
                else if (a.sName == "color")
                    m_style.crText = GetColor(a.sValue, m_style.crText);
                else if (a.sName == "style")
                    SetFontStyle(a.sValue, m_style);
                else if (a.sName == "weight")
                    m_style.nFontWeight = GetStyleFontWeight(a.sValue, m_style.nFontWeight);
                else if (a.sName == "bkgnd")
                    SetTextBackground(a.sValue, m_style);
            }
    }
    else if (sName == "left" || sName == "center" || sName == "right")
    {
        if (open(sName))
            m_style.nHorzAlign = GetStyleHorzAlign(sName, m_style.nHorzAlign);
    }
    else if (sName == "top" || sName == "middle" || sName == "vcenter" || sName == "bottom" || sName == "baseline")
    {
        // Both spellings share one stack name, so either closing tag can end either opening one.
        const char* lpszStyle = sName == "middle" ? "vcenter" : (const char*)sName;
        if (open(lpszStyle))
            m_style.nVertAlign = GetStyleVertAlign(sName, m_style.nVertAlign);
    }
    else if (sName == "body" || sName == "code" || sName == "pre" || sName == "big" || sName == "small" ||
             sName == "sub" || sName == "sup" ||
             (sName.GetLength() == 2 && sName[0] == 'h' && sName[1] >= '1' && sName[1] <= '6'))
    {
        if (open(sName))
            ApplyStyle(sName, m_style);
    }
    else if (sName == "span")
    {
        if (bClose)
            StoreRestoreStyle("span", TRUE);
        else if (!attrs.empty() && attrs[0].sName == "class")
        {
            open("span");
            ApplyStyle("." + attrs[0].sValue, m_style);
        }
        else
            return;
    }
    else if (sName == "a")
    {
        if (open("link"))
        {
            // A link without href or msg stays a message link with an empty target. If both are
            // given, the later one wins.
            m_style.nTypeLink = LINK_MESSAGE;
            m_style.sHyperlink.Empty();
            for (const TAG_ATTR& a : attrs)
            {
                if (a.sName == "href")
                {
                    m_style.nTypeLink = LINK_HREF;
                    m_style.sHyperlink = a.sValue;
                }
                else if (a.sName == "msg")
                {
                    m_style.nTypeLink = LINK_MESSAGE;
                    m_style.sHyperlink = a.sValue;
                }
            }
            // Links are numbered as they open, in both passes alike. The number picks the hover
            // style and is stored with the link's areas.
            m_nLinkCounter++;
            ApplyStyle(m_nLinkCounter == m_nHotLink ? "a:hover" : "a:link", m_style);
        }
    }
    else if (sName == "br")
        return NewLine(sValue.IsEmpty() ? 1 : ParseInt(sValue));
    else if (sName == "t")
        return Tabulation(sValue.IsEmpty() ? 1 : ParseInt(sValue));
    else if (sName == "hr")
        return DrawRule(attrs);
    else if (sName == "bmp" || sName == "icon" || sName == "ilst")
        return DrawImage(sName, attrs);
    else if (sName == "string")
    {
        const CString* pRes = FindAttr(attrs, "idres");
        const CString* pDll = FindAttr(attrs, "iddll");
        const CString* pSrc = FindAttr(attrs, "srcdll");
        CString s;
        if (pRes)
            s = GetStringFromResource((UINT)ParseNumber(*pRes));
        else if (pDll && pSrc)
            s = GetStringFromDll((UINT)ParseNumber(*pDll), *pSrc);
        // The string is put out as plain text; tags inside it are not read.
        if (!s.IsEmpty())
            DrawTextPiece(s, FALSE);
        return;
    }
    else
        return;
    // On a closing tag StoreRestoreStyle has already selected the font, if it restored anything.
    if (!bClose)
        SelectStyleFont();
}

void CPPHtmlDrawer::DrawRule(const ATTRS& attrs)
{
    int nWidth = 100, nSize = 1;
    BOOL bPercent = TRUE;
    // The "hr" style is applied to a copy, so its settings don't leak into the text after the
    // rule.
    STYLE hr = m_style;
    ApplyStyle("hr", hr);
    COLORREF cr = hr.crText;
    for (const TAG_ATTR& a : attrs)
    {
        if (a.sName == "width")
        {
            bPercent = !a.sValue.IsEmpty() && a.sValue[a.sValue.GetLength() - 1] == '%';
            nWidth = bPercent ? ParseInt(a.sValue.Left(a.sValue.GetLength() - 1)) : GetLength(a.sValue, 0);
        }
        else if (a.sName == "size")
            nSize = std::max(0, std::min(GetLength(a.sValue, 1), 1000));
        else if (a.sName == "color")
            cr = GetColor(a.sValue, cr);
    }
    int nLength = bPercent ? 0 : nWidth;
    if (m_bMeasuring)
    {
        // A percentage can't be turned into a length before the area is known. Shares are added up
        // per line and settled by DrawHtmlRun and InitLine.
        if (bPercent)
            m_line.nRulePercent = ClampCoord((long long)m_line.nRulePercent + nWidth);
        // The rule gets 8 units of room beyond its thickness: size 2 asks for a line height of 10.
        m_line.nHeight = std::max(m_line.nHeight, ClampCoord(nSize + 8LL));
        m_line.nAlign = m_style.nHorzAlign;
    }
    else
    {
        if (bPercent)
            nLength = MulDivSafe(m_rcRun.right - m_rcRun.left, nWidth, 100);
        if (!m_bRecordsOut)
        {
            const int y = m_y + m_line.nHeight / 2;
            m_drawManager.DrawLine(m_hDC, m_x, y, m_x + nLength, y, cr, CPPDrawManager::PEN_SOLID, nSize);
        }
    }
    m_x = ClampCoord((long long)m_x + nLength);
}
