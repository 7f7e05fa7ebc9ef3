/*
 * Saves a picture of the screen when an assertion first fails inside a running test; failures
 * outside a test have no name to file it under and are passed over.
 */
#include "FailureScreenshot.h"
#include <windows.h>
#include <cstdio>
#include <string>
#include "ScreenFile.h"

void FailureScreenshot::OnTestPartResult(const ::testing::TestPartResult& result)
{
    const ::testing::TestInfo* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!result.failed() || m_bTaken || !pTest)
        return;
    // Set before saving, so a failed save is not tried again.
    m_bTaken = true;
    ::CreateDirectoryA("failure-shots", nullptr);
    std::string strName = std::string(pTest->test_suite_name()) + "." + pTest->name();
    // Parameterized names contain slashes: Suite.Name/0 becomes Suite.Name_0.
    for (char& c : strName)
        if (c == '/' || c == '\\' || c == ':')
            c = '_';
    const std::string strPath = "failure-shots\\" + strName + ".bmp";
    if (SaveScreen(strPath))
        fprintf(stderr, "The screen at the first failure: %s\n", strPath.c_str());
}
