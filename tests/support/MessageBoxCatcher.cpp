/*
 * Polls every 20 ms for a visible message box of this thread, records its text and presses a
 * button. A timer procedure gets no user pointer, so the answer and the texts are static: a new
 * catcher clears the texts and replaces the answer of an earlier one.
 */
#include "support/MessageBoxCatcher.h"
#include <cstring>
#include "framework/WinApp.h"

int MessageBoxCatcher::s_nAnswer = IDOK;
std::vector<std::string> MessageBoxCatcher::s_texts;

namespace {
BOOL CALLBACK FindMessageBox(HWND h, LPARAM l)
{
    char cls[32] = {}, caption[32] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    ::GetWindowTextA(h, caption, sizeof caption);
    // The program's own captions, or the application's name that AfxMessageBox puts.
    bool bBox = !strcmp(caption, "Information") || !strcmp(caption, "Warning") || !strcmp(caption, "Error") ||
                !strcmp(caption, "Question") || (!strcmp(caption, AfxGetAppName()) && ::GetDlgItem(h, 0xFFFF));
    if (strcmp(cls, "#32770") == 0 && ::IsWindowVisible(h) && bBox) {
        *reinterpret_cast<HWND*>(l) = h;
        // FALSE ends the enumeration, so the first match is the one answered.
        return FALSE;
    }
    return TRUE;
}
}  // namespace

MessageBoxCatcher::MessageBoxCatcher(int nAnswer)
{
    s_nAnswer = nAnswer;
    s_texts.clear();
    m_nTimer = ::SetTimer(nullptr, 0, 20, &OnTimer);
}

MessageBoxCatcher::~MessageBoxCatcher()
{
    ::KillTimer(nullptr, m_nTimer);
}

void CALLBACK MessageBoxCatcher::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hBox = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindMessageBox, (LPARAM)&hBox);
    if (!hBox)
        return;
    char text[1024] = {};
    ::GetDlgItemTextA(hBox, 0xFFFF, text, sizeof text);
    s_texts.push_back(text);
    // A box that lacks the wanted button gets IDOK instead. The click is posted, so this callback
    // returns before the box handles it.
    int nButton = ::GetDlgItem(hBox, s_nAnswer) ? s_nAnswer : IDOK;
    ::PostMessageA(hBox, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), (LPARAM)::GetDlgItem(hBox, nButton));
}
