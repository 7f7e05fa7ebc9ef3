// Answers the program's message boxes ("Information", "Warning", "Error", "Question") while it
// lives, from a thread timer that any modal loop dispatches, and keeps their texts.
#pragma once

#include <windows.h>
#include <string>
#include <vector>

class MessageBoxCatcher
{
public:
    // nAnswer: the button pressed (IDOK, IDYES, IDNO ...).
    explicit MessageBoxCatcher(int nAnswer = IDOK);
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    static std::vector<std::string>& Texts() { return s_texts; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR m_nTimer;
    static int s_nAnswer;
    static std::vector<std::string> s_texts;
};
