/*
 * Tests the filling of an address combo box from the values of a registry key, with a real window
 * and a real key under HKEY_CURRENT_USER. The fixture deletes the key before and after a test, so
 * nothing left by an earlier run is read. The test writes its values with SetString, calls
 * FillFromKey and reads the list back through Items.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "editors/AddressCombo.h"

namespace
{
const char kKey[] = "Software\\VelmoraTests\\TypedURLs";

class AddressComboTest : public ::testing::Test
{
protected:
    CWnd parent;
    CAddressCombo combo;
    void SetUp() override
    {
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "combo", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(5, 5, 280, 150), &parent, 100));
        combo.ResetContent();  // what the user's own browser typed is not this test's
    }
    void TearDown() override
    {
        // Destroying the parent destroys the combo's window too, as it is a child.
        parent.DestroyWindow();
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    }
    // With bTerminated false the size leaves out the closing zero. The registry stores such a
    // string as given, so the reader has to end it itself.
    void SetString(HKEY hKey, const char* pszName, const std::string& value, bool bTerminated = true)
    {
        ::RegSetValueExA(hKey, pszName, 0, REG_SZ, (const BYTE*)value.c_str(),
                         (DWORD)value.size() + (bTerminated ? 1 : 0));
    }
    std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        for (int i = 0; i < combo.GetCount(); i++)
        {
            CString s;
            combo.GetLBText(i, s);
            items.push_back(s.GetString());
        }
        return items;
    }
};
}

TEST_F(AddressComboTest, TypedAddressesFillTheListUntilOneIsTooLong)
{
    // WM_GETFONT answers null for a control that still uses the system font, so this shows that
    // the combo was given one.
    EXPECT_NE(nullptr, (HFONT)combo.SendMessage(WM_GETFONT));
    combo.FillFromKey(HKEY_CURRENT_USER, kKey);  // no key: no list, no error
    EXPECT_TRUE(Items().empty());

    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                               &hKey, nullptr));
    SetString(hKey, "url1", "http://first.example/");
    // A value of another type is skipped without ending the list: url3 still arrives.
    DWORD dwNumber = 7;
    ::RegSetValueExA(hKey, "url2", 0, REG_DWORD, (const BYTE*)&dwNumber, sizeof dwNumber);  // not an address
    SetString(hKey, "url3", "http://unterminated.example/", false);
    const std::string fits(511, 'a'), tooLong(600, 'b');
    SetString(hKey, "url4", fits);      // 512 bytes with its zero
    SetString(hKey, "url5", tooLong);   // ends the list
    SetString(hKey, "url6", "http://after.example/");
    ::RegCloseKey(hKey);

    combo.FillFromKey(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ((std::vector<std::string>{"http://first.example/", "http://unterminated.example/", fits}), Items());
}
