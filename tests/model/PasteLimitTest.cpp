#include "model/PasteLimit.h"
#include "model/ModelHooks.h"
#include "model/NoteTextLimit.h"
#include "support/LargeClipboard.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_warnings;

class PasteLimitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_warnings.clear();
        CModelHooks::pfnShowWarning = [](const CString& strText) { s_warnings.push_back((const char*)strText); };
    }
    void TearDown() override { CModelHooks::ResetToDefaults(); }
};
}

// The note as it would be after the paste counts: the text kept plus the text pasted.
TEST_F(PasteLimitTest, APasteGoesInWhenTheNoteStillHoldsItAndIsRefusedWithTheSizeWhenNot)
{
    const ULONGLONG kLimit = kMaxNoteTextBytes, kMB = 1 << 20;
    const struct
    {
        ULONGLONG nNote, nReplaced, nPasted;
        int nMB;  // the size the warning names; 0 when the paste goes in
    } cases[] = {
        {0, 0, kLimit, 0},
        {0, 0, kLimit + 1, 257},
        {kLimit - 10, 0, 10, 0},
        {kLimit - 10, 0, 11, 257},
        {kLimit, 5, 5, 0},
        {kLimit, 5, 6, 257},
        {10 * kMB, 0, 300 * kMB, 310},
        {kLimit + kMB, 0, 1, 258},        // a note already larger takes nothing more
        {kLimit + kMB, 2 * kMB, kMB, 0},  // but may shrink
        {3, 10, kLimit, 0},               // more replaced than held counts as all of it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nNote) + " " + std::to_string(c.nReplaced) + " " + std::to_string(c.nPasted));
        s_warnings.clear();
        EXPECT_EQ(c.nMB == 0, CPasteLimit::Allows(c.nNote, c.nReplaced, c.nPasted) == TRUE);
        if (c.nMB == 0)
        {
            EXPECT_TRUE(s_warnings.empty());
            continue;
        }
        ASSERT_EQ(1u, s_warnings.size());
        EXPECT_EQ(PasteTooLargeMessage(c.nMB), s_warnings[0]);
    }
}
