#pragma once
// The 128 text styles of the control (font, size, weight, slant, underline,
// colours) and the fonts made for them, shared between styles that look alike.
#include <windows.h>
#include <map>
#include <string>

struct SStyle
{
    std::string strFont = "Courier New";
    int nSize = 10;
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    COLORREF clrFore = RGB(0, 0, 0);
    COLORREF clrBack = RGB(255, 255, 255);
};

class CStyleTable
{
public:
    enum { kStyles = 128 };
    CStyleTable();
    ~CStyleTable();

    // NULL for a style outside 0..127.
    SStyle* Style(int nStyle) { return nStyle >= 0 && nStyle < kStyles ? &m_styles[nStyle] : nullptr; }
    const SStyle& At(int nStyle) const { return m_styles[nStyle >= 0 && nStyle < kStyles ? nStyle : 32]; }
    // Every style becomes a copy of the default style 32.
    void ClearAll();
    // Fonts and heights are made again on next use.
    void Changed() { m_bMeasured = false; }

    HFONT Font(HDC hdc, int nStyle);
    int Ascent(HDC hdc, int nStyle);
    // The line height: the tallest style.
    int LineHeight(HDC hdc);
    int MaxAscent(HDC hdc);
    int TextWidth(HDC hdc, int nStyle, const char* pText, int nLength);

private:
    struct SFont
    {
        HFONT hFont;
        int nAscent;
        int nHeight;
    };
    const SFont& FontOf(HDC hdc, int nStyle);
    void Measure(HDC hdc);

    SStyle m_styles[kStyles];
    std::map<std::string, SFont> m_fonts;
    bool m_bMeasured = false;
    int m_nLineHeight = 0;
    int m_nMaxAscent = 0;
};
