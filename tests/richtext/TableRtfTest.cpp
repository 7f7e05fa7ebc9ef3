/*
 * Checks the RTF text of a new table by searching the string, without a rich edit control.
 * TableRtf takes the columns first and then the rows; the tests look at the cell edges, the number
 * of rows and cells, and finally the complete text of a small table.
 */
#include <gtest/gtest.h>
#include "richtext/TableRtf.h"

#include <string>
#include <vector>

namespace
{
// The cell right edges of the table's first row.
std::vector<int> CellEdges(const CString& strRtf)
{
    std::vector<int> edges;
    const std::string rtf(strRtf.GetString());
    const std::string row = rtf.substr(0, rtf.find("\\row"));
    // The number starts six characters on, after "\cellx", and atoi stops at the backslash or
    // other text that follows it.
    for (size_t pos = row.find("\\cellx"); pos != std::string::npos; pos = row.find("\\cellx", pos + 1))
        edges.push_back(atoi(row.c_str() + pos + 6));
    return edges;
}

int Count(const CString& strRtf, const char* pszWord)
{
    int n = 0;
    for (int pos = strRtf.Find(pszWord); pos >= 0; pos = strRtf.Find(pszWord, pos + 1))
        ++n;
    return n;
}

TEST(TableRtfTest, CellsShareTheWidthInWholeTwips)
{
    // Each edge is a multiple of the rounded-down cell width. 8748 / 3 is exactly 2916, but 8748 /
    // 7 gives 1249, so the seventh edge is 8743 and the 5 twips left over are not shared out.
    EXPECT_EQ((std::vector<int>{ 2916, 5832, 8748 }), CellEdges(TableRtf(3, 1)));
    EXPECT_EQ((std::vector<int>{ 1249, 2498, 3747, 4996, 6245, 7494, 8743 }), CellEdges(TableRtf(7, 4)));
    EXPECT_EQ((std::vector<int>{ 8748 }), CellEdges(TableRtf(0, 1))) << "at least one column";
    const CString strBig = TableRtf(200, 200);
    EXPECT_EQ(200, Count(strBig, "\\trowd"));
    EXPECT_EQ(200 * 200, Count(strBig, "\\cellx"));
}

TEST(TableRtfTest, TheDefaultTableIsTwoRowsOfTwoBorderedCells)
{
    // With two columns the edges are 4374 and 8748. The row is the same text each time, so the
    // expected table simply repeats it.
    const char* const kRow =
        "\\trowd\\trgaph108\\trleft8\\trbrdrl\\brdrs\\brdrw10 \\trbrdrt\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 "
        "\\trbrdrb\\brdrs\\brdrw10 \\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3"
        "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs\\cellx4374"
        "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs\\cellx8748"
        "\\pard\\intbl\\cell\\cell\\row";
    const std::string expected = std::string(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0 Arial;}}{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1") +
        kRow + kRow + "\\pard\\par}";
    EXPECT_STREQ(expected.c_str(), TableRtf(2, 2));
}
}
