// Runs one action on each dialog box this thread shows while the script lives, in turn:
// the first action on the first box, the next on the next box to come up (a message box
// over it, or a later dialog), from a timer that the boxes' own modal loops dispatch.
#pragma once

#include <windows.h>
#include <functional>
#include <string>
#include <vector>

class DialogScript
{
public:
    explicit DialogScript(std::vector<std::function<void(HWND)>> actions);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // How many actions ran.
    static size_t Done() { return s_nDone; }
    // The texts of boxes that came up after the last action; the script closes them.
    static const std::string& Unexpected() { return s_strUnexpected; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR m_nTimer;
    static std::vector<std::function<void(HWND)>> s_actions;
    static size_t s_nDone;
    static HWND s_hLast;
    static std::string s_strUnexpected;
};

// The texts of a message box's static controls, joined.
std::string MessageTextOf(HWND hBox);
std::string ItemText(HWND hDlg, int nID);
