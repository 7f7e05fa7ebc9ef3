#pragma once
// CDockBarEx: a dock bar whose flat CToolBarEx bars sit edge to edge; FrameEnableDockingEx
// enables docking on a frame with these in place of the framework's dock bars.
#include "framework/DockBar.h"

class CFrameWnd;

class CDockBarEx : public CDockBar
{
    DECLARE_DYNAMIC(CDockBarEx)
public:
    // 0 pixels for a flat CToolBarEx, 2 for any other bar.
    int GetBarOverlap(CControlBar* pBar) const override;
};

// EnableDocking for the sides, then CDockBarEx for each of those sides; raises the
// framework's resource exception when one cannot be created.
void FrameEnableDockingEx(CFrameWnd* pFrame, DWORD dwDockStyle);
