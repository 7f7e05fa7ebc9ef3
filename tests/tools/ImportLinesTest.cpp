#include "tools/ImportLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Lines of every length in turn, read into one string: each comes back whole, and a
// copy taken of a line keeps it while the next ones are read.
TEST(ImportLines, EachLineComesBackWholeAndCopiesOfEarlierLinesKeepTheirText)
{
    const std::string longLine(300, 'L');
    const CString strText(("short\r\n" + longLine + "\n\nx\r\r\nmid line\r\n\r\nlast").c_str());
    const std::vector<std::string> expected = {"short", longLine, "", "x\r", "mid line", "", "last"};
    CImportLines lines(strText);
    CString strLine;
    std::vector<CString> copies;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        ASSERT_TRUE(lines.Next(strLine)) << i;
        EXPECT_EQ(expected[i], std::string(strLine.GetString(), strLine.GetLength())) << i;
        EXPECT_EQ(int(i + 1), lines.GetLineNumber());
        copies.push_back(strLine);
    }
    EXPECT_FALSE(lines.Next(strLine));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_STREQ(expected[i].c_str(), copies[i]) << i;
    EXPECT_STREQ(("short\r\n" + longLine + "\n\nx\r\r\nmid line\r\n\r\nlast").c_str(), strText);
}
