#pragma once
// CStatusBarCtrl: a status bar common control with panes.
#include <windows.h>
#include <commctrl.h>
#include "framework/Wnd.h"

class CStatusBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CStatusBarCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // pWidths: the right edge of each pane, -1 for the last one reaching the border.
    BOOL SetParts(int nParts, int* pWidths) { return (BOOL)SendMessage(SB_SETPARTS, nParts, (LPARAM)pWidths); }
    int GetParts(int nParts, int* pParts) const { return (int)SendMessage(SB_GETPARTS, nParts, (LPARAM)pParts); }
    // nType: 0, SBT_NOBORDERS, SBT_POPOUT or SBT_OWNERDRAW.
    BOOL SetText(const char* lpszText, int nPane, int nType) { return (BOOL)SendMessage(SB_SETTEXTA, nPane | nType, (LPARAM)lpszText); }
    CString GetText(int nPane, int* pType = nullptr) const;
    BOOL GetRect(int nPane, LPRECT lpRect) const { return (BOOL)SendMessage(SB_GETRECT, nPane, (LPARAM)lpRect); }
    void SetSimple(BOOL bSimple = TRUE) { SendMessage(SB_SIMPLE, bSimple); }
    void SetMinHeight(int nMin) { SendMessage(SB_SETMINHEIGHT, nMin); }
    BOOL SetIcon(int nPane, HICON hIcon) { return (BOOL)SendMessage(SB_SETICON, nPane, (LPARAM)hIcon); }
};
