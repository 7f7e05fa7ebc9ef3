#include "tools/KeyNoteExport.h"
#include "tools/KeyNoteImport.h"
#include "model/XMLTree.h"
#include "support/InterchangeFixture.h"
#include "support/TempFolder.h"

namespace
{
class KeyNoteTest : public InterchangeFixture
{
protected:
    BOOL Import(const std::string& text, const std::string& path = "C:\\in\\notes.knt")
    {
        CKeyNoteImport importer;
        return importer.Import(CString(text), path.c_str(), m_folders);
    }

    TempFolder m_temp;
};

const char kHead[] = "#!GFKNT 2.0\r\n# comment\r\n#?\r\n";
const char kTreeProps[] =
    "ID=1\r\nII=0\r\nDC=\r\nTI=0\r\nTS=4\r\nCX=0\r\nCY=0\r\nBG=clWindow\r\nCH=1\r\nFC=clWindowText\r\n"
    "FN=MS Sans Serif\r\nFS=8\r\nLN=1049\r\nST=\r\nFL=101110000000100001000000\r\nSN=0\r\nTW=188\r\n"
    "EN=New node\r\nTB=clWindow\r\nTH=1\r\nTC=clWindowText\r\nTN=MS Sans Serif\r\nTZ=8\r\nTY=\r\n";
const char kNodeProps[] = "NF=000000000000000000000000\r\nBC=clWindow\r\nIX=0\r\nSS=11\r\n%:\r\n";
}

TEST_F(KeyNoteTest, ExportWritesEveryFolderEachNoteTypeAndTheFinalMarkerExactly)
{
    FirstFolder().m_strName = "Work";
    XMLelement* pA = AddNote(FirstFolder(), NULL, "A", 2, "{\\rtf1 a\r\n}\r\n");
    AddNote(FirstFolder(), pA, "A1", 0, "plain\n%%\n%-");
    AddNote(FirstFolder(), NULL, "B", 1, "<b>h</b>");
    AddNote(FirstFolder(), NULL, "C\nD", 0, "");
    AddNote(FirstFolder(), NULL, "E", 7, "");
    AddFolder("Empty");

    CKeyNoteExport exporter;
    ASSERT_TRUE(exporter.ExportToFile((m_temp / "out.knt").c_str(), m_folders));
    std::string expected = std::string(
        "#!GFKNT 2.0\r\n# This is an automatically generated file. Do not edit.\r\n#/\r\n#?\r\n#$2\r\n"
        "#C17-05-2005 15:42:04\r\n#^011000000000000000000000\r\n") +
        "%+\r\nNN=Work\r\n" + kTreeProps +
        "%-\r\nLV=0\r\nND=A\r\nDI=1\r\n" + kNodeProps + "{\\rtf1 a\r\n}\r\n" +
        "%-\r\nLV=1\r\nND=A1\r\nDI=2\r\n" + kNodeProps + "plain\r\n%% \r\n%- \r\n\r\n" +
        "%-\r\nLV=0\r\nND=B\r\nDI=3\r\n" + kNodeProps + "<b>h</b>\r\n\r\n" +
        "%-\r\nLV=0\r\nND=C D\r\nDI=4\r\n" + kNodeProps +
        "%-\r\nLV=0\r\nND=E\r\nDI=5\r\n" + kNodeProps +
        "%+\r\nNN=Empty\r\n" + kTreeProps + "%%";
    EXPECT_EQ(expected, TempFolder::ReadFile(m_temp / "out.knt"));

    EXPECT_FALSE(exporter.ExportToFile((m_temp / "no\\such\\out.knt").c_str(), m_folders));
    ASSERT_EQ(1u, s_messages.size());
    EXPECT_NE(std::string::npos, s_messages[0].find(m_temp / "no\\such\\out.knt"));
}

TEST_F(KeyNoteTest, ImportReadsOtherProgramsFilesIntoNewFolders)
{
    const struct
    {
        const char* pszName;
        std::string text;
        const char* pszFolders;
    } cases[] = {
        {"tree note, rich text group, nested node, unknown keys",
         std::string(kHead) + "%+\r\nNN=Work\r\nXX=unknown\r\n%-\r\nLV=0\r\nND=A\r\nDI=1\r\nQQ=1\r\n%:\r\n"
             "{\\rtf1 a\r\n\\par \xe9\r\n}\r\n%-\r\nLV=1\r\nND=B\r\n%:\r\nplain\r\n%%",
         "[Work]A:2:{\\rtf1 a\\n\\par \xe9\\n}\\n(B:0:plain\\n)"},
        {"bare LF, version 1.0, no final break, lines after the end",
         "#!GFKNT 1.0\n%\nNN=Simple\nSS=1\n%:\nbody\n%%\ntrailing\n", "[Simple]Simple:0:body\\n"},
        {"empty tree notes, then a tree note with a node",
         std::string(kHead) + "%+\r\nNN=E1\r\nID=1\r\n%+\r\nNN=E2\r\n%\r\nNN=S\r\n%:\r\ns\r\n%+\r\nNN=T\r\n"
             "%-\r\nLV=0\r\nND=N\r\n%:\r\nn\r\n%%",
         "[E1][E2][S]S:0:s\\n[T]N:0:n\\n"},
        {"one empty line dropped, the second of two kept",
         std::string(kHead) + "%+\r\nNN=F\r\n%-\r\nLV=0\r\nND=A\r\n%:\r\na\r\n\r\nb\r\n\r\n\r\nc\r\n%%",
         "[F]A:0:a\\nb\\n\\nc\\n"},
        {"a closing brace line before ordinary lines stays in a rich-text body; plain lines keep theirs",
         std::string(kHead) + "%+\r\nNN=F\r\n%-\r\nLV=0\r\nND=A\r\n%:\r\n{\\rtf1 x\r\n}\r\n\r\nmore\r\n}\r\n\r\n"
             "%-\r\nLV=0\r\nND=B\r\n%:\r\n}\r\n%-\r\nLV=0\r\nND=C\r\n%:\r\n{x\r\ny\r\n%%",
         "[F]A:2:{\\rtf1 x\\n}\\nmore\\n},B:0:}\\n,C:0:{x\\ny\\n"},
        {"properties ending at a marker give an empty body",
         std::string(kHead) + "%+\r\nNN=F\r\n%-\r\nLV=0\r\nND=A\r\n%-\r\nLV=1\r\nND=B\r\n%:\r\nb\r\n%%",
         "[F]A:2:(B:0:b\\n)"},
        {"deeper jumps and unreadable levels",
         std::string(kHead) + "%+\r\nNN=F\r\n%-\r\nLV=3\r\nND=A\r\n%:\r\n%-\r\nLV=5\r\nND=B\r\n%:\r\n%-\r\n"
             "LVx\r\nND=C\r\n%:\r\n%-\r\nLV=1\r\nN\r\n%:\r\n%%",
         "[F]A:2:(B:2:),C:2:(:2:)"},
        {"links rewritten", std::string(kHead) + "%\r\nNN=L\r\n%:\r\ngo file:///?Work|Plans|3|0\\par\r\n%%",
         "[L]L:0:go wais://Work:Plans/+_+/internal+link\\par\\n"},
        {"no note after the header", std::string(kHead) + "NN=x\r\n%+\r\n", ""},
        {"header only", "#!GFKNT 2.0", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        DropAddedFolders();
        s_nModifiedMarks = 0;
        EXPECT_TRUE(Import(c.text));
        EXPECT_EQ(c.pszFolders, Describe(1));
        EXPECT_EQ(0, m_folders.m_iCurFolder);
        EXPECT_EQ(*c.pszFolders != 0, s_nModifiedMarks > 0);
        EXPECT_TRUE(s_messages.empty());
    }
}

TEST_F(KeyNoteTest, RefusedFilesNameTheFileAndCauseAndAddNoFolder)
{
    const struct
    {
        std::string text;
        const char* pszCause;
    } cases[] = {
        {"#!GFKNT 3.0\r\n%%", "This is not KeyNote 1.6.5 file"},
        {"", "This is not KeyNote 1.6.5 file"},
        {"<Treepad version 2.7>", "This is not KeyNote 1.6.5 file"},
        {std::string(kHead) + "%\r\nNN=Done\r\n%:\r\nx\r\n%+\r\nNN=Cut\r\n%-\r\nLV=0\r\nND=A\r\n%:\r\nbody",
         "The file ends inside a note"},
        {std::string(kHead) + "%+\r\nNN=F\r\n%-\r\nLV=0\r\nND=A\r\n%:\r\n{x\r\n}\r\n\r\n", "The file ends inside a note"},
        {std::string(kHead) + "%+\r\nNN=F\r\nID=1", "The file ends inside a note"},
        {std::string(kHead) + "%+\r\nNN=F\r\n%-\r\nLV=0", "The file ends inside a note"},
        {std::string(kHead) + "%+", "The file ends inside a note"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        s_messages.clear();
        s_nModifiedMarks = 0;
        EXPECT_FALSE(Import(c.text));
        ASSERT_EQ(1u, s_messages.size());
        EXPECT_EQ(std::string("Warning: ") + c.pszCause + ":\nC:\\in\\notes.knt", s_messages[0]);
        EXPECT_EQ(1, m_folders.m_arFolders.GetSize());
        EXPECT_EQ(0, s_nModifiedMarks);
    }
}

TEST_F(KeyNoteTest, LinksEndAtTheirFirstDelimiterAndOnlyThere)
{
    const struct
    {
        const char* pszBody;
        const char* pszExpected;
    } cases[] = {
        {"a file:///?N|M|1|0 b", "a wais://N:M/+_+/internal+link b"},
        {"file:///?N|M|1|0\\par\nfile:///?N|M|1|0 twice",
         "wais://N:M/+_+/internal+link\\par\nwais://N:M/+_+/internal+link twice"},
        {"file:///?My%20Notes|Sub%20Node|1|0\nnext word", "wais://My+Notes:Sub+Node/+_+/internal+link\nnext word"},
        {"{\\field{file:///?A|B|C|5|0}}", "{\\field{wais://A:B/C/+_+/internal+link}}"},
        {"\"file:///?A|B|1|0\"", "\"wais://A:B/+_+/internal+link\""},
        {"file:///?nobars x", "/+_+/internal+link x"},
        {"first file:///?A|B|1|0 then file:///?N|M|1|0", "first wais://A:B/+_+/internal+link then file:///?N|M|1|0"},
        {"no links at all", "no links at all"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pszExpected, CKeyNoteImport::ConvertLinks(c.pszBody)) << c.pszBody;
}

TEST_F(KeyNoteTest, ExternalFilesAreReadFromTheFilesFolderWhenLocalAndRegular)
{
    TempFolder::WriteFile(m_temp / "page.htm", "<p>h</p>\nx");
    TempFolder::WriteFile(m_temp / "doc.rtf", "{\\rtf1}");
    TempFolder::WriteFile(m_temp / "note.txt", "t\r\n");
    TempFolder::WriteFile(m_temp / "page.html", "<i>");
    CreateDirectoryA((m_temp / "dir").c_str(), NULL);
    std::string absolute = m_temp / "note.txt";
    std::string text = std::string(kHead) + "%+\r\nNN=F\r\n";
    const char* const files[] = {"page.htm", "doc.rtf", absolute.c_str(), "page.html", "missing.txt", "dir",
                                 "NUL", "con.txt", "\\\\.\\nul", "\\\\?\\C:\\x.txt", "\\\\server\\share\\x.txt",
                                 "C:note.txt"};
    for (const char* pszFile : files)
        text += std::string("%-\r\nLV=0\r\nND=") + pszFile + "\r\nVF=" + pszFile + "\r\n";
    text += "%%";
    EXPECT_TRUE(Import(text, m_temp / "notes.knt"));
    EXPECT_EQ("[F]page.htm:1:<p>h</p>\\r\\nx\\r\\n,doc.rtf:2:{\\rtf1}\\r\\n," + absolute + ":0:t\\r\\n,"
              "page.html:1:<i>\\r\\n,missing.txt:2:,dir:2:,NUL:2:,con.txt:2:,\\\\.\\nul:2:,\\\\?\\C:\\x.txt:2:,"
              "\\\\server\\share\\x.txt:2:,C:note.txt:2:",
              Describe(1));
}

TEST_F(KeyNoteTest, OwnExportImportsAgainWithFoldersShapeAndRichText)
{
    FirstFolder().m_strName = "One";
    XMLelement* pA = AddNote(FirstFolder(), NULL, "A", 2, "{\\rtf1 a\r\n\\par b\r\n}\r\n");
    XMLelement* pA1 = AddNote(FirstFolder(), pA, "A1", 0, "plain\nlines");
    AddNote(FirstFolder(), pA1, "A1a", 1, "<p>h</p>\n");
    AddNote(FirstFolder(), NULL, "B", 2, "{\\rtf1 %%\n%-\n}\n");
    AddNote(AddFolder("Two"), NULL, "Only", 2, "{\\rtf1 x\r\n}");
    AddFolder("Empty");

    CKeyNoteExport exporter;
    ASSERT_TRUE(exporter.ExportToFile((m_temp / "out.knt").c_str(), m_folders));
    EXPECT_TRUE(Import(TempFolder::ReadFile(m_temp / "out.knt")));
    EXPECT_EQ("[One]A:2:{\\rtf1 a\\n\\par b\\n}\\n(A1:0:plain\\nlines(A1a:0:<p>h</p>\\n)),"
              "B:2:{\\rtf1 %%\\n%-\\n}\\n[Two]Only:2:{\\rtf1 x\\n}[Empty]",
              Describe(3));
}

// What the export writes reads back as the note held it: plain text and HTML source exactly,
// empty lines and lines that read as the format's markers included, as plain-text notes; rich
// text as the same RTF lines.
TEST_F(KeyNoteTest, ExportedBodiesReadBackWithTheirEmptyLinesAndMarkerLines)
{
    const struct
    {
        int nType;
        const char* pszBody;
        const char* pszReadBack;  // when it differs: rich text comes back with line feeds
        int nReadType;
    } cases[] = {
        {0, "Start\n\nafter a blank line", nullptr, 0},
        {0, "\n\n\nthree empty lines first\nand two last\n\n", nullptr, 0},
        {0, "", nullptr, 2},  // nothing is written: rich text
        {0, "\n", nullptr, 0},
        {0, "int main() {\n}", nullptr, 0},
        {0, "{ a line that opens a brace\n}\n\n}", nullptr, 0},
        {1, "<p>a</p>\n\n<p>b</p>\n", nullptr, 0},
        {2, "{\\rtf1 Start\\par\r\n\r\n\\par after\\par\r\n}\r\n", "{\\rtf1 Start\\par\n\n\\par after\\par\n}\n", 2},
        {2, "{\\rtf1\n\n\nx\n}", nullptr, 2},
        {0, "%-", nullptr, 0},
        {0, "%", nullptr, 0},
        {0, "%+", nullptr, 0},
        {0, "%%", nullptr, 0},
        {0, "first\n%-\n%\n%+\n%%\nlast", nullptr, 0},
        {0, "%- \n%  \n%%   \n%-x\n %-", nullptr, 0},
        {0, "%%\n\n%-\n", nullptr, 0},
        {2, "{\\rtf1 a\n%-\n%%\n%\n%+\n}\n", nullptr, 2},
        {2, "{\\rtf1 a\n%- \n%%  \n}\n", nullptr, 2},
    };
    FirstFolder().m_strName = "F";
    for (const auto& c : cases)
        AddNote(FirstFolder(), NULL, "n", c.nType, c.pszBody);
    CKeyNoteExport exporter;
    ASSERT_TRUE(exporter.ExportToFile((m_temp / "out.knt").c_str(), m_folders));
    EXPECT_TRUE(Import(TempFolder::ReadFile(m_temp / "out.knt")));
    ASSERT_EQ(2, m_folders.m_arFolders.GetSize());
    CXMLTree& imported = *m_folders.m_arFolders[1];
    const CElementArray& aNotes = imported.GetElements();
    int nCase = 0;
    for (int i = 0; i < aNotes.GetSize(); ++i)
    {
        if (!aNotes[i]->IsNote())
            continue;
        ASSERT_LT(nCase, (int)(sizeof cases / sizeof cases[0]));
        const auto& c = cases[nCase++];
        SCOPED_TRACE(c.pszBody);
        CString strBody = imported.GetNoteBody(aNotes[i])->GetText();
        EXPECT_EQ(std::string(c.pszReadBack ? c.pszReadBack : c.pszBody), std::string(strBody));
        EXPECT_EQ(std::to_string(c.nReadType), std::string(aNotes[i]->GetValue("type")));
    }
    EXPECT_EQ((int)(sizeof cases / sizeof cases[0]), nCase);
}

