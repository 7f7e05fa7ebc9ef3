#pragma once
// The main window.
#include "framework/FrameWnd.h"

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

protected:
    // A file handed over by a later instance of the program.
    LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

extern CMainFrame* g_pMainFrame;
