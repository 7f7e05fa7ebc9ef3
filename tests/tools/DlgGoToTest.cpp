/*
 * Checks two static helpers of CDlgGoTo without opening a dialog: one reads a line number from
 * typed text, the other turns a line number into a character offset.
 */
#include <gtest/gtest.h>
#include "tools/DlgGoTo.h"

namespace {

TEST(DlgGoTo, TypedTextReadsAsTheNumberItStartsWith)
{
    struct Case
    {
        const char* pszText;
        int nLine;
    } cases[] = { { "12", 12 }, { "  7", 7 }, { "+3", 3 }, { "-2", -2 }, { "abc", 0 }, { "", 0 }, { "4th", 4 } };
    for (const Case& c : cases)
        EXPECT_EQ(c.nLine, CDlgGoTo::LineNumberOf(c.pszText)) << c.pszText;
}

TEST(DlgGoTo, LineStartsCountCrLfAndLfBreaksAndStopAtTheLastLine)
{
    for (const char* pszBreak : { "\r\n", "\n" }) {
        CString strBreak = pszBreak;
        const CString strText = "one" + strBreak + "two" + strBreak + strBreak + "four";
        int n = strBreak.GetLength();
        struct Case
        {
            int nLine;
            int nStart;
        } cases[] = { { 1, 0 }, { 2, 3 + n }, { 3, 6 + 2 * n }, { 4, 6 + 3 * n }, { 5, 6 + 3 * n }, { 0, 0 }, { -7, 0 } };
        for (const Case& c : cases)
            EXPECT_EQ(c.nStart, CDlgGoTo::StartOfLine(strText, c.nLine)) << c.nLine << " " << n;
    }
    EXPECT_EQ(0, CDlgGoTo::StartOfLine("", 3));
}

}  // namespace
