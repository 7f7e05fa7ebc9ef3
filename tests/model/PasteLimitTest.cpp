#include "model/PasteLimit.h"
#include "model/ModelHooks.h"
#include "model/NoteTextLimit.h"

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
        const char* pszWarning;  // none when the paste goes in
    } cases[] = {
        {0, 0, kLimit, nullptr},
        {0, 0, kLimit + 1, "257 MB"},
        {kLimit - 10, 0, 10, nullptr},
        {kLimit - 10, 0, 11, "257 MB"},
        {kLimit, 5, 5, nullptr},
        {kLimit, 5, 6, "257 MB"},
        {10 * kMB, 0, 300 * kMB, "310 MB"},
        {kLimit + kMB, 0, 1, "258 MB"},        // a note already larger takes nothing more
        {kLimit + kMB, 2 * kMB, kMB, nullptr},  // but may shrink
        {3, 10, kLimit, nullptr},               // more replaced than held counts as all of it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nNote) + " " + std::to_string(c.nReplaced) + " " + std::to_string(c.nPasted));
        s_warnings.clear();
        EXPECT_EQ(c.pszWarning == nullptr, CPasteLimit::Allows(c.nNote, c.nReplaced, c.nPasted) == TRUE);
        if (!c.pszWarning)
        {
            EXPECT_TRUE(s_warnings.empty());
            continue;
        }
        ASSERT_EQ(1u, s_warnings.size());
        EXPECT_EQ(std::string("The note with the pasted text is too large: ") + c.pszWarning +
                      " of text, more than the 256 MB a note holds.",
                  s_warnings[0]);
    }
}
