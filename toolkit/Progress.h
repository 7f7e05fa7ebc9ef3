#pragma once
// CProgress: the drawing engine of a gradient progress bar: range, position, step, the
// moving snake, and the painting of background, bar and text into any context.
#include "framework/String.h"
#include "toolkit/Gradient.h"
#include "toolkit/MyFont.h"

// Style bits (the engine's own style word, or the window style of CProgressCtrlX).
enum
{
    PBS_X_VERTICAL = 0x0004,
    PBS_X_SHOW_PERCENT = 0x0100,
    PBS_X_SHOW_POSITION = 0x0200,
    PBS_X_SHOW_TEXTONLY_BAR = 0x1000,  // the text follows the bar
    PBS_X_GRADIENT_BAR_ONLY = 0x2000,  // the gradient spans the bar, not the control
    PBS_X_REVERSE = 0x4000,
    PBS_X_SNAKE = 0x8000,
};

class CProgress : public CGradient
{
public:
    CProgress();
    ~CProgress() override = default;

    virtual DWORD GetBarStyle() const { return m_dwStyle; }
    virtual DWORD ModifyBarStyle(DWORD dwRemove, DWORD dwAdd);
    virtual void DrawText(CDC* pDC, const CRect& rcClient, const CRect& rcBar);
    // Draws the text at the point (alignment already set), clipped to rcClip.
    virtual void DrawClippedText(CDC* pDC, const CRect& rcClip, const CString& text, const CPoint& ptText);
    virtual BOOL SetSnakePos(int nValue, BOOL bRelative);
    virtual CString FormatText(int nValue) const;
    // The shown value of a text mode: the percent (0x100) or the position (0x200).
    virtual int GetTextValue(DWORD dwMode) const;
    virtual BOOL CanChangePos(int, int) { return TRUE; }
    virtual void OnPosChanged(int) {}

    void SetRange(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const { nLower = m_nLower; nUpper = m_nUpper; }
    int SetPos(int nPos, BOOL bForce = FALSE);
    int GetPos() const { return m_nPos; }
    int GetTail() const { return m_nTail; }
    int OffsetPos(int nDelta);
    int StepIt() { return OffsetPos(m_nStep); }
    int SetStep(int nStep) { int nOld = m_nStep; m_nStep = nStep; return nOld; }
    void SetSnakeLength(int nLength) { m_nSnakeLength = nLength; }
    void AnimateStep(int nStep);
    void SetTextFormat(const char* lpszFormat, DWORD dwMode);
    CString GetTextFormat() const { return m_strTextFormat; }
    void SetGradientColors(COLORREF crStart, COLORREF crEnd);
    void SetBkColor(COLORREF cr) { m_crBackground = cr; }
    void SetTextColors(COLORREF crOverBar, COLORREF crOffBar) { m_crTextOverBar = crOverBar; m_crTextOffBar = crOffBar; }
    void SetBorders(const CRect& rcBorders) { m_rcBorders = rcBorders; }
    // A font owned by the caller; null: the DC's font.
    void SetFont(HFONT hFont) { m_font.SetFont(hFont); }
    // The engine owns hFont from now on; the font it owned before is deleted.
    void TakeOverFont(HFONT hFont) { m_font.TakeOver(hFont); }
    HFONT GetFont() const { return (HFONT)m_font.GetSafeHandle(); }

    // Background, bar and text into the rectangle of the context.
    void Draw(CDC* pDC, const CRect& rect);
    // The bar's part of rcClient for the current position (empty outside the range).
    CRect GetBarRect(const CRect& rcClient) const;

protected:
    int m_nLower = 0, m_nUpper = 100, m_nPos = 0, m_nStep = 10;
    int m_nTail = 0, m_nSnakeLength = 40;
    int m_nAnimationShift = 0;
    COLORREF m_crBackground;
    COLORREF m_crTextOverBar, m_crTextOffBar;
    CMyFont m_font;
    CRect m_rcBorders;
    CString m_strTextFormat;
    DWORD m_dwStyle = 0x00F0;

    void MovePos(int nPos, BOOL bForce);
    // The bottom-centre point of the text in rcArea, moved to the edges the style asks for.
    CPoint TextPoint(CDC* pDC, const CRect& rcArea, const CSize& extent) const;
    // The value formatted with the template, or with "%d%%" / "%d" when it is empty.
    static CString FormatValue(const CString& strFormat, DWORD dwMode, int nValue);
};
