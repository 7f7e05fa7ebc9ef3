#pragma once
// The main window.
#include "framework/FrameWnd.h"

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;
};

extern CMainFrame* g_pMainFrame;
