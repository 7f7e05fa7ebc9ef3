/*
 * Checks the HTML and CSV text built from an array of rows, the first of which is the header.
 */
#include <gtest/gtest.h>
#include "app/GridReport.h"

namespace {

void Fill(CStringArray& row, std::initializer_list<const char*> cells)
{
    for (const char* c : cells)
        row.Add(c);
}

TEST(GridReport, HtmlAndCsvWithEscaping)
{
    CStringArray rows[3];
    Fill(rows[0], { "Title", "Command" });
    // The comma and quotes force CSV to quote the cell and double its quotes, while HTML needs
    // entities.
    Fill(rows[1], { "Say \"hi\", <b>", "a&b" });
    // An empty cell becomes underscores in HTML but stays empty in CSV, so that line starts with a
    // comma.
    Fill(rows[2], { "", "plain" });
    EXPECT_EQ(CString("<center><h3>Tools &amp; more</h3><p><p><table border=1 width=80%><tr><th colspan=10></th></tr>"
                      "<tr><th>Title</th><th>Command</th></tr>"
                      "<tr><td>Say &quot;hi&quot;, &lt;b&gt;</td><td>a&amp;b</td></tr>"
                      "<tr><td>___________</td><td>plain</td></tr></table></center>"),
              FormatHtmlReport("Tools & more", rows, 3));
    EXPECT_EQ(CString("Title,Command\n\n\"Say \"\"hi\"\", <b>\",a&b\n,plain\n"), FormatCsvReport(rows, 3));
}

TEST(GridReport, OnlyAHeaderRowIsEmpty)
{
    // Without data rows the header is dropped too.
    CStringArray rows[1];
    Fill(rows[0], { "Title" });
    EXPECT_EQ(CString("<center><h3>T</h3><p>Empty</center>"), FormatHtmlReport("T", rows, 1));
    EXPECT_EQ(CString("Empty"), FormatCsvReport(rows, 1));
}

}  // namespace
