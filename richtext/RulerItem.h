#pragma once
// One marker of the ruler: an image over its mask at a position in twips from the left
// margin, kept within bounds, with a dotted tracking line over the editor while dragged.
#include <windows.h>
#include "framework/Types.h"

class CRulerBar;

class CRulerItem
{
public:
    explicit CRulerItem(UINT nBitmapID = 0);
    virtual ~CRulerItem();
    CRulerItem(const CRulerItem&) = delete;
    CRulerItem& operator=(const CRulerItem&) = delete;

    // pt in pixels from the ruler's drawing origin.
    virtual BOOL HitTest(CPoint pt);
    virtual void Draw(HDC hDC);
    virtual void SetPosition(int nTwips);
    virtual void TrackPosition(int nTwips, BOOL bOnRuler);
    virtual void SetTop(int nTop) { m_nTop = nTop; }
    virtual void SetAlignment(int nAlign) { m_nAlignment = nAlign; }
    virtual void SetRuler(CRulerBar* pRuler) { m_pRuler = pRuler; }
    virtual void SetBounds(int nLower, int nUpper);

    // The image and its mask from a bitmap whose magenta pixels are transparent.
    BOOL LoadMaskedBitmap(UINT nBitmapID);
    // Uses another item's bitmaps without owning them.
    void ShareBitmaps(const CRulerItem& other);
    int GetPosition() const { return m_nPosition; }
    int GetTop() const { return m_nTop; }
    int GetLower() const { return m_nLower; }
    int GetUpper() const { return m_nUpper; }
    CSize GetSize() const { return m_size; }
    // The item's rectangle in pixels from the drawing origin.
    CRect GetHitRect() const;
    void SetTracking(BOOL bTracking);
    BOOL IsTracking() const { return m_bTracking; }

protected:
    void InvalidateOnRuler() const;
    void DrawTrackLine() const;
    void FreeBitmaps();

    HBITMAP m_hbmImage = nullptr;
    HBITMAP m_hbmMask = nullptr;
    BOOL m_bOwnsBitmaps = FALSE;
    CSize m_size;
    int m_nTop = 0;
    int m_nPosition = 0;
    int m_nAlignment = 6;  // 6 centred, 0 left edge, other right edge on the position
    BOOL m_bTracking = FALSE;
    CRulerBar* m_pRuler = nullptr;
    CRect m_rcTrack;
    HDC m_hdcTrack = nullptr;
    HWND m_hwndTrack = nullptr;
    int m_nLower = 0;
    int m_nUpper = 0;
};
