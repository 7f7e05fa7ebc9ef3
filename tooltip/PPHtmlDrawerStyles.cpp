// The HTML drawer's colour names, style sheet and the readers of style values.
#include "tooltip/PPHtmlDrawer.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include "tooltip/HtmlDrawerText.h"

using namespace HtmlDrawerText;

namespace {

// The colour keywords of the CSS colour module, as 0xRRGGBB.
static const struct { const char* lpszName; DWORD dwRGB; } s_namedColors[] = {
    {"aqua", 0x00FFFF}, {"black", 0x000000}, {"blue", 0x0000FF}, {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF}, {"gold", 0xFFD700}, {"gray", 0x808080}, {"green", 0x008000},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080}, {"olive", 0x808000},
    {"orange", 0xFFA500}, {"pink", 0xFFC0CB}, {"purple", 0x800080}, {"red", 0xFF0000},
    {"silver", 0xC0C0C0}, {"snow", 0xFFFAFA}, {"violet", 0xEE82EE}, {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00}, {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"blanchedalmond", 0xFFEBCD},
    {"blueviolet", 0x8A2BE2}, {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E}, {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkkhaki", 0xBDB76B}, {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC}, {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8F}, {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F}, {"darkturquoise", 0x00CED1}, {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969}, {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0}, {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF}, {"goldenrod", 0xDAA520}, {"greenyellow", 0xADFF2F},
    {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4}, {"indianred", 0xCD5C5C}, {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA}, {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD}, {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF}, {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3}, {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899}, {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32}, {"linen", 0xFAF0E6},
    {"mediumaquamarine", 0x66CDAA}, {"mediumblue", 0x0000CD}, {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB}, {"mediumseagreen", 0x3CB371}, {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A}, {"mediumturquoise", 0x48D1CC}, {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970}, {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD}, {"oldlace", 0xFDF5E6}, {"olivedrab", 0x6B8E23}, {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6}, {"palegoldenrod", 0xEEE8AA}, {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093}, {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F},
    {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6}, {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513}, {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE}, {"sienna", 0xA0522D}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090}, {"springgreen", 0x00FF7F}, {"steelblue", 0x4682B4}, {"tan", 0xD2B48C},
    {"teal", 0x008080}, {"thistle", 0xD8BFD8}, {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0},
    {"wheat", 0xF5DEB3}, {"whitesmoke", 0xF5F5F5}, {"yellowgreen", 0x9ACD32},
};

// Names that stand for the user's Windows colours. Their values are asked for in InitColorNames,
// as they differ between systems.
static const struct { const char* lpszName; int nIndex; } s_systemColors[] = {
    {"activeborder", COLOR_ACTIVEBORDER}, {"activecaption", COLOR_ACTIVECAPTION},
    {"appworkspace", COLOR_APPWORKSPACE}, {"background", COLOR_BACKGROUND},
    {"buttonface", COLOR_BTNFACE}, {"buttonhighlight", COLOR_BTNHIGHLIGHT},
    {"buttonshadow", COLOR_BTNSHADOW}, {"buttontext", COLOR_BTNTEXT},
    {"captiontext", COLOR_CAPTIONTEXT}, {"graytext", COLOR_GRAYTEXT},
    {"highlight", COLOR_HIGHLIGHT}, {"highlighttext", COLOR_HIGHLIGHTTEXT},
    {"inactiveborder", COLOR_INACTIVEBORDER}, {"inactivecaption", COLOR_INACTIVECAPTION},
    {"inactivecaptiontext", COLOR_INACTIVECAPTIONTEXT}, {"infobackground", COLOR_INFOBK},
    {"infotext", COLOR_INFOTEXT}, {"menu", COLOR_MENU}, {"menutext", COLOR_MENUTEXT},
    {"scrollbar", COLOR_SCROLLBAR}, {"threeddarkshadow", COLOR_3DDKSHADOW},
    {"threedface", COLOR_BTNFACE}, {"threedhighlight", COLOR_BTNHIGHLIGHT},
    {"threedlightshadow", COLOR_3DLIGHT}, {"threedshadow", COLOR_BTNSHADOW},
    {"window", COLOR_WINDOW}, {"windowframe", COLOR_WINDOWFRAME}, {"windowtext", COLOR_WINDOWTEXT},
};

// The sheet used when SetCssStyles gets a null pointer. It goes through the same reader as any
// other sheet, so it must keep to the same syntax.
const char s_szDefaultCss[] =
    "body {font-size: 10pt; color:black; font-family:Verdana}\r\n"
    "p {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
    "h1 {font-size: 14pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
    "h2 {font-size: 13pt; color:#ff9900; font-family:Verdana; font-weight:bold}\r\n"
    "h3 {font-size: 12pt; color:#ff9900; font-family:Arial; font-weight:bold}\r\n"
    "h4 {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
    "h5 {font-size: 9pt; color:#ff9900; font-family:Verdana; font-weight:bold}\r\n"
    "h6 {font-size: 65%; color:#626262; font-family:Verdana; font-weight:normal}\r\n"
    "pre {font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb}\r\n"
    "code {color:#990000; font-family:Arial}\r\n"
    "a:link {text-decoration:none; color:blue}\r\n"
    "a:hover {text-decoration:underline; color:blue}\r\n"
    "sub {font-size:65%; vertical-align:bottom}\r\n"
    "sup {font-size:65%; vertical-align:top}\r\n"
    "big {font-size:125%}\r\n"
    "small {font-size:75%}\r\n"
    ".cpp-comment {color:green; font-style:italic}\r\n";

}  // namespace

// Fills the map in which GetColor looks up names. COLORREF keeps red in its low byte, so the
// 0xRRGGBB values are taken apart and rebuilt: orange, 0xFFA500, becomes RGB(255, 165, 0).
void CPPHtmlDrawer::InitColorNames()
{
    for (const auto& c : s_namedColors)
        m_mapColors[c.lpszName] = RGB((c.dwRGB >> 16) & 0xFF, (c.dwRGB >> 8) & 0xFF, c.dwRGB & 0xFF);
    // System colours are copied as they are now. If the user changes them later, the map keeps the
    // old values until this runs again.
    for (const auto& c : s_systemColors)
        m_mapColors[c.lpszName] = ::GetSysColor(c.nIndex);
}

// ---- the style sheet ----

const char* CPPHtmlDrawer::GetDefaultCssStyles()
{
    return s_szDefaultCss;
}

// The base on which each pass builds: DrawHtmlPass calls this and then applies the "body" style.
// Whatever the sheet leaves out keeps the value set here.
void CPPHtmlDrawer::SetDefaultStyle(STYLE& style)
{
    style.sName.Empty();
    style.nFontHeight = 16;
    style.nFontWeight = FW_NORMAL;
    style.bItalic = style.bUnderline = style.bStrikeOut = style.bOverline = 0;
    style.sFaceName = "Verdana";
    style.crText = RGB(0, 0, 0);
    style.crBkgnd = RGB(255, 255, 255);
    style.crBorderLight = style.crBorderDark = RGB(0, 0, 0);
    style.crMidBkgnd = style.crEndBkgnd = RGB(255, 255, 255);
    style.nBkMode = TRANSPARENT;
    // Negative means no fill effect. FillBackground then looks for a picture, and a bgcolor
    // attribute may still turn on a solid fill.
    style.nFillBkgnd = -1;
    style.sBkgndPicture.Empty();
    style.nHorzAlign = ALIGN_LEFT;
    style.nVertAlign = VALIGN_BASELINE;
    style.nBorderStyle = CPPDrawManager::PEN_NULL;
    style.nBorderWidth = 0;
    style.nTextTransform = 0;
    style.nInnerLeft = style.nInnerRight = style.nInnerTop = style.nInnerBottom = 2;
    style.nOuterLeft = style.nOuterRight = style.nOuterTop = style.nOuterBottom = 0;
    style.nTypeLink = LINK_NONE;
    style.sHyperlink.Empty();
}

// Replaces the whole style sheet. The text is cut into selectors and blocks, and each block is
// stored unread; ApplyDeclarations interprets it each time the style is applied.
void CPPHtmlDrawer::SetCssStyles(const char* lpszCssStyles)
{
    m_mapStyles.clear();
    // A null pointer brings in the default sheet. An empty string is taken as a sheet without
    // styles, so the defaults don't come back.
    m_sCssStyles = lpszCssStyles ? lpszCssStyles : s_szDefaultCss;
    const CString& s = m_sCssStyles;
    const int nLen = s.GetLength();
    int i = 0;
    while (i < nLen)
    {
        const CString sSelector = NextName(s, i, '{');
        // With no further selector, or with a block that isn't closed, reading stops. The styles
        // stored up to there stay in use.
        if (sSelector.IsEmpty())
            break;
        const int nOpen = s.Find('{', i);
        const int nClose = nOpen < 0 ? -1 : s.Find('}', nOpen + 1);
        if (nClose < 0)
            break;
        // An overlong selector or block is left out, but reading goes on after its closing brace.
        if (sSelector.GetLength() <= kMaxTagLength && nClose - nOpen - 1 <= kMaxTagLength)
            SetTextStyle(sSelector, s.Mid(nOpen + 1, nClose - nOpen - 1));
        i = nClose + 1;
    }
}

// Takes the sheet from a DLL if a path is given, otherwise from the resources that
// GetStringFromResource reads. The text is passed on as a non-null pointer, so an empty one gives
// an empty sheet and not the default.
void CPPHtmlDrawer::SetCssStylesFromResource(UINT nID, const char* lpszPathDll)
{
    const CString s = lpszPathDll && *lpszPathDll ? GetStringFromDll(nID, lpszPathDll) : GetStringFromResource(nID);
    SetCssStyles(s);
}

// Stores a block under the lower-case selector. A second block for the same selector replaces the
// first; the two are not merged.
void CPPHtmlDrawer::SetTextStyle(const CString& sSelector, const CString& sBlock)
{
    m_mapStyles[Lower(sSelector)] = sBlock;
}

// Looks a selector up without regard to case and returns null if it is unknown. The pointer leads
// into the map, so it must not be kept across changes to the sheet.
const CString* CPPHtmlDrawer::GetTextStyle(const CString& sSelector) const
{
    const auto it = m_mapStyles.find(Lower(sSelector));
    return it == m_mapStyles.end() ? nullptr : &it->second;
}

// Removing a selector that isn't there does nothing.
void CPPHtmlDrawer::RemoveTextStyle(const CString& sSelector)
{
    m_mapStyles.erase(Lower(sSelector));
}

// Lays the selector's declarations over the given style. Properties the block doesn't name keep
// their values, which is how nested tags inherit. An unknown selector changes nothing.
void CPPHtmlDrawer::ApplyStyle(const CString& sSelector, STYLE& style)
{
    if (const CString* pBlock = GetTextStyle(sSelector))
        ApplyDeclarations(*pBlock, style);
}

// Reads "name: value" pairs one after another and writes each into its field. Later pairs win over
// earlier ones. Unknown names are passed over with their values.
void CPPHtmlDrawer::ApplyDeclarations(const CString& sBlock, STYLE& style)
{
    // Lowering the block once lets names and keywords be compared directly. Font names are lowered
    // too, which is harmless as Windows matches them without regard to case.
    const CString s = Lower(sBlock);
    const int nLen = s.GetLength();
    int i = 0;
    while (i < nLen)
    {
        const CString sProp = NextName(s, i, ':');
        if (sProp.IsEmpty())
            break;
        const int nColon = s.Find(':', i);
        // A name without a colon ends the reading; what was set before it stays.
        if (nColon < 0)
            break;
        i = nColon + 1;
        while (i < nLen && s[i] == ' ')
            i++;
        CString sValue;
        // Quotes let a value hold a semicolon. If the closing quote is missing, the value runs to
        // the end of the block.
        if (i < nLen && s[i] == '"')
        {
            const int nQuote = s.Find('"', i + 1);
            const int nEnd = nQuote < 0 ? nLen : nQuote;
            sValue = s.Mid(i + 1, nEnd - i - 1);
            i = nEnd + 1;
        }
        else
        {
            // The last value may do without its semicolon; it then ends with the block.
            const int nSemi = s.Find(';', i);
            const int nEnd = nSemi < 0 ? nLen : nSemi;
            sValue = s.Mid(i, nEnd - i);
            sValue.TrimRight();
            i = nEnd + 1;
        }

        // Each reader gets the field's present value as its default, so a value it doesn't know
        // leaves the field alone. Percentages build on it too: 125% on a font height of 16 gives
        // 20.
        if (sProp == "font-size")
            style.nFontHeight = GetLength(sValue, style.nFontHeight, TRUE);
        else if (sProp == "font-family")
        {
            if (!sValue.IsEmpty())
                style.sFaceName = sValue;
        }
        else if (sProp == "font-style")
            style.bItalic = GetStyleFontStyle(sValue, style.bItalic);
        else if (sProp == "font-weight")
            style.nFontWeight = GetStyleFontWeight(sValue, style.nFontWeight);
        else if (sProp == "text-align")
            style.nHorzAlign = GetStyleHorzAlign(sValue, style.nHorzAlign);
        else if (sProp == "text-transform")
            style.nTextTransform = GetStyleTextTransform(sValue, style.nTextTransform);
        else if (sProp == "color")
            style.crText = GetColor(sValue, style.crText);
        else if (sProp == "background-color")
            SetTextBackground(sValue, style);
        else if (sProp == "text-decoration")
            SetStyleTextDecoration(sValue, style);
        else if (sProp == "vertical-align")
            style.nVertAlign = GetStyleVertAlign(sValue, style.nVertAlign);
        else if (sProp == "border-color")
            style.crBorderLight = style.crBorderDark = GetColor(sValue, style.crBorderLight);
        else if (sProp == "border-width" || sProp == "size")
            style.nBorderWidth = GetStyleBorderWidth(sValue, style.nBorderWidth);
        else if (sProp == "border-style")
            style.nBorderStyle = GetStyleBorder(sValue, style.nBorderStyle);
        else if (sProp == "margin-left")
            style.nInnerLeft = GetLength(sValue, style.nInnerLeft);
        else if (sProp == "margin-right")
            style.nInnerRight = GetLength(sValue, style.nInnerRight);
        else if (sProp == "margin-top")
            style.nInnerTop = GetLength(sValue, style.nInnerTop);
        else if (sProp == "margin-bottom")
            style.nInnerBottom = GetLength(sValue, style.nInnerBottom);
        else if (sProp == "padding-left")
            style.nOuterLeft = GetLength(sValue, style.nOuterLeft);
        else if (sProp == "padding-right")
            style.nOuterRight = GetLength(sValue, style.nOuterRight);
        else if (sProp == "padding-top")
            style.nOuterTop = GetLength(sValue, style.nOuterTop);
        else if (sProp == "padding-bottom")
            style.nOuterBottom = GetLength(sValue, style.nOuterBottom);
    }
}

// ---- values ----

COLORREF CPPHtmlDrawer::GetColor(const CString& sText, COLORREF crDefault) const
{
    // Accepts three forms: "#rrggbb", a plain number and a colour name. Anything else gives
    // crDefault, so a misspelt colour leaves the old one in place.
    if (sText.IsEmpty())
        return crDefault;
    if (sText[0] == '#')
    {
        // Exactly six hex digits are needed; the short form "#f90" is not taken and gives the
        // default.
        if (sText.GetLength() != 7)
            return crDefault;
        for (int i = 1; i < 7; i++)
            if (!std::isxdigit((unsigned char)sText[i]))
                return crDefault;
        const unsigned long v = std::strtoul((const char*)sText + 1, nullptr, 16);
        // Red comes first in the text but lies in the low byte of a COLORREF, so the parts are
        // swapped. "#ff9900" becomes RGB(255, 153, 0).
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // A plain number is taken as a finished COLORREF without any swapping, so its low byte is red.
    if (sText[0] >= '0' && sText[0] <= '9')
        return (COLORREF)(ParseNumber(sText) & 0xFFFFFFFF);
    // The text is looked up as it stands. The tables hold lower-case names, so callers should pass
    // lower-case text.
    const auto it = m_mapColors.find(sText);
    return it == m_mapColors.end() ? crDefault : it->second;
}

// Turns a length into pixels. It tries a percentage of nDefault first, then a number with a unit,
// then a bare number. An empty text gives nDefault.
int CPPHtmlDrawer::GetLength(const CString& sText, int nDefault, BOOL bFontSize)
{
    if (sText.IsEmpty())
        return nDefault;
    const int nLen = sText.GetLength();
    // The base of a percentage is the caller's present value: "75%" with a default of 16 gives 12.
    if (sText[nLen - 1] == '%')
        return MulDivRounded(nDefault, ParseInt(sText.Left(nLen - 1)), 100);
    CString s = sText;
    // A leading sign is dropped, so "+3" reads the same as "3".
    if (s[0] == '+' || s[0] == '-')
        s = s.Mid(1);
    if (s.GetLength() >= 2)
    {
        const CString sUnit = s.Right(2);
        static const char* const units[] = {"px", "ex", "em", "in", "cm", "mm", "pt", "pc"};
        int nUnit = -1;
        // With no match nUnit stays -1, and the text is read as a bare number further down.
        for (int u = 0; u < 8; u++)
            if (sUnit == units[u])
                nUnit = u;
        if (nUnit >= 0)
        {
            const long long n = ParseInt(s.Left(s.GetLength() - 2));
            // During a pass the drawing DC is used, so that "em" and "ex" follow the font now
            // selected. Outside a pass the screen's DC is borrowed.
            HDC hDC = m_hDC ? m_hDC : ::GetDC(nullptr);
            // The vertical resolution serves for widths and heights alike, so equal lengths give
            // equal pixels in both directions.
            const long long ppi = ::GetDeviceCaps(hDC, LOGPIXELSY);
            long long v = 0;
            switch (nUnit)
            {
            case 0: v = n; break;
            case 1:
            {
                SIZE sz = {0, 0};
                ::GetTextExtentPoint32A(hDC, "x", 1, &sz);
                // "ex" is based on the height of the text extent of "x", which is the height of
                // the font's line and not of the letter.
                v = n * sz.cy;
                break;
            }
            case 2:
            {
                TEXTMETRICA tm = {};
                ::GetTextMetricsA(hDC, &tm);
                v = n * tm.tmHeight;
                break;
            }
            // At 96 pixels per inch, 2in gives 192, 1cm gives 37, 10pt gives 13 and 1pc gives 16;
            // fractions are cut off.
            case 3: v = n * ppi; break;
            case 4: v = (long long)(n * ppi / 2.54); break;
            case 5: v = (long long)(n * ppi / 25.4); break;
            case 6: v = n * ppi / 72; break;
            case 7: v = n * ppi / 6; break;
            }
            // The test must match the one that got the DC: a borrowed DC has to be released, while
            // the pass's own must stay.
            if (!m_hDC)
                ::ReleaseDC(nullptr, hDC);
            return ClampCoord(v);
        }
    }
    const int n = ParseInt(s);
    // Bare font sizes from 1 to 7 are HTML size steps and go through the table: 3 gives 12 and 7
    // gives 36. Larger numbers, and other lengths, are used as they are.
    if (bFontSize && n >= 1 && n <= 7)
    {
        static const int sizes[] = {8, 10, 12, 14, 18, 24, 36};
        return sizes[n - 1];
    }
    return n;
}

// An empty value resets to upright, while an unknown word keeps the present setting. The other
// keyword readers for weight, alignment, case and border style make the same distinction.
int CPPHtmlDrawer::GetStyleFontStyle(const CString& s, int nDefault)
{
    if (s.IsEmpty() || s == "normal")
        return 0;
    if (s == "italic" || s == "oblique")
        return 1;
    return nDefault;
}

// Words map to fixed weights, so "bolder" gives 900 whatever the present weight is. Numbers are
// capped at 1000, the top of the range that a LOGFONT weight allows.
int CPPHtmlDrawer::GetStyleFontWeight(const CString& s, int nDefault)
{
    if (s.IsEmpty() || s == "normal")
        return FW_NORMAL;
    if (s == "bold")
        return FW_BOLD;
    if (s == "bolder")
        return 900;
    if (s == "lighter")
        return 100;
    if (s[0] >= '0' && s[0] <= '9')
        return std::min(ParseInt(s), 1000);
    return nDefault;
}

// Serves the text-align property and the align attribute, and also the left, center and right
// tags, which pass their own name as the value.
int CPPHtmlDrawer::GetStyleHorzAlign(const CString& s, int nDefault)
{
    if (s.IsEmpty() || s == "left")
        return ALIGN_LEFT;
    if (s == "center")
        return ALIGN_CENTER;
    if (s == "right")
        return ALIGN_RIGHT;
    return nDefault;
}

// Also takes the names of tags such as vcenter, because DrawRunTag passes the tag name in.
// "middle" and "vcenter" mean the same.
int CPPHtmlDrawer::GetStyleVertAlign(const CString& s, int nDefault)
{
    if (s.IsEmpty() || s == "baseline")
        return VALIGN_BASELINE;
    if (s == "middle" || s == "vcenter")
        return VALIGN_MIDDLE;
    if (s == "top")
        return VALIGN_TOP;
    if (s == "bottom")
        return VALIGN_BOTTOM;
    return nDefault;
}

// The numbers are those that DrawTextPiece switches on: 1 for upper case, 2 for lower case, 3 for
// capitals at the start of words. The two places have to change together.
int CPPHtmlDrawer::GetStyleTextTransform(const CString& s, int nDefault)
{
    if (s.IsEmpty() || s == "none")
        return 0;
    if (s == "uppercase")
        return 1;
    if (s == "lowercase")
        return 2;
    if (s == "capitalize")
        return 3;
    return nDefault;
}

// Returns a pen style of the draw manager. "none" maps to the null pen, the same value that
// SetDefaultStyle starts with.
int CPPHtmlDrawer::GetStyleBorder(const CString& s, int nDefault)
{
    if (s.IsEmpty() || s == "none")
        return CPPDrawManager::PEN_NULL;
    if (s == "solid")
        return CPPDrawManager::PEN_SOLID;
    if (s == "dotted")
        return CPPDrawManager::PEN_DOT;
    if (s == "dashed")
        return CPPDrawManager::PEN_DASH;
    if (s == "double")
        return CPPDrawManager::PEN_DOUBLE;
    return nDefault;
}

// The words scale the present width instead of naming a fixed one: from 4, "thin" gives 3 and
// "thick" gives 5. From 0 they stay at 0. Other text is read as a length, and an empty one keeps
// the width.
int CPPHtmlDrawer::GetStyleBorderWidth(const CString& s, int nDefault)
{
    if (s == "thin")
        return ::MulDiv(nDefault, 75, 100);
    if (s == "medium")
        return nDefault;
    if (s == "thick")
        return ::MulDiv(nDefault, 125, 100);
    return GetLength(s, nDefault);
}

// Turns an effect's name into its number, which is its place in the list less one: "transparent"
// is -1, "solid" 0, "hgradient" 1 and "metal" 15. The order of the names is therefore part of the
// result, and a name put in the middle would shift those after it.
int CPPHtmlDrawer::GetStyleBkgndEffect(const CString& s, int nDefault)
{
    static const char* const names[] = {"transparent", "solid", "hgradient", "vgradient", "hcgradient",
                                        "vcgradient", "3hgradient", "3vgradient", "noise", "diagshade",
                                        "hshade", "vshade", "hbump", "vbump", "softbump", "hardbump", "metal"};
    for (int i = 0; i < 17; i++)
        if (s == names[i])
            return i - 1;
    // This comes after the names, so an empty value keeps the present effect. Other text is read
    // as the effect's number.
    if (s.IsEmpty())
        return nDefault;
    return ParseInt(s);
}

// Sets the line flags from a list of words parted by spaces or commas. Words add to what is
// already on, in the order given: "none underline" leaves just the underline, "underline none"
// leaves nothing.
void CPPHtmlDrawer::SetStyleTextDecoration(const CString& s, STYLE& style)
{
    if (s.IsEmpty())
    {
        style.bUnderline = style.bStrikeOut = style.bOverline = 0;
        return;
    }
    int nStart = 0;
    for (;;)
    {
        const CString sWord = s.Tokenize(" ,", nStart);
        // Tokenize makes nStart negative once there are no more words, which ends the loop.
        if (nStart < 0)
            break;
        if (sWord == "none")
            style.bUnderline = style.bStrikeOut = style.bOverline = 0;
        else if (sWord == "underline")
            style.bUnderline = 1;
        else if (sWord == "line-through")
            style.bStrikeOut = 1;
        else if (sWord == "overline")
            style.bOverline = 1;
    }
}

// Reads letters such as "b-iu", each switching one feature. A sign holds for the next known letter
// alone: here bold goes on, italic off and underline on.
void CPPHtmlDrawer::SetFontStyle(const CString& sLetters, STYLE& style)
{
    int bOn = 1;
    for (int i = 0; i < sLetters.GetLength(); i++)
    {
        switch (sLetters[i])
        {
        case '-': bOn = 0; continue;
        case '+': bOn = 1; continue;
        case 'b': style.nFontWeight = bOn ? FW_BOLD : FW_NORMAL; break;
        case 'i': style.bItalic = bOn; break;
        case 'u': style.bUnderline = bOn; break;
        case 's': style.bStrikeOut = bOn; break;
        case 'o': style.bOverline = bOn; break;
        // An unknown letter goes straight to the next character and leaves a waiting sign in
        // force, so "-xb" turns bold off.
        default: continue;
        }
        // After a letter has been used, the next one means "on" again unless it has its own minus.
        bOn = 1;
    }
}

// Chooses between see-through and filled text background. A colour that can't be read still makes
// the background opaque, with the colour the style had before.
void CPPHtmlDrawer::SetTextBackground(const CString& sValue, STYLE& style) const
{
    if (sValue.IsEmpty() || sValue == "transparent")
        style.nBkMode = TRANSPARENT;
    else
    {
        style.nBkMode = OPAQUE;
        style.crBkgnd = GetColor(sValue, style.crBkgnd);
    }
}

// Gathers effect letters into flags; letters can be combined and unknown ones are ignored.
DWORD CPPHtmlDrawer::GetImageStyles(const CString& sLetters) const
{
    DWORD dw = 0;
    for (int i = 0; i < sLetters.GetLength(); i++)
    {
        switch (sLetters[i])
        {
        case 'g': dw |= CPPDrawManager::IMAGE_EFFECT_GRAYEN; break;
        case 'd': dw |= CPPDrawManager::IMAGE_EFFECT_DARKEN; break;
        case 'l': dw |= CPPDrawManager::IMAGE_EFFECT_LIGHTEN; break;
        case 's':
            // A shadow needs an offset. With both offsets at zero the letter has no effect, and
            // DrawImage then reserves no room for it.
            if (m_nShadowDx || m_nShadowDy)
                dw |= m_bShadowSoft ? CPPDrawManager::IMAGE_EFFECT_SOFT_SHADOW : CPPDrawManager::IMAGE_EFFECT_SHADOW;
            break;
        }
    }
    return dw;
}

// Lays a picture tag's attributes over the defaults that DrawImage has set. They are taken in
// order, which matters for "style": it sets the normal and the hot look together, so "hotstyle"
// has to follow it to have a look of its own.
void CPPHtmlDrawer::AnalyseImageParam(const ATTRS& attrs, IMAGE_PARAM& ip)
{
    for (const TAG_ATTR& a : attrs)
    {
        const CString& v = a.sValue;
        if (a.sName == "index")
            ip.nIndex = GetLength(v, ip.nIndex);
        else if (a.sName == "idres")
            ip.nIdRes = (int)ParseNumber(v);
        else if (a.sName == "iddll")
            ip.nIdDll = (int)ParseNumber(v);
        else if (a.sName == "handle")
            ip.nHandle = (UINT_PTR)ParseNumber(v);
        else if (a.sName == "file")
        {
            // An empty name doesn't wipe out one given earlier in the tag.
            if (!v.IsEmpty())
                ip.sFile = v;
        }
        else if (a.sName == "srcdll")
        {
            if (!v.IsEmpty())
                ip.sSrcDll = v;
        }
        else if (a.sName == "mask")
        {
            // Naming the attribute is enough to turn the mask on. If its colour can't be read, the
            // default mask colour is used.
            ip.crMask = GetColor(v, ip.crMask);
            ip.bUseMask = TRUE;
        }
        else if (a.sName == "style")
            ip.dwStyles = ip.dwHotStyles = GetImageStyles(v);
        else if (a.sName == "hotstyle")
            ip.dwHotStyles = GetImageStyles(v);
        else if (a.sName == "cx")
            ip.cx = GetLength(v, ip.cx);
        else if (a.sName == "cy")
            ip.cy = GetLength(v, ip.cy);
        else if (a.sName == "width" || a.sName == "height")
        {
            const bool bWidth = a.sName == "width";
            int& nField = bWidth ? ip.nWidth : ip.nHeight;
            int& bPercent = bWidth ? ip.bPercentWidth : ip.bPercentHeight;
            // The flag records how the number is meant. For a bitmap, "50%" on the default of 100
            // stores 50 and DrawImage scales by it later. For an icon the default is in pixels, so
            // "50%" of 32 stores 16, and that is already the size to load.
            bPercent = !v.IsEmpty() && v[v.GetLength() - 1] == '%';
            nField = GetLength(v, nField);
        }
    }
}

// Lays table attributes over a style and hands back the spans. The caller's style is changed in
// place, attribute by attribute, so a later one can override an earlier one.
void CPPHtmlDrawer::AnalyseCellParam(const ATTRS& attrs, STYLE& style, int& nColSpan, int& nRowSpan)
{
    // Without the attributes a cell covers one column and one row. Values from an earlier cell
    // must not carry over.
    nColSpan = nRowSpan = 1;
    for (const TAG_ATTR& a : attrs)
    {
        const CString& v = a.sValue;
        if (a.sName == "rowspan")
            nRowSpan = ParseInt(v);
        else if (a.sName == "colspan")
            nColSpan = ParseInt(v);
        else if (a.sName == "border")
        {
            style.nBorderWidth = GetLength(v, style.nBorderWidth);
            // Width and pen are kept in step: width 0 hides the border, and any other width turns
            // a null pen into a solid one so that the border shows. A borderstyle further on in
            // the tag can still change the pen.
            if (!style.nBorderWidth)
                style.nBorderStyle = CPPDrawManager::PEN_NULL;
            else if (style.nBorderStyle == CPPDrawManager::PEN_NULL)
                style.nBorderStyle = CPPDrawManager::PEN_SOLID;
        }
        else if (a.sName == "borderstyle")
            style.nBorderStyle = GetStyleBorder(v, style.nBorderStyle);
        else if (a.sName == "bordercolor")
            style.crBorderLight = style.crBorderDark = GetColor(v, style.crBorderLight);
        else if (a.sName == "bordercolorlight")
            style.crBorderLight = GetColor(v, style.crBorderLight);
        else if (a.sName == "bordercolordark")
            style.crBorderDark = GetColor(v, style.crBorderDark);
        else if (a.sName == "bgcolor")
        {
            style.crBkgnd = GetColor(v, style.crBkgnd);
            // A background colour alone would not be painted, as FillBackground needs an effect.
            // An effect that was already chosen is kept and takes the colour as its first one.
            if (style.nFillBkgnd < 0)
                style.nFillBkgnd = CPPDrawManager::EFFECT_SOLID;
        }
        else if (a.sName == "bgmidcolor")
            style.crMidBkgnd = GetColor(v, style.crMidBkgnd);
        else if (a.sName == "bgendcolor")
            style.crEndBkgnd = GetColor(v, style.crEndBkgnd);
        else if (a.sName == "bgeffect")
            style.nFillBkgnd = GetStyleBkgndEffect(v, style.nFillBkgnd);
        else if (a.sName == "align")
            style.nHorzAlign = GetStyleHorzAlign(v, style.nHorzAlign);
        else if (a.sName == "valign")
            style.nVertAlign = GetStyleVertAlign(v, style.nVertAlign);
        else if (a.sName == "cellpadding")
            style.nInnerLeft = style.nInnerRight = style.nInnerTop = style.nInnerBottom = GetLength(v, 0);
        else if (a.sName == "cellspacing")
            style.nOuterLeft = style.nOuterRight = style.nOuterTop = style.nOuterBottom = GetLength(v, 0);
        else if (a.sName == "background")
            style.sBkgndPicture = v;
    }
}

// Works out a table's width from its width attribute, the space available and the width its
// columns need. The meaning of a missing or percentage width depends on the pass, because the
// space is not yet known while measuring.
int CPPHtmlDrawer::GetTableWidth(const ATTRS& attrs, int nAvailable, int nColumnsWidth, BOOL bMeasuring)
{
    const CString* pWidth = nullptr;
    // There is no early exit, so with several width attributes the last one counts.
    for (const TAG_ATTR& a : attrs)
        if (Lower(a.sName) == "width")
            pWidth = &a.sValue;
    int nWidth;
    // While measuring, 0 falls back to the columns' width in the last line. When drawing, a table
    // without a width fills the space.
    if (!pWidth || pWidth->IsEmpty())
        nWidth = bMeasuring ? 0 : nAvailable;
    else if ((*pWidth)[pWidth->GetLength() - 1] == '%')
    {
        const int p = ParseInt(pWidth->Left(pWidth->GetLength() - 1));
        // Measuring works backwards: it asks how much space makes p percent enough for the
        // columns. Columns of 200 at 50% ask for 400, and drawing later takes 50% of 400, which is
        // 200 again. Above 100% the columns' width is scaled up: 150% gives 300. The p > 0 test
        // keeps the division from meeting zero.
        if (bMeasuring)
            nWidth = p > 100 ? MulDivSafe(nColumnsWidth, p, 100) : p > 0 ? MulDivSafe(nColumnsWidth, 100, p) : 0;
        else
            nWidth = p >= 100 ? nAvailable : MulDivSafe(nAvailable, p, 100);
    }
    else
        nWidth = GetLength(*pWidth, nColumnsWidth);
    // The columns' width is the lower limit in each case, so a width that is too small can't
    // squeeze the cells.
    return std::max(nWidth, nColumnsWidth);
}
