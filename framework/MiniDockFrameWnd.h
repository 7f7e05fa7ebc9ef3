#pragma once
// CMiniDockFrameWnd: the small tool window that holds a floating control bar.
#include "framework/DockBar.h"
#include "framework/FrameWnd.h"

class CMiniDockFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}

    CDockBar m_wndDockBar;

    // A hidden tool window owned by the dock site.
    BOOL Create(CFrameWnd* pDockSite);
    // Sizes the window around its bar, and keeps it on the screen: a stored place or a bar that
    // grew puts no part of it out of reach.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The same while a border is dragged: the edges across from the dragged ones stay where they
    // are in rectStart, and the window takes its new size and place in one move.
    void RecalcLayoutKeeping(const CRect& rectStart, BOOL bKeepRight, BOOL bKeepBottom);
    CControlBar* GetBar() const;
    // The small frame around a floating dock bar; null for a docked one.
    static CMiniDockFrameWnd* FromDockBar(CDockBar* pDockBar);
    // The window rectangle of a small frame whose bar takes the given rectangle; a bar that sizes
    // itself gets a frame with a sizing border.
    static CRect WindowRectAround(const CRect& rectBar, BOOL bResizable);
    static BOOL IsResizable(const CControlBar* pBar) { return pBar && (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC); }

    void OnClose();
    // The caption drags the bar and a double click on it docks the bar again; the sizing border
    // lays the bar out anew.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

protected:
    // Where a window of the rectangle stands whole on the work area of its screen.
    static CPoint OnScreen(const CRect& rect);
    CFrameWnd* m_pDockSite = nullptr;
    DECLARE_MESSAGE_MAP()
};
