/*
 * Polls with a thread timer for the topmost dialog that can take input and gives each newly seen
 * one the next action in the list. Once the list is used up, further boxes have their text
 * recorded and are cancelled. The progress is static because the timer callback gets no object
 * pointer, so a new script starts the counts afresh and only one can run at a time.
 */
#include "support/DialogScript.h"
#include <cstring>

std::vector<std::function<void(HWND)>> DialogScript::s_actions;
size_t DialogScript::s_nDone = 0;
HWND DialogScript::s_hLast = nullptr;
std::string DialogScript::s_strUnexpected;

namespace {
// The topmost visible dialog of the thread: the enumeration goes from the top of the z-order.
BOOL CALLBACK FindTopDialog(HWND h, LPARAM l)
{
    char cls[32] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    // A dialog with a modal box over it is disabled, so this test passes over it and finds the
    // box.
    if (strcmp(cls, "#32770") == 0 && ::IsWindowVisible(h) && ::IsWindowEnabled(h)) {
        *reinterpret_cast<HWND*>(l) = h;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

DialogScript::DialogScript(std::vector<std::function<void(HWND)>> actions)
{
    s_actions = std::move(actions);
    s_nDone = 0;
    s_hLast = nullptr;
    s_strUnexpected.clear();
    m_nTimer = ::SetTimer(nullptr, 0, 40, &OnTimer);
}

DialogScript::~DialogScript()
{
    ::KillTimer(nullptr, m_nTimer);
    s_actions.clear();
}

void CALLBACK DialogScript::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hDlg = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindTopDialog, (LPARAM)&hDlg);
    // A box stays up for many ticks; remembering its handle keeps it from using up a second
    // action.
    if (!hDlg || hDlg == s_hLast)
        return;
    s_hLast = hDlg;
    if (s_nDone >= s_actions.size()) {
        // a box nobody expected: noted and closed, so that the test fails instead of waiting
        s_strUnexpected += MessageTextOf(hDlg) + "|";
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // The count moves on before the call, since the action may open another box whose loop brings
    // the timer back here.
    auto action = s_actions[s_nDone++];
    action(hDlg);
}

std::string MessageTextOf(HWND hBox)
{
    std::string strText;
    for (HWND h = ::GetWindow(hBox, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char cls[32] = {}, text[512] = {};
        ::GetClassNameA(h, cls, sizeof cls);
        ::GetWindowTextA(h, text, sizeof text);
        if (_stricmp(cls, "Static") == 0 && text[0])
            strText += text;
    }
    return strText;
}

std::string ItemText(HWND hDlg, int nID)
{
    char text[512] = {};
    ::GetDlgItemTextA(hDlg, nID, text, sizeof text);
    return text;
}
