/*
 * Keeps a marker's position in twips, draws its picture through a mask, and while tracked shows a
 * dotted line down the rich-text view. Bounds apply in TrackPosition and not in SetPosition, so a
 * paragraph's own values are shown as they are. SetTracking holds the view's DC from the start to
 * the end of a drag, and SetPosition moves the line within it. The line is drawn with XOR, so a
 * second draw at the same position erases it.
 */
#include "richtext/RulerItem.h"
#include "richtext/RTFView.h"
#include "richtext/RulerBar.h"

namespace
{
const COLORREF kTransparent = RGB(255, 0, 255);
}

CRulerItem::CRulerItem(UINT nBitmapID)
{
    if (nBitmapID)
        LoadMaskedBitmap(nBitmapID);
}

CRulerItem::~CRulerItem()
{
    if (m_hdcTrack)
        SetTracking(FALSE);
    FreeBitmaps();
}

void CRulerItem::FreeBitmaps()
{
    // Handles taken over by ShareBitmaps belong to the other item and are just forgotten here.
    if (m_bOwnsBitmaps) {
        if (m_hbmImage)
            ::DeleteObject(m_hbmImage);
        if (m_hbmMask)
            ::DeleteObject(m_hbmMask);
    }
    m_hbmImage = m_hbmMask = nullptr;
    m_bOwnsBitmaps = FALSE;
}

BOOL CRulerItem::LoadMaskedBitmap(UINT nBitmapID)
{
    FreeBitmaps();
    // A DIB section keeps the resource's own colours, which the exact comparison with kTransparent
    // below relies on.
    HBITMAP hbm = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nBitmapID), IMAGE_BITMAP, 0,
                                        0, LR_CREATEDIBSECTION);
    if (!hbm)
        return FALSE;
    BITMAP bm = {};
    ::GetObjectA(hbm, sizeof(bm), &bm);
    m_size = CSize(bm.bmWidth, bm.bmHeight);
    HDC hScreen = ::GetDC(nullptr);
    HDC hSrc = ::CreateCompatibleDC(hScreen);
    HDC hImage = ::CreateCompatibleDC(hScreen);
    HDC hMask = ::CreateCompatibleDC(hScreen);
    m_hbmImage = ::CreateCompatibleBitmap(hScreen, bm.bmWidth, bm.bmHeight);
    m_hbmMask = ::CreateCompatibleBitmap(hScreen, bm.bmWidth, bm.bmHeight);
    HGDIOBJ hOldSrc = ::SelectObject(hSrc, hbm);
    HGDIOBJ hOldImage = ::SelectObject(hImage, m_hbmImage);
    HGDIOBJ hOldMask = ::SelectObject(hMask, m_hbmMask);
    // mask: white where transparent, black on the marker; image: black where transparent
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) {
            COLORREF clr = ::GetPixel(hSrc, x, y);
            BOOL bClear = clr == kTransparent;
            ::SetPixel(hMask, x, y, bClear ? RGB(255, 255, 255) : RGB(0, 0, 0));
            ::SetPixel(hImage, x, y, bClear ? RGB(0, 0, 0) : clr);
        }
    ::SelectObject(hSrc, hOldSrc);
    ::SelectObject(hImage, hOldImage);
    ::SelectObject(hMask, hOldMask);
    ::DeleteDC(hSrc);
    ::DeleteDC(hImage);
    ::DeleteDC(hMask);
    ::ReleaseDC(nullptr, hScreen);
    ::DeleteObject(hbm);
    m_bOwnsBitmaps = TRUE;
    return TRUE;
}

void CRulerItem::ShareBitmaps(const CRulerItem& other)
{
    FreeBitmaps();
    m_hbmImage = other.m_hbmImage;
    m_hbmMask = other.m_hbmMask;
    m_size = other.m_size;
}

CRect CRulerItem::GetHitRect() const
{
    // For a picture 9 pixels wide and a position at pixel 96, the left edge is 92 when centred, 96
    // for alignment 0 and 87 otherwise.
    int x = m_pRuler ? m_pRuler->PixelsOf(m_nPosition) : m_nPosition;
    if (m_nAlignment == 6)
        x -= m_size.cx / 2;
    else if (m_nAlignment != 0)
        x -= m_size.cx;
    return CRect(x, m_nTop, x + m_size.cx, m_nTop + m_size.cy);
}

BOOL CRulerItem::HitTest(CPoint pt)
{
    CRect rect = GetHitRect();
    return ::PtInRect(&rect, pt);
}

void CRulerItem::Draw(HDC hDC)
{
    if (!m_hbmImage || !m_hbmMask)
        return;
    CRect rect = GetHitRect();
    HDC hMem = ::CreateCompatibleDC(hDC);
    // ANDing the mask blacks out the marker's shape and keeps the rest; XORing the image then
    // fills the shape, its black surroundings changing nothing.
    HGDIOBJ hOld = ::SelectObject(hMem, m_hbmMask);
    ::BitBlt(hDC, rect.left, rect.top, rect.Width(), rect.Height(), hMem, 0, 0, SRCAND);
    ::SelectObject(hMem, m_hbmImage);
    ::BitBlt(hDC, rect.left, rect.top, rect.Width(), rect.Height(), hMem, 0, 0, SRCINVERT);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
}

void CRulerItem::InvalidateOnRuler() const
{
    if (!m_pRuler || !m_pRuler->GetSafeHwnd())
        return;
    CRect rect = GetHitRect();
    CPoint origin = m_pRuler->GetOrigin();
    rect.OffsetRect(origin.x, origin.y);
    m_pRuler->InvalidateRect(&rect);
}

void CRulerItem::SetPosition(int nTwips)
{
    if (nTwips == m_nPosition)
        return;
    // The line has to be erased before m_nPosition changes, and the marker's old and new
    // rectangles are both invalidated.
    if (m_bTracking)
        DrawTrackLine();
    InvalidateOnRuler();
    m_nPosition = nTwips;
    InvalidateOnRuler();
    if (m_bTracking)
        DrawTrackLine();
}

void CRulerItem::SetBounds(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

void CRulerItem::TrackPosition(int nTwips, BOOL)
{
    if (nTwips < m_nLower)
        nTwips = m_nLower;
    // Tested last, so the upper bound wins if the two cross.
    if (nTwips > m_nUpper)
        nTwips = m_nUpper;
    SetPosition(nTwips);
}

void CRulerItem::SetTracking(BOOL bTracking)
{
    if (bTracking == m_bTracking)
        return;
    m_bTracking = bTracking;
    CRTFView* pView = CRulerBar::CurrentView();
    if (bTracking) {
        // Without a rich-text view the drag goes on without a line; m_hdcTrack stays null and the
        // end of tracking has nothing to release.
        if (!pView)
            return;
        m_hwndTrack = pView->GetSafeHwnd();
        ::GetClientRect(m_hwndTrack, &m_rcTrack);
        m_hdcTrack = ::GetDC(m_hwndTrack);
        ::SaveDC(m_hdcTrack);
        LOGBRUSH lb = { BS_SOLID, ::GetSysColor(COLOR_WINDOWTEXT), 0 };
        ::SelectObject(m_hdcTrack, ::ExtCreatePen(PS_COSMETIC | PS_DOT, 1, &lb, 0, nullptr));
        ::SetROP2(m_hdcTrack, R2_XORPEN);
        DrawTrackLine();
    } else if (m_hdcTrack) {
        DrawTrackLine();
        // The pen is kept nowhere but in the DC. It is fetched before RestoreDC deselects it, and
        // can be deleted after that.
        HGDIOBJ hPen = ::GetCurrentObject(m_hdcTrack, OBJ_PEN);
        ::RestoreDC(m_hdcTrack, -1);
        ::DeleteObject(hPen);
        ::ReleaseDC(m_hwndTrack, m_hdcTrack);
        m_hdcTrack = nullptr;
        m_hwndTrack = nullptr;
    }
}

void CRulerItem::DrawTrackLine() const
{
    // Position 0 has no line. Erasing applies the same test, so drawing and erasing still pair up.
    if (!m_hdcTrack || m_nPosition == 0 || !m_pRuler)
        return;
    int x = m_pRuler->PixelsOf(m_nPosition) + m_pRuler->GetOrigin().x;
    ::MoveToEx(m_hdcTrack, x, m_rcTrack.top, nullptr);
    ::LineTo(m_hdcTrack, x, m_rcTrack.bottom);
}
