/*
 * Looks every 30 ms for a second dialog on this thread and runs the given action on it once. The
 * timer procedure has no user pointer, so the state is static and a new driver replaces that of an
 * earlier one.
 */
#include "support/NestedDialogDriver.h"
#include <cstring>

HWND NestedDialogDriver::s_hOuter;
std::function<void(HWND)> NestedDialogDriver::s_action;
bool NestedDialogDriver::s_bActed;

namespace {
struct Search
{
    HWND hOuter;
    HWND hFound;
};

BOOL CALLBACK FindOtherDialog(HWND h, LPARAM l)
{
    Search* pSearch = reinterpret_cast<Search*>(l);
    char cls[32] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    if (h != pSearch->hOuter && strcmp(cls, "#32770") == 0 && ::IsWindowVisible(h)) {
        pSearch->hFound = h;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

NestedDialogDriver::NestedDialogDriver(HWND hOuter, std::function<void(HWND)> action)
{
    s_hOuter = hOuter;
    s_action = std::move(action);
    s_bActed = false;
    m_nTimer = ::SetTimer(nullptr, 0, 30, &OnTimer);
}

NestedDialogDriver::~NestedDialogDriver()
{
    ::KillTimer(nullptr, m_nTimer);
}

void CALLBACK NestedDialogDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_bActed)
        return;
    Search search = { s_hOuter, nullptr };
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindOtherDialog, (LPARAM)&search);
    if (!search.hFound)
        return;
    // Set before the action runs: if the action dispatches messages, the timer can fire again
    // inside it and must not start it twice.
    s_bActed = true;
    s_action(search.hFound);
}
