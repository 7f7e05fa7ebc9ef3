/*
 * Checks the figures CNoteStatistics gathers for a note and the exact HTML page BuildPage makes of
 * them. Sizes come from the stored bodies, reached through a reader function, while characters,
 * words and lines come from the view's text and line count passed in, and count for the rich-text
 * note but not for the plain one. The last test goes through the folder's WriteNoteStatistics,
 * which gets the view text and shows the page through hooks.
 */
#include "model/NoteStatistics.h"
#include "model/XMLTree.h"
#include "app/FolderHelpers.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"

namespace
{
class NoteStatisticsTest : public ModelFixture
{
protected:
    // A plain-text note "Root" ("abc") with an HTML and a rich-text sub-note.
    XMLelement* BuildRoot(CXMLTree& folder)
    {
        folder.DeleteAllNotes();
        // Types 0, 1 and 2 are the ones the page counts as TEXT, HTML and RTF, so the small tree
        // has one note of each.
        XMLelement* pRoot = folder.InsertNote("Root", NULL, NULL, 0, 0, "abc", FALSE, FALSE, "");
        folder.InsertNote("H", pRoot, NULL, 1, 0, "<p>hi</p>", FALSE, FALSE, "");
        folder.InsertNote("R", pRoot, NULL, 2, 0, "{\\rtf1 x}", FALSE, FALSE, "");
        // Fixed times, because the page is compared as a whole and must not depend on when the
        // test runs.
        pRoot->SetValue("Create time", "2020/01/02 03:04:05");
        pRoot->SetValue("Modificate time", "2021/06/07 08:09:10");
        return pRoot;
    }
};

// The bodies' texts as the folder reads them.
CNoteStatistics::TextReader ReaderOf(CXMLTree& folder)
{
    // The reader holds the folder by reference, so the folder has to outlive it.
    return [&folder](XMLelement& note) { return folder.ReadNoteBody(&note); };
}

// strEnd can be replaced because the page closes its TEXT row with a blank before the tags, unlike
// the other rows.
std::string Row(const std::string& strLabel, const std::string& strValue,
                const std::string& strEnd = "</td></tr></table>")
{
    return "<table width=90%><tr><td class=td1 bgcolor=#f0f0ff width=30%><b>" + strLabel +
           "</b></td><td class=td2 bgcolor=#f0f0ff>&nbsp;&nbsp;&nbsp;" + strValue + strEnd;
}
}

TEST_F(NoteStatisticsTest, PageOfATinyFolder)
{
    CXMLTree folder;
    XMLelement* pRoot = BuildRoot(folder);
    // The view text and the 9 lines must not show up: for the plain-text root the page below has 0
    // characters, words and lines.
    CNoteStatistics statistics(*pRoot, folder.m_aBodies, ReaderOf(folder), "ignored for plain text", 9);
    EXPECT_EQ(2, statistics.m_nSubnotes);

    std::string strExpected =
        "<DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.0 Transitional//EN'><html><head><title>Untitled"
        "</title><style>body,table,td{ font-family:arial; font-size:12px; vertical-align:center; }"
        "a{ text-decoration:none; color:navy;}a:hover{ text-decoration:underline; color:red;}"
        "a.a1:hover{ text-decoration:none; color:red;}table.t1{ border:1px solid silver;}\t"
        ".f1{ font-size:20; font-weight:bold; }hr{ height=1;}td.td1{ vertical-align:middle; "
        "text-align:center; }td.td2{ vertical-align:middle; text-align:left; }p.p1{ margin:5px;}"
        "</style></head><body bgcolor='#FFFFFF' topmargin='10' rightmargin='0' leftmargin='0' "
        "rightmargin='0'><center><form action='app:dialog' method='post'><br><br><h5> <b>Node "
        "statistic</b> </h5>";
    strExpected += "<p>" + Row("Creation Data:", "2020/01/02 03:04:05");
    strExpected += Row("Modification Date:", "2021/06/07 08:09:10");
    // The size is that of the root's own body, "abc", without its sub-notes.
    strExpected += Row("Size:", "3") + Row("Characters:", "0") + Row("Words:", "0") +
                   Row("Lines:", "0") + Row("Password Set:", "No") + Row("Readonly Set:", "No") +
                   "</td></tr></table>";
    // The subnote count leaves the root out, but the counts by type include it: TEXT 1 is the
    // root. "<p>hi</p>" and "{\rtf1 x}" are 9 bytes each.
    strExpected += Row("Count of Subnotes", "2") + Row(" TEXT", "1", " </td></tr></table>") +
                   Row("\t  size (byte) :", "3") + Row("HTML", "1") +
                   Row(" \t  size (byte) :", "9") + Row("RTF", "1") +
                   Row("\t  size (byte) :", "9") + Row("Description:", "");
    EXPECT_EQ(strExpected, std::string(statistics.BuildPage()));
}

TEST_F(NoteStatisticsTest, RichTextNoteTakesItsFiguresFromTheView)
{
    CXMLTree folder;
    XMLelement* pRoot = BuildRoot(folder);
    // The rich-text note was inserted after the HTML one, so it is the last child.
    XMLelement* pRich = pRoot->m_aChildren[pRoot->m_aChildren.GetSize() - 1];
    pRich->SetValue("password", "secret");
    pRich->AddProperty("readonly", "true");
    pRich->SetValue("description", "about R");
    // "two\r\nwords" has 3 + 2 + 5 = 10 characters, both characters of the break included, and two
    // words. The 2 lines are the number passed in, and the size stays 9, that of the stored body.
    CNoteStatistics statistics(*pRich, folder.m_aBodies, ReaderOf(folder), "two\r\nwords", 2);
    EXPECT_EQ(0, statistics.m_nSubnotes);
    EXPECT_EQ(9, statistics.m_nSize);
    EXPECT_EQ(10, statistics.m_nCharacters);
    EXPECT_EQ(2, statistics.m_nWords);
    EXPECT_EQ(2, statistics.m_nLines);
    std::string strPage(statistics.BuildPage());
    EXPECT_NE(std::string::npos, strPage.find(Row("Password Set:", "Yes")));
    EXPECT_NE(std::string::npos, strPage.find(Row("Readonly Set:", "Yes")));
    EXPECT_NE(std::string::npos, strPage.find(Row("Description:", "about R")));

    // A note whose key names no body of the folder counts no body.
    pRich->SetValue("content", "12345");
    // The note is still of type 2, but without a body it adds nothing to the count of that type
    // either.
    CNoteStatistics lost(*pRich, folder.m_aBodies, ReaderOf(folder), "", 0);
    EXPECT_EQ(0, lost.m_nSize);
    EXPECT_EQ(0, lost.m_aCount[2]);
}

TEST_F(NoteStatisticsTest, WordCounts)
{
    // Runs of blanks and breaks are not simply one separator: two blanks count like one, so "a  b"
    // has 2 words, while "a   b" with three has 3, as has "x\r\n\r\ny". A CountWords that folds
    // every run into one would change these figures.
    const struct
    {
        const char* pszText;
        int nWords;
    } cases[] = {{"", 0},           {"one", 1},          {"two words", 2},   {"a  b", 2},
                 {"a\nb\rc", 3},    {"  padded  ", 1},   {"\t\t", 0},        {"a   b", 3},
                 {"x\r\n\r\ny", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(c.nWords, CNoteStatistics::CountWords(c.pszText)) << c.pszText;
}

TEST_F(NoteStatisticsTest, StatHtmlExistsOnlyWhileTheDialogShowsIt)
{
    // The hooks are lambdas without a capture, so what they record has to be static; it is cleared
    // because a static outlives a single run of the test.
    static std::string s_strShown;
    s_strShown.clear();
    // Runs in place of the dialog, and reads the file at the one moment it has to exist.
    CModelHooks::pfnShowNoteStatistics = [] {
        s_strShown = TempFolder::ReadFile(std::string(GetAppFolder()) + "Stat.html");
    };
    CModelHooks::pfnGetViewText = [](CString& strText, int& nLines) {
        strText = "view text";
        nLines = 1;
    };
    CXMLTree folder;
    XMLelement* pRoot = BuildRoot(folder);
    folder.WriteNoteStatistics(pRoot);
    // An empty view text gives the same page as the hook's "view text", since the root is plain
    // text and takes no figures from the view.
    CNoteStatistics statistics(*pRoot, folder.m_aBodies, ReaderOf(folder), "", 0);
    EXPECT_EQ(std::string(statistics.BuildPage()), s_strShown);
    EXPECT_FALSE(FileExists(GetAppFolder() + "Stat.html"));

    // Without a note the dialog hook must not run, as it would overwrite this mark.
    s_strShown = "untouched";
    folder.WriteNoteStatistics(NULL);
    EXPECT_EQ("untouched", s_strShown);
}
