#pragma once
// The about box's credits area: the text drawn over a picture, scrolling up one pixel every
// 40 ms; after its third pass it asks the parent to close.
#include "framework/Static.h"

class CDC;
class CBitmap;

class CAboutCtrl : public CStatic
{
    DECLARE_DYNAMIC(CAboutCtrl)
public:
    enum { kTimerId = 1, kFrameMs = 40, kTextWidth = 320, kTextHeight = 420 };

    CAboutCtrl();
    ~CAboutCtrl() override;

    void SetText(const CString& strText) { m_strText = strText; }
    void SetScroll(BYTE bScroll) { m_bScroll = bScroll; }
    // One frame: the picture, the text at its current top, the next top.
    void DrawFrame();

    int m_nTextLeft = 460;
    BYTE m_bWave = 0;
    // The logo that waves over the picture: nothing gives the control one, so it draws nothing.
    // The control owns the context.
    CDC* m_pLogo = nullptr;
    int m_nLogoWidth = 0, m_nLogoHeight = 0;
    int m_nWaveAngle1 = 0, m_nWaveAngle2 = 0, m_nWaveStep = 0;  // degrees
    int m_nLogoX = 0, m_nLogoY = 0;
    int m_nPassesLeft = 2;
    int m_nTextTop = 0;
    int m_nTextWidth = 0, m_nTextHeight = 0;
    BYTE m_bScroll = 1;
    CString m_strText;

protected:
    void PreSubclassWindow() override;
    void RenderText(CDC* pDC);
    // Moves the logo and, with the wave flag, combines it column by column into the back buffer.
    void DrawLogo(HDC hBack, int w, int h);
    void AdvanceWave();
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CDC* m_pBackground = nullptr;
    CDC* m_pBackBuffer = nullptr;
    CDC* m_pTextImage = nullptr;
    CBitmap* m_pBitmaps[3] = {};
    HGDIOBJ m_hOldBitmaps[3] = {};
    CSize m_szBackground;
};
