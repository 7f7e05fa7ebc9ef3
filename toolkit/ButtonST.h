#pragma once
// CButtonST: an owner-drawn push button with an icon beside its caption, six colour
// slots, a flat look that shows its border while hovered, and a tooltip.
#include "framework/Button.h"
#include "framework/ToolTipCtrl.h"

class CButtonST : public CButton
{
public:
    enum { BTNST_OK = 0, BTNST_INVALIDRESOURCE = 1, BTNST_FAILEDMASK = 2, BTNST_INVALIDINDEX = 3,
           BTNST_INVALIDALIGN = 4, BTNST_BADPARAM = 5, BTNST_INVALIDPRESSEDSTYLE = 6 };
    enum { BTNST_COLOR_BK_IN, BTNST_COLOR_FG_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_FG_OUT,
           BTNST_COLOR_BK_FOCUS, BTNST_COLOR_FG_FOCUS, BTNST_MAX_COLORS };
    enum { ST_ALIGN_HORIZ, ST_ALIGN_VERT, ST_ALIGN_HORIZ_RIGHT, ST_ALIGN_OVERLAP };

    CButtonST();
    ~CButtonST() override;

    DWORD SetIcon(int nIconIn, int cxIn = 16, int cyIn = 16, int nIconOut = 0, int cxOut = 0, int cyOut = 0);
    DWORD SetIconHandles(HICON hIconIn, HICON hIconOut = nullptr, int cx = -1, int cy = -1);
    DWORD UseBalloonTooltip() { m_dwToolTipStyle |= TTS_BALLOON; return BTNST_OK; }
    void SetTooltipText(const char* lpszText, BOOL bActivate = TRUE);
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
    virtual void DrawButtonText(CDC* pDC, const CString& title, CRect* rpCaption, BOOL bIsPressed, BOOL bIsDisabled);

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
    struct Icon { HICON hIcon = nullptr; DWORD dwWidth = 0, dwHeight = 0; } m_csIcons[2];
};
