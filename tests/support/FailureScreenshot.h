// What the screen showed when a test first failed: a bitmap file for each failing test, in
// failure-shots\ beside the test executable's working folder, named after the test.
#pragma once

#include <gtest/gtest.h>

class FailureScreenshot : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { m_bTaken = false; }
    void OnTestPartResult(const ::testing::TestPartResult& result) override;

private:
    bool m_bTaken = false;
};
