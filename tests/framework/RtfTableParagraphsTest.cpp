/*
 * Checks how MarkTableParagraphs puts \intbl into RTF table rows that lack it. Both tests send
 * their input through Marked and compare the complete result. The first test lists rows that must
 * gain the word, the second lists text that must come back unchanged.
 */
#include <gtest/gtest.h>
#include "framework/RtfTableParagraphs.h"

#include <string>

namespace
{
// A row as this platform's rich edit writes it: no \intbl anywhere.
const std::string kWineRow =
    "\\trowd\\trgaph108\\trleft8\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\cellx4374\\clbrdrt\\brdrs\\brdrw10\\brdrcf1"
    "\\cellx8748\\lang1033\\fs24\\f0 one\\cell \\cell \\row\r\n";

std::string Marked(const std::string& rtf)
{
    const CString strMarked = MarkTableParagraphs(CString(rtf.c_str()));
    // The length is passed on so that the comparison covers the full result and does not stop at a
    // zero byte.
    return std::string(strMarked.GetString(), strMarked.GetLength());
}
}

TEST(RtfTableParagraphsTest, UnmarkedRowsAreMarkedWhereTheirCellsBeginAndAfterEachPard)
{
    // The word belongs right behind the number of the row's last \cellx. Where plain text follows
    // a number directly, as in \cellx3000c, a blank is added, or the reader would see \intblc. A
    // blank that already ended the number now ends \intbl instead.
    const struct
    {
        const char* pszCase;
        std::string rtf;
        std::string expected;
    } cases[] = {
        {"rows as the rich edit writes them", "{\\rtf1\\ansi " + kWineRow + kWineRow + "\\pard\\par}",
         "{\\rtf1\\ansi " + std::string(kWineRow).insert(kWineRow.find("8748") + 4, "\\intbl") +
             std::string(kWineRow).insert(kWineRow.find("8748") + 4, "\\intbl") + "\\pard\\par}"},
        {"a number runs into the text", "\\trowd\\cellx3000c\\cell \\row", "\\trowd\\cellx3000\\intbl c\\cell \\row"},
        {"a delimiting blank stays with the text", "\\trowd\\cellx-5 c\\cell\\row",
         "\\trowd\\cellx-5\\intbl c\\cell\\row"},
        {"paragraphs of a cell", "\\trowd\\cellx1 one\\par two\\cell\\row", "\\trowd\\cellx1\\intbl one\\par two\\cell\\row"},
        {"a pard within the row", "\\trowd\\cellx1\\cellx2 a\\cell\\pard\\qc b\\cell\\row",
         "\\trowd\\cellx1\\cellx2\\intbl a\\cell\\pard\\intbl\\qc b\\cell\\row"},
        {"a row cut short by the end", "\\trowd\\cellx1 a\\cell", "\\trowd\\cellx1\\intbl a\\cell"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Marked(c.rtf)) << c.pszCase;
}

TEST(RtfTableParagraphsTest, MarkedRowsAndTextThatOnlyLooksLikeARowStayByteForByte)
{
    // In the binary case \bin12 covers the twelve bytes \trowd\cellx, so the 1 behind them is
    // ordinary text.
    const char* const cases[] = {
        // the program's own table, and a row as another rich edit writes it
        "{\\rtf1\\trowd\\cellx4374\\cellx8748\\pard\\intbl\\cell\\cell\\row\\pard\\par}",
        "\\trowd\\cellx1\\pard\\intbl a\\cell\\row\\trowd\\cellx1\\intbl b\\cell\\row",
        "{\\rtf1 no table at all\\par}",
        // an escaped backslash, a hex escape and binary data are text, not control words
        "{\\rtf1 C:\\\\trowd\\\\cellx1 x\\cell\\row}",
        "{\\rtf1 \\'5ctrowd\\cellx1\\cell\\row}",
        "{\\rtf1 {\\pict\\bin12 \\trowd\\cellx1}\\par}",
        "",
    };
    for (const char* pszRtf : cases)
        EXPECT_EQ(pszRtf, Marked(pszRtf));
}
