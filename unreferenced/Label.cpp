/*
 * Draws a static control with its own colours, font, gradient, blinking and embossing, and lets it
 * act as a link. The setters store a setting, rebuild the font or brush if needed, repaint through
 * UpdateSurface and return the label so that calls can be chained. OnPaint reads all of that state
 * afresh each time, while the timer only flips the phase that decides what a blinking label shows.
 * Font settings belong after the control is attached, since PreSubclassWindow overwrites m_lf.
 */
#include "unreferenced/Label.h"

#include "framework/DC.h"
#include "framework/PaintDC.h"

// One pointer for all labels; every link is opened through it, so replacing it redirects them all.
CLabel::ShellOpen CLabel::s_pfnShellOpen = &::ShellExecuteA;

namespace {

const UINT_PTR kBlinkTimer = 1;
const UINT kBlinkMs = 500;

COLORREF BrushColor(HBRUSH hBrush)
{
    LOGBRUSH lb = {};
    // No brush, or one that cannot be queried, counts as black.
    return hBrush && ::GetObjectA(hBrush, sizeof lb, &lb) ? lb.lbColor : RGB(0, 0, 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CLabel, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CLabel::CLabel() : m_crText(::GetSysColor(COLOR_WINDOWTEXT)), m_hFaceBrush(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)))
{
}

CLabel::~CLabel()
{
    m_font.DeleteObject();
    ::DeleteObject(m_hFaceBrush);
    if (m_hBackBrush)
        ::DeleteObject(m_hBackBrush);
}

void CLabel::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // Starts from the font the control already has, so that each setter changes one attribute and
    // keeps the rest. Without such a font the system font serves as the start.
    HFONT hFont = GetFontHandle();
    if (!hFont)
        hFont = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    ::GetObjectA(hFont, sizeof m_lf, &m_lf);
    RebuildFont();
}

void CLabel::RebuildFont()
{
    // The old font must go first, because the CFont can only take a new handle when it is empty.
    // OnPaint always selects the font out again, so it is not in use here.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_lf);
}

void CLabel::UpdateSurface()
{
    // Lets the setters be used before there is a window; the stored values show at the first
    // paint.
    if (!m_hWnd)
        return;
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    // A transparent label paints no background, so the parent must repaint the area beneath or the
    // old text would remain.
    if (CWnd* pParent = GetParent()) {
        CRect rect;
        GetWindowRect(&rect);
        pParent->ScreenToClient(&rect);
        pParent->InvalidateRect(&rect, TRUE);
        pParent->UpdateWindow();
    }
}

CLabel& CLabel::SetBackground(COLORREF crBack, COLORREF crSecond, BOOL bGradient)
{
    m_crBack = crBack;
    m_crSecond = crSecond;
    m_bGradient = bGradient;
    // The label owns this brush, so the old one is deleted before it is replaced. A gradient needs
    // none. The repaint happens at once and therefore has to come after the exchange.
    if (m_hBackBrush)
        ::DeleteObject(m_hBackBrush);
    m_hBackBrush = bGradient ? nullptr : ::CreateSolidBrush(crBack);
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetForeground(COLORREF crText)
{
    m_crText = crText;
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetCaption(const char* lpszText)
{
    // The text is stored only in the window, so without one the call has no effect.
    if (m_hWnd) {
        SetWindowText(lpszText);
        UpdateSurface();
    }
    return *this;
}

CLabel& CLabel::SetBold(BOOL bBold)
{
    m_lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    RebuildFont();
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetFace(const char* lpszFace, BYTE nCharSet)
{
    m_lf.lfCharSet = nCharSet;
    // Copies at most 31 characters and the closing null; a longer name is cut off.
    lstrcpynA(m_lf.lfFaceName, lpszFace, LF_FACESIZE);
    RebuildFont();
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetUnderlined(BOOL bUnderlined)
{
    m_lf.lfUnderline = bUnderlined ? 1 : 0;
    RebuildFont();
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetItalic(BOOL bItalic)
{
    m_lf.lfItalic = bItalic ? 1 : 0;
    RebuildFont();
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetPointSize(int nPoints)
{
    // A temporary font converts points into logical units. CreatePointFont takes tenths, so 12
    // points are passed as 120, which gives a height of -16 at 96 dpi. Only height and width are
    // taken over, so weight and slant survive; on failure the old size stays.
    CFont font;
    if (font.CreatePointFont(nPoints * 10, m_lf.lfFaceName)) {
        LOGFONT lf;
        font.GetLogFont(&lf);
        m_lf.lfHeight = lf.lfHeight;
        m_lf.lfWidth = lf.lfWidth;
    }
    RebuildFont();
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetSunkenEdge(BOOL bSunken)
{
    // SWP_DRAWFRAME makes Windows work out the frame again; a changed edge style would otherwise
    // not show yet.
    ModifyStyleEx(bSunken ? 0 : WS_EX_STATICEDGE, bSunken ? WS_EX_STATICEDGE : 0, SWP_DRAWFRAME);
    return *this;
}

CLabel& CLabel::SetBorder(BOOL bBorder)
{
    ModifyStyle(bBorder ? 0 : WS_BORDER, bBorder ? WS_BORDER : 0, SWP_DRAWFRAME);
    return *this;
}

CLabel& CLabel::SetTransparentBack(BOOL bTransparent)
{
    m_bTransparent = bTransparent;
    ModifyStyleEx(0, WS_EX_TRANSPARENT);
    UpdateSurface();
    return *this;
}

void CLabel::StopTimer()
{
    if (m_bTimerStarted && m_hWnd)
        KillTimer(kBlinkTimer);
    m_bTimerStarted = FALSE;
}

// Text and background share one timer, one phase and one mode, so starting either ends the other.
// Callers stop the running timer first. At 500 ms a phase, a full cycle takes one second.
void CLabel::StartBlinking(int nMode)
{
    m_bBlinkPhase = FALSE;
    m_bTimerStarted = m_hWnd && SetTimer(kBlinkTimer, kBlinkMs);
    m_nBlinkMode = nMode;
}

CLabel& CLabel::BlinkText(BOOL bBlink)
{
    StopTimer();
    if (bBlink)
        StartBlinking(1);
    else
        m_nBlinkMode = 0;
    UpdateSurface();
    return *this;
}

CLabel& CLabel::BlinkBackground(BOOL bBlink)
{
    StopTimer();
    if (bBlink)
        StartBlinking(2);
    else
        m_bBlinkPhase = TRUE;  // the mode stays; the background shows steadily
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetLinkMode(int nMode, BOOL bNotify)
{
    m_nLinkMode = nMode;
    m_bNotify = bNotify;
    // A static control without SS_NOTIFY lets mouse clicks through to its parent, so OnLButtonDown
    // depends on this style. It follows nMode, not bNotify.
    if (m_hWnd)
        ModifyStyle(nMode ? 0 : SS_NOTIFY, nMode ? SS_NOTIFY : 0);
    return *this;
}

CLabel& CLabel::SetUrlLink(BOOL bLink, BOOL bNotify)
{
    return SetLinkMode(bLink ? 1 : 0, bNotify);
}

CLabel& CLabel::SetMailtoLink(BOOL bLink, BOOL bNotify)
{
    return SetLinkMode(bLink ? 2 : 0, bNotify);
}

CLabel& CLabel::SetHoverCursor(HCURSOR hCursor)
{
    // The cursor stays the caller's: the label never destroys it, so it must outlive its use here.
    // Null brings back the default cursor.
    m_hHoverCursor = hCursor;
    return *this;
}

CLabel& CLabel::SetEmboss(BOOL bEmboss, BOOL bRaised)
{
    m_bEmboss = bEmboss;
    m_bRaised = bRaised;
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetAngle(int nDegrees, BOOL bRotated)
{
    // GDI counts in tenths of a degree, counterclockwise, so 45 becomes 450. Both fields get the
    // same value because the default graphics mode expects them to match.
    m_lf.lfEscapement = m_lf.lfOrientation = nDegrees * 10;
    m_bRotated = bRotated;
    RebuildFont();
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetEmbossColor(COLORREF crEmboss)
{
    m_crEmboss = crEmboss;
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetLogFont(const LOGFONT& lf)
{
    m_lf = lf;
    RebuildFont();
    UpdateSurface();
    return *this;
}

CLabel& CLabel::SetLinkTarget(const char* lpszTarget)
{
    m_strLinkTarget = lpszTarget;
    return *this;
}

void CLabel::FillGradient(CDC* pDC, const RECT& rect, COLORREF crStart, COLORREF crEnd, int nBands)
{
    int nWidth = rect.right - rect.left;
    // No band may be narrower than a pixel. An empty rectangle leaves no bands, and the divisor of
    // 1 then avoids a division by zero.
    if (nBands > nWidth)
        nBands = nWidth;
    int nDivisor = nBands > 1 ? nBands : 1;
    // Channels are kept times 256 so that small steps are not lost. From 0 to 100 in 64 bands the
    // step is 25600 / 64 = 400, and the bands get 0, 1, 3, 4 and so on.
    int channel[3] = {GetRValue(crStart) * 256, GetGValue(crStart) * 256, GetBValue(crStart) * 256};
    const int step[3] = {(GetRValue(crEnd) - GetRValue(crStart)) * 256 / nDivisor,
                         (GetGValue(crEnd) - GetGValue(crStart)) * 256 / nDivisor,
                         (GetBValue(crEnd) - GetBValue(crStart)) * 256 / nDivisor};
    int nBandWidth = nWidth / nDivisor;
    HGDIOBJ hOldPen = pDC->SelectObject(::GetStockObject(NULL_PEN));
    int nLeft = rect.left;
    for (int i = 0; i < nBands; ++i) {
        // The last band takes up the remainder of the division: at 200 pixels and 64 bands each is
        // 3 wide, and the last runs from 189 to 200.
        int nRight = i == nBands - 1 ? rect.right : nLeft + nBandWidth;
        HBRUSH hBrush = ::CreateSolidBrush(RGB(channel[0] / 256, channel[1] / 256, channel[2] / 256));
        HGDIOBJ hOldBrush = pDC->SelectObject(hBrush);
        // A null pen leaves out the right and bottom edges: one pixel more each.
        pDC->Rectangle(nLeft, rect.top, nRight + 1, rect.bottom + 1);
        // A brush cannot be deleted while it is selected, so the old one goes back first.
        pDC->SelectObject(hOldBrush);
        ::DeleteObject(hBrush);
        for (int c = 0; c < 3; ++c)
            channel[c] += step[c];
        nLeft = nRight;
    }
    pDC->SelectObject(hOldPen);
}

void CLabel::PaintBackground(CDC& dc, const CRect& rect)
{
    // A blinking background shows the button face in its first phase.
    if (m_nBlinkMode == 2 && !m_bBlinkPhase)
        ::FillRect(dc, &rect, m_hFaceBrush);
    else if (m_bGradient)
        FillGradient(&dc, rect, m_crBack, m_crSecond);
    else
        ::FillRect(dc, &rect, m_hBackBrush ? m_hBackBrush : m_hFaceBrush);
}

// Translates the control's style into DrawText flags, since the text is no longer drawn by the
// static control itself.
UINT CLabel::TextFormat(const CString& strText) const
{
    DWORD dwStyle = GetStyle();
    // DT_VCENTER works only together with DT_SINGLELINE, so text with line breaks is centred
    // across but not down. This branch returns before tabs are looked at.
    if (dwStyle & SS_CENTERIMAGE)
        return strText.Find("\r\n") >= 0 ? DT_CENTER : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    UINT nFormat;
    switch (dwStyle & SS_TYPEMASK) {
    case SS_CENTER: nFormat = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: nFormat = DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP: nFormat = DT_LEFT; break;
    default: nFormat = DT_WORDBREAK; break;
    }
    if (strText.Find('\t') >= 0)
        nFormat |= DT_EXPANDTABS;
    return nFormat;
}

void CLabel::OnPaint()
{
    CPaintDC paint(this);
    CRect rect;
    GetClientRect(&rect);
    CString strText;
    GetWindowText(strText);

    CDC memory;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOldBitmap = nullptr;
    CDC* pDC = &paint;
    // An opaque label is composed in a bitmap and copied in one go, which avoids flicker. A
    // transparent one draws straight to the screen, because the bitmap would cover what lies
    // beneath.
    if (!m_bTransparent) {
        memory.CreateCompatibleDC(&paint);
        hBitmap = ::CreateCompatibleBitmap(paint, rect.Width(), rect.Height());
        hOldBitmap = memory.SelectObject(hBitmap);
        pDC = &memory;
    }
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF crText = m_crText;
    HGDIOBJ hOldFont = pDC->SelectObject(static_cast<HGDIOBJ>(static_cast<HFONT>(m_font)));
    if (!m_bTransparent)
        PaintBackground(*pDC, rect);
    // In the hidden phase the text is still drawn, but in the colour of the background brush.
    if (m_nBlinkMode == 1 && !m_bBlinkPhase)
        crText = BrushColor(m_hBackBrush);
    COLORREF crOldText = pDC->SetTextColor(crText);

    UINT nFormat = TextFormat(strText);
    if (m_bRotated) {
        UINT nOldAlign = pDC->SetTextAlign(TA_BASELINE | TA_CENTER);
        // Moves the origin to the middle, so that drawing at 0, 0 centres the text there: (100,
        // 20) in a label of 200 by 40. Alignment flags and embossing play no part in this branch.
        CPoint ptOld = pDC->SetViewportOrg(rect.Width() / 2, rect.Height() / 2);
        pDC->TextOut(0, 0, strText);
        pDC->SetViewportOrg(ptOld);
        pDC->SetTextAlign(nOldAlign);
    } else {
        pDC->DrawText(strText, &rect, nFormat);
        if (m_bEmboss) {
            // The second copy lies one pixel down and right when raised, otherwise up and left,
            // and is painted over the first.
            int nOffset = m_bRaised ? 1 : -1;
            CRect embossed = rect;
            embossed.OffsetRect(nOffset, nOffset);
            pDC->SetTextColor(m_crEmboss);
            pDC->DrawText(strText, &embossed, nFormat);
        }
    }

    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(hOldFont);
    pDC->SetTextColor(crOldText);
    if (!m_bTransparent) {
        paint.BitBlt(0, 0, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
        // The bitmap has been copied by now and must be selected out before it can be deleted.
        memory.SelectObject(hOldBitmap);
        ::DeleteObject(hBitmap);
    }
}

BOOL CLabel::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so nothing is wiped before OnPaint and no flicker arises.
    return TRUE;
}

void CLabel::OnTimer(UINT_PTR)
{
    m_bBlinkPhase = !m_bBlinkPhase;
    UpdateSurface();
    Default();
}

BOOL CLabel::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hHoverCursor) {
        ::SetCursor(m_hHoverCursor);
        // TRUE ends the handling; the default would set its own cursor again.
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CLabel::OnLButtonDown(UINT, CPoint)
{
    // Notification takes precedence: the parent is told and no link is opened. SendMessage returns
    // only after the parent is done, so the structure may live on the stack.
    if (m_bNotify) {
        NMHDR nm = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), kClickNotify};
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
    } else if (m_nLinkMode == 1) {
        CString strText;
        GetWindowText(strText);
        // Without a target the caption itself is opened. The mail branch below always uses the
        // caption and ignores the target.
        s_pfnShellOpen(nullptr, "open", m_strLinkTarget.IsEmpty() ? strText : m_strLinkTarget, nullptr, nullptr,
                       SW_SHOWNORMAL);
    } else if (m_nLinkMode == 2) {
        CString strText;
        GetWindowText(strText);
        s_pfnShellOpen(nullptr, nullptr, "mailto:" + strText, nullptr, nullptr, SW_SHOWNORMAL);
    }
    Default();
}

void CLabel::OnSysColorChange()
{
    ::DeleteObject(m_hFaceBrush);
    // A solid brush keeps the colour it was made with, so it has to be made anew when the system
    // colours change. The text colour stays as it was set.
    m_hFaceBrush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    UpdateSurface();
}
