#pragma once
// CLabel: a static text control painted by itself: text and background colours or
// a gradient, a font changed piece by piece, blinking text or background, embossed,
// rotated or transparent text, and a click that opens an address or a mail message
// (or notifies the parent). A label comes by subclassing a static control.
#include "framework/Font.h"
#include "framework/Static.h"

class CDC;

class CLabel : public CStatic
{
public:
    // The code of the WM_NOTIFY a click sends when the label notifies.
    static const UINT kClickNotify = 0x8200;
    // How links are opened (ShellExecute); tests put a stand-in here.
    typedef HINSTANCE(WINAPI* ShellOpen)(HWND hWnd, const char* lpszVerb, const char* lpszFile, const char* lpszParameters,
                                   const char* lpszDirectory, int nShowCmd);
    static ShellOpen s_pfnShellOpen;

    CLabel();
    ~CLabel() override;

    virtual CLabel& SetBackground(COLORREF crBack, COLORREF crSecond = 0, BOOL bGradient = FALSE);
    virtual CLabel& SetForeground(COLORREF crText);
    virtual CLabel& SetCaption(const char* lpszText);
    virtual CLabel& SetBold(BOOL bBold);
    virtual CLabel& SetFace(const char* lpszFace, BYTE nCharSet = DEFAULT_CHARSET);
    virtual CLabel& SetUnderlined(BOOL bUnderlined);
    virtual CLabel& SetItalic(BOOL bItalic);
    virtual CLabel& SetPointSize(int nPoints);
    virtual CLabel& SetSunkenEdge(BOOL bSunken);
    virtual CLabel& SetBorder(BOOL bBorder);
    virtual CLabel& SetTransparentBack(BOOL bTransparent);
    virtual CLabel& BlinkText(BOOL bBlink);
    virtual CLabel& BlinkBackground(BOOL bBlink);
    virtual CLabel& SetUrlLink(BOOL bLink, BOOL bNotify = FALSE);
    virtual CLabel& SetHoverCursor(HCURSOR hCursor);
    virtual CLabel& SetEmboss(BOOL bEmboss, BOOL bRaised = TRUE);
    virtual CLabel& SetAngle(int nDegrees, BOOL bRotated = TRUE);
    virtual CLabel& SetEmbossColor(COLORREF crEmboss);
    virtual CLabel& SetLogFont(const LOGFONT& lf);
    virtual CLabel& SetMailtoLink(BOOL bLink, BOOL bNotify = FALSE);
    virtual CLabel& SetLinkTarget(const char* lpszTarget);

    const LOGFONT& GetLogFont() const { return m_lf; }
    int GetBlinkMode() const { return m_nBlinkMode; }

    // Bands of colour from crStart to crEnd, left to right, at most nBands and one per pixel.
    static void FillGradient(CDC* pDC, const RECT& rect, COLORREF crStart, COLORREF crEnd, int nBands = 100);

protected:
    void PreSubclassWindow() override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    void RebuildFont();
    // Repaints the label and the parent's area under it at once.
    void UpdateSurface();
    void StartBlinking(int nMode);
    void StopTimer();
    CLabel& SetLinkMode(int nMode, BOOL bNotify);
    UINT TextFormat(const CString& strText) const;
    void PaintBackground(CDC& dc, const CRect& rect);

    COLORREF m_crText;
    COLORREF m_crEmboss = RGB(255, 255, 255);
    HBRUSH m_hFaceBrush;
    HBRUSH m_hBackBrush = nullptr;
    LOGFONT m_lf = {};
    CFont m_font;
    BOOL m_bBlinkPhase = FALSE;
    BOOL m_bTimerStarted = FALSE;
    int m_nLinkMode = 0;
    BOOL m_bTransparent = FALSE;
    BOOL m_bEmboss = FALSE;
    BOOL m_bNotify = FALSE;
    BOOL m_bRotated = FALSE;
    int m_nBlinkMode = 0;
    HCURSOR m_hHoverCursor = nullptr;
    BOOL m_bRaised = FALSE;
    BOOL m_bGradient = FALSE;
    COLORREF m_crSecond = 0;
    COLORREF m_crBack = 0;
    CString m_strLinkTarget;
};
