// Acts on the first visible dialog box of this thread other than the one given, from a
// timer that a modal loop dispatches: the box that a dialog opens over itself.
#pragma once

#include <windows.h>
#include <functional>

class NestedDialogDriver
{
public:
    NestedDialogDriver(HWND hOuter, std::function<void(HWND)> action);
    ~NestedDialogDriver();
    NestedDialogDriver(const NestedDialogDriver&) = delete;
    NestedDialogDriver& operator=(const NestedDialogDriver&) = delete;

    static bool Acted() { return s_bActed; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR m_nTimer;
    static HWND s_hOuter;
    static std::function<void(HWND)> s_action;
    static bool s_bActed;
};
