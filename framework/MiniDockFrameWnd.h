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
    // Sizes the window around its bar.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    CControlBar* GetBar() const;

    void OnClose();
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

protected:
    CFrameWnd* m_pDockSite = nullptr;
    DECLARE_MESSAGE_MAP()
};
