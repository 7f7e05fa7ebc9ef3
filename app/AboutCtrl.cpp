/*
 * Plays the credits by building a frame in memory and copying it to the window in one go.
 * PreSubclassWindow renders the whole text once into an image, loads the picture, creates a back
 * buffer of the picture's size and starts the timer. From then on DrawFrame combines picture, logo
 * and text in the back buffer and moves the positions on for the next frame. The text has to be
 * set before the window is attached, because a later change does not reach the rendered image.
 */
#include "app/AboutCtrl.h"
#include <cmath>
#include "app/AboutText.h"
#include "framework/Bitmap.h"
#include "framework/ClientDC.h"
#include "framework/DC.h"
#include "framework/Font.h"
#include "resources/AppDialogIds.h"

IMPLEMENT_DYNAMIC(CAboutCtrl, CStatic)

BEGIN_MESSAGE_MAP(CAboutCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAboutCtrl::CAboutCtrl()
{
    m_strText = "\tCAboutCtrl\n\n";
}

CAboutCtrl::~CAboutCtrl()
{
    // The order matches m_pBitmaps and m_hOldBitmaps: 0 is the picture, 1 the back buffer, 2 the
    // text image.
    CDC* contexts[3] = { m_pBackground, m_pBackBuffer, m_pTextImage };
    for (int i = 0; i < 3; ++i) {
        // A bitmap still selected into a context cannot be deleted, so the original one goes back
        // first. The saved handle is null where loading or creation failed.
        if (contexts[i] && m_hOldBitmaps[i])
            contexts[i]->SelectObject(m_hOldBitmaps[i]);
        delete contexts[i];
        delete m_pBitmaps[i];
    }
    delete m_pLogo;
}

void CAboutCtrl::PreSubclassWindow()
{
    m_nWaveAngle1 = 180;
    m_nWaveAngle2 = 60;
    m_nWaveStep = 6;
    m_nTextWidth = kTextWidth;
    m_nTextHeight = kTextHeight;
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    CClientDC dc(this);
    RenderText(&dc);

    m_pBitmaps[0] = new CBitmap;
    m_pBackground = new CDC;
    m_pBackground->CreateCompatibleDC(&dc);
    BITMAP bm = {};
    if (m_pBitmaps[0]->LoadBitmap(IDB_ABOUT_BACKGROUND) && m_pBitmaps[0]->GetBitmap(&bm)) {
        m_hOldBitmaps[0] = m_pBackground->SelectObject((HGDIOBJ)(HBITMAP)*m_pBitmaps[0]);
        m_szBackground = CSize(bm.bmWidth, bm.bmHeight);
    }
    m_pBitmaps[1] = new CBitmap;
    m_pBackBuffer = new CDC;
    m_pBackBuffer->CreateCompatibleDC(&dc);
    // Made from the window's context: a new memory context holds a 1 by 1 monochrome bitmap and
    // would give a monochrome buffer.
    if (m_pBitmaps[1]->Attach(::CreateCompatibleBitmap(dc.GetSafeHdc(), m_szBackground.cx, m_szBackground.cy)))
        m_hOldBitmaps[1] = m_pBackBuffer->SelectObject((HGDIOBJ)(HBITMAP)*m_pBitmaps[1]);
    // The first pass starts with the text just below the visible area.
    m_nTextTop = rc.Height();

    DrawFrame();
    SetTimer(kTimerId, kFrameMs);
    CStatic::PreSubclassWindow();
}

void CAboutCtrl::RenderText(CDC* pDC)
{
    m_pBitmaps[2] = new CBitmap;
    m_pTextImage = new CDC;
    m_pTextImage->CreateCompatibleDC(pDC);
    if (m_pBitmaps[2]->Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), m_nTextWidth, m_nTextHeight)))
        m_hOldBitmaps[2] = m_pTextImage->SelectObject((HGDIOBJ)(HBITMAP)*m_pBitmaps[2]);
    // White is neutral for the SRCAND copy in DrawFrame: it leaves the picture unchanged, so only
    // the text itself shows.
    CRect rcImage(0, 0, m_nTextWidth, m_nTextHeight);
    ::FillRect(m_pTextImage->GetSafeHdc(), &rcImage, (HBRUSH)::GetStockObject(WHITE_BRUSH));

    // Indexed by CreditsLineKind, so the order has to follow that enum: title, heading, normal.
    struct Style
    {
        int nHeight, nWeight;
        COLORREF clr;
    } styles[3] = { { 20, FW_BOLD, RGB(16, 140, 231) }, { 14, FW_BOLD, RGB(0, 0, 0) }, { 14, 0, RGB(0, 0, 0) } };
    HFONT fonts[3];
    for (int i = 0; i < 3; ++i)
        fonts[i] = ::CreateFontA(styles[i].nHeight, 0, 0, 0, styles[i].nWeight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 6, "Arial");
    HDC hdc = m_pTextImage->GetSafeHdc();
    HGDIOBJ hOldFont = ::SelectObject(hdc, fonts[creditsNormal]);
    ::SetBkMode(hdc, TRANSPARENT);
    int nTop = 0;
    int nStart = 0;
    // Runs once even for an empty text. "\tAB\n\nC" gives the title "AB" (0 to 3), an empty line
    // at 4 and "C" (5 to 6), where the end of the text stops the loop.
    while (nStart <= m_strText.GetLength()) {
        int nEnd = m_strText.Find('\n', nStart);
        if (nEnd < 0)
            nEnd = m_strText.GetLength();
        CString strLine = m_strText.Mid(nStart, nEnd - nStart);
        CreditsLineKind kind = TakeCreditsLineKind(strLine);
        ::SelectObject(hdc, fonts[kind]);
        ::SetTextColor(hdc, styles[kind].clr);
        RECT rcLine = { 0, nTop, m_nTextWidth, m_nTextHeight };
        if (!strLine.IsEmpty())
            ::DrawTextA(hdc, strLine, strLine.GetLength(), &rcLine, DT_SINGLELINE | DT_NOPREFIX);
        // An empty line draws nothing but still moves down by the height of its font.
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(hdc, &tm);
        nTop += tm.tmHeight;
        if (nEnd == m_strText.GetLength())
            break;
        nStart = nEnd + 1;
    }
    ::SelectObject(hdc, hOldFont);
    // The old font is selected again by now, as a font in use by a context cannot be deleted.
    for (HFONT hFont : fonts)
        ::DeleteObject(hFont);
}

void CAboutCtrl::DrawFrame()
{
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    int w = rc.Width(), h = rc.Height();
    HDC hBack = m_pBackBuffer ? m_pBackBuffer->GetSafeHdc() : nullptr;
    if (hBack) {
        ::BitBlt(hBack, 0, 0, w, h, m_pBackground->GetSafeHdc(), 0, 0, SRCCOPY);
        DrawLogo(hBack, w, h);
        // Set back to 5 before the copy; the decrement below then takes it to 4 and no further, so
        // still text does not use up passes.
        if (!m_bScroll)
            m_nTextTop = 5;
        ::BitBlt(hBack, m_nTextLeft, m_nTextTop, m_nTextWidth, 425 - m_nTextTop, m_pTextImage->GetSafeHdc(), 0, 0,
                 SRCAND);
    }
    // A pass ends when the text has left at the top. With a window height of 300 and a text height
    // of 420, the top runs from 300 to -420, and the step to -421 sets it to 300 again.
    if (--m_nTextTop < -m_nTextHeight) {
        --m_nPassesLeft;
        m_nTextTop = h;
    }
    if (hBack) {
        HDC hdc = ::GetDC(m_hWnd);
        ::BitBlt(hdc, 0, 0, w, h, hBack, 0, 0, SRCCOPY);
        ::ReleaseDC(m_hWnd, hdc);
    }
    AdvanceWave();
    // Counting down from 2, the value is -1 after three passes.
    if (m_nPassesLeft == -1) {
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(WM_CLOSE);
    }
}

void CAboutCtrl::DrawLogo(HDC hBack, int w, int h)
{
    // The position moves on even when nothing is drawn below.
    m_nLogoX += 2;
    m_nLogoY += 1;
    if (m_nLogoX > w)
        m_nLogoX = -m_nLogoWidth / 2;
    if (m_nLogoY > h)
        m_nLogoY = -m_nLogoHeight;
    if (!m_bWave || !m_pLogo)
        return;
    for (int i = 1; i < m_nLogoWidth; ++i) {
        // 0.0174 is about pi / 180, degrees to radians. Neighbouring columns are one degree apart,
        // which bends the logo: sideways by up to about a quarter of its width, up and down by 10
        // pixels.
        const int x = (int)(cos((m_nWaveAngle1 + i) * 0.0174) * (m_nLogoWidth / 4.25) + m_nLogoX);
        const int y = (int)(sin((m_nWaveAngle2 + i) * 0.0174) * 10 + 2.5 + m_nLogoY);
        ::BitBlt(hBack, x, y, 1, m_nLogoHeight, m_pLogo->GetSafeHdc(), i, 0, SRCAND);
    }
}

void CAboutCtrl::AdvanceWave()
{
    // With a step of 6 the first angle gains 3 degrees a frame and the second 12, so the second
    // goes from 60 to 360 in 25 frames and restarts at 0.
    m_nWaveAngle1 += (int)(m_nWaveStep * 0.5);
    if (m_nWaveAngle1 >= 360)
        m_nWaveAngle1 = 0;
    m_nWaveAngle2 += 2 * m_nWaveStep;
    if (m_nWaveAngle2 >= 360)
        m_nWaveAngle2 = 0;
    if (m_nWaveAngle1 <= -180)
        m_nWaveStep = -m_nWaveStep;
}

// Draws nothing, because the next timer tick copies the whole frame anyway. Without the validation
// Windows would keep sending WM_PAINT.
void CAboutCtrl::OnPaint()
{
    ::ValidateRect(m_hWnd, nullptr);
}

void CAboutCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerId)
        DrawFrame();
}

void CAboutCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Posted, not sent, so this handler finishes before the parent starts to close.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_CLOSE);
    CStatic::OnLButtonDown(nFlags, point);
}
