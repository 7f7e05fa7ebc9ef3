/*
 * Polls with a thread timer for the first visible dialog of this thread and hands it to the action
 * once. The state is static because the timer callback gets no object pointer, so one driver can
 * be in use at a time.
 */
#include "support/DialogDriver.h"
#include <cstring>

std::function<void(HWND)> DialogDriver::s_action;
bool DialogDriver::s_bActed;

namespace {
BOOL CALLBACK FindVisibleDialog(HWND h, LPARAM l)
{
    char cls[32] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    if (strcmp(cls, "#32770") == 0 && ::IsWindowVisible(h)) {
        *reinterpret_cast<HWND*>(l) = h;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

DialogDriver::DialogDriver(std::function<void(HWND)> action)
{
    s_action = std::move(action);
    s_bActed = false;
    m_nTimer = ::SetTimer(nullptr, 0, 30, &OnTimer);
}

DialogDriver::~DialogDriver()
{
    ::KillTimer(nullptr, m_nTimer);
}

void CALLBACK DialogDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_bActed)
        return;
    HWND hDlg = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindVisibleDialog, (LPARAM)&hDlg);
    if (!hDlg)
        return;
    // Set before the action runs: the action may open a modal loop that dispatches this timer
    // again.
    s_bActed = true;
    s_action(hDlg);
}

void ClickButton(HWND hDlg, int nID)
{
    ::SendMessageA(::GetDlgItem(hDlg, nID), BM_CLICK, 0, 0);
}

HWND ShownPopupMenu()
{
    HWND hMenuWnd = ::FindWindowA("#32768", nullptr);
    return hMenuWnd && ::IsWindowVisible(hMenuWnd) ? hMenuWnd : nullptr;
}
