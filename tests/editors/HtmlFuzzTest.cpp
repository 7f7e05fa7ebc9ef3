// Random and mutated documents through parse, cleanup, table operations at
// random cells, serialization and a second parse.
#define PSAPI_VERSION 2  // the memory counters from kernel32
#include <windows.h>
#include <psapi.h>
#include <random>
#include "editors/HtmlTableCell.h"
#include "support/HtmlEditorFixture.h"

namespace
{
// The list mixes whole elements, stray closing tags, openers that are never closed such as "<p"
// and "<!--", a reference to a lone surrogate, and raw bytes above 0x7F. Joined at random they
// give badly nested and truncated markup far more often than random bytes would.
const char* const kPieces[] = {
    "<p>", "</p>", "<div>", "</div>", "<b>", "</b>", "<font size=3 color=red>", "</font>", "<span class=x>",
    "</span>", "<table border=1>", "</table>", "<tr>", "</tr>", "<td>", "<td colspan=2>", "<td colspan=0>",
    "<td rowspan=2>", "</td>", "<th>", "<tbody>", "<ul>", "<li>", "</ul>", "<h2>", "</h2>", "<center>",
    "</center>", "<script>x<y</script>", "<style>p{}</style>", "<!--c-->", "<!--", "<br>", "<hr>",
    "<img src=\"a b.png\">", "text", " ", "\r\n", "&nbsp;", "&amp;", "&eacute;", "&#128512;", "&#xD800;", "&bogus;",
    "<", ">", "\"", "'", "=", "<meta http-equiv=refresh>", "<title>t</title>", "<select><option>o</select>",
    "<a href=x onclick=y>", "</a>", "<p", "<div a=\"", "\xE9", "\x81\x40", "<caption>c</caption>", "</body>",
    "<body>", "<html>", "<nobr>", "<o:p>", "<wbr>", "<dl><dt>", "<dd>", "<form>", "<input>",
};

// Joins 1 to 30 pieces, then makes up to three edits at random offsets, so that a tag or reference
// can also be damaged in its middle.
std::string RandomDocument(std::mt19937& random)
{
    std::string html;
    for (int n = 1 + random() % 30; n > 0; --n)
        html += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
    // An erase can leave the string empty, and the modulo by its size would then divide by zero,
    // so emptiness is tested before each edit.
    for (int n = random() % 4; n > 0 && !html.empty(); --n)
    {
        size_t at = random() % html.size();
        switch (random() % 3)
        {
        case 0: html[at] = static_cast<char>(random() % 256); break;
        case 1: html.erase(at, random() % 8); break;
        default: html.insert(at, kPieces[random() % (sizeof kPieces / sizeof kPieces[0])]); break;
        }
    }
    return html;
}

SIZE_T WorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

class HtmlFuzzTest : public HtmlEditorFixture
{
protected:
    // Applies one random edit at a random TD. The cell may stand outside a table or row in broken
    // markup, in which case nothing is done.
    void TableOperation(std::mt19937& random)
    {
        CHtmlRef<CHtmlNodeList> cells;
        int nCells = Doc().GetElementsByTagName("TD", cells);
        if (nCells == 0)
            return;
        CHtmlEditor::cHtmlTableCell cell(CHtmlEditor::cMisc::CollectionItem(cells.Get(), random() % nCells).GetRef());
        CHtmlEditor::cHtmlTable table = cell.GetTable();
        CHtmlEditor::cHtmlTableRow row = cell.GetRow();
        if (!table.IsValid() || !row.IsValid())
            return;
        int nRows = table.GetRowCount();
        long long nColumn = cell.GetColumnIndex();
        switch (random() % 8)
        {
        case 0: cell.Split(); break;
        case 1: cell.MergeRight(); break;
        // With 3 rows the index runs from 0 to 3. For the insertion 3 means after the last row;
        // for the deletion below it is one past the end. Adding 1 also keeps the divisor above
        // zero.
        case 2: table.InsertRow(static_cast<int>(random() % (nRows + 1)), -1); break;
        case 3: table.DeleteRow(static_cast<int>(random() % (nRows + 1))); break;
        case 4: table.InsertColumn(nColumn + random() % 2); break;
        case 5: table.DeleteColumn(nColumn); break;
        case 6: row.DeleteCellAtColumn(nColumn); break;
        default: table.RemoveEmptyColumns(); break;
        }
    }
};
}

TEST_F(HtmlFuzzTest, AnyDocumentSurvivesCleanupAndTableEditingAndReadsBackTheSame)
{
    // The fixed seed gives the same documents on each run, so the index in a failure message is
    // enough to find the case again.
    std::mt19937 random(2026);
    SIZE_T nBaseline = 0;
    for (int i = 0; i < 10000; ++i)
    {
        std::string html = RandomDocument(random);
        Load(html.c_str());
        Doc().Cleanup();
        for (int n = random() % 4; n > 0; --n)
            TableOperation(random);
        // The first output is compared with the output of its own reparse, not with the source,
        // because cleanup and the table edits may change the source.
        CString once = Doc().GetDocumentHTML();
        Load(once);
        CString twice = Doc().GetDocumentHTML();
        ASSERT_STREQ(once, twice) << "document " << i << ": " << html;
        // The baseline is taken after 1001 documents, so that memory set up once in the early
        // rounds doesn't count as growth.
        if (i == 1000)
            nBaseline = WorkingSet();
        messages.clear();
        notifications.clear();
    }
    // The remaining 8999 documents may add less than 32 MB, so a steady loss of about 3.7 KB per
    // document is enough to fail.
    EXPECT_LT(WorkingSet(), nBaseline + 32 * 1024 * 1024);
}
