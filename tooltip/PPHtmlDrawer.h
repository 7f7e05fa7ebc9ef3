#pragma once
// richedit.h names a macro after one of the caps below
// CPPHtmlDrawer: lays out and draws a small HTML and CSS dialect into any DC in two
// passes over the same text: a measuring pass that records the geometry of every line
// and table, and a drawing pass that reads it back. No window is needed.
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <string>
#include <vector>
#include "framework/String.h"
#include "framework/Types.h"
#include "tooltip/PPDrawManager.h"

class CPPHtmlDrawer
{
public:
    // The style record that tags and declarations change.
    struct STYLE
    {
        CString sName;
        int nFontHeight;
        int nFontWeight;
        int bItalic;
        int bUnderline;
        int bStrikeOut;
        int bOverline;
        CString sFaceName;
        COLORREF crText;
        COLORREF crBkgnd;
        COLORREF crBorderLight;
        COLORREF crBorderDark;
        COLORREF crMidBkgnd;
        COLORREF crEndBkgnd;
        int nBkMode;
        int nFillBkgnd;
        CString sBkgndPicture;
        int nHorzAlign;
        int nVertAlign;
        int nBorderStyle;
        int nBorderWidth;
        int nTextTransform;
        int nInnerLeft, nInnerRight, nInnerTop, nInnerBottom;
        int nOuterLeft, nOuterRight, nOuterTop, nOuterBottom;
        int nTypeLink;
        CString sHyperlink;
    };
    enum { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };
    enum { VALIGN_TOP = 0, VALIGN_MIDDLE = 1, VALIGN_BOTTOM = 2, VALIGN_BASELINE = 3 };
    enum { LINK_NONE = 0, LINK_HREF = 1, LINK_MESSAGE = 2 };

    // The attributes of an image tag.
    struct IMAGE_PARAM
    {
        int nIndex;
        int nIdRes;
        int nIdDll;
        UINT_PTR nHandle;
        int cx, cy;
        int nWidth, nHeight;
        DWORD dwStyles;
        DWORD dwHotStyles;
        int bUseMask;
        int bPercentWidth, bPercentHeight;
        COLORREF crMask;
        CString sFile;
        CString sSrcDll;
    };

    // One drawn piece of a link.
    struct LINK_AREA
    {
        RECT rcArea;
        int nTypeLink;
        int nIndexLink;
        CString sHyperlink;
    };

    struct TAG_ATTR
    {
        CString sName;
        CString sValue;
    };
    typedef std::vector<TAG_ATTR> ATTRS;

    // Caps that keep hostile texts bounded.
    enum { kMaxTagLength = 4096, kMaxTableDepth = 32, kMaxTableColumns = 1024, kMaxTableCells = 262144 };

    CPPHtmlDrawer();
    virtual ~CPPHtmlDrawer();
    CPPHtmlDrawer(const CPPHtmlDrawer&) = delete;
    CPPHtmlDrawer& operator=(const CPPHtmlDrawer&) = delete;

    // Layout and drawing.
    CSize PrepareOutput(HDC hDC, const CString& sText);
    void DrawPreparedOutput(HDC hDC, const CString& sText, LPCRECT lpRect);
    CSize DrawHtml(HDC hDC, const CString& sText, int x, int y);

    // Links.
    BOOL OnSetCursor(POINT pt);
    void OnLButtonDown(POINT pt);
    void SetCallbackRepaint(HWND hWnd, UINT nMessage, LPARAM lParam);
    void SetCallbackHyperlink(HWND hWnd, UINT nMessage, LPARAM lParam);
    void SetHyperlinkCursor(HCURSOR hCursor = nullptr);
    HCURSOR GetHyperlinkCursor() const { return m_hLinkCursor; }
    int GetHotLink() const { return m_nHotLink; }
    const std::vector<LINK_AREA>& GetLinkAreas() const { return m_arrLinks; }
    // The shell opens the address; the result of ShellExecute.
    HINSTANCE OpenUrl(const CString& sUrl, int nShowCmd = SW_SHOW);

    // Pictures and resources.
    void SetImageList(HBITMAP hBitmap, int cx, int cy, int nCount, COLORREF crMask = RGB(255, 0, 255));
    void SetImageList(UINT nIdBitmap, int cx, int cy, int nCount, COLORREF crMask = RGB(255, 0, 255));
    void SetResourceDll(HINSTANCE hInstDll);
    void SetResourceDll(const char* lpszPathDll, DWORD dwFlags = LOAD_LIBRARY_AS_DATAFILE);
    void SetImageShadow(int dx, int dy, BYTE nDarkness = 50, BOOL bSoft = TRUE, int nBlurWidth = 7,
                        int nBlurHeight = 7);
    CPPDrawManager* GetDrawManager() { return &m_drawManager; }
    void EnableControlChars(BOOL bEnable = TRUE) { m_bControlChars = bEnable; }

    static LOGFONT* GetSystemStatusFont();
    static CString GetStringFromResource(UINT nID);
    static CString GetStringFromDll(UINT nID, const CString& sDll);
    static CString GetResCommandPrompt(UINT nID, int nPart);

    // Style sheet.
    void SetCssStyles(const char* lpszCssStyles = nullptr);
    void SetCssStylesFromResource(UINT nID, const char* lpszPathDll = nullptr);
    void SetDefaultCssStyles() { SetCssStyles(nullptr); }
    const CString& GetCssStyles() const { return m_sCssStyles; }
    void SetTextStyle(const CString& sSelector, const CString& sBlock);
    const CString* GetTextStyle(const CString& sSelector) const;
    void RemoveTextStyle(const CString& sSelector);
    void ApplyStyle(const CString& sSelector, STYLE& style);
    void ApplyDeclarations(const CString& sBlock, STYLE& style);
    static void SetDefaultStyle(STYLE& style);
    static const char* GetDefaultCssStyles();

    // Value parsers; each keeps the given value when the text matches nothing.
    COLORREF GetColor(const CString& sText, COLORREF crDefault) const;
    int GetLength(const CString& sText, int nDefault, BOOL bFontSize = FALSE);
    static int GetStyleFontStyle(const CString& s, int nDefault);
    static int GetStyleFontWeight(const CString& s, int nDefault);
    static int GetStyleHorzAlign(const CString& s, int nDefault);
    static int GetStyleVertAlign(const CString& s, int nDefault);
    static int GetStyleTextTransform(const CString& s, int nDefault);
    static int GetStyleBorder(const CString& s, int nDefault);
    int GetStyleBorderWidth(const CString& s, int nDefault);
    static int GetStyleBkgndEffect(const CString& s, int nDefault);
    static void SetStyleTextDecoration(const CString& s, STYLE& style);
    static void SetFontStyle(const CString& sLetters, STYLE& style);
    void SetTextBackground(const CString& sValue, STYLE& style) const;
    DWORD GetImageStyles(const CString& sLetters) const;
    void AnalyseImageParam(const ATTRS& attrs, IMAGE_PARAM& ip);
    // Table, row and cell attributes into the style; the spans come back.
    void AnalyseCellParam(const ATTRS& attrs, STYLE& style, int& nColSpan, int& nRowSpan);
    int GetTableWidth(const ATTRS& attrs, int nAvailable, int nColumnsWidth, BOOL bMeasuring);
    int GetColorCount() const { return (int)m_mapColors.size(); }

    // The scanner: 0 at the end, 1 a text piece, 2 a tag (its text without "<" and ">").
    enum { PIECE_END = 0, PIECE_TEXT = 1, PIECE_TAG = 2 };
    int GetNextPiece(const CString& sText, int& nPos, CString& sPiece) const;
    // Splits a tag text: name, closing flag, the value after "name=" and the attributes.
    static void ParseTag(const CString& sTag, CString& sName, BOOL& bClose, CString& sValue, ATTRS& attrs);
    static const CString* FindAttr(const ATTRS& attrs, const char* lpszName);

    const STYLE& GetCurrentStyle() const { return m_style; }
    STYLE& CurrentStyle() { return m_style; }

private:
    struct LINE { int nWidth, nHeight, nDescent, nRulePercent, nAlign; };
    struct CELL { int nColSpan, nRowSpan, nContentWidth, nContentHeight, nCellWidth, nCellHeight; };

    CSize DrawHtmlPass(HDC hDC, const CString& sText, const RECT& rcArea, BOOL bMeasuring);
    // bTopLevel: the drawing pass ends the run once it is below the clip box.
    CSize DrawHtmlRun(const CString& sText, const RECT& rcArea, BOOL bTopLevel = FALSE);
    CSize DrawHtmlTable(const CString& sTable, const RECT& rcArea, int nDepth);
    void AnalyseTable(const CString& sTable, int nStart, int& nColumns, int& nRows) const;
    void LayoutColumns(int nFirstRow, int nColumns, int nRows, std::vector<int>& widths, BOOL bColumns);
    void DrawRunTag(const CString& sTag);
    void DrawTextPiece(const CString& sText, BOOL bTransform);
    void DrawImage(const CString& sTag, const ATTRS& attrs);
    void DrawRule(const ATTRS& attrs);
    void InitLine();
    void NewLine(int nCount);
    void Tabulation(int nCount);
    int PlaceText() const;
    int PlacePicture(int nHeight) const;
    void AddLinkArea(int x, int y, int cx, int cy);
    BOOL IsInHotLink() const { return m_style.nTypeLink != LINK_NONE && m_nLinkCounter == m_nHotLink; }
    void StoreRestoreStyle(const char* lpszName, BOOL bClose);
    void SelectStyleFont();
    void DeleteFonts();
    // Whether the drawing pass's current line lies in the clip box.
    BOOL IsLineShown() const;
    void FillBackground(const RECT& rc, const STYLE& style, BOOL bPicture);
    void InitColorNames();
    void LoadHandCursor();
    HBITMAP LoadBitmapSource(const IMAGE_PARAM& ip) const;
    HICON LoadIconSource(const IMAGE_PARAM& ip) const;
    static int FindTableEnd(const CString& sText, int nStart);

    CPPDrawManager m_drawManager;
    HIMAGELIST m_hImageList = nullptr;
    int m_cxImage = 0, m_cyImage = 0;
    HINSTANCE m_hResourceDll = nullptr;
    BOOL m_bFreeResourceDll = FALSE;
    HCURSOR m_hLinkCursor = nullptr;
    // The fonts of the pass by their description: a page changes the font at each tag.
    struct FONT_MADE
    {
        HFONT hFont;
        TEXTMETRICA tm;
    };
    std::map<std::string, FONT_MADE> m_mapFonts;

    HWND m_hRepaintWnd = nullptr;
    UINT m_nRepaintMsg = 0;
    LPARAM m_lRepaintParam = 0;
    HWND m_hLinkWnd = nullptr;
    UINT m_nLinkMsg = 0;
    LPARAM m_lLinkParam = 0;

    int m_nHotLink = -2;
    int m_nLinkCounter = -1;

    int m_nShadowDx = 4, m_nShadowDy = 4;
    BOOL m_bShadowSoft = TRUE;
    int m_nShadowBlurWidth = 7, m_nShadowBlurHeight = 7;
    COLORREF m_crShadow = RGB(128, 128, 128);

    BOOL m_bControlChars = TRUE;
    STYLE m_style;
    std::vector<STYLE> m_arrStack;
    std::map<CString, CString> m_mapStyles;
    CString m_sCssStyles;
    std::map<CString, COLORREF> m_mapColors;

    // The pass.
    HDC m_hDC = nullptr;
    BOOL m_bMeasuring = TRUE;
    BOOL m_bRecordsOut = FALSE;
    HFONT m_hOldFont = nullptr;
    int m_nOldBkMode = 0;
    COLORREF m_crOldText = 0, m_crOldBk = 0;
    TEXTMETRICA m_tm;
    RECT m_rcRun = {0, 0, 0, 0};
    RECT m_rcClip = {0, 0, 0, 0};  // what of the drawing pass's device shows
    int m_x = 0, m_y = 0;
    int m_nWidestLine = 0;

    std::vector<LINE> m_arrLines;
    int m_nLine = 0;
    LINE m_line = {0, 0, 0, 0, 0};
    std::vector<std::vector<CELL>> m_arrTables;
    int m_nTableIndex = 0;
    int m_nTableCounter = -1;
    std::vector<std::vector<int>> m_arrSizes;  // columns, then rows, of each table
    std::vector<LINK_AREA> m_arrLinks;
};

