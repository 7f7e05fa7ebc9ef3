#pragma once
// COleDocIPFrameWnd: the frame a server shows inside a container while one of its
// documents is edited in place. Its control bars go into the container's frames;
// its position comes from the container, and a child that wants another size
// (WM_SIZECHILD) makes it ask the container for one.
#include "framework/FrameWnd.h"

// A child of the in-place frame asks for another size: lParam is the wanted client rectangle.
const UINT WM_SIZECHILD = 0x0367;

class COleDocIPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
public:
    // Creates the bars in the container's frame (pWndFrame) and its document frame.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    // Takes the position the container gives, clipped to lpClipRect (both in the container window).
    virtual void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect);
    // Asks the container for another position (container window coordinates); nothing
    // happens without a container.
    virtual void RequestPositionChange(LPCRECT lpPosRect);

    // The container's frame and document frame while active in place; none otherwise.
    CFrameWnd* m_pMainFrame = nullptr;
    CFrameWnd* m_pDocFrame = nullptr;

protected:
    LRESULT OnResizeChild(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
