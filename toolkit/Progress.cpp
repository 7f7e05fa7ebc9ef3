/*
 * Keeps a range, a position and a snake tail, and turns them into pixels when drawing. SetPos and
 * OffsetPos offer their value to SetSnakePos first and clamp it themselves if the snake style is
 * off; either way MovePos stores the position and notifies. Draw fills the background, has
 * CGradient paint the bar and finishes with the text. The style is read through the virtual
 * GetBarStyle, so a derived class can keep its style word elsewhere.
 */
#include "toolkit/Progress.h"
#include <algorithm>
#include "framework/MemDC.h"
#include "toolkit/SelBkMode.h"
#include "toolkit/SelFont.h"
#include "toolkit/SelTextAlign.h"
#include "toolkit/SelTextColor.h"

CProgress::CProgress()
{
    COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
    // Equal end colours give a plain bar until a gradient is set.
    SetGradientColors(caption, caption);
    m_crBackground = ::GetSysColor(COLOR_BTNFACE);
    m_crTextOverBar = ::GetSysColor(COLOR_CAPTIONTEXT);
    m_crTextOffBar = ::GetSysColor(COLOR_BTNTEXT);
}

void CProgress::SetGradientColors(COLORREF crStart, COLORREF crEnd)
{
    COLORREF colors[2] = {crStart, crEnd};
    SetColors(2, colors);
}

DWORD CProgress::ModifyBarStyle(DWORD dwRemove, DWORD dwAdd)
{
    // Bits are removed before others are added, so a bit named in both ends up set.
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    return m_dwStyle;
}

void CProgress::MovePos(int nPos, BOOL bForce)
{
    // An unchanged position sends no notification, even with bForce, which serves to override a
    // refusal by CanChangePos.
    if (nPos == m_nPos)
        return;
    if (CanChangePos(m_nPos, nPos) || bForce) {
        m_nPos = nPos;
        OnPosChanged(nPos);
    }
}

void CProgress::SetRange(int nLower, int nUpper)
{
    // Swapped bounds are accepted: 100, 0 becomes 0..100. Equal bounds are kept, and Draw then
    // paints just the background.
    if (nLower >= nUpper)
        std::swap(nLower, nUpper);
    m_nLower = nLower;
    m_nUpper = nUpper;
    // CanChangePos may refuse this move and leave the position outside the new range, a case
    // GetBarRect and Draw test for.
    MovePos(std::min(std::max(m_nPos, m_nLower), m_nUpper), FALSE);
}

int CProgress::SetPos(int nPos, BOOL bForce)
{
    int nOld = m_nPos;
    if (!SetSnakePos(nPos, FALSE))
        MovePos(std::min(std::max(nPos, m_nLower), m_nUpper), bForce);
    return nOld;
}

int CProgress::OffsetPos(int nDelta)
{
    int nOld = m_nPos;
    if (!SetSnakePos(nDelta, TRUE))
        MovePos(std::min(std::max(m_nPos + nDelta, m_nLower), m_nUpper), FALSE);
    return nOld;
}

// Moves the snake's head, which may run past the upper bound by the snake's length so that the
// tail can slide out. With range 0..100 and length 40, a head at 120 gives tail 80 and position
// 100.
BOOL CProgress::SetSnakePos(int nValue, BOOL bRelative)
{
    if (!(GetBarStyle() & PBS_X_SNAKE))
        return FALSE;
    int nHead = nValue;
    // At the upper bound the position no longer tells where the head is, so it is rebuilt from the
    // tail: 80 + 40 = 120.
    if (bRelative)
        nHead = (m_nPos == m_nUpper ? m_nTail + m_nSnakeLength : m_nPos) + nValue;
    int nEnd = m_nUpper + m_nSnakeLength;
    if (nHead > nEnd) {
        // Flips the reverse bit: it is removed if set and added if not. The overshoot carries into
        // the new run, so a head at 150 with an end of 140 restarts at 10.
        ModifyBarStyle(GetBarStyle() & PBS_X_REVERSE, ~GetBarStyle() & PBS_X_REVERSE);
        nHead = std::min(m_nLower + (nHead - nEnd), nEnd);
    }
    m_nTail = std::max(nHead - m_nSnakeLength, m_nLower);
    MovePos(std::min(std::max(nHead, m_nLower), m_nUpper), FALSE);
    return TRUE;
}

void CProgress::AnimateStep(int nStep)
{
    int nModulo = (int)((m_nUpper - m_nLower) * GetStretch());
    // The shift wraps at the modulo, so 95 plus 10 with a modulo of 100 gives 5. An empty range
    // resets it and avoids dividing by zero.
    m_nAnimationShift = nModulo > 0 ? (m_nAnimationShift + nStep) % nModulo : 0;
}

void CProgress::SetTextFormat(const char* lpszFormat, DWORD dwMode)
{
    if (!lpszFormat || !*lpszFormat || dwMode == 0) {
        m_strTextFormat.Empty();
        ModifyBarStyle(PBS_X_SHOW_PERCENT | PBS_X_SHOW_POSITION, 0);
        return;
    }
    m_strTextFormat = lpszFormat;
    // Both mode bits are cleared first, so changing from percent to position does not leave both
    // set.
    ModifyBarStyle(PBS_X_SHOW_PERCENT | PBS_X_SHOW_POSITION, dwMode & (PBS_X_SHOW_PERCENT | PBS_X_SHOW_POSITION));
}

CString CProgress::FormatValue(const CString& strFormat, DWORD dwMode, int nValue)
{
    CString text;
    dwMode &= PBS_X_SHOW_PERCENT | PBS_X_SHOW_POSITION;
    if (dwMode == 0)
        return text;
    // A custom format takes precedence and has to suit a single int. With both mode bits set,
    // percent wins, as in GetTextValue.
    const char* lpszFormat = !strFormat.IsEmpty() ? (const char*)strFormat
                           : (dwMode & PBS_X_SHOW_PERCENT) ? "%d%%" : "%d";
    text.Format(lpszFormat, nValue);
    return text;
}

CString CProgress::FormatText(int nValue) const
{
    return FormatValue(m_strTextFormat, GetBarStyle(), nValue);
}

int CProgress::GetTextValue(DWORD dwMode) const
{
    // The cast rounds towards zero: position 2 in 0..3 shows 66.
    if ((dwMode & PBS_X_SHOW_PERCENT) && m_nUpper != m_nLower)
        return (int)((m_nPos - m_nLower) * 100.0 / (m_nUpper - m_nLower));
    return m_nPos;
}

CRect CProgress::GetBarRect(const CRect& rcClient) const
{
    if (m_nLower == m_nUpper || m_nPos < m_nLower || m_nPos > m_nUpper)
        return CRect(rcClient.left, rcClient.top, rcClient.left, rcClient.top);
    DWORD dwStyle = GetBarStyle();
    BOOL bVertical = (dwStyle & PBS_X_VERTICAL) != 0, bReverse = (dwStyle & PBS_X_REVERSE) != 0;
    int nExtent = bVertical ? rcClient.Height() : rcClient.Width();
    int nRange = m_nUpper - m_nLower;
    // The product is taken in 64 bits, since position 3000000 times 1000 pixels exceeds an int.
    // Position 25 of 0..100 over 200 pixels ends at 50.
    int nEnd = (int)((long long)(m_nPos - m_nLower) * nExtent / nRange);
    int nStart = (dwStyle & PBS_X_SNAKE) ? (int)((long long)(m_nTail - m_nLower) * nExtent / nRange) : 0;
    CRect bar = rcClient;
    // The offsets count from the edge where the bar starts: left, right when reversed, bottom when
    // vertical, top when vertical and reversed.
    if (!bVertical && !bReverse) { bar.left = rcClient.left + nStart; bar.right = rcClient.left + nEnd; }
    else if (!bVertical) { bar.right = rcClient.right - nStart; bar.left = rcClient.right - nEnd; }
    else if (!bReverse) { bar.bottom = rcClient.bottom - nStart; bar.top = rcClient.bottom - nEnd; }
    else { bar.top = rcClient.top + nStart; bar.bottom = rcClient.top + nEnd; }
    return bar;
}

void CProgress::Draw(CDC* pDC, const CRect& rect)
{
    CMemDC mem(pDC, &rect, m_crBackground == (COLORREF)-1);
    // A background of -1 means no fill.
    if (m_crBackground != (COLORREF)-1)
        mem.FillSolidRect(&rect, m_crBackground);
    CRect client(rect.left + m_rcBorders.left, rect.top + m_rcBorders.top,
                 rect.right - m_rcBorders.right, rect.bottom - m_rcBorders.bottom);
    if (m_nLower == m_nUpper || m_nPos < m_nLower || m_nPos > m_nUpper)
        return;
    DWORD dwStyle = GetBarStyle();
    BOOL bVertical = (dwStyle & PBS_X_VERTICAL) != 0, bReverse = (dwStyle & PBS_X_REVERSE) != 0;
    SetDirection(bVertical ? (bReverse ? 2 : 3) : (bReverse ? 1 : 0));
    CRect bar = GetBarRect(client);
    int nExtent = bVertical ? client.Height() : client.Width();
    int nRange = m_nUpper - m_nLower;
    if (dwStyle & PBS_X_GRADIENT_BAR_ONLY) {
        int nSpan = bVertical ? bar.Height() : bar.Width();
        CGradient::Draw(&mem, bar, 0, -1, m_nAnimationShift * nSpan / nRange);
    } else {
        // The gradient gets the whole client area and the bar's stretch within it, so its colours
        // do not move as the bar grows. The animation shift is scaled from range units to pixels
        // in the same way.
        int nFrom = (dwStyle & PBS_X_SNAKE) ? (int)((long long)(m_nTail - m_nLower) * nExtent / nRange) : 0;
        int nTo = (int)((long long)(m_nPos - m_nLower) * nExtent / nRange);
        CGradient::Draw(&mem, client, nFrom, nTo, m_nAnimationShift * nExtent / nRange);
    }
    DrawText(&mem, client, bar);
}

// The text's box as it stands on screen, and the offset from the box's centre to the
// bottom-centre reference point, for the font's escapement of 0, 90, 180 or 270 degrees.
static void RotatedExtent(CDC* pDC, CSize& box, CSize& toReference)
{
    LOGFONT lf = {};
    ::GetObjectA(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT), sizeof(lf), &lf);
    // Escapement is in tenths of a degree and may be negative: -900 becomes 270. The font is read
    // from the context, so it must be selected before this call.
    int nAngle = ((lf.lfEscapement / 10) % 360 + 360) % 360;
    CSize text = box;
    switch (nAngle) {
    // A text of 60 by 12 turned by 90 degrees fills a box of 12 by 60, with its bottom edge 6 to
    // the right of the centre.
    case 90: box = CSize(text.cy, text.cx); toReference = CSize(text.cy / 2, 0); break;
    case 180: toReference = CSize(0, -text.cy / 2); break;
    case 270: box = CSize(text.cy, text.cx); toReference = CSize(-text.cy / 2, 0); break;
    default: toReference = CSize(0, text.cy / 2); break;
    }
}

CPoint CProgress::TextPoint(CDC* pDC, const CRect& rcArea, const CSize& extent) const
{
    CSize box = extent, toReference;
    RotatedExtent(pDC, box, toReference);
    CPoint centre = rcArea.CenterPoint();
    DWORD dwStyle = GetBarStyle();
    DWORD dwHorz = dwStyle & 0x0030, dwVert = dwStyle & 0x00C0;
    // 0x0010 puts the box at the left edge and 0x0020 at the right; other values, such as the
    // default 0x0030, leave it centred. The vertical bits work alike.
    if (dwHorz == 0x0010)
        centre.x = rcArea.left + box.cx / 2;
    else if (dwHorz == 0x0020)
        centre.x = rcArea.right - box.cx / 2;
    if (dwVert == 0x0040)
        centre.y = rcArea.top + box.cy / 2;
    else if (dwVert == 0x0080)
        centre.y = rcArea.bottom - box.cy / 2;
    return CPoint(centre.x + toReference.cx, centre.y + toReference.cy);
}

void CProgress::DrawClippedText(CDC* pDC, const CRect& rcClip, const CString& text, const CPoint& ptText)
{
    int nSaved = pDC->SaveDC();
    // The clip has to be set before the origin moves, because rcClip is in the caller's
    // coordinates.
    pDC->IntersectClipRect(&rcClip);
    CPoint ptDevice = ptText;
    pDC->LPtoDP(&ptDevice);
    CPoint ptOrigin = pDC->GetViewportOrg();
    CPoint ptZero(0, 0);
    pDC->LPtoDP(&ptZero);
    // Moves the origin onto the text point so that the text is drawn at 0, 0. With an origin of 10
    // and a point at 50, one pixel per unit, the new origin is 10 + 60 - 10 = 60.
    pDC->SetViewportOrg(ptOrigin.x + ptDevice.x - ptZero.x, ptOrigin.y + ptDevice.y - ptZero.y);
    pDC->TextOut(0, 0, text, text.GetLength());
    pDC->SetViewportOrg(ptOrigin);
    pDC->RestoreDC(nSaved);
}

void CProgress::DrawText(CDC* pDC, const CRect& rcClient, const CRect& rcBar)
{
    DWORD dwMode = GetBarStyle() & (PBS_X_SHOW_PERCENT | PBS_X_SHOW_POSITION);
    if (dwMode == 0 || m_nUpper == m_nLower)
        return;
    CString text = FormatText(GetTextValue(dwMode));
    if (text.IsEmpty())
        return;
    CSelFont font(pDC, GetFont());
    CSelBkMode bkMode(pDC, TRANSPARENT);
    // TextPoint returns a bottom-centre point, so the alignment must match it.
    CSelTextAlign align(pDC, TA_CENTER | TA_BOTTOM);
    CSelTextColor color(pDC, m_crTextOffBar);
    CSize extent = pDC->GetTextExtent(text);
    CSize box = extent, toReference;
    RotatedExtent(pDC, box, toReference);
    BOOL bVertical = (GetBarStyle() & PBS_X_VERTICAL) != 0;
    int nBar = bVertical ? rcBar.Height() : rcBar.Width();
    int nText = bVertical ? box.cy : box.cx;
    // The text sits inside the bar if it fits along the bar's direction; a shorter bar falls back
    // to the placement over the whole client.
    if ((GetBarStyle() & PBS_X_SHOW_TEXTONLY_BAR) && nBar >= nText) {
        color.Select(m_crTextOverBar);
        DrawClippedText(pDC, rcBar, text, TextPoint(pDC, rcBar, extent));
        return;
    }
    CPoint pt = TextPoint(pDC, rcClient, extent);
    DrawClippedText(pDC, rcClient, text, pt);
    // Draws the text a second time at the same point, clipped to the bar, so a letter on the bar's
    // edge shows both colours.
    if (m_crTextOffBar != m_crTextOverBar) {
        color.Select(m_crTextOverBar);
        DrawClippedText(pDC, rcBar, text, pt);
    }
}
