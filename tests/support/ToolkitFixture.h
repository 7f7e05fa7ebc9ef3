// A fixture for the window toolkit: an application object with a registry key and a
// settings object over its own file, both gone after the test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <ostream>
#include <string>
#include "framework/String.h"
#include "framework/Types.h"
#include "StateWait.h"

class CBasedApp;
class CVelmoraSettings;

class ToolkitFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static int Setting(const char* pszSection, const char* pszKey, int nDefault = -12345);
    // The settings file as it stands.
    static std::string SettingsText();
    static void WriteSetting(const char* pszSection, const char* pszKey, int nValue);
    // Dispatches what is waiting in this thread's queue as the program's loop does (PumpWaiting).
    static void PumpMessages();

    CBasedApp* m_pApp = nullptr;
    CVelmoraSettings* m_pSettings = nullptr;
};

// Readable rectangles and sizes in test messages.
std::ostream& operator<<(std::ostream& os, const CRect& rc);
std::ostream& operator<<(std::ostream& os, const CSize& sz);

// A window's rectangle in its parent's client coordinates (the screen for a top-level one).
RECT ChildRect(HWND hWnd);
CSize ClientSize(HWND hWnd);
// Grows the window (not its client area) by dx, dy, as a sizing user would.
void Grow(HWND hWnd, int dx, int dy);
