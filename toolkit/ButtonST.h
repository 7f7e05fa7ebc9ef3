#pragma once
// CButtonST: an owner-drawn push button with an icon or bitmap beside its caption, six
// colour slots, a flat look that shows its border while hovered, a tooltip, and on
// request a drop-down menu, a URL, a cursor, sounds and a transparent face.
#include "framework/Bitmap.h"
#include "framework/Button.h"
#include "framework/DC.h"
#include "framework/ToolTipCtrl.h"
#include "toolkit/BCMenu.h"

class CButtonST : public CButton
{
public:
    enum { BTNST_OK = 0, BTNST_INVALIDRESOURCE = 1, BTNST_FAILEDMASK = 2, BTNST_INVALIDINDEX = 3,
           BTNST_INVALIDALIGN = 4, BTNST_BADPARAM = 5, BTNST_INVALIDPRESSEDSTYLE = 6 };
    enum { BTNST_COLOR_BK_IN, BTNST_COLOR_FG_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_FG_OUT,
           BTNST_COLOR_BK_FOCUS, BTNST_COLOR_FG_FOCUS, BTNST_MAX_COLORS };
    enum { ST_ALIGN_HORIZ, ST_ALIGN_VERT, ST_ALIGN_HORIZ_RIGHT, ST_ALIGN_OVERLAP };
    // Second-image ids (and handles) that derive the image from the first.
    enum { BTNST_AUTO_GRAY = -2, BTNST_AUTO_DARKER = -3 };

    CButtonST();
    ~CButtonST() override;

    DWORD SetIcon(int nIconIn, int cxIn = 16, int cyIn = 16, int nIconOut = 0, int cxOut = 0, int cyOut = 0);
    // hIconOut may be (HICON)BTNST_AUTO_GRAY or (HICON)BTNST_AUTO_DARKER.
    DWORD SetIconHandles(HICON hIconIn, HICON hIconOut = nullptr, int cx = -1, int cy = -1);
    DWORD SetIconPair(int nIconIn, int nIconOut) { return SetIcon(nIconIn, 0, 0, nIconOut, 0, 0); }
    DWORD SetBitmaps(int nBitmapIn, COLORREF crTransColorIn, int nBitmapOut = 0, COLORREF crTransColorOut = 0);
    // hBitmapOut may be (HBITMAP)BTNST_AUTO_GRAY or (HBITMAP)BTNST_AUTO_DARKER.
    DWORD SetBitmapHandles(HBITMAP hBitmapIn, COLORREF crTransColorIn, HBITMAP hBitmapOut = nullptr, COLORREF crTransColorOut = 0);
    DWORD SizeToContent();
    DWORD UseBalloonTooltip() { m_dwToolTipStyle |= TTS_BALLOON; return BTNST_OK; }
    void SetTooltipText(const char* lpszText, BOOL bActivate = TRUE);
    // A dialog's button as the program dresses it: a 16x16 icon, a balloon tooltip and its caption.
    void Decorate(int nIcon, const char* pszTooltip, const char* pszText);
    DWORD SetFlat(BOOL bFlat = TRUE, BOOL bRepaint = TRUE);
    DWORD SetCheck(int nCheck, BOOL bRepaint = TRUE);
    int GetCheck() const { return m_nCheck; }
    DWORD ShiftColor(BYTE byColorIndex, short shOffset, BOOL bRepaint = TRUE);
    DWORD SetColor(BYTE byColorIndex, COLORREF crColor, BOOL bRepaint = TRUE);
    DWORD GetColor(BYTE byColorIndex, COLORREF* crpColor) const;
    DWORD SetDefaultColors(BOOL bRepaint = TRUE);
    DWORD SetAlign(BYTE byAlign, BOOL bRepaint = TRUE);
    DWORD SetPressedStyle(BYTE byStyle, BOOL bRepaint = TRUE);
    DWORD SetAlwaysTrack(BOOL bAlwaysTrack = TRUE) { m_bAlwaysTrack = bAlwaysTrack; return BTNST_OK; }
    DWORD SetDrawBorder(BOOL bDrawBorder = TRUE, BOOL bRepaint = TRUE);
    DWORD SetFlatFocus(BOOL bDrawFlatFocus, BOOL bRepaint = TRUE);
    DWORD SetCursorResource(int nCursorId = 0, BOOL bRepaint = TRUE);
    DWORD SetCursorHandle(HCURSOR hCursor, BOOL bRepaint = TRUE);
    DWORD SetURL(const char* lpszURL = nullptr);
    // The hover sound (bPlayOnClick FALSE) or the click sound: a file name with no
    // module, else a sound resource of the module; a null name clears it.
    DWORD SetSound(const char* lpszSound, HMODULE hMod = nullptr, BOOL bPlayOnClick = FALSE, BOOL bPlayAsync = TRUE);
    DWORD SetMenu(UINT nMenu, HWND hParentWnd, BOOL bWinXPStyle = TRUE, UINT nToolbarID = 0,
                  CSize sizeToolbarIcon = CSize(16, 16), COLORREF crToolbarBk = RGB(255, 0, 255), BOOL bRepaint = TRUE);
    // The window gets (message, submenu handle, lParam) before the menu opens.
    DWORD SetMenuCallback(HWND hWnd, UINT nMessage, LPARAM lParam = 0);
    DWORD SetTransparent(BOOL bRepaint = TRUE);
    // Retakes the transparent face from a context laid out as the parent's client area.
    DWORD SetBackgroundFromDC(CDC* pDC);
    void ActivateTooltip(BOOL bActivate = TRUE);
    void SetTooltipTextId(int nText, BOOL bActivate = TRUE);
    static COLORREF DarkenChannels(COLORREF crColor, double dFactor);
    BOOL IsHovered() const { return m_bMouseOnButton; }
    void CancelHover();

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    virtual void DrawBackground(CDC* pDC, CRect* pRect);
    virtual void DrawBorder(CDC* pDC, CRect* pRect);
    virtual void DrawButtonIcon(CDC* pDC, BOOL bHasTitle, CRect* rpItem, CRect* rpCaption, BOOL bIsPressed, BOOL bIsDisabled);
    virtual void DrawButtonBitmap(CDC* pDC, BOOL bHasTitle, CRect* rpItem, CRect* rpCaption, BOOL bIsPressed, BOOL bIsDisabled);
    virtual void DrawButtonText(CDC* pDC, const CString& title, CRect* rpCaption, BOOL bIsPressed, BOOL bIsDisabled);

    struct Icon { HICON hIcon = nullptr; DWORD dwWidth = 0, dwHeight = 0; };
    struct Bitmap { HBITMAP hBitmap = nullptr, hMask = nullptr; DWORD dwWidth = 0, dwHeight = 0; COLORREF crTransparent = 0; };
    struct Sound { char szSound[260] = ""; const char* lpszSound = nullptr; HMODULE hMod = nullptr; DWORD dwFlags = 0; };

    // The image of the current state: 1 (the second) when it exists and the button is
    // neither pressed nor, unless it is a check box, hovered.
    int ImageIndex(BOOL bHasSecond, BOOL bIsPressed) const;
    static HBITMAP CreateBitmapMask(HBITMAP hSourceBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTransColor);
    static HBITMAP CreateGrayBitmap(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans);
    static HBITMAP CreateDarkerBitmap(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans);
    static HICON CreateGrayIcon(HICON hIcon);
    static HICON CreateDarkerIcon(HICON hIcon);
    void PaintParentBackground(CDC* pDC);
    void TakeBackground(CDC* pSourceDC);
    void FreeBackground();
    static void PlayButtonSound(const Sound& sound);

    void PrepareImageRect(BOOL bHasTitle, CRect* rpItem, CRect* rpTitle, BOOL bIsPressed, DWORD dwWidth, DWORD dwHeight, CRect* rpImage);
    void FreeImages();
    void InitToolTip();
    void OnMouseMove(POINT point);
    void OnClicked();

    POINT m_ptImageOrg = {3, 3};
    POINT m_ptPressedOffset = {1, 1};
    BOOL m_bIsFlat = TRUE;
    BOOL m_bMouseOnButton = FALSE;
    BOOL m_bIsPressed = FALSE, m_bIsFocused = FALSE, m_bIsDisabled = FALSE;
    BOOL m_bIsDefault = FALSE;
    BOOL m_bIsCheckBox = FALSE;
    BYTE m_byAlign = ST_ALIGN_HORIZ;
    BOOL m_bDrawBorder = TRUE;
    COLORREF m_crColors[BTNST_MAX_COLORS];
    BOOL m_bAlwaysTrack = TRUE;
    int m_nCheck = 0;
    DWORD m_dwToolTipStyle = 0;
    CToolTipCtrl m_ToolTip;
    Icon m_csIcons[2];
    Bitmap m_csBitmaps[2];
    BOOL m_bDrawFlatFocus = FALSE;
    BOOL m_bDrawTransparent = FALSE;
    HWND m_hParentWndMenu = nullptr;
    BOOL m_bMenuDisplayed = FALSE;
    BOOL m_bFocusTakenByDisable = FALSE;  // the focus went when the button was disabled
    BCMenu m_menuPopup;
    HCURSOR m_hCursor = nullptr;
    CDC m_dcBk;
    CBitmap m_bmpBk;
    CBitmap* m_pbmpOldBk = nullptr;
    char m_szURL[260] = "";
    struct { HWND hWnd = nullptr; UINT nMessage = 0; LPARAM lParam = 0; } m_csCallbacks;
    Sound m_csSounds[2];  // 0 hover, 1 click
};
