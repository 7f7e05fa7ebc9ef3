/*
 * Checks the text clipboard helpers against the real system clipboard, with a plain STATIC window
 * as owner that is made and destroyed around each test.
 */
#include <gtest/gtest.h>
#include "app/ClipboardHelpers.h"

#include <string>

namespace
{
class ClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner = ::CreateWindowA("STATIC", "clipboard owner", WS_OVERLAPPED, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
        ASSERT_TRUE(owner != NULL);
    }
    void TearDown() override { ::DestroyWindow(owner); }

    HWND owner = NULL;
};
}

TEST_F(ClipboardTest, TextRoundTrip)
{
    std::string text = "first line\r\nsecond \xE4 line";
    ASSERT_TRUE(CopyTextToClipboard(text.c_str(), owner));
    // Prefilled, so that a call which reports success without writing the string is noticed.
    CString got = "stale";
    ASSERT_TRUE(GetClipboardText(got, owner));
    EXPECT_EQ(text, got.GetString());
}

TEST_F(ClipboardTest, EmptyTextLeavesTheClipboardAlone)
{
    ASSERT_TRUE(CopyTextToClipboard("kept", owner));
    // Empty and null text must be refused before the clipboard is emptied, or "kept" could not be
    // read back below.
    EXPECT_FALSE(CopyTextToClipboard("", owner));
    EXPECT_FALSE(CopyTextToClipboard(NULL, owner));
    CString got;
    ASSERT_TRUE(GetClipboardText(got, owner));
    EXPECT_STREQ("kept", got);
}

TEST_F(ClipboardTest, NoTextLeavesTheStringUnchanged)
{
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    ::CloseClipboard();
    CString got = "unchanged";
    EXPECT_FALSE(GetClipboardText(got, owner));
    EXPECT_STREQ("unchanged", got);
}
