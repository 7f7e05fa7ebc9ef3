/*
 * Declares the tip window and the record that describes one tip. Tools are registered per window
 * in m_mapTools and toolbars in m_arrToolBars, while messages passed to RelayEvent let the window
 * follow the mouse. The tool waiting its turn and the tool on display are held as two separate
 * sets of record, window handle and show mode, next to a state that runs from hidden through
 * appearing and shown to disappearing. Settings for all tips share one more record, m_defaults,
 * plus the sizes, times, border and shadow fields.
 */
#pragma once
// CPPToolTip: a popup that shows tips written in the HTML dialect of CPPHtmlDrawer for
// tools (areas of other windows), toolbar buttons, menu items and help points. The owner
// relays its messages; timers 256 to 259 show, hide and fade the tip.
#include <map>
#include <vector>
#include "framework/Wnd.h"
#include "tooltip/PPHtmlDrawer.h"

class CControlBar;

#define UDM_TOOLTIP_DISPLAY (WM_USER + 100)  // WM_NOTIFY code to the notify window
#define UDM_TOOLTIP_REPAINT (WM_USER + 101)  // from the drawer when the hot link changes

// Each field starts at zero or empty, and zero can be a real setting: nDirection 0 is
// PPTOOLTIP_TOPEDGE_LEFT. A zero field therefore cannot show by itself whether it was set, which
// is what the PPTOOLTIP_MASK_ bits can tell.
struct PPTOOLTIP_INFO
{
    UINT nIDTool = 0;
    RECT rectBounds = {0, 0, 0, 0};
    CString sTooltip;
    UINT nMask = 0;
    UINT nStyles = 0;
    int nDirection = 0;
    int nEffect = 0;
    UINT nBehaviour = 0;
    BYTE nGranularity = 0;
    BYTE nTransparency = 0;
    COLORREF crBegin = 0, crMid = 0, crEnd = 0;
};

// Handed to the notify window before a tip is prepared; it may change the record.
struct NM_PPTOOLTIP_DISPLAY
{
    // Must stay the first member: WM_NOTIFY passes an NMHDR pointer, and the receiver casts it to
    // this structure.
    NMHDR hdr;
    HWND hwndTool;
    // This and ti are pointers, not copies, so what the receiver writes through them lands in the
    // sender's own data. They should not be kept after the notification returns.
    LPPOINT pt;
    PPTOOLTIP_INFO* ti;
};

class CPPToolTip : public CWnd
{
public:
    // Single bits, to be combined with OR: 0x04 | 0x08 = 0x0C names colours and direction. A new
    // mask needs the next free bit, 0x40.
    enum { PPTOOLTIP_MASK_STYLES = 0x01, PPTOOLTIP_MASK_EFFECT = 0x02, PPTOOLTIP_MASK_COLORS = 0x04,
           PPTOOLTIP_MASK_DIRECTION = 0x08, PPTOOLTIP_MASK_BEHAVIOUR = 0x10, PPTOOLTIP_MASK_TRANSPARENCY = 0x20 };
    enum { PPTOOLTIP_MULTIPLE_SHOW = 0x01, PPTOOLTIP_TRACKING_MOUSE = 0x02, PPTOOLTIP_CLOSE_LEAVEWND = 0x04,
           PPTOOLTIP_NOCLOSE_OVER = 0x08, PPTOOLTIP_DISABLE_AUTOPOP = 0x10 };
    // The edge is in the upper four bits and the position along it in the lower four. For example
    // 34 is 32 + 2, the left edge with the anchor centred. Keep this split when adding values.
    enum { PPTOOLTIP_TOPEDGE_LEFT = 0, PPTOOLTIP_TOPEDGE_RIGHT = 1, PPTOOLTIP_TOPEDGE_CENTER = 2,
           PPTOOLTIP_BOTTOMEDGE_LEFT = 16, PPTOOLTIP_BOTTOMEDGE_RIGHT = 17, PPTOOLTIP_BOTTOMEDGE_CENTER = 18,
           PPTOOLTIP_LEFTEDGE_TOP = 32, PPTOOLTIP_LEFTEDGE_BOTTOM = 33, PPTOOLTIP_LEFTEDGE_VCENTER = 34,
           PPTOOLTIP_RIGHTEDGE_TOP = 48, PPTOOLTIP_RIGHTEDGE_BOTTOM = 49, PPTOOLTIP_RIGHTEDGE_VCENTER = 50 };
    // The first two have the values of TTDT_AUTOPOP and TTDT_INITIAL in the common controls; the
    // fade times continue after them.
    enum { TTDT_AUTOPOP_ = 2, TTDT_INITIAL_ = 3, PPTOOLTIP_TIME_FADEIN = 4, PPTOOLTIP_TIME_FADEOUT = 5 };
    enum { TIMER_SHOW = 256, TIMER_HIDE = 257, TIMER_FADEIN = 258, TIMER_FADEOUT = 259 };
    enum { STATE_HIDDEN = 0, STATE_APPEARING = 1, STATE_SHOWN = 2, STATE_DISAPPEARING = 3 };
    enum { SHOW_CURSOR = 0, SHOW_POINT = 1, SHOW_MENU = 2 };
    // Indexes into m_nSizes. PPTTSZ_MAX_SIZES must stay last, because it gives the array its
    // length: nine entries, 0 to 8.
    enum { PPTTSZ_ROUNDED_CX = 0, PPTTSZ_ROUNDED_CY, PPTTSZ_MARGIN_CX, PPTTSZ_MARGIN_CY, PPTTSZ_WIDTH_ANCHOR,
           PPTTSZ_HEIGHT_ANCHOR, PPTTSZ_MARGIN_ANCHOR, PPTTSZ_BORDER_CX, PPTTSZ_BORDER_CY, PPTTSZ_MAX_SIZES };

    CPPToolTip();
    ~CPPToolTip() override;

    BOOL Create(CWnd* pParentWnd, BOOL bBalloon = TRUE);
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void DrawBorder(HDC hDC, HRGN hRgn);

    // Tools.
    void AddTool(CWnd* pWnd, const CString& sTooltipText, LPCRECT lpRectBounds = nullptr, UINT nIDTool = 0);
    void AddTool(CWnd* pWnd, UINT nIdText, LPCRECT lpRectBounds = nullptr, UINT nIDTool = 0);
    // A bare nullptr as third argument fits both HICON here and LPCRECT in the overload without an
    // icon, so the call is ambiguous. Leave the argument out or cast it.
    void AddTool(CWnd* pWnd, const CString& sTooltipText, HICON hIcon, LPCRECT lpRectBounds = nullptr, UINT nIDTool = 0);
    void AddTool(CWnd* pWnd, const CString& sTooltipText, UINT nIdIcon, CSize szIcon,
                 LPCRECT lpRectBounds = nullptr, UINT nIDTool = 0);
    void AddTool(CWnd* pWnd, UINT nIdText, HICON hIcon, LPCRECT lpRectBounds = nullptr, UINT nIDTool = 0);
    void AddTool(CWnd* pWnd, UINT nIdText, UINT nIdIcon, CSize szIcon, LPCRECT lpRectBounds = nullptr, UINT nIDTool = 0);
    // Takes a whole record, so a tool can carry its own mask, colours, direction and behaviour,
    // which the AddTool overloads have no parameters for.
    void AddToolInfo(HWND hWnd, const PPTOOLTIP_INFO& ti);
    void RemoveTool(CWnd* pWnd, LPCRECT lpRectBounds = nullptr);
    void RemoveAllTools();
    BOOL FindTool(HWND hWnd, POINT ptClient, PPTOOLTIP_INFO& ti) const;
    HWND FindToolWindow(POINT ptClient, PPTOOLTIP_INFO& ti) const;

    void RelayEvent(MSG* pMsg);
    // TRUE: the window given to Create is asked for each tip's text (UDM_TOOLTIP_DISPLAY).
    void SetNotify(BOOL bParentNotify = TRUE);
    // Overload choice depends on the argument's type: nullptr comes here, but a plain 0 is an int
    // and goes to the BOOL version.
    void SetNotify(HWND hWnd);
    // The handle itself is the switch; there is no separate flag to keep in step with it.
    BOOL IsNotify() const { return m_hNotifyWnd != nullptr; }

    // Defaults.
    void SetDelayTime(DWORD dwDuration, UINT nTime);
    // dwDuration is the selector, one of the TTDT_ or PPTOOLTIP_TIME_ values, not a length of
    // time.
    UINT GetDelayTime(DWORD dwDuration) const;
    void SetSize(int nSizeIndex, int nValue);
    int GetSize(int nSizeIndex) const;
    void SetDefaultSizes(BOOL bBalloon = TRUE);
    // The inline setters of defaults just store the value. They neither move nor repaint a tip
    // that is already on the screen.
    void SetDefaultBehaviour(UINT nBehaviour) { m_defaults.nBehaviour = nBehaviour; }
    UINT GetDefaultBehaviour() const { return m_defaults.nBehaviour; }
    void SetDirection(int nDirection) { m_defaults.nDirection = nDirection; }
    int GetDirection() const { return m_defaults.nDirection; }
    void SetEffectBk(int nEffect, BYTE nGranularity = 5);
    void SetColorBk(COLORREF color);
    void SetColorBk(COLORREF clrBegin, COLORREF clrEnd);
    void SetColorBk(COLORREF clrBegin, COLORREF clrMid, COLORREF clrEnd);
    void SetTransparency(BYTE nTransparency);
    void SetBorder(HBRUSH hBrush, int nWidth = 1, int nHeight = 1);
    // A literal 0 is ambiguous between a null brush and black; RGB(0, 0, 0) has the type COLORREF
    // and selects this overload.
    void SetBorder(COLORREF color, int nWidth = 1, int nHeight = 1);
    void HideBorder();
    // The default darkness, softness and depths repeat the initial values of the m_nShadow fields
    // and m_bShadowSoft, so change both together.
    void SetTooltipShadow(int nOffsetX, int nOffsetY, BYTE nDarkness = 50, BOOL bGradient = TRUE,
                          int nDepthX = 7, int nDepthY = 7);
    void EnableHotLinkRepaint(BOOL bEnable) { m_bHotLinkRepaint = bEnable; }

    // Forwarded to the drawer.
    void SetCssStyles(const char* lpszCssStyles = nullptr) { m_drawer.SetCssStyles(lpszCssStyles); }
    const CString& GetCssStyles() const { return m_drawer.GetCssStyles(); }
    void SetImageList(HBITMAP hBitmap, int cx, int cy, int nCount, COLORREF crMask = RGB(255, 0, 255))
    { m_drawer.SetImageList(hBitmap, cx, cy, nCount, crMask); }
    void SetImageList(UINT nIdBitmap, int cx, int cy, int nCount, COLORREF crMask = RGB(255, 0, 255))
    { m_drawer.SetImageList(nIdBitmap, cx, cy, nCount, crMask); }
    void SetImageShadow(int dx, int dy, BYTE nDarkness = 50, BOOL bSoft = TRUE, int nBlurWidth = 7, int nBlurHeight = 7)
    { m_drawer.SetImageShadow(dx, dy, nDarkness, bSoft, nBlurWidth, nBlurHeight); }
    void SetCallbackHyperlink(HWND hWnd, UINT nMessage, LPARAM lParam = 0)
    { m_drawer.SetCallbackHyperlink(hWnd, nMessage, lParam); }
    void EnableControlChars(BOOL bEnable = TRUE) { m_drawer.EnableControlChars(bEnable); }
    // Points into this object: the caller must not delete it or use it after the tooltip is gone.
    CPPHtmlDrawer* GetHtmlDrawer() { return &m_drawer; }

    void HideTooltip();
    void Pop();
    // The default 0 is none of the four TIMER_ ids, so it cannot be confused with a request for
    // one timer.
    void KillTimers(UINT nIDTimer = 0);

    // Toolbars, menus, help tips and window information.
    // A toolbar control whose buttons show their command's tooltip part; a framework bar
    // also stops showing tips of its own.
    void AddToolBar(HWND hToolBar);
    void AddToolBar(CControlBar* pBar);
    void SetMenuTooltipAlignment(UINT nAlign) { m_nMenuAlign = nAlign; }
    // Windows sends WM_MENUSELECT and WM_ENTERIDLE to the window that owns the menu, not to the
    // tip, so the owner has to pass them on here and to OnEnterIdle.
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSubMenu);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    // The record is taken by non-const reference, so the caller needs a variable of its own and
    // must expect that it may be changed.
    void ShowHelpTooltip(POINT pt, PPTOOLTIP_INFO& ti);
    void ShowHelpTooltip(POINT pt, const CString& sText, HICON hIcon = nullptr);
    void ShowHelpTooltip(POINT pt, const CString& sText, UINT nIdIcon, CSize szIcon);
    void ShowHelpTooltip(POINT pt, UINT nIdText, HICON hIcon = nullptr);
    void ShowHelpTooltip(POINT pt, UINT nIdText, UINT nIdIcon, CSize szIcon);
    void SetDebugMode(BOOL bDebug = TRUE) { m_bDebugMode = bDebug; }
    PPTOOLTIP_INFO GetDebugInfoTool(POINT ptClient) const;
    static CString ShortName(const CString& sText);

    // Placement of a tip: the direction in effect; the anchor within the window, the
    // window rectangle and the body and text rectangles are set.
    int GetTooltipDirection(int nDirection, POINT pt, POINT& ptAnchor, RECT& rcWindow, RECT& rcBody, RECT& rcText) const;
    static RECT GetScreenRect();

    int GetDisplayState() const { return m_nTooltipState; }
    // A reference to the live member, not a snapshot. Copy the record if it is needed after the
    // next tip is shown.
    const PPTOOLTIP_INFO& GetShownTool() const { return m_tiDisplayed; }
    // May differ from GetDirection, which returns the default direction rather than that of the
    // placed tip.
    int GetDirectionInEffect() const { return m_nDirectionInEffect; }
    BYTE GetCurrentTransparency() const { return m_nTransparency; }

protected:
    // Part n of the command's string resource (0 prompt, 1 tooltip, 2 disabled text).
    virtual CString GetCommandString(UINT nID, int nPart) const;

    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    LRESULT OnRepaintWindow(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowTool(HWND hWnd, const PPTOOLTIP_INFO& ti, BOOL bDelayed, int nShowMode);
    void ShowStep();
    void HideStep();
    void StartAutopop(const PPTOOLTIP_INFO& ti);
    BOOL PrepareDisplayTooltip(POINT pt);
    void SendNotify(POINT pt, PPTOOLTIP_INFO& ti);
    HRGN GetTooltipRgn(int nDirection, const RECT& rcBody, POINT ptAnchor) const;
    void OnDraw(HDC hDC, int nTransparency);
    void RedrawNow(int nTransparency);
    BOOL FindToolBarItem(POINT ptScreen, PPTOOLTIP_INFO& ti, HWND& hToolBar) const;
    void FreeResources();
    // PPTOOLTIP_INFO has no icon field, so an icon has to travel inside the tip's text; these two
    // helpers combine them into one string.
    static CString IconText(const CString& sText, HICON hIcon);
    static CString IconText(const CString& sText, UINT nIdIcon, CSize szIcon);

    CPPHtmlDrawer m_drawer;
    // Kept apart from m_hNotifyWnd so that notification can be turned off and on again with a
    // BOOL. It starts as null, so SetNotify(TRUE) needs Create first.
    HWND m_hCreator = nullptr;  // the window given to Create
    HWND m_hNotifyWnd = nullptr;
    // One window may have several records, one for each area. Adding to a vector can move its
    // elements, so pointers to them must not be kept.
    std::map<HWND, std::vector<PPTOOLTIP_INFO>> m_mapTools;
    std::vector<HWND> m_arrToolBars;

    // Copies, not pointers into m_mapTools, so they stay valid when tools are added or removed.
    PPTOOLTIP_INFO m_tiNextTool, m_tiDisplayed;
    HWND m_hwndNextTool = nullptr, m_hwndDisplayedTool = nullptr;
    int m_nNextMode = SHOW_CURSOR, m_nDisplayedMode = SHOW_CURSOR;
    int m_nTooltipState = STATE_HIDDEN;
    BOOL m_bNextToolExist = FALSE, m_bDelayNextTool = FALSE;
    // Lies outside the 16-bit range of mouse message coordinates, -32768 to 32767, so it cannot
    // equal a position taken from one.
    POINT m_ptLastCursor = {-100000, -100000};
    BYTE m_nTransparency = 0;

    // This and the two bitmaps are raw GDI handles without destructors: overwriting one without
    // deleting its object leaks it.
    HRGN m_hrgnTooltip = nullptr;
    HBITMAP m_hBitmapBk = nullptr, m_hBitmapCapture = nullptr;
    RECT m_rcBody = {0, 0, 0, 0}, m_rcWindow = {0, 0, 0, 0}, m_rcText = {0, 0, 0, 0};
    SIZE m_szTip = {0, 0};
    int m_nDirectionInEffect = 0;
    CString m_sShownText;

    PPTOOLTIP_INFO m_defaults;
    // In milliseconds, the unit of SetTimer: 5000 is five seconds and 500 half a second.
    UINT m_nTimeAutoPop = 5000, m_nTimeInitial = 500, m_nTimeFadeIn = 0, m_nTimeFadeOut = 0;
    int m_nSizes[PPTTSZ_MAX_SIZES] = {};
    HBRUSH m_hbrBorder = nullptr;
    int m_nBorderWidth = 1, m_nBorderHeight = 1;
    int m_nShadowDx = 6, m_nShadowDy = 6, m_nShadowBlurX = 7, m_nShadowBlurY = 7;
    BYTE m_nShadowDarkness = 50;
    BOOL m_bShadowSoft = TRUE;
    BOOL m_bHotLinkRepaint = TRUE;
    BOOL m_bDebugMode = FALSE;
    UINT m_nMenuAlign = 0;
};
