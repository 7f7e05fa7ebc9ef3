#pragma once
// CDockContext: a control bar's drag by mouse. While the button is held a tracking
// rectangle follows the cursor: thin where the bar would dock, thick where it would
// float; Ctrl keeps it from docking, Esc or the right button cancels.
#include "framework/Types.h"

class CControlBar;
class CDockBar;
class CFrameWnd;

class CDockContext
{
public:
    explicit CDockContext(CControlBar* pBar) : m_pBar(pBar) {}

    // Tracks the mouse from a screen point until the button comes up, then docks or floats the bar;
    // a press that never moves past the system's drag distance leaves the bar where it is.
    void StartDrag(CPoint ptScreen);
    // Floats a docked bar where it stands, docks a floating one where it last docked.
    void ToggleDocking();
    // Resizes the small frame of a floating bar by the border pressed at a screen point, laying
    // the bar out again as the border moves, until the button comes up; Esc or the right button
    // puts the size back.
    void StartResize(UINT nHitTest, CPoint ptScreen);

private:
    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite = nullptr;
    // The bar laid out for each place, in screen coordinates, moving with the cursor.
    CRect m_rectDragHorz, m_rectDragVert, m_rectFloat;
    CPoint m_ptLast;
    CDockBar* m_pTargetDock = nullptr;
    // The tracker as drawn, to erase it again.
    CRect m_rectShown;
    int m_nShownThickness = 0;
    // Where the bar last docked, for ToggleDocking.
    UINT m_nMRUDockID = 0;
    CRect m_rectMRUDock;

    void InitRects(CPoint ptScreen);
    void Move(CPoint ptScreen);
    // The dock bar of the frame under the cursor, or near it; null with Ctrl.
    CDockBar* DockBarUnder() const;
    void UpdateTracker();
    void DrawTracker(const CRect& rect, int nThickness);
    void EraseTracker();
    void EndDrag();
    // Follows the mouse pressed at a point; TRUE when the bar was dragged and dropped.
    BOOL Track(CPoint ptPress);
    void RememberDock();
    void ResizeTo(UINT nHitTest, const CRect& rectStart, CPoint ptStart, CPoint pt);
    // The next message while the window keeps the mouse; FALSE once it lost it or the program quits.
    static BOOL NextCapturedMessage(HWND hCapture, MSG& msg);
};
