// A "Scintilla" window of scilexer.dll in a parent window that counts the
// change notifications it gets.
#pragma once

#include "scilexer/ScintillaMessages.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <string>

class ScintillaWindowFixture : public ::testing::Test
{
protected:
    enum { kEditorId = 1078 };
    void SetUp() override;
    void TearDown() override;

    LRESULT Send(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) { return ::SendMessageA(m_hEditor, uMsg, wParam, lParam); }
    void SetText(const std::string& strText) { Send(SCI_SETTEXT, 0, (LPARAM)strText.c_str()); }
    // The whole text, NUL bytes included.
    std::string Text();
    int StyleAt(int nPos) { return (int)Send(SCI_GETSTYLEAT, nPos); }

    static int s_nChanges;  // SCEN_CHANGE notifications received
    HMODULE m_hDll = nullptr;
    HWND m_hParent = nullptr;
    HWND m_hEditor = nullptr;
};
