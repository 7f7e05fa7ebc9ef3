#pragma once
// CScrollView: a view larger than its window, scrolled by its scroll bars (MM_TEXT).
#include "framework/View.h"

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView() = default;

    static const SIZE sizeDefault;
    // The whole size; a page and a line of 0 (sizeDefault) are a tenth of the total and of the page.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CSize GetTotalSize() const { return m_totalDev; }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT pt);
    // Scrolls by a distance, kept inside the scrollable range; FALSE when nothing moved.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

protected:
    int m_nMapMode = 0;
    CSize m_totalDev, m_pageDev, m_lineDev;
    BOOL m_bInsideUpdate = FALSE;

    // Shows the bars the total size needs and keeps the position inside the range.
    void UpdateBars();
    // How far each bar can scroll with the client area as it is.
    CSize GetScrollLimit() const;
    BOOL OnScroll(int nBar, UINT nSBCode);

    DECLARE_MESSAGE_MAP()
};
