#pragma once
// The frame's four dock bars with the alignment each takes, in the order in which they are
// created and tried: top and bottom first, so that they span the frame's whole width.
#include "framework/ControlBar.h"

struct DockSide
{
    DWORD dwAlign;
    UINT nID;
};

inline constexpr DockSide kDockSides[] = {
    { CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP },
    { CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM },
    { CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT },
    { CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT },
};
