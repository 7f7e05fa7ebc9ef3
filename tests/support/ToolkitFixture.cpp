/*
 * Gives a test a fresh application and settings object over an ini file in the application folder,
 * with helpers that read settings and measure windows. SetUp and TearDown both delete that file,
 * so values left by an earlier or aborted test are not picked up. Setting and WriteSetting go
 * through the global application pointer, while SettingsText reads the file itself.
 */
#include "support/ToolkitFixture.h"
#include "app/BasedApp.h"
#include "app/FolderHelpers.h"
#include "app/VelmoraSettings.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"

namespace {
const char kSettingsFile[] = "ToolkitTest.ini";

void RemoveSettingsFile()
{
    ::DeleteFileA(GetAppFolder() + kSettingsFile);
}
}  // namespace

void ToolkitFixture::SetUp()
{
    RemoveSettingsFile();
    m_pApp = new CBasedApp;
    m_pApp->SetRegistryKey("Velmora Tests");
    m_pSettings = new CVelmoraSettings;
    m_pSettings->m_sFileName = kSettingsFile;
}

void ToolkitFixture::TearDown()
{
    // Waiting messages are dispatched while both objects still exist, since their handlers may use
    // them.
    PumpMessages();
    delete m_pSettings;
    delete m_pApp;
    RemoveSettingsFile();
}

int ToolkitFixture::Setting(const char* pszSection, const char* pszKey, int nDefault)
{
    return g_pBasedApp->GetSettingInt(pszSection, pszKey, nDefault);
}

std::string ToolkitFixture::SettingsText()
{
    return TempFolder::ReadFile((const char*)(GetAppFolder() + kSettingsFile));
}

void ToolkitFixture::WriteSetting(const char* pszSection, const char* pszKey, int nValue)
{
    g_pBasedApp->WriteSettingInt(pszSection, pszKey, nValue);
}

void ToolkitFixture::PumpMessages()
{
    PumpWaiting();
}

CSize ClientSize(HWND hWnd)
{
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    return CSize(rc.right, rc.bottom);
}

void Grow(HWND hWnd, int dx, int dy)
{
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    ::SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left + dx, rc.bottom - rc.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ChildRect(HWND hWnd)
{
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    // GetParent returns the owner for a popup, so only a window with WS_CHILD is mapped; others
    // keep screen coordinates.
    HWND hParent = (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : nullptr;
    if (hParent)
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

std::ostream& operator<<(std::ostream& os, const CRect& rc)
{
    return os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

std::ostream& operator<<(std::ostream& os, const CSize& sz)
{
    return os << sz.cx << " x " << sz.cy;
}
