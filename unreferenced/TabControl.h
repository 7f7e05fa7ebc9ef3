#pragma once
// TabControl: a tab control whose tabs the user drags to a new place. A bar in the
// hot-light colour marks where a dragged tab lands; dragging past either end
// scrolls the tabs. The application keeps addressing each tab by the index it was
// inserted with: indexes given to the control reach the tab that holds them, and
// the positions the control answers come back as those indexes.
#include "framework/SpinButtonCtrl.h"
#include "framework/TabCtrl.h"
#include "framework/UIntArray.h"

class TabControl : public CTabCtrl
{
public:
    TabControl() = default;
    ~TabControl() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The control position of an application index, and the index at a position.
    int PositionOf(int nIndex) const;
    int IndexAt(int nPosition) const;

protected:
    // Whether the press at that client point starts a drag (DragDetect).
    virtual BOOL DetectDrag(CPoint point);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    // Sends a message to the control itself, without translating it.
    LRESULT SendUntranslated(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void UpdateDropBar(CPoint point);
    void EraseDropBar();
    void MoveTab(int nSource, int nDrop);
    void ScrollAtTheEdges(CPoint point);

    BYTE m_bTranslate = 1;
    BYTE m_bDragging = 1;
    int m_nSource = 0;
    int m_nDrop = 0;
    BYTE m_bHotTrackAfterDrop = 1;
    CRect m_rcMarker;
    CSpinButtonCtrl* m_pScroller = nullptr;
    CUIntArray m_order;
};
