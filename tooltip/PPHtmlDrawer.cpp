#include "tooltip/PPHtmlDrawer.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <shellapi.h>
#include "tooltip/PageOpener.h"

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

// Coordinates stay far from overflow whatever the text asks for.
const long long kCoordLimit = 1 << 28;

int ClampCoord(long long v)
{
    return (int)(v > kCoordLimit ? kCoordLimit : v < -kCoordLimit ? -kCoordLimit : v);
}

bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

// Skips to the next letter, digit or "."; the name runs to a blank or the stop character.
// Empty at the end of the text.
CString NextName(const CString& s, int& i, char chStop)
{
    const int nLen = s.GetLength();
    while (i < nLen && !IsNameStart(s[i]))
        i++;
    const int nStart = i;
    while (i < nLen && s[i] != ' ' && s[i] != chStop)
        i++;
    return s.Mid(nStart, i - nStart);
}

// An unsigned number, decimal or "0x" hexadecimal; no digits give 0.
unsigned long long ParseNumber(const CString& s)
{
    const char* p = s;
    while (*p == ' ')
        p++;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        return std::strtoull(p + 2, nullptr, 16);
    if (*p < '0' || *p > '9')
        return 0;
    return std::strtoull(p, nullptr, 10);
}

int ParseInt(const CString& s)
{
    const unsigned long long v = ParseNumber(s);
    return (int)(v > (unsigned long long)kCoordLimit ? kCoordLimit : v);
}

int MulDivSafe(int a, int b, int c)
{
    return c == 0 ? 0 : ClampCoord((long long)a * b / c);
}

// a * b / c rounded half away from zero, as MulDiv rounds; clamped instead of failing.
int MulDivRounded(int a, int b, int c)
{
    if (c == 0)
        return 0;
    if (c < 0)
        a = -a, c = -c;
    const long long p = (long long)a * b;
    return ClampCoord((p < 0 ? p - c / 2 : p + c / 2) / c);
}

CString Lower(CString s)
{
    s.MakeLower();
    return s;
}

}  // namespace

// ---- construction ----

CPPHtmlDrawer::CPPHtmlDrawer()
{
    std::memset(&m_tm, 0, sizeof(m_tm));
    SetDefaultStyle(m_style);
    InitColorNames();
    LoadHandCursor();
    SetDefaultCssStyles();
}

CPPHtmlDrawer::~CPPHtmlDrawer()
{
    if (m_bFreeResourceDll && m_hResourceDll)
        ::FreeLibrary(m_hResourceDll);
    if (m_hLinkCursor)
        ::DestroyCursor(m_hLinkCursor);
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
    DeleteFonts();
}

void CPPHtmlDrawer::DeleteFonts()
{
    for (const auto& font : m_mapFonts)
        ::DeleteObject(font.second.hFont);
    m_mapFonts.clear();
}

void CPPHtmlDrawer::InitColorNames()
{
    for (const auto& c : s_namedColors)
        m_mapColors[c.lpszName] = RGB((c.dwRGB >> 16) & 0xFF, (c.dwRGB >> 8) & 0xFF, c.dwRGB & 0xFF);
    for (const auto& c : s_systemColors)
        m_mapColors[c.lpszName] = ::GetSysColor(c.nIndex);
}

void CPPHtmlDrawer::LoadHandCursor()
{
    if (m_hLinkCursor)
        ::DestroyCursor(m_hLinkCursor);
    m_hLinkCursor = nullptr;
    char szPath[MAX_PATH + 16] = "";
    const UINT n = ::GetWindowsDirectoryA(szPath, MAX_PATH);
    if (n > 0 && n < MAX_PATH)
    {
        std::strcat(szPath, "\\winhlp32.exe");
        if (HMODULE hModule = ::LoadLibraryExA(szPath, nullptr, LOAD_LIBRARY_AS_DATAFILE))
        {
            if (HCURSOR hCursor = ::LoadCursorA(hModule, MAKEINTRESOURCEA(106)))
                m_hLinkCursor = (HCURSOR)::CopyIcon((HICON)hCursor);
            ::FreeLibrary(hModule);
        }
    }
    // The help program is missing on newer systems: the system hand, copied so that it can be destroyed.
    if (!m_hLinkCursor)
        if (HCURSOR hHand = ::LoadCursorA(nullptr, (LPCSTR)IDC_HAND))
            m_hLinkCursor = (HCURSOR)::CopyIcon((HICON)hHand);
}

void CPPHtmlDrawer::SetHyperlinkCursor(HCURSOR hCursor)
{
    if (!hCursor)
    {
        LoadHandCursor();
        return;
    }
    if (m_hLinkCursor && m_hLinkCursor != hCursor)
        ::DestroyCursor(m_hLinkCursor);
    m_hLinkCursor = hCursor;
}

void CPPHtmlDrawer::SetCallbackRepaint(HWND hWnd, UINT nMessage, LPARAM lParam)
{
    m_hRepaintWnd = hWnd;
    m_nRepaintMsg = hWnd ? nMessage : 0;
    m_lRepaintParam = hWnd ? lParam : 0;
}

void CPPHtmlDrawer::SetCallbackHyperlink(HWND hWnd, UINT nMessage, LPARAM lParam)
{
    m_hLinkWnd = hWnd;
    m_nLinkMsg = hWnd ? nMessage : 0;
    m_lLinkParam = hWnd ? lParam : 0;
}

void CPPHtmlDrawer::SetImageList(HBITMAP hBitmap, int cx, int cy, int nCount, COLORREF crMask)
{
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    m_cxImage = m_cyImage = 0;
    if (!hBitmap || cx <= 0 || cy <= 0)
        return;
    m_hImageList = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, nCount, 1);
    if (!m_hImageList)
        return;
    ImageList_AddMasked(m_hImageList, hBitmap, crMask);
    m_cxImage = cx;
    m_cyImage = cy;
}

void CPPHtmlDrawer::SetImageList(UINT nIdBitmap, int cx, int cy, int nCount, COLORREF crMask)
{
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nIdBitmap),
                                            IMAGE_BITMAP, 0, 0, 0);
    SetImageList(hBitmap, cx, cy, nCount, crMask);
    if (hBitmap)
        ::DeleteObject(hBitmap);
}

void CPPHtmlDrawer::SetResourceDll(HINSTANCE hInstDll)
{
    if (m_bFreeResourceDll && m_hResourceDll)
        ::FreeLibrary(m_hResourceDll);
    m_hResourceDll = hInstDll;
    m_bFreeResourceDll = FALSE;
}

void CPPHtmlDrawer::SetResourceDll(const char* lpszPathDll, DWORD dwFlags)
{
    HINSTANCE hDll = lpszPathDll && *lpszPathDll ? ::LoadLibraryExA(lpszPathDll, nullptr, dwFlags) : nullptr;
    SetResourceDll(hDll);
    m_bFreeResourceDll = hDll != nullptr;
}

void CPPHtmlDrawer::SetImageShadow(int dx, int dy, BYTE nDarkness, BOOL bSoft, int nBlurWidth, int nBlurHeight)
{
    if (nDarkness > 100)
        nDarkness = 100;
    m_nShadowDx = dx;
    m_nShadowDy = dy;
    m_bShadowSoft = bSoft;
    m_nShadowBlurWidth = nBlurWidth;
    m_nShadowBlurHeight = nBlurHeight;
    const BYTE c = (BYTE)::MulDiv(255, 100 - nDarkness, 100);
    m_crShadow = RGB(c, c, c);
}

// ---- resources ----

LOGFONT* CPPHtmlDrawer::GetSystemStatusFont()
{
    static LOGFONT s_lf;
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return nullptr;
    s_lf = ncm.lfStatusFont;
    return &s_lf;
}

CString CPPHtmlDrawer::GetStringFromResource(UINT nID)
{
    CString s;
    if (nID)
        s.LoadString(nID);
    return s;
}

CString CPPHtmlDrawer::GetStringFromDll(UINT nID, const CString& sDll)
{
    CString s;
    if (!nID || sDll.IsEmpty())
        return s;
    if (HMODULE hDll = ::LoadLibraryExA(sDll, nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
        char sz[4096];
        const int n = ::LoadStringA(hDll, nID, sz, sizeof(sz));
        if (n > 0)
            s = CString(sz, n);
        ::FreeLibrary(hDll);
    }
    return s;
}

CString CPPHtmlDrawer::GetResCommandPrompt(UINT nID, int nPart)
{
    const CString s = GetStringFromResource(nID);
    int nStart = 0;
    for (int i = 0; i < nPart; i++)
    {
        const int n = s.Find('\n', nStart);
        if (n < 0)
            return CString();
        nStart = n + 1;
    }
    const int nEnd = s.Find('\n', nStart);
    return nEnd < 0 ? s.Mid(nStart) : s.Mid(nStart, nEnd - nStart);
}

// ---- the style sheet ----

const char* CPPHtmlDrawer::GetDefaultCssStyles()
{
    return s_szDefaultCss;
}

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

void CPPHtmlDrawer::SetCssStyles(const char* lpszCssStyles)
{
    m_mapStyles.clear();
    m_sCssStyles = lpszCssStyles ? lpszCssStyles : s_szDefaultCss;
    const CString& s = m_sCssStyles;
    const int nLen = s.GetLength();
    int i = 0;
    while (i < nLen)
    {
        const CString sSelector = NextName(s, i, '{');
        if (sSelector.IsEmpty())
            break;
        const int nOpen = s.Find('{', i);
        const int nClose = nOpen < 0 ? -1 : s.Find('}', nOpen + 1);
        if (nClose < 0)
            break;
        if (sSelector.GetLength() <= kMaxTagLength && nClose - nOpen - 1 <= kMaxTagLength)
            SetTextStyle(sSelector, s.Mid(nOpen + 1, nClose - nOpen - 1));
        i = nClose + 1;
    }
}

void CPPHtmlDrawer::SetCssStylesFromResource(UINT nID, const char* lpszPathDll)
{
    const CString s = lpszPathDll && *lpszPathDll ? GetStringFromDll(nID, lpszPathDll) : GetStringFromResource(nID);
    SetCssStyles(s);
}

void CPPHtmlDrawer::SetTextStyle(const CString& sSelector, const CString& sBlock)
{
    m_mapStyles[Lower(sSelector)] = sBlock;
}

const CString* CPPHtmlDrawer::GetTextStyle(const CString& sSelector) const
{
    const auto it = m_mapStyles.find(Lower(sSelector));
    return it == m_mapStyles.end() ? nullptr : &it->second;
}

void CPPHtmlDrawer::RemoveTextStyle(const CString& sSelector)
{
    m_mapStyles.erase(Lower(sSelector));
}

void CPPHtmlDrawer::ApplyStyle(const CString& sSelector, STYLE& style)
{
    if (const CString* pBlock = GetTextStyle(sSelector))
        ApplyDeclarations(*pBlock, style);
}

void CPPHtmlDrawer::ApplyDeclarations(const CString& sBlock, STYLE& style)
{
    const CString s = Lower(sBlock);
    const int nLen = s.GetLength();
    int i = 0;
    while (i < nLen)
    {
        const CString sProp = NextName(s, i, ':');
        if (sProp.IsEmpty())
            break;
        const int nColon = s.Find(':', i);
        if (nColon < 0)
            break;
        i = nColon + 1;
        while (i < nLen && s[i] == ' ')
            i++;
        CString sValue;
        if (i < nLen && s[i] == '"')
        {
            const int nQuote = s.Find('"', i + 1);
            const int nEnd = nQuote < 0 ? nLen : nQuote;
            sValue = s.Mid(i + 1, nEnd - i - 1);
            i = nEnd + 1;
        }
        else
        {
            const int nSemi = s.Find(';', i);
            const int nEnd = nSemi < 0 ? nLen : nSemi;
            sValue = s.Mid(i, nEnd - i);
            sValue.TrimRight();
            i = nEnd + 1;
        }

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
    if (sText.IsEmpty())
        return crDefault;
    if (sText[0] == '#')
    {
        if (sText.GetLength() != 7)
            return crDefault;
        for (int i = 1; i < 7; i++)
            if (!std::isxdigit((unsigned char)sText[i]))
                return crDefault;
        const unsigned long v = std::strtoul((const char*)sText + 1, nullptr, 16);
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    if (sText[0] >= '0' && sText[0] <= '9')
        return (COLORREF)(ParseNumber(sText) & 0xFFFFFFFF);
    const auto it = m_mapColors.find(sText);
    return it == m_mapColors.end() ? crDefault : it->second;
}

int CPPHtmlDrawer::GetLength(const CString& sText, int nDefault, BOOL bFontSize)
{
    if (sText.IsEmpty())
        return nDefault;
    const int nLen = sText.GetLength();
    if (sText[nLen - 1] == '%')
        return MulDivRounded(nDefault, ParseInt(sText.Left(nLen - 1)), 100);
    CString s = sText;
    if (s[0] == '+' || s[0] == '-')
        s = s.Mid(1);
    if (s.GetLength() >= 2)
    {
        const CString sUnit = s.Right(2);
        static const char* const units[] = {"px", "ex", "em", "in", "cm", "mm", "pt", "pc"};
        int nUnit = -1;
        for (int u = 0; u < 8; u++)
            if (sUnit == units[u])
                nUnit = u;
        if (nUnit >= 0)
        {
            const long long n = ParseInt(s.Left(s.GetLength() - 2));
            HDC hDC = m_hDC ? m_hDC : ::GetDC(nullptr);
            const long long ppi = ::GetDeviceCaps(hDC, LOGPIXELSY);
            long long v = 0;
            switch (nUnit)
            {
            case 0: v = n; break;
            case 1:
            {
                SIZE sz = {0, 0};
                ::GetTextExtentPoint32A(hDC, "x", 1, &sz);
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
            case 3: v = n * ppi; break;
            case 4: v = (long long)(n * ppi / 2.54); break;
            case 5: v = (long long)(n * ppi / 25.4); break;
            case 6: v = n * ppi / 72; break;
            case 7: v = n * ppi / 6; break;
            }
            if (!m_hDC)
                ::ReleaseDC(nullptr, hDC);
            return ClampCoord(v);
        }
    }
    const int n = ParseInt(s);
    if (bFontSize && n >= 1 && n <= 7)
    {
        static const int sizes[] = {8, 10, 12, 14, 18, 24, 36};
        return sizes[n - 1];
    }
    return n;
}

int CPPHtmlDrawer::GetStyleFontStyle(const CString& s, int nDefault)
{
    if (s.IsEmpty() || s == "normal")
        return 0;
    if (s == "italic" || s == "oblique")
        return 1;
    return nDefault;
}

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

int CPPHtmlDrawer::GetStyleBkgndEffect(const CString& s, int nDefault)
{
    static const char* const names[] = {"transparent", "solid", "hgradient", "vgradient", "hcgradient",
                                        "vcgradient", "3hgradient", "3vgradient", "noise", "diagshade",
                                        "hshade", "vshade", "hbump", "vbump", "softbump", "hardbump", "metal"};
    for (int i = 0; i < 17; i++)
        if (s == names[i])
            return i - 1;
    if (s.IsEmpty())
        return nDefault;
    return ParseInt(s);
}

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
        default: continue;
        }
        bOn = 1;
    }
}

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
            if (m_nShadowDx || m_nShadowDy)
                dw |= m_bShadowSoft ? CPPDrawManager::IMAGE_EFFECT_SOFT_SHADOW : CPPDrawManager::IMAGE_EFFECT_SHADOW;
            break;
        }
    }
    return dw;
}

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
            bPercent = !v.IsEmpty() && v[v.GetLength() - 1] == '%';
            nField = GetLength(v, nField);
        }
    }
}

void CPPHtmlDrawer::AnalyseCellParam(const ATTRS& attrs, STYLE& style, int& nColSpan, int& nRowSpan)
{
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

int CPPHtmlDrawer::GetTableWidth(const ATTRS& attrs, int nAvailable, int nColumnsWidth, BOOL bMeasuring)
{
    const CString* pWidth = nullptr;
    for (const TAG_ATTR& a : attrs)
        if (Lower(a.sName) == "width")
            pWidth = &a.sValue;
    int nWidth;
    if (!pWidth || pWidth->IsEmpty())
        nWidth = bMeasuring ? 0 : nAvailable;
    else if ((*pWidth)[pWidth->GetLength() - 1] == '%')
    {
        const int p = ParseInt(pWidth->Left(pWidth->GetLength() - 1));
        if (bMeasuring)
            nWidth = p > 100 ? MulDivSafe(nColumnsWidth, p, 100) : p > 0 ? MulDivSafe(nColumnsWidth, 100, p) : 0;
        else
            nWidth = p >= 100 ? nAvailable : MulDivSafe(nAvailable, p, 100);
    }
    else
        nWidth = GetLength(*pWidth, nColumnsWidth);
    return std::max(nWidth, nColumnsWidth);
}

// ---- the scanner ----

int CPPHtmlDrawer::GetNextPiece(const CString& sText, int& nPos, CString& sPiece) const
{
    const char* s = sText;
    const int n = sText.GetLength();
    std::string text;
    int i = nPos;
    while (i < n)
    {
        const char c = s[i];
        if (c == '<')
        {
            if (i + 1 < n && s[i + 1] == '<')
            {
                text += '<';
                i += 2;
                continue;
            }
            if (i + 1 == n)
            {
                text += '<';
                i++;
                continue;
            }
            if (!text.empty())
                break;
            const int nLimit = std::min(n - i - 1, (int)kMaxTagLength + 1);
            const char* pClose = (const char*)std::memchr(s + i + 1, '>', nLimit);
            const int nTagLength = pClose ? (int)(pClose - s) - i - 1 : n - i - 1;
            if (nTagLength > kMaxTagLength)
            {
                // Too long for a tag: the rest is plain text.
                sPiece = CString(s + i, n - i);
                nPos = n;
                return PIECE_TEXT;
            }
            sPiece = CString(s + i + 1, nTagLength);
            nPos = pClose ? i + nTagLength + 2 : n;
            return PIECE_TAG;
        }
        if (c == '\n' || c == '\r' || c == '\t')
        {
            if (!m_bControlChars)
            {
                i++;
                continue;
            }
            if (!text.empty())
                break;
            sPiece = CString(c);
            nPos = i + 1;
            return PIECE_TAG;
        }
        text += c;
        i++;
    }
    nPos = i;
    if (text.empty())
        return PIECE_END;
    sPiece = CString(text);
    return PIECE_TEXT;
}

void CPPHtmlDrawer::ParseTag(const CString& sTag, CString& sName, BOOL& bClose, CString& sValue, ATTRS& attrs)
{
    const char* s = sTag;
    const int n = sTag.GetLength();
    attrs.clear();
    sValue.Empty();
    int i = 0;
    bClose = n > 0 && s[0] == '/';
    if (bClose)
        i++;
    while (i < n && s[i] == ' ')
        i++;
    int nStart = i;
    while (i < n && s[i] != ' ' && s[i] != '=')
        i++;
    sName = CString(s + nStart, i - nStart);
    if (i < n && s[i] == '=')
    {
        nStart = ++i;
        while (i < n && s[i] != ' ')
            i++;
        sValue = CString(s + nStart, i - nStart);
    }
    while (i < n)
    {
        while (i < n && !IsNameStart(s[i]))
            i++;
        if (i >= n)
            break;
        TAG_ATTR a;
        nStart = i;
        while (i < n && s[i] != ' ' && s[i] != '=')
            i++;
        a.sName = CString(s + nStart, i - nStart);
        int j = i;
        while (j < n && s[j] == ' ')
            j++;
        if (j < n && s[j] == '=')
        {
            j++;
            while (j < n && s[j] == ' ')
                j++;
            if (j < n && s[j] == '"')
            {
                const char* pQuote = (const char*)std::memchr(s + j + 1, '"', n - j - 1);
                if (pQuote)
                {
                    a.sValue = CString(s + j + 1, (int)(pQuote - s) - j - 1);
                    j = (int)(pQuote - s) + 1;
                }
                else
                    j = n;
            }
            else
            {
                nStart = j;
                while (j < n && s[j] != ' ')
                    j++;
                a.sValue = CString(s + nStart, j - nStart);
            }
            i = j;
        }
        attrs.push_back(a);
    }
}

const CString* CPPHtmlDrawer::FindAttr(const ATTRS& attrs, const char* lpszName)
{
    for (const TAG_ATTR& a : attrs)
        if (a.sName == lpszName)
            return &a.sValue;
    return nullptr;
}

// ---- the style stack and fonts ----

void CPPHtmlDrawer::StoreRestoreStyle(const char* lpszName, BOOL bClose)
{
    m_style.sName = lpszName;
    if (!bClose)
    {
        m_arrStack.push_back(m_style);
        return;
    }
    if (!m_arrStack.empty() && m_arrStack.back().sName == lpszName)
    {
        m_style = m_arrStack.back();
        m_arrStack.pop_back();
        SelectStyleFont();
    }
    m_style.sName.Empty();
}

void CPPHtmlDrawer::SelectStyleFont()
{
    if (!m_hDC)
        return;
    LOGFONTA lf = {};
    lf.lfHeight = std::max(-1000, std::min(m_style.nFontHeight, 1000));
    lf.lfWeight = std::max(0, std::min(m_style.nFontWeight, 1000));
    lf.lfItalic = (BYTE)(m_style.bItalic != 0);
    lf.lfUnderline = (BYTE)(m_style.bUnderline != 0);
    lf.lfStrikeOut = (BYTE)(m_style.bStrikeOut != 0);
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, m_style.sFaceName, LF_FACESIZE - 1);
    const std::string key((const char*)&lf, sizeof lf);
    auto it = m_mapFonts.find(key);
    if (it == m_mapFonts.end())
    {
        FONT_MADE font = {::CreateFontIndirectA(&lf), {}};
        ::SelectObject(m_hDC, font.hFont ? (HGDIOBJ)font.hFont : (HGDIOBJ)m_hOldFont);
        ::GetTextMetricsA(m_hDC, &font.tm);
        it = m_mapFonts.emplace(key, font).first;
    }
    ::SelectObject(m_hDC, it->second.hFont ? (HGDIOBJ)it->second.hFont : (HGDIOBJ)m_hOldFont);
    m_tm = it->second.tm;
    ::SetBkMode(m_hDC, m_style.nBkMode == OPAQUE ? OPAQUE : TRANSPARENT);
    ::SetTextColor(m_hDC, m_style.crText);
    ::SetBkColor(m_hDC, m_style.crBkgnd);
}

// ---- passes ----

namespace {

// Finds a pattern again only once the scan has passed the last place found, so that
// repeated searches over one text stay linear.
class CNextFind
{
public:
    CNextFind(const CString& sText, const char* lpszPattern) : m_sText(sText), m_lpszPattern(lpszPattern) {}
    int Get(int nPos)
    {
        if (m_nFound == -2 || (m_nFound >= 0 && m_nFound < nPos))
            m_nFound = nPos >= m_sText.GetLength() ? -1 : m_sText.Find(m_lpszPattern, nPos);
        return m_nFound;
    }

private:
    const CString& m_sText;
    const char* m_lpszPattern;
    int m_nFound = -2;
};

int PastNextGreater(const CString& s, int nFrom)
{
    const int n = nFrom < 0 ? -1 : s.Find('>', nFrom);
    return n < 0 ? s.GetLength() : n + 1;
}

}  // namespace

int CPPHtmlDrawer::FindTableEnd(const CString& sText, int nStart)
{
    CNextFind findOpen(sText, "<table"), findClose(sText, "</table");
    int nDepth = 0, i = nStart;
    for (;;)
    {
        const int nOpen = findOpen.Get(i), nClose = findClose.Get(i);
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

CSize CPPHtmlDrawer::PrepareOutput(HDC hDC, const CString& sText)
{
    const RECT rc = {0, 0, 0, 0};
    CSize sz = DrawHtmlPass(hDC, sText, rc, TRUE);
    return CSize(sz.cx + 1, sz.cy + 1);
}

void CPPHtmlDrawer::DrawPreparedOutput(HDC hDC, const CString& sText, LPCRECT lpRect)
{
    RECT rc = *lpRect;
    rc.right--;
    rc.bottom--;
    DrawHtmlPass(hDC, sText, rc, FALSE);
}

CSize CPPHtmlDrawer::DrawHtml(HDC hDC, const CString& sText, int x, int y)
{
    const CSize sz = PrepareOutput(hDC, sText);
    const RECT rc = {x, y, x + sz.cx, y + sz.cy};
    DrawPreparedOutput(hDC, sText, &rc);
    return sz;
}

CSize CPPHtmlDrawer::DrawHtmlPass(HDC hDC, const CString& sText, const RECT& rcArea, BOOL bMeasuring)
{
    if (!hDC)
        return CSize(0, 0);
    m_hDC = hDC;
    m_bMeasuring = bMeasuring;
    m_bRecordsOut = FALSE;
    m_arrLinks.clear();
    if (bMeasuring)
    {
        m_arrTables.clear();
        m_arrLines.clear();
        m_arrSizes.clear();
    }
    m_nLine = 0;
    m_nTableIndex = 0;
    m_nTableCounter = -1;
    m_nLinkCounter = -1;
    m_arrStack.clear();
    SetDefaultStyle(m_style);
    ApplyStyle("body", m_style);

    if (::GetClipBox(hDC, &m_rcClip) == ERROR)
        m_rcClip = RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    m_hOldFont = (HFONT)::GetCurrentObject(hDC, OBJ_FONT);
    m_nOldBkMode = ::GetBkMode(hDC);
    m_crOldText = ::GetTextColor(hDC);
    m_crOldBk = ::GetBkColor(hDC);
    SelectStyleFont();

    RECT rc = rcArea;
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
    m_arrStack.clear();
    DeleteFonts();
    m_hDC = nullptr;
    return CSize(ClampCoord(nWidth + 1), ClampCoord(nHeight + 1));
}

CSize CPPHtmlDrawer::DrawHtmlRun(const CString& sText, const RECT& rcArea, BOOL bTopLevel)
{
    if (sText.IsEmpty())
        return CSize(0, 0);
    m_rcRun = rcArea;
    m_nWidestLine = 0;
    m_x = rcArea.left;
    m_y = rcArea.top;
    const int nFirstLine = m_nLine;
    InitLine();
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
    NewLine(1);
    if (m_bMeasuring)
        for (int i = nFirstLine; i < m_nLine && i < (int)m_arrLines.size(); i++)
            if (const int p = m_arrLines[i].nRulePercent)
                m_nWidestLine = std::max(m_nWidestLine, ClampCoord((long long)m_arrLines[i].nWidth +
                                                                   MulDivSafe(p, m_nWidestLine, 100)));
    return CSize(m_nWidestLine, m_y - rcArea.top);
}

void CPPHtmlDrawer::InitLine()
{
    if (m_bMeasuring)
    {
        m_line = LINE{0, 0, 0, 0, m_style.nHorzAlign};
        if ((int)m_arrLines.size() <= m_nLine)
            m_arrLines.resize(m_nLine + 1);
        return;
    }
    if (m_nLine < (int)m_arrLines.size())
        m_line = m_arrLines[m_nLine];
    else
    {
        m_line = LINE{0, 0, 0, 0, 0};
        m_bRecordsOut = TRUE;
    }
    const int nAreaWidth = m_rcRun.right - m_rcRun.left;
    if (m_line.nRulePercent)
        m_line.nWidth = ClampCoord((long long)m_line.nWidth + MulDivSafe(nAreaWidth, m_line.nRulePercent, 100));
    if (m_line.nAlign == ALIGN_CENTER)
        m_x = m_rcRun.left + (nAreaWidth - m_line.nWidth) / 2;
    else if (m_line.nAlign == ALIGN_RIGHT)
        m_x = m_rcRun.right - m_line.nWidth;
    else
        m_x = m_rcRun.left;
}

void CPPHtmlDrawer::NewLine(int nCount)
{
    if (m_bMeasuring)
    {
        if (!m_line.nHeight)
            m_line.nHeight = m_tm.tmHeight;
        m_nWidestLine = std::max(m_nWidestLine, (int)(m_x - m_rcRun.left));
        m_line.nHeight = ClampCoord((long long)m_line.nHeight + m_line.nDescent);
        m_line.nWidth = (int)(m_x - m_rcRun.left);
        m_arrLines[m_nLine] = m_line;
    }
    m_y = ClampCoord((long long)m_y + (long long)std::max(nCount, 1) * m_line.nHeight);
    m_nLine++;
    m_x = m_rcRun.left;
    InitLine();
}

void CPPHtmlDrawer::Tabulation(int nCount)
{
    nCount = std::max(nCount, 1);
    long long rel = m_x - m_rcRun.left;
    if (rel % 32)
    {
        rel = (rel / 32 + 1) * 32;
        nCount--;
    }
    m_x = ClampCoord(m_rcRun.left + rel + 32LL * nCount);
}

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
    area.nIndexLink = m_nLinkCounter;
    area.sHyperlink = m_style.sHyperlink;
    m_arrLinks.push_back(area);
}

void CPPHtmlDrawer::DrawTextPiece(const CString& sText, BOOL bTransform)
{
    CString s = sText;
    if (bTransform)
    {
        switch (m_style.nTextTransform)
        {
        case 1: s.MakeUpper(); break;
        case 2: s.MakeLower(); break;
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
        m_line.nAlign = m_style.nHorzAlign;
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

BOOL CPPHtmlDrawer::IsLineShown() const
{
    return m_y <= m_rcClip.bottom && (long long)m_y + m_line.nHeight >= m_rcClip.top;
}

void CPPHtmlDrawer::DrawRunTag(const CString& sTagText)
{
    if (sTagText == "\n")
        return NewLine(1);
    if (sTagText == "\r")
        return;
    if (sTagText == "\t")
        return Tabulation(1);
    CString sName, sValue;
    BOOL bClose = FALSE;
    ATTRS attrs;
    ParseTag(Lower(sTagText), sName, bClose, sValue, attrs);

    // Pushes the style on an opening tag (TRUE: the caller changes it), restores it on a closing one.
    auto open = [&](const char* lpszStyle) -> bool {
        StoreRestoreStyle(lpszStyle, bClose);
        return !bClose;
    };
    if (sName == "b")
    {
        if (open("bold"))
            m_style.nFontWeight = std::min(m_style.nFontWeight * 2, 900);
    }
    else if (sName == "i" || sName == "em")
    {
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
        if (!s.IsEmpty())
            DrawTextPiece(s, FALSE);
        return;
    }
    else
        return;
    if (!bClose)
        SelectStyleFont();
}

void CPPHtmlDrawer::DrawRule(const ATTRS& attrs)
{
    int nWidth = 100, nSize = 1;
    BOOL bPercent = TRUE;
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
        if (bPercent)
            m_line.nRulePercent = ClampCoord((long long)m_line.nRulePercent + nWidth);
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

// ---- pictures ----

HBITMAP CPPHtmlDrawer::LoadBitmapSource(const IMAGE_PARAM& ip) const
{
    if (ip.nIdRes)
        return (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ip.nIdRes), IMAGE_BITMAP, 0, 0, 0);
    if (!ip.sFile.IsEmpty())
        return (HBITMAP)::LoadImageA(nullptr, ip.sFile, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (ip.nIdDll && !ip.sSrcDll.IsEmpty())
    {
        HBITMAP hBitmap = nullptr;
        if (HMODULE hDll = ::LoadLibraryExA(ip.sSrcDll, nullptr, LOAD_LIBRARY_AS_DATAFILE))
        {
            hBitmap = (HBITMAP)::LoadImageA(hDll, MAKEINTRESOURCEA(ip.nIdDll), IMAGE_BITMAP, 0, 0, 0);
            ::FreeLibrary(hDll);
        }
        return hBitmap;
    }
    return nullptr;
}

HICON CPPHtmlDrawer::LoadIconSource(const IMAGE_PARAM& ip) const
{
    const int cx = std::max(0, std::min(ip.nWidth, 1024)), cy = std::max(0, std::min(ip.nHeight, 1024));
    if (ip.nIdRes)
        return (HICON)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ip.nIdRes), IMAGE_ICON, cx, cy, 0);
    if (!ip.sFile.IsEmpty())
        return (HICON)::LoadImageA(nullptr, ip.sFile, IMAGE_ICON, cx, cy, LR_LOADFROMFILE);
    if (ip.nIdDll && !ip.sSrcDll.IsEmpty())
    {
        HICON hIcon = nullptr;
        if (HMODULE hDll = ::LoadLibraryExA(ip.sSrcDll, nullptr, LOAD_LIBRARY_AS_DATAFILE))
        {
            hIcon = (HICON)::LoadImageA(hDll, MAKEINTRESOURCEA(ip.nIdDll), IMAGE_ICON, cx, cy, 0);
            ::FreeLibrary(hDll);
        }
        return hIcon;
    }
    return nullptr;
}

void CPPHtmlDrawer::DrawImage(const CString& sTag, const ATTRS& attrs)
{
    IMAGE_PARAM ip = {};
    const bool bIcon = sTag == "icon", bList = sTag == "ilst";
    if (bIcon)
    {
        ip.nWidth = ::GetSystemMetrics(SM_CXICON);
        ip.nHeight = ::GetSystemMetrics(SM_CYICON);
    }
    else
    {
        ip.nWidth = ip.nHeight = 100;
        ip.bPercentWidth = ip.bPercentHeight = TRUE;
        ip.crMask = RGB(255, 0, 255);
        if (bList)
        {
            ip.cx = ::GetSystemMetrics(SM_CXICON);
            ip.cy = ::GetSystemMetrics(SM_CYICON);
        }
    }
    AnalyseImageParam(attrs, ip);
    const BOOL bShadow = ((ip.dwStyles | ip.dwHotStyles) &
                          (CPPDrawManager::IMAGE_EFFECT_SHADOW | CPPDrawManager::IMAGE_EFFECT_SOFT_SHADOW)) != 0;
    const bool bHandle = ip.nHandle != 0;
    const bool bSource = ip.nIdRes || !ip.sFile.IsEmpty() || (ip.nIdDll && !ip.sSrcDll.IsEmpty()) || bHandle;

    HBITMAP hBitmap = nullptr;
    HICON hIcon = nullptr;
    bool bOwned = true;
    SIZE size = {0, 0};
    auto scaled = [&](SIZE base) {
        return SIZE{ip.bPercentWidth ? MulDivSafe(base.cx, ip.nWidth, 100) : ip.nWidth,
                    ip.bPercentHeight ? MulDivSafe(base.cy, ip.nHeight, 100) : ip.nHeight};
    };
    if (bIcon)
    {
        if (bHandle && !ip.nIdRes && ip.sFile.IsEmpty() && !(ip.nIdDll && !ip.sSrcDll.IsEmpty()))
        {
            hIcon = (HICON)ip.nHandle;
            bOwned = false;
        }
        else
            hIcon = LoadIconSource(ip);
        size = CPPDrawManager::GetIconSize(hIcon);
    }
    else if (bList && !bSource)
    {
        if (m_hImageList && ip.nIndex >= 0 && ip.nIndex < ImageList_GetImageCount(m_hImageList))
        {
            hIcon = ImageList_GetIcon(m_hImageList, ip.nIndex, ILD_NORMAL);
            size = scaled(SIZE{m_cxImage, m_cyImage});
        }
    }
    else
    {
        HBITMAP hSource = LoadBitmapSource(ip);
        bool bSourceOwned = hSource != nullptr;
        if (!hSource && bHandle && ::GetObjectType((HGDIOBJ)ip.nHandle) == OBJ_BITMAP)
            hSource = (HBITMAP)ip.nHandle;
        const SIZE szSource = CPPDrawManager::GetBitmapSize(hSource);
        if (!bList)
        {
            hBitmap = hSource;
            bOwned = bSourceOwned;
            size = scaled(szSource);
        }
        else if (hSource && ip.cx > 0 && ip.cy > 0)
        {
            const int nColumns = szSource.cx / ip.cx, nRows = szSource.cy / ip.cy;
            if (ip.nIndex >= 0 && ip.nIndex < (long long)nColumns * nRows)
            {
                HDC hSrc = ::CreateCompatibleDC(m_hDC), hDest = ::CreateCompatibleDC(m_hDC);
                hBitmap = ::CreateCompatibleBitmap(m_hDC, ip.cx, ip.cy);
                if (hSrc && hDest && hBitmap)
                {
                    HGDIOBJ hOldSrc = ::SelectObject(hSrc, hSource), hOldDest = ::SelectObject(hDest, hBitmap);
                    ::BitBlt(hDest, 0, 0, ip.cx, ip.cy, hSrc, (ip.nIndex % nColumns) * ip.cx,
                             (ip.nIndex / nColumns) * ip.cy, SRCCOPY);
                    ::SelectObject(hSrc, hOldSrc);
                    ::SelectObject(hDest, hOldDest);
                    size = scaled(SIZE{ip.cx, ip.cy});
                }
                if (hSrc)
                    ::DeleteDC(hSrc);
                if (hDest)
                    ::DeleteDC(hDest);
            }
            if (bSourceOwned)
                ::DeleteObject(hSource);
        }
        else if (bSourceOwned)
            ::DeleteObject(hSource);
    }

    // Pictures are kept to a sane size whatever the text asks for.
    size.cx = std::max(0L, std::min(size.cx, 2048L));
    size.cy = std::max(0L, std::min(size.cy, 2048L));
    if ((hBitmap || hIcon) && size.cx && size.cy)
    {
        const int cxGrown = size.cx + (bShadow ? m_nShadowDx : 0), cyGrown = size.cy + (bShadow ? m_nShadowDy : 0);
        if (m_bMeasuring)
        {
            m_line.nAlign = m_style.nHorzAlign;
            m_line.nHeight = std::max(m_line.nHeight, cyGrown);
        }
        else if (!m_bRecordsOut)
        {
            const int y = PlacePicture(cyGrown);
            AddLinkArea(m_x, y, cxGrown, cyGrown);
            const DWORD dwEffects = IsInHotLink() ? ip.dwHotStyles : ip.dwStyles;
            if (hBitmap)
                m_drawManager.DrawBitmap(m_hDC, m_x, y, size.cx, size.cy, hBitmap, ip.bUseMask, ip.crMask, dwEffects,
                                         bShadow, m_nShadowDx, m_nShadowDy, m_nShadowBlurWidth, m_nShadowBlurHeight,
                                         m_crShadow);
            else
                m_drawManager.DrawIcon(m_hDC, m_x, y, size.cx, size.cy, hIcon, dwEffects, bShadow, m_nShadowDx,
                                       m_nShadowDy, m_nShadowBlurWidth, m_nShadowBlurHeight, m_crShadow);
        }
        m_x = ClampCoord((long long)m_x + cxGrown);
    }
    if (bOwned && hBitmap)
        ::DeleteObject(hBitmap);
    if (bOwned && hIcon)
        ::DestroyIcon(hIcon);
}

void CPPHtmlDrawer::FillBackground(const RECT& rc, const STYLE& style, BOOL bPicture)
{
    if (style.nFillBkgnd >= 0)
    {
        m_drawManager.FillEffect(m_hDC, style.nFillBkgnd, &rc, style.crBkgnd, style.crMidBkgnd, style.crEndBkgnd, 5, 0);
        return;
    }
    const CString& s = style.sBkgndPicture;
    if (!bPicture || s.GetLength() < 6)
        return;
    int i = 0;
    while (i < s.GetLength() && !IsNameStart(s[i]))
        i++;
    int nEnd = i;
    while (nEnd < s.GetLength() && s[nEnd] != ' ' && s[nEnd] != ':')
        nEnd++;
    const CString sKey = Lower(s.Mid(i, nEnd - i));
    const int nColon = s.Find(':', nEnd);
    if (nColon < 0)
        return;
    const int nSemi = s.Find(';', nColon);
    CString sValue = nSemi < 0 ? s.Mid(nColon + 1) : s.Mid(nColon + 1, nSemi - nColon - 1);
    sValue.Trim();
    HBITMAP hBitmap = nullptr;
    if (sKey == "idres")
        hBitmap = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ParseNumber(sValue)),
                                        IMAGE_BITMAP, 0, 0, 0);
    else if (sKey == "iddll" && m_hResourceDll)
        hBitmap = (HBITMAP)::LoadImageA(m_hResourceDll, MAKEINTRESOURCEA(ParseNumber(sValue)), IMAGE_BITMAP, 0, 0, 0);
    else if (sKey == "file")
        hBitmap = (HBITMAP)::LoadImageA(nullptr, sValue, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!hBitmap)
        return;
    const SIZE sz = CPPDrawManager::GetBitmapSize(hBitmap);
    if (HDC hSrc = ::CreateCompatibleDC(m_hDC))
    {
        HGDIOBJ hOld = ::SelectObject(hSrc, hBitmap);
        m_drawManager.TileBlt(m_hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hSrc, 0, 0, sz.cx, sz.cy);
        ::SelectObject(hSrc, hOld);
        ::DeleteDC(hSrc);
    }
    ::DeleteObject(hBitmap);
}

// ---- tables ----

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

void CPPHtmlDrawer::LayoutColumns(int nFirstRow, int nColumns, int nRows, std::vector<int>& sizes, BOOL bColumns)
{
    struct SPANNED { int nSpan, nRow, nColumn; };
    std::vector<SPANNED> cells;
    for (int r = 0; r < nRows; r++)
        for (int c = 0; c < nColumns; c++)
        {
            const CELL& cell = m_arrTables[nFirstRow + r][c];
            const int nSpan = bColumns ? cell.nColSpan : cell.nRowSpan;
            if (nSpan >= 1)
                cells.push_back(SPANNED{nSpan, r, c});
        }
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
        const int nGrow = (int)((nSize - nSum) / nSpan), nRest = (int)((nSize - nSum) % nSpan);
        for (int i = 0; i < nSpan; i++)
            sizes[nFirst + i] += nGrow;
        sizes[bColumns ? nFirst + nSpan - 1 : nFirst] += nRest;
    }
}

CSize CPPHtmlDrawer::DrawHtmlTable(const CString& sTable, const RECT& rcArea, int nDepth)
{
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
    const size_t nSizes = 2 * (size_t)m_nTableCounter;
    if (m_bMeasuring)
    {
        AnalyseTable(sTable, nPos, nColumns, nRows);
        if (!nColumns || !nRows || (long long)nColumns * nRows > kMaxTableCells)
            nColumns = nRows = 0;
        m_arrTables.resize(nFirst + 1 + nRows);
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
    m_nTableIndex = nFirst + 1 + nRows;
    if (!nColumns || !nRows)
        return CSize(0, 0);

    StoreRestoreStyle("table", FALSE);
    SetDefaultStyle(m_style);
    ApplyStyle("table", m_style);
    int nSpanDummy = 0;
    AnalyseCellParam(tableAttrs, m_style, nSpanDummy, nSpanDummy);
    SelectStyleFont();
    const STYLE tableStyle = m_style;
    const int nBorder = tableStyle.nBorderWidth;
    const bool bDouble = tableStyle.nBorderStyle == CPPDrawManager::PEN_DOUBLE;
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
        if (S < nInner)
        {
            const int nGrow = (int)((nInner - S) / nColumns);
            for (int& w : widths)
                w += nGrow;
            widths[0] += (int)((nInner - S) % nColumns);
        }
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
                rcSlot.left += cellStyle.nOuterLeft;
                rcSlot.top += cellStyle.nOuterTop;
                rcSlot.right -= cellStyle.nOuterRight;
                rcSlot.bottom -= cellStyle.nOuterBottom;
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
                if (cellStyle.nVertAlign == VALIGN_MIDDLE)
                    rcContent.top += (rcContent.bottom - rcContent.top - cell.nContentHeight) / 2;
                else if (cellStyle.nVertAlign == VALIGN_BOTTOM)
                    rcContent.top = rcContent.bottom - cell.nContentHeight;
            }
            long long nContentWidth = 0, nContentHeight = 0;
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
                    if (bValid)
                    {
                        const CSize sz = DrawHtmlTable(sTable.Mid(nNested, nNestedEnd - nNested), rcContent, nDepth + 1);
                        nContentWidth = std::max<long long>(nContentWidth, sz.cx);
                        nContentHeight += sz.cy;
                        if (!m_bMeasuring)
                            rcContent.top = ClampCoord((long long)rcContent.top + sz.cy);
                    }
                    nPos = nNestedEnd;
                    continue;
                }
                nPos = nCellEnd >= 0 ? PastNextGreater(sTable, nCellEnd) : nLen;
                break;
            }
            if (bValid && m_bMeasuring)
            {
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

// ---- links ----

BOOL CPPHtmlDrawer::OnSetCursor(POINT pt)
{
    const LINK_AREA* pHit = nullptr;
    for (const LINK_AREA& area : m_arrLinks)
        if (::PtInRect(&area.rcArea, pt))
        {
            pHit = &area;
            break;
        }
    if (pHit)
    {
        // The repaint below rebuilds the link list: work on a copy.
        const LINK_AREA hit = *pHit;
        if (hit.nIndexLink != m_nHotLink)
        {
            m_nHotLink = hit.nIndexLink;
            if (m_hRepaintWnd && m_nRepaintMsg)
                ::SendMessageA(m_hRepaintWnd, m_nRepaintMsg, (WPARAM)m_nHotLink, m_lRepaintParam);
        }
        if (!hit.sHyperlink.IsEmpty() && m_hLinkCursor)
        {
            ::SetCursor(m_hLinkCursor);
            return TRUE;
        }
        return FALSE;
    }
    if (m_nHotLink != -2)
    {
        m_nHotLink = -2;
        if (m_hRepaintWnd && m_nRepaintMsg)
            ::SendMessageA(m_hRepaintWnd, m_nRepaintMsg, (WPARAM)(INT_PTR)m_nHotLink, m_lRepaintParam);
    }
    return FALSE;
}

void CPPHtmlDrawer::OnLButtonDown(POINT pt)
{
    for (const LINK_AREA& area : m_arrLinks)
    {
        if (!::PtInRect(&area.rcArea, pt))
            continue;
        const LINK_AREA hit = area;
        if (hit.sHyperlink.IsEmpty())
            return;
        if (hit.nTypeLink == LINK_HREF)
            OpenUrl(hit.sHyperlink, SW_SHOW);
        else if (hit.nTypeLink == LINK_MESSAGE && m_hLinkWnd && m_nLinkMsg)
            ::SendMessageA(m_hLinkWnd, m_nLinkMsg, (WPARAM)(const char*)hit.sHyperlink, m_lLinkParam);
        return;
    }
}

HINSTANCE CPPHtmlDrawer::OpenUrl(const CString& sUrl, int nShowCmd)
{
    LoadHandCursor();
    HINSTANCE hResult = ::ShellExecuteA(nullptr, "open", sUrl, nullptr, nullptr, nShowCmd);
    // else the ".htm" program, the address given to it as one argument
    if ((INT_PTR)hResult <= 32 && CPageOpener::Open(sUrl, nShowCmd))
        return (HINSTANCE)(INT_PTR)33;
    return hResult;
}
