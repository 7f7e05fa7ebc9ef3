// The General page's conversions and the Run value of "Start with Windows".
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include "tools/SettingPageGeneral.h"
#include "tools/StartupRunKey.h"

// Alt and Shift have swapped bits in the two sets, so copying the word unchanged would turn Alt
// into Shift. Control is 2 in both.
TEST(SettingPageGeneralTest, ModifierWordsTurnBetweenTheControlAndTheGlobalHotKey)
{
    struct
    {
        WORD wControl, wHotKey;
    } rows[] = {
        { HOTKEYF_ALT, MOD_ALT },          // 4 <-> 1
        { HOTKEYF_SHIFT, MOD_SHIFT },      // 1 <-> 4
        { HOTKEYF_CONTROL, MOD_CONTROL },  // 2 <-> 2
        { HOTKEYF_CONTROL | HOTKEYF_SHIFT, MOD_CONTROL | MOD_SHIFT },
        { HOTKEYF_ALT | HOTKEYF_SHIFT | HOTKEYF_CONTROL, MOD_ALT | MOD_SHIFT | MOD_CONTROL },
        { 0, 0 },
    };
    // Each row is checked in both directions. The extended-key flag stays out of the table because
    // it is dropped on the way and could not come back.
    for (const auto& r : rows) {
        EXPECT_EQ(r.wHotKey, CSettingPageGeneral::ControlToHotKeyModifiers(r.wControl)) << r.wControl;
        EXPECT_EQ(r.wControl, CSettingPageGeneral::HotKeyToControlModifiers(r.wHotKey)) << r.wHotKey;
    }
    // the control's extended-key flag is no modifier of a global hot key
    EXPECT_EQ(MOD_ALT, CSettingPageGeneral::ControlToHotKeyModifiers(HOTKEYF_ALT | HOTKEYF_EXT));
}

// Leading spaces and a sign are accepted and reading stops at the first other character, so "  12
// copies" gives 12. Text without a leading number gives 0, and a number too large stops at
// 2147483647.
TEST(SettingPageGeneralTest, CountsAreReadAsTyped)
{
    struct
    {
        const char* pszText;
        int nCount;
    } rows[] = { { "3", 3 }, { "  12 copies", 12 }, { "-2", -2 }, { "+7", 7 }, { "abc", 0 }, { "", 0 },
                 { "99999999999999", 0x7FFFFFFF } };
    for (const auto& r : rows)
        EXPECT_EQ(r.nCount, CSettingPageGeneral::ParseCount(r.pszText)) << r.pszText;
}

namespace {

const char kName[] = "VelmoraRunKeyTest";
// Plays a user who may not write the machine's key: that root is denied, while any other root is
// really opened for writing.
LONG FailMachineKey(HKEY hRoot, HKEY* phKey)
{
    if (hRoot == HKEY_LOCAL_MACHINE)
        return ERROR_ACCESS_DENIED;
    return ::RegCreateKeyExA(hRoot, CStartupRunKey::kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, phKey, nullptr);
}
LONG FailBothKeys(HKEY, HKEY*)
{
    return ERROR_ACCESS_DENIED;
}

// The value under the root's Run key, "<none>" without one.
std::string RunValue(HKEY hRoot)
{
    char szValue[MAX_PATH] = {};
    DWORD cb = sizeof szValue;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(hRoot, CStartupRunKey::kRunKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return "<none>";
    LONG n = ::RegQueryValueExA(hKey, kName, nullptr, nullptr, (BYTE*)szValue, &cb);
    ::RegCloseKey(hKey);
    return n == ERROR_SUCCESS ? szValue : "<none>";
}

}  // namespace

// The steps build on each other: the first leaves a value under the machine root, the second one
// under the user root, and the last must clear both. The account running the test needs write
// access to the machine's Run key.
TEST(StartupRunKeyTest, TheValueGoesToTheMachineElseTheUserAndIsClearedFromBoth)
{
    auto pfnDefault = CStartupRunKey::s_pfnOpenKey;
    CString strError;
    ASSERT_TRUE(CStartupRunKey::Apply(TRUE, kName, "C:\\Program Files\\Velmora\\Velmora.exe", strError));
    // The path holds a space and is stored in quotes; the path without one further down is stored
    // bare.
    EXPECT_EQ("\"C:\\Program Files\\Velmora\\Velmora.exe\"", RunValue(HKEY_LOCAL_MACHINE));
    EXPECT_EQ("<none>", RunValue(HKEY_CURRENT_USER));

    CStartupRunKey::s_pfnOpenKey = FailMachineKey;
    ASSERT_TRUE(CStartupRunKey::Apply(TRUE, kName, "C:\\Velmora\\Velmora.exe", strError));
    EXPECT_EQ("C:\\Velmora\\Velmora.exe", RunValue(HKEY_CURRENT_USER));

    CStartupRunKey::s_pfnOpenKey = FailBothKeys;
    EXPECT_FALSE(CStartupRunKey::Apply(TRUE, kName, "C:\\Velmora\\Velmora.exe", strError));
    // The error text must name the key that could not be opened.
    EXPECT_NE(-1, strError.Find(CStartupRunKey::kRunKey)) << (const char*)strError;

    // Clearing needs the real opener again, since the failing one would reach neither root.
    CStartupRunKey::s_pfnOpenKey = pfnDefault;
    ASSERT_TRUE(CStartupRunKey::Apply(FALSE, kName, "C:\\Velmora\\Velmora.exe", strError));
    EXPECT_EQ("<none>", RunValue(HKEY_LOCAL_MACHINE));
    EXPECT_EQ("<none>", RunValue(HKEY_CURRENT_USER));
}
