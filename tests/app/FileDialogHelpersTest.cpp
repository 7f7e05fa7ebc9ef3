/*
 * Checks which folder a browse dialog starts in, using a map in place of the stored settings: a
 * given path wins, then the value stored under SettingsPath, then C:\.
 */
#include <gtest/gtest.h>
#include "app/FileDialogHelpers.h"

#include <map>
#include <string>

namespace
{
class FakeProfile : public CProfileStore
{
public:
    CString GetProfileString(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault) override
    {
        // Section and key are joined into one map key, such as "SettingsPath|ExportFolder", in the
        // same form that WriteProfileString uses.
        auto it = values.find(std::string(pszSection) + "|" + pszKey);
        return it == values.end() ? CString(pszDefault) : CString(it->second.c_str());
    }
    BOOL WriteProfileString(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue) override
    {
        values[std::string(pszSection) + "|" + pszKey] = pszValue;
        return TRUE;
    }
    std::map<std::string, std::string> values;
};
}

TEST(FileDialogHelpers, InitialBrowseFolder)
{
    FakeProfile profile;
    EXPECT_STREQ("C:\\", GetInitialBrowseFolder("", "ExportFolder", &profile));
    EXPECT_STREQ("C:\\", GetInitialBrowseFolder("", "ExportFolder", nullptr));
    // Without a key there is nothing to look up, and the result is empty instead of C:\.
    EXPECT_STREQ("", GetInitialBrowseFolder("", "", &profile));
    profile.WriteProfileString("SettingsPath", "ExportFolder", "D:\\Out");
    EXPECT_STREQ("D:\\Out", GetInitialBrowseFolder("", "ExportFolder", &profile));
    EXPECT_STREQ("E:\\Given", GetInitialBrowseFolder("E:\\Given", "ExportFolder", &profile));
}
