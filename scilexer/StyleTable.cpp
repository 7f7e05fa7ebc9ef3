/*
 * Holds the look of each style and makes fonts from it on demand. Font, Ascent, Measure and
 * TextWidth all reach FontOf, which makes a font once per distinct look and keeps it until the
 * table is destroyed, so callers must not delete the handles. LineHeight and MaxAscent rest on one
 * measuring pass, repeated only after Changed.
 */
#include "scilexer/StyleTable.h"

CStyleTable::CStyleTable()
{
    m_styles[33].clrBack = RGB(0xC0, 0xC0, 0xC0);  // line numbers on grey
    m_styles[37].clrFore = RGB(0x80, 0x80, 0x80);  // indentation guides in grey
}

CStyleTable::~CStyleTable()
{
    for (auto& entry : m_fonts)
        ::DeleteObject(entry.second.hFont);
}

void CStyleTable::ClearAll()
{
    for (int i = 0; i < kStyles; ++i)
        if (i != 32)
            m_styles[i] = m_styles[32];
    Changed();
}

const CStyleTable::SFont& CStyleTable::FontOf(HDC hdc, int nStyle)
{
    const SStyle& style = At(nStyle);
    // The key holds neither colours nor the device context: a cached font keeps the size worked
    // out for the context that first asked, so one table fits one resolution.
    char szKey[400];
    wsprintfA(szKey, "%s|%d|%d|%d|%d", style.strFont.substr(0, 300).c_str(), style.nSize, style.bBold,
              style.bItalic, style.bUnderline);
    auto found = m_fonts.find(szKey);
    if (found != m_fonts.end())
        return found->second;
    LOGFONTA lf = {};
    // Points become pixels, and the minus asks for character height without internal leading: 10
    // points at 96 dpi give -13.
    lf.lfHeight = -MulDiv(style.nSize > 0 ? style.nSize : 1, ::GetDeviceCaps(hdc, LOGPIXELSY), 72);
    lf.lfWeight = style.bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style.bItalic;
    lf.lfUnderline = style.bUnderline;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, style.strFont.c_str(), LF_FACESIZE);
    SFont font = { ::CreateFontIndirectA(&lf), 0, 0 };
    HGDIOBJ hOld = ::SelectObject(hdc, font.hFont);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hdc, &tm);
    ::SelectObject(hdc, hOld);
    font.nAscent = tm.tmAscent;
    font.nHeight = tm.tmHeight;
    return m_fonts[szKey] = font;
}

HFONT CStyleTable::Font(HDC hdc, int nStyle)
{
    return FontOf(hdc, nStyle).hFont;
}

int CStyleTable::Ascent(HDC hdc, int nStyle)
{
    return FontOf(hdc, nStyle).nAscent;
}

void CStyleTable::Measure(HDC hdc)
{
    if (m_bMeasured)
        return;
    m_nLineHeight = m_nMaxAscent = 1;
    int nMaxDescent = 0;
    for (int i = 0; i < kStyles; ++i)
    {
        const SFont& font = FontOf(hdc, i);
        m_nMaxAscent = font.nAscent > m_nMaxAscent ? font.nAscent : m_nMaxAscent;
        nMaxDescent = font.nHeight - font.nAscent > nMaxDescent ? font.nHeight - font.nAscent : nMaxDescent;
    }
    // Ascent and descent are maximised apart so that all fonts fit on one baseline: 12 over 3 and
    // 10 over 6 give 18, more than either font's 15 or 16.
    m_nLineHeight = m_nMaxAscent + nMaxDescent;
    m_bMeasured = true;
}

int CStyleTable::LineHeight(HDC hdc)
{
    Measure(hdc);
    return m_nLineHeight;
}

int CStyleTable::MaxAscent(HDC hdc)
{
    Measure(hdc);
    return m_nMaxAscent;
}

int CStyleTable::TextWidth(HDC hdc, int nStyle, const char* pText, int nLength)
{
    if (!pText || nLength <= 0)
        return 0;
    HGDIOBJ hOld = ::SelectObject(hdc, Font(hdc, nStyle));
    SIZE size = {};
    ::GetTextExtentPoint32A(hdc, pText, nLength, &size);
    ::SelectObject(hdc, hOld);
    return size.cx;
}
