// The reminder's popup of the running program, found by the size of its skin once it is fully
// out: its window and its skin.
#pragma once

#include <windows.h>
#include <string>

class ProgramDriver;

struct ShownReminder
{
    HWND hPopup = nullptr;
    RECT rcPopup = {};
    HMODULE hProgram = nullptr;
    HBITMAP hSkin = nullptr;
    BITMAP bm = {};

    ShownReminder() = default;
    ShownReminder(const ShownReminder&) = delete;
    ShownReminder& operator=(const ShownReminder&) = delete;
    ~ShownReminder();
    // Waits for the popup of the program strExe.
    bool WaitFor(const ProgramDriver& program, const std::string& strExe);
    POINT Middle() const { return {(rcPopup.left + rcPopup.right) / 2, (rcPopup.top + rcPopup.bottom) / 2}; }
    // The popup is what the screen shows at its middle.
    bool InFront() const { return ::WindowFromPoint(Middle()) == hPopup; }
};
