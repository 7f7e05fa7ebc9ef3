// The document's encryption box: what a click asks, says and leaves ticked.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tools/EncryptionChoice.h"

namespace {

// Answers the questions in order: a text is OK with it, nullptr is Cancel.
class ScriptedAsker : public CPassphraseAsker
{
public:
    explicit ScriptedAsker(std::vector<const char*> answers) : m_answers(std::move(answers)) {}
    // The caption is recorded before the answer is looked up, so a cancelled question still
    // appears in asked.
    BOOL Ask(const CString& strCaption, CString& strEntry) override
    {
        asked.push_back((const char*)strCaption);
        // Running out of answers counts as Cancel, so a question too many shows up as a difference
        // in asked instead of a read past the end of the vector.
        if (m_next >= m_answers.size() || !m_answers[m_next]) {
            // A nullptr is used up like a text, so that the next question gets the answer after
            // it.
            ++m_next;
            return FALSE;
        }
        strEntry = m_answers[m_next++];
        return TRUE;
    }
    void Tell(const CString& strText) override { told.push_back((const char*)strText); }

    std::vector<std::string> asked, told;

private:
    std::vector<const char*> m_answers;
    size_t m_next = 0;
};

}  // namespace

TEST(EncryptionChoiceTest, ClicksOnTheBoxFollowThePassphraseRules)
{
    const char* const kNew = "Enter a passphrase";
    const char* const kRepeat = "Repeat a passphrase";
    const char* const kPrevious = "Enter a previous passphrase";
    struct Case
    {
        const char* pszWhat;
        BOOL bEncrypted;       // the document as the dialog opened
        BOOL bNowChecked;      // the box after the click
        // One entry for each question expected, in order. In the last case the dash ends the \xFC
        // escape; without it the digits that follow would be read as part of the escape.
        std::vector<const char*> answers;
        BOOL bTicked;          // the box afterwards
        // Each case starts with "old", so "old" here means the click left the passphrase alone and
        // "" means it was cleared. Cancelling the first question keeps it, while cancelling the
        // repeat, or typing a mismatch, clears it.
        const char* pszPassphrase;
        std::vector<std::string> asked;
        std::vector<std::string> told;
    } cases[] = {
        { "five characters twice", FALSE, TRUE, { "abcde", "abcde" }, TRUE, "abcde", { kNew, kRepeat },
          { "The file will be crypted by press OK with 5 byte encoding" } },
        { "four characters", FALSE, TRUE, { "abcd" }, FALSE, "", { kNew }, { "Please enter a 5 or more symbols" } },
        { "a mismatch", FALSE, TRUE, { "abcdef", "abcdeg" }, FALSE, "", { kNew, kRepeat },
          { "Please enter a two equal passstrings" } },
        { "the repeat cancelled", FALSE, TRUE, { "abcdef", nullptr }, FALSE, "", { kNew, kRepeat }, {} },
        { "the first cancelled", FALSE, TRUE, { nullptr }, FALSE, "old", { kNew }, {} },
        { "unchecked, not encrypted", FALSE, FALSE, {}, FALSE, "", {}, {} },
        { "off with the right passphrase", TRUE, FALSE, { "old" }, FALSE, "", { kPrevious },
          { "Crypto will disabled by press OK" } },
        { "off with a wrong passphrase", TRUE, FALSE, { "olt" }, TRUE, "old", { kPrevious },
          { "please eneter a valid passphrase." } },
        { "off with nothing typed", TRUE, FALSE, { "" }, TRUE, "old", { kPrevious },
          { "Please enter a 5 or more symbols" } },
        { "off cancelled", TRUE, FALSE, { nullptr }, TRUE, "old", { kPrevious }, {} },
        { "a long non-ASCII passphrase", FALSE, TRUE,
          { "\xE4\xF6\xFC-0123456789012345678901234567890123456789012345678901234567890",
            "\xE4\xF6\xFC-0123456789012345678901234567890123456789012345678901234567890" },
          TRUE, "\xE4\xF6\xFC-0123456789012345678901234567890123456789012345678901234567890", { kNew, kRepeat },
          { "The file will be crypted by press OK with 65 byte encoding" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // A new choice and a new asker for each case, so no passphrase, answer or recorded text
        // carries over to the next one.
        CEncryptionChoice choice(c.bEncrypted, "old");
        ScriptedAsker asker(c.answers);
        EXPECT_EQ(c.bTicked, choice.OnClick(c.bNowChecked, asker));
        // With a std::string on one side the characters are compared, not the two pointers.
        EXPECT_EQ(std::string(c.pszPassphrase), (const char*)choice.m_strPassphrase);
        EXPECT_EQ(c.asked, asker.asked);
        EXPECT_EQ(c.told, asker.told);
    }
}

TEST(EncryptionChoiceTest, UncheckingAndCheckingAgainAsksForANewPassphraseEachTime)
{
    CEncryptionChoice choice(FALSE, "");
    // One asker serves all three clicks, so its answers are used up across them: two by the first
    // tick and two by the second.
    ScriptedAsker asker({ "first pass", "first pass", "second pass", "second pass" });
    EXPECT_TRUE(choice.OnClick(TRUE, asker));
    // The document was not encrypted when the choice was made, so unticking needs no previous
    // passphrase and takes no answer from the script.
    EXPECT_FALSE(choice.OnClick(FALSE, asker));
    EXPECT_EQ(CString(), choice.m_strPassphrase);
    EXPECT_TRUE(choice.OnClick(TRUE, asker));
    EXPECT_EQ(CString("second pass"), choice.m_strPassphrase);
    // Two ticks with two questions each make 4; a question on unticking would make it 5.
    EXPECT_EQ(4u, asker.asked.size());
}
