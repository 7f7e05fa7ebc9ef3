// Reads the folder tabs of a main window, in this process or in another one (as an
// end-to-end driver does): the tab strip is the descendant of the frame whose id is
// CTabToolbarCtrl::kTabCtrlId (1005) and whose class is "SysTabControl32".
#pragma once

#include <windows.h>
#include <string>
#include <vector>

// The frame's folder tab strip; nullptr when there is none.
HWND FindFolderTabs(HWND hFrame);
// The tab texts in order; the texts travel through memory of the tab strip's process.
std::vector<std::string> ReadTabTexts(HWND hTabs);
// Where the tab stands, in the tab strip's client coordinates; empty when it cannot be read.
RECT ReadTabRect(HWND hTabs, int nTab);
