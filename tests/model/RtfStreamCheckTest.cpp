/*
 * Checks the test that decides whether a rich-text stream was written out whole. Check takes the
 * stream, the error code of the writing and the number of letters the control showed, and answers
 * with the kind of fault. The number comes from ShownLetters, while RtfLetters counts the letters
 * in the stream, so both must leave out the same marks or whole notes would look short.
 */
#include "model/RtfStreamCheck.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
ULONGLONG Letters(const std::wstring& shown)
{
    return CRtfStreamCheck::ShownLetters(shown.data(), shown.size());
}

// Leaves its outermost group open, so a row that uses it needs exactly one more closing brace than
// it opens. The font name and the generator inside it are text that must not count as letters of
// the note.
const char* const kHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
                            "{\\*\\generator Wine Riched20 2.0;}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
}

TEST(RtfStreamCheckTest, AStreamIsWholeOnlyWithAllItsGroupsClosedNoErrorAndAllTheShownLetters)
{
    const std::string header = kHeader;
    // kOpenGroups also stands for one brace too many and for an empty stream, which holds no group
    // at all. For the short rows, "alpha beta gamma" shows 14 letters while the stream carries the
    // 5 of "alpha"; the 14 letters of the font name must not fill the gap.
    const struct
    {
        const char* pszCase;
        std::string rtf;
        DWORD dwError;
        std::wstring shown;
        CRtfStreamCheck::Fault expected;
    } cases[] = {
        {"the whole note", header + "alpha beta gamma\\par\r\n}", 0, L"alpha beta gamma", CRtfStreamCheck::kWhole},
        {"the control stopped at a picture it cannot write", header + "alpha ", 0, L"alpha \xFFFC" L"beta gamma",
         CRtfStreamCheck::kOpenGroups},
        {"a group left open inside", header + "alpha {\\b beta gamma\\par}", 0, L"alpha beta gamma",
         CRtfStreamCheck::kOpenGroups},
        {"more groups closed than opened", header + "alpha beta gamma\\par}}", 0, L"alpha beta gamma",
         CRtfStreamCheck::kOpenGroups},
        {"nothing written", "", 0, L"", CRtfStreamCheck::kOpenGroups},
        {"an error from the stream", header + "alpha beta gamma\\par\r\n}", 1, L"alpha beta gamma",
         CRtfStreamCheck::kStreamError},
        {"closed, but less text than shown", header + "alpha \\par}", 0, L"alpha beta gamma",
         CRtfStreamCheck::kShortText},
        {"font names and picture bits make up for no missing letter",
         "{\\rtf1{\\fonttbl{\\f0 alphabetagamma;}}{\\colortbl;\\red1\\green2\\blue3;}"
         "{\\*\\shppict{\\pict\\emfblip\\picw16 0a0b0c0d0e0f0a0b0c0d0e0f}}\\f0 alpha \\par}",
         0, L"\xFFFC" L"alpha beta gamma", CRtfStreamCheck::kShortText},
        {"a picture between the words", header + "alpha {\\*\\shppict{\\pict\\emfblip 0a0b}}beta gamma\\par}", 0,
         L"alpha \xFFFC" L"beta gamma", CRtfStreamCheck::kWhole},
        {"braces and backslashes in the text", "{\\rtf1 a\\{b\\}c\\\\d\\par}", 0, L"a{b}c\\d",
         CRtfStreamCheck::kWhole},
        {"letters written as hex, Unicode and symbols", "{\\rtf1 caf\\'e9 \\u8212? na\\~ve\\emdash x\\-y\\par}", 0,
         L"caf\xE9 \x2014 na\xA0ve\x2014x\xADy", CRtfStreamCheck::kWhole},
        {"a table: its row and cell marks are no letters",
         "{\\rtf1\\trowd\\cellx1000\\cellx2000\\pard\\intbl north\\cell south\\cell\\row\\pard\\par}", 0,
         L"\xFFF9\rnorth\x07south\x07\xFFFB\r", CRtfStreamCheck::kWhole},
        {"binary object bytes holding braces", "{\\rtf1 a{\\object{\\*\\objdata\\bin4 }}{{}}b\\par}", 0,
         L"a\xFFFC" L"b", CRtfStreamCheck::kWhole},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        EXPECT_EQ(c.expected, CRtfStreamCheck::Check(c.rtf.c_str(), c.dwError, Letters(c.shown))) << c.rtf;
    }
}

TEST(RtfStreamCheckTest, ShownLettersLeaveOutBlanksBreaksAndTheMarksOfObjectsAndRows)
{
    EXPECT_EQ(0u, Letters(L""));
    // The four are a, b, the no-break space and c: an ordinary space is left out, a no-break one
    // counts. The literal is split before c because the hex escape would otherwise take it as a
    // digit.
    EXPECT_EQ(4u, Letters(L"a b\t\r\n\v\f\x07\xFFF9\xFFFA\xFFFB\xFFFC\xA0" L"c"));
    EXPECT_EQ(2u, Letters(L"\xD83D\xDE00")) << "a character beyond the first plane is two";
    // The five are the letters of "alpha", counted across the bold switches that cut the word. The
    // space after a control word ends it and is no text.
    EXPECT_EQ(5u, CRtfStreamCheck::RtfLetters("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\pntext\\'b7\\tab}\\b al\\b0 pha\\par}"))
        << "the list's bullet and the font's name are no letters of the text";
}
