// Runs an action on the first dialog box this thread shows while the driver lives, from
// a timer that the box's own modal loop dispatches.
#pragma once

#include <windows.h>
#include <functional>

class DialogDriver
{
public:
    explicit DialogDriver(std::function<void(HWND)> action);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    static bool Acted() { return s_bActed; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR m_nTimer;
    static std::function<void(HWND)> s_action;
    static bool s_bActed;
};

// Sends BM_CLICK to a dialog's button.
void ClickButton(HWND hDlg, int nID);
// The window of the popup menu shown now; nullptr while none is open.
HWND ShownPopupMenu();
