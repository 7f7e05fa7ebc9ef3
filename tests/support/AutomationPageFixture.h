#pragma once
// A browser control in a window, opening the pages of tests/data/automation.
#include <gtest/gtest.h>
#include <string>
#include "editors/HtmlCtrl.h"

class AutomationPageFixture : public ::testing::Test
{
protected:
    CWnd parent;
    CHtmlCtrl ctrl;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                    nullptr));
        ASSERT_TRUE(ctrl.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 580, 350), &parent, 1622, nullptr,
                                TRUE, TRUE));
    }
    void TearDown() override { parent.DestroyWindow(); }
    void Open(const char* pszPage)
    {
        ctrl.Navigate2((std::string("Z:") + VELMORA_SOURCE_DIR + "/tests/data/automation/" + pszPage).c_str());
    }
};
