// The advanced export and the publishing as files on disk: names made safe and kept
// apart, the output table, the filters, one file, few files, a tree and web pages.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "model/XMLTree.h"
#include "support/InterchangeFixture.h"
#include "support/TempFolder.h"
#include "tools/AdvancedExport.h"
#include "tools/NoteFileNames.h"
#include "tools/NoteToolHooks.h"
#include "tools/WebPublisher.h"

namespace
{
// Every file below the folder as its path relative to it, sorted.
void ListFiles(const std::string& folder, const std::string& prefix, std::vector<std::string>& files)
{
    // The folder must end in a backslash, as the pattern is joined on directly. Recursion keeps
    // the folder and lengthens the prefix, so names stay relative to the first folder.
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((folder + prefix + "*").c_str(), &data);
    // A folder that is missing or cannot be read adds nothing to the list.
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = data.cFileName;
        // Following these two entries would recurse into the same folder or its parent without
        // end.
        if (name == "." || name == "..")
            continue;
        // Directories are entered but not listed themselves, so an empty one, or one standing
        // where a file was expected, does not show in the result.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(folder, prefix + name + "\\", files);
        else
            files.push_back(prefix + name);
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    // Sorts by character code, which expected lists must match: capitals come before the
    // underscore and the underscore before small letters, and "Index.html" comes before
    // "Index\\A.html" because the dot precedes the backslash.
    std::sort(files.begin(), files.end());
}

// Shared between the question hook, whose lambda captures nothing, and the tests. SetUp resets
// both so that no test sees another's questions or answer.
std::vector<std::string> g_questions;
int g_nAnswer = IDYES;

class AdvancedExportTest : public InterchangeFixture
{
protected:
    void SetUp() override
    {
        InterchangeFixture::SetUp();
        g_questions.clear();
        g_nAnswer = IDYES;
        // Answers at once instead of showing a box that would block the run, and keeps the text so
        // that tests can check what was asked.
        CNoteToolHooks::pfnAskQuestion = [](const CString& strText) {
            g_questions.push_back(std::string(strText));
            return g_nAnswer;
        };
        // Marks the body with the type it was called for, so a test can tell a converted note from
        // one passed through unchanged.
        m_export.m_toPlainText = [](int nType, const CString& strBody) {
            return CString(nType == 1 ? "html-as-text:" : "rtf-as-text:") + strBody;
        };
        // The output folder lies one level inside the temporary one, so a file escaping through a
        // name like "..\\x" would still land where a test can find it.
        m_folder = m_outer / "out\\";
        ::CreateDirectoryA(m_folder.c_str(), NULL);
    }
    void TearDown() override
    {
        // The hooks are static and outlast the fixture, so they must be put back before other
        // tests run.
        CNoteToolHooks::ResetToDefaults();
        InterchangeFixture::TearDown();
    }
    std::vector<std::string> Written() const
    {
        std::vector<std::string> files;
        ListFiles(m_folder, "", files);
        return files;
    }
    // The top-level notes of the current folder; sub-notes are reached from them by the export
    // itself.
    CNoteRefs Top() { return ScopeStartNotes(m_folders, EExportScope::kCurrentFolder, NULL); }
    std::string Read(const std::string& relative) const { return TempFolder::ReadFile(m_folder + relative); }

    TempFolder m_outer;
    std::string m_folder;
    CAdvancedExport m_export;
};
}

// Separators and other forbidden characters become underscores, and trailing dots and blanks go,
// while leading blanks stay. A name with nothing left becomes "_", which is also what ".." ends
// as. Device names get a leading underscore in any letter case and even with an extension, but
// COM0 and CONSOLE are ordinary names.
TEST(NoteFileNames, CleanKeepsEveryNameOneNameInsideItsFolder)
{
    const struct { const char* pszName; std::string clean; } cases[] = {
        { "Plain name", "Plain name" }, { "..", "_" }, { "..\\x", ".._x" }, { "a/b", "a_b" }, { "C:x", "C_x" },
        { "CON", "_CON" }, { "nul.txt", "_nul.txt" }, { "com7", "_com7" }, { "LPT1.log", "_LPT1.log" },
        { "COM0", "COM0" }, { "CONSOLE", "CONSOLE" }, { "A.", "A" }, { "A ", "A" }, { "A. . ", "A" }, { "", "_" },
        { "*?\"<>|", "______" }, { "tab\there\x7f", "tab_here_" }, { "caf\xe9", "caf\xe9" },
        { " lead", " lead" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.clean, std::string(CNoteFileNames::Clean(c.pszName))) << c.pszName;
    CString strLong(std::string(300, 'x').c_str());
    EXPECT_EQ(std::string(100, 'x'), std::string(CNoteFileNames::Clean(strLong)));
    // The input has 102 characters. The cut at 100 leaves 99 letters and the dot, which then has
    // to go as well; trimming before cutting would leave a name ending in a dot.
    EXPECT_EQ(std::string(99, 'x'), std::string(CNoteFileNames::Clean(CString(std::string(99, 'x').c_str()) + ". x")))
        << "cut at 100, then the trailing dot and blank go";
}

// Names are compared after cleaning and without regard to case, as Windows file names are, but
// each keeps its own spelling. "Same (2)" meets the "same (2)" handed out before and so becomes
// "Same (2) (2)". The object remembers its claims per directory, so the order of calls decides who
// gets the plain name.
TEST(NoteFileNames, LaterNotesOfTheSameNameGetANumberWithinTheirDirectory)
{
    CNoteFileNames names;
    EXPECT_EQ("Same", std::string(names.Claim("C:\\out\\", "Same")));
    EXPECT_EQ("same (2)", std::string(names.Claim("C:\\out\\", "same")));
    EXPECT_EQ("SAME (3)", std::string(names.Claim("C:\\out\\", "SAME")));
    EXPECT_EQ("Same_", std::string(names.Claim("C:\\out\\", "Same*")));
    EXPECT_EQ("Same", std::string(names.Claim("C:\\out\\Same\\", "Same"))) << "another directory";
    EXPECT_EQ("Same (2) (2)", std::string(names.Claim("C:\\out\\", "Same (2)")));
}

TEST_F(AdvancedExportTest, EveryNameLandsInsideTheChosenFolderOneFileEach)
{
    // Several of these clean to the same name: ".." and "" both become "_", and "A." and "A " both
    // become "A". The later one of each pair gets the number.
    const char* names[] = { "..", "..\\x", "a/b", "C:x", "CON", "nul.txt", "A.", "A ", "", "Same", "Same" };
    for (const char* pszName : names)
        AddNote(FirstFolder(), NULL, pszName, 0, CString("body of ") + pszName);
    std::string longName(300, 'L');
    AddNote(FirstFolder(), NULL, longName.c_str(), 0, "long");
    m_export.m_format = CAdvancedExport::kText;

    EXPECT_TRUE(m_export.ExportToFolder(m_folder.c_str(), Top(), FALSE));
    std::vector<std::string> expected = { ".._x.txt", "A (2).txt", "A.txt", "C_x.txt", "Same (2).txt", "Same.txt",
                                          "_ (2).txt", "_.txt", "_CON.txt", "_nul.txt.txt", "a_b.txt",
                                          std::string(100, 'L') + ".txt" };
    // Sorted here because the list is written by hand and has to match the order in which
    // ListFiles returns names.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Written());
    std::vector<std::string> outside;
    ListFiles(m_outer.Path(), "", outside);
    // The outer listing includes the output folder, so equal counts mean that no file was written
    // next to it.
    EXPECT_EQ(expected.size(), outside.size()) << "nothing beside the chosen folder";
    EXPECT_EQ("body of ..", Read("_.txt"));
    EXPECT_EQ("body of ", Read("_ (2).txt"));
    EXPECT_EQ("body of Same", Read("Same (2).txt"));
    // The message after << is evaluated only when the check fails, so indexing the list is fine
    // while it is empty.
    EXPECT_TRUE(s_messages.empty()) << s_messages[0];
}

TEST_F(AdvancedExportTest, TreeMirrorsTheNotesAndFilteredNotesPassTheirSubNotesOn)
{
    XMLelement* pA = AddNote(FirstFolder(), NULL, "A", 0, "a");
    AddNote(FirstFolder(), pA, "A1", 0, "a1");
    AddNote(FirstFolder(), pA, "A2", 0, "a2");
    AddNote(FirstFolder(), NULL, "B", 0, "b");
    m_export.m_format = CAdvancedExport::kText;
    EXPECT_TRUE(m_export.ExportToFolder(m_folder.c_str(), Top(), TRUE));
    // A note with sub-notes gets a directory that holds its own file together with theirs; B has
    // none and stays a plain file.
    EXPECT_EQ((std::vector<std::string>{ "A\\A.txt", "A\\A1.txt", "A\\A2.txt", "B.txt" }), Written());
    EXPECT_EQ("a1", Read("A\\A1.txt"));

    // A filtered out: no directory of its own, its sub-notes land in the chosen folder
    TempFolder::Remove(m_folder + "A");
    TempFolder::Remove(m_folder + "B.txt");
    // Only the two sub-notes are marked as checked. A is filtered out, yet the walk still goes
    // down through it.
    pA->SetValue("checked", "false");
    for (int i = 0; i < pA->m_aChildren.GetSize(); ++i)
        pA->m_aChildren[i]->SetValue("checked", "true");
    m_export.m_checkFilter = CAdvancedExport::kCheckedOnly;
    EXPECT_TRUE(m_export.ExportToFolder(m_folder.c_str(), Top(), TRUE));
    EXPECT_EQ((std::vector<std::string>{ "A1.txt", "A2.txt" }), Written());
}

// One claimed name serves both the directory and the note's own file in it. The first note takes
// "Same", so its child of that name becomes "Same (2)" inside that directory. The second note
// clashes with the first at the top level and uses "same (2)" for directory and file alike.
TEST_F(AdvancedExportTest, SameNamedNotesWithSubNotesGetTheirOwnFileAndDirectory)
{
    XMLelement* pFirst = AddNote(FirstFolder(), NULL, "Same", 0, "first");
    AddNote(FirstFolder(), pFirst, "Same", 0, "child of first");
    XMLelement* pSecond = AddNote(FirstFolder(), NULL, "same", 0, "second");
    AddNote(FirstFolder(), pSecond, "Leaf", 0, "leaf");
    m_export.m_format = CAdvancedExport::kHtml;
    EXPECT_TRUE(m_export.ExportToFolder(m_folder.c_str(), Top(), TRUE));
    EXPECT_EQ((std::vector<std::string>{ "Same\\Same (2).htm", "Same\\Same.htm", "same (2)\\Leaf.htm",
                                         "same (2)\\same (2).htm" }),
              Written());
    EXPECT_EQ("first", Read("Same\\Same.htm"));
    EXPECT_EQ("child of first", Read("Same\\Same (2).htm"));
    EXPECT_EQ("second", Read("same (2)\\same (2).htm"));
}

// Type 0 is plain text, 1 HTML and 2 rich text. Plain text passes unchanged in every format,
// without escaping even for HTML; the other two pass unchanged only in their own format and go
// through the converter otherwise. An unknown type such as 7 gives an empty text.
TEST_F(AdvancedExportTest, OutputTableByNoteTypeAndFormat)
{
    XMLelement* pText = AddNote(FirstFolder(), NULL, "T", 0, "a < b & c");
    XMLelement* pHtml = AddNote(FirstFolder(), NULL, "H", 1, "<p>h</p>");
    XMLelement* pRtf = AddNote(FirstFolder(), NULL, "R", 2, "{\\rtf1 r}");
    XMLelement* pOther = AddNote(FirstFolder(), NULL, "O", 7, "other");
    const struct { CAdvancedExport::EFormat format; const char* text; const char* html; const char* rtf; } rows[] = {
        { CAdvancedExport::kText, "a < b & c", "html-as-text:<p>h</p>", "rtf-as-text:{\\rtf1 r}" },
        { CAdvancedExport::kRtf, "a < b & c", "html-as-text:<p>h</p>", "{\\rtf1 r}" },
        { CAdvancedExport::kHtml, "a < b & c", "<p>h</p>", "rtf-as-text:{\\rtf1 r}" },
    };
    for (const auto& row : rows) {
        m_export.m_format = row.format;
        EXPECT_EQ(row.text, std::string(m_export.NoteText(FirstFolder(), pText))) << row.format;
        EXPECT_EQ(row.html, std::string(m_export.NoteText(FirstFolder(), pHtml))) << row.format;
        EXPECT_EQ(row.rtf, std::string(m_export.NoteText(FirstFolder(), pRtf))) << row.format;
        EXPECT_EQ("", std::string(m_export.NoteText(FirstFolder(), pOther))) << row.format;
    }
    EXPECT_STREQ(".txt", CAdvancedExport::Extension(CAdvancedExport::kText));
    EXPECT_STREQ(".doc", CAdvancedExport::Extension(CAdvancedExport::kRtf));
    EXPECT_STREQ(".htm", CAdvancedExport::Extension(CAdvancedExport::kHtml));
}

TEST_F(AdvancedExportTest, FiltersByCheckMarkAndType)
{
    XMLelement* pChecked = AddNote(FirstFolder(), NULL, "C", 0, "");
    pChecked->SetValue("checked", "true");
    XMLelement* pUnchecked = AddNote(FirstFolder(), NULL, "U", 1, "");
    pUnchecked->SetValue("checked", "false");
    XMLelement* pBare = AddNote(FirstFolder(), NULL, "N", 2, "");
    // With the property removed the note counts as neither checked nor unchecked, so it passes
    // only when the check mark is ignored.
    pBare->RemoveProperty("checked");
    // A type of -1 lets every type through. Both filters must agree: in the last row the only
    // unchecked note is HTML and the only plain text note is checked, so nothing passes.
    const struct { CAdvancedExport::ECheckFilter check; int nType; bool c, u, n; } rows[] = {
        { CAdvancedExport::kAnyCheck, -1, true, true, true },
        { CAdvancedExport::kCheckedOnly, -1, true, false, false },
        { CAdvancedExport::kUncheckedOnly, -1, false, true, false },
        { CAdvancedExport::kAnyCheck, 0, true, false, false },
        { CAdvancedExport::kAnyCheck, 1, false, true, false },
        { CAdvancedExport::kAnyCheck, 2, false, false, true },
        { CAdvancedExport::kUncheckedOnly, 0, false, false, false },
    };
    for (const auto& row : rows) {
        m_export.m_checkFilter = row.check;
        m_export.m_nOnlyType = row.nType;
        // The double negation turns the result into a bool, so any nonzero value compares equal to
        // true.
        EXPECT_EQ(row.c, !!m_export.Passes(*pChecked)) << row.check << " " << row.nType;
        EXPECT_EQ(row.u, !!m_export.Passes(*pUnchecked)) << row.check << " " << row.nType;
        EXPECT_EQ(row.n, !!m_export.Passes(*pBare)) << row.check << " " << row.nType;
    }
}

// Rich text notes go in as they are, and a sub-note follows its parent before the next top-level
// note. In the plain text, backslashes and braces get a backslash, a byte such as 0xE9 becomes
// \'e9, and each line break, whether CR LF, CR or LF, becomes one "\\par ".
TEST_F(AdvancedExportTest, OneRichTextFileEscapesPlainTextBetweenTheHeaderAndTheClosingBrace)
{
    XMLelement* pR1 = AddNote(FirstFolder(), NULL, "R1", 2, "{\\rtf1 one}");
    AddNote(FirstFolder(), pR1, "P", 0, "a\\b {c}\r\nd\xe9\re\n");
    AddNote(FirstFolder(), NULL, "R2", 2, "{\\rtf1 two}");
    std::string path = m_folder + "all.doc";
    TempFolder::WriteFile(path, "old content that must go");
    m_export.m_format = CAdvancedExport::kRtf;
    ASSERT_TRUE(m_export.ExportToOneFile(path.c_str(), Top()));
    std::string header = std::string(CAdvancedExport::RtfHeader());
    // The header has to name the system's ANSI code page, because escaped bytes are read according
    // to it; the value therefore differs between machines.
    char cpg[32];
    sprintf(cpg, "\\ansicpg%u\\", ::GetACP());
    EXPECT_NE(std::string::npos, header.find(cpg)) << header;
    // "\\par " has five characters, so this finds it at the very end. Without its closing blank, a
    // first note starting with a letter would run into the control word.
    EXPECT_EQ(header.size() - 5, header.rfind("\\par ")) << "the header ends its last control word";
    // The last brace closes the group that the header opens.
    EXPECT_EQ(header + "{\\rtf1 one}a\\\\b \\{c\\}\\par d\\'e9\\par e\\par {\\rtf1 two}\n}", TempFolder::ReadFile(path));
}

TEST_F(AdvancedExportTest, OneTextOrHtmlFileReplacesTheOldContentWithTheRawTexts)
{
    AddNote(FirstFolder(), NULL, "T", 0, "x < y\r\n");
    AddNote(FirstFolder(), NULL, "H", 1, "<b>&amp;</b>");
    std::string path = m_folder + "all.htm";
    TempFolder::WriteFile(path, "old content that must go");
    m_export.m_format = CAdvancedExport::kHtml;
    ASSERT_TRUE(m_export.ExportToOneFile(path.c_str(), Top()));
    // The texts are joined with nothing between them; the line break here belongs to the first
    // note.
    EXPECT_EQ("x < y\r\n<b>&amp;</b>", TempFolder::ReadFile(path));

    // A missing directory is not created: the call returns false and reports the path in a single
    // message.
    EXPECT_FALSE(m_export.ExportToOneFile((m_folder + "missing\\all.htm").c_str(), Top()));
    ASSERT_EQ(1u, s_messages.size());
    EXPECT_NE(std::string::npos, s_messages[0].find("missing\\all.htm")) << s_messages[0];
    EXPECT_NE(std::string::npos, s_messages[0].find("cannot be written")) << s_messages[0];
}

TEST_F(AdvancedExportTest, ConvertedNotesInOneTextFileEndTheirLinesWithCarriageReturnLineFeed)
{
    AddNote(FirstFolder(), NULL, "R", 2, "{\\rtf1 r}");
    AddNote(FirstFolder(), NULL, "H", 1, "<p>h</p>");
    // Replaces the fixture's converter with one that returns mixed line ends, since a converter
    // may not deliver CR LF by itself.
    m_export.m_toPlainText = [](int nType, const CString&) {
        return CString(nType == 1 ? "html\rline\r" : "rich\rline\r\nlast\n");
    };
    std::string path = m_folder + "all.txt";
    m_export.m_format = CAdvancedExport::kText;
    ASSERT_TRUE(m_export.ExportToOneFile(path.c_str(), Top()));
    // A lone CR or LF becomes CR LF, while an existing CR LF counts as one break and is not
    // doubled: "rich\rline\r\n" turns into "rich\r\nline\r\n".
    EXPECT_EQ("rich\r\nline\r\nlast\r\nhtml\r\nline\r\n", TempFolder::ReadFile(path));
}

TEST_F(AdvancedExportTest, SeparateFilesWriteEachLineBreakAsOneCarriageReturnLineFeed)
{
    // Holds the three kinds of line break in turn, in a plain text note that does not pass through
    // the converter.
    AddNote(FirstFolder(), NULL, "Lines", 0, "crlf\r\nlf\ncr\rend");
    m_export.m_format = CAdvancedExport::kText;
    m_export.ExportToFolder(m_folder.c_str(), Top(), FALSE);
    EXPECT_EQ("crlf\r\nlf\r\ncr\r\nend", Read("Lines.txt"));
}

TEST_F(AdvancedExportTest, ExistingFilesAreReplacedOnlyAfterAskingAndFailuresAreListedOnce)
{
    AddNote(FirstFolder(), NULL, "Kept", 0, "new");
    AddNote(FirstFolder(), NULL, "Blocked", 0, "x");
    AddNote(FirstFolder(), NULL, "Fine", 0, "fine");
    TempFolder::WriteFile(m_folder + "Kept.txt", "old");
    ::CreateDirectoryA((m_folder + "Blocked.txt").c_str(), NULL);
    m_export.m_format = CAdvancedExport::kText;

    g_nAnswer = IDNO;
    // Answering No ends the whole export, so the notes after Kept are not written either. The
    // directory Blocked.txt exists but is missing from the list below, which holds files only.
    EXPECT_FALSE(m_export.ExportToFolder(m_folder.c_str(), Top(), FALSE));
    ASSERT_EQ(1u, g_questions.size());
    EXPECT_NE(std::string::npos, g_questions[0].find(m_folder + "Kept.txt")) << g_questions[0];
    EXPECT_EQ("old", Read("Kept.txt"));
    EXPECT_EQ((std::vector<std::string>{ "Kept.txt" }), Written()) << "nothing written after No";
    EXPECT_TRUE(s_messages.empty());

    g_nAnswer = IDYES;
    // Still true although one note failed: the failure is told by a message, and the remaining
    // notes are written.
    EXPECT_TRUE(m_export.ExportToFolder(m_folder.c_str(), Top(), FALSE));
    EXPECT_EQ("new", Read("Kept.txt"));
    EXPECT_EQ("fine", Read("Fine.txt"));
    ASSERT_EQ(1u, s_messages.size());
    // A position of 0 means the message starts with this text; the system's reason follows the
    // path and is not compared.
    EXPECT_EQ(0u, s_messages[0].find("Error: These notes were not written:\n\"Blocked\": " + m_folder + "Blocked.txt: "))
        << s_messages[0];
    EXPECT_EQ(std::string::npos, s_messages[0].find("Fine"));
}

// The scopes return starting points, not whole trees: for the current folder A is listed but its
// sub-note A1 is not. The selected-note scope returns exactly that note, even a nested one, and
// nothing when there is no selection.
TEST_F(AdvancedExportTest, ScopeStartsFromTheSelectedNoteTheCurrentFolderOrEveryFolder)
{
    XMLelement* pA = AddNote(FirstFolder(), NULL, "A", 0, "");
    XMLelement* pA1 = AddNote(FirstFolder(), pA, "A1", 0, "");
    CXMLTree& second = AddFolder("Second");
    XMLelement* pB = AddNote(second, NULL, "B", 0, "");
    auto names = [](const CNoteRefs& refs) {
        std::string s;
        for (const CNoteRef& r : refs)
            s += std::string(r.pFolder->m_strName) + "/" + std::string(r.pNote->GetValue("name")) + " ";
        return s;
    };
    std::string first = std::string(FirstFolder().m_strName);
    EXPECT_EQ(first + "/A1 ", names(ScopeStartNotes(m_folders, EExportScope::kSelectedNote, pA1)));
    EXPECT_EQ("", names(ScopeStartNotes(m_folders, EExportScope::kSelectedNote, NULL)));
    EXPECT_EQ(first + "/A ", names(ScopeStartNotes(m_folders, EExportScope::kCurrentFolder, pA1)));
    EXPECT_EQ(first + "/A Second/B ", names(ScopeStartNotes(m_folders, EExportScope::kAllFolders, NULL)));
    // Folder indexes start at 0, so this makes Second the current folder before a note of it is
    // used as the selection.
    m_folders.m_iCurFolder = 1;
    EXPECT_EQ("Second/B ", names(ScopeStartNotes(m_folders, EExportScope::kSelectedNote, pB)));
}

// The name is escaped and the body goes in as it is. The name is filled in first, so in the third
// case a name that reads like the body placeholder is itself replaced by the body.
TEST(WebPublisher, PagesReplaceEveryPlaceholderAndEscapeTheName)
{
    const struct { const char* pszTemplate; const char* pszName; const char* pszBody; const char* pszPage; } cases[] = {
        { "<h1>{VELMORA_HEADER}</h1>{VELMORA_BODY}|{VELMORA_HEADER}{VELMORA_BODY}", "N", "b", "<h1>N</h1>b|Nb" },
        { "{VELMORA_HEADER}", "<b>&\"x\"", "", "&lt;b&gt;&amp;&quot;x&quot;" },
        { "[{VELMORA_HEADER}]", "{VELMORA_BODY}", "body", "[body]" },
        { "{VELMORA_BODY}", "n", "a < b & c", "a < b & c" },
        { "no placeholders", "n", "b", "no placeholders" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pszPage, std::string(CWebPublisher::BuildPage(c.pszTemplate, c.pszName, c.pszBody))) << c.pszTemplate;
}

TEST_F(AdvancedExportTest, PublishingWritesAPagePerNoteAndADirectoryPerNoteWithSubNotes)
{
    XMLelement* pIndex = AddNote(FirstFolder(), NULL, "Index", 0, "index < &");
    AddNote(FirstFolder(), pIndex, "A", 2, "{\\rtf1 a}");
    XMLelement* pB = AddNote(FirstFolder(), pIndex, "B", 1, "<i>b</i>");
    AddNote(FirstFolder(), pB, "a", 7, "ignored");
    AddNote(FirstFolder(), NULL, "..", 0, "dots");
    CWebPublisher publisher;
    publisher.m_strTemplate = "<title>{VELMORA_HEADER}</title>\n{VELMORA_BODY}";
    publisher.m_strExtension = "html";
    publisher.m_rtfToPlainText = [](const CString& strRtf) { return "plain of " + strRtf; };
    // The folder is passed without its closing backslash here and with it in the second call; both
    // forms must work.
    EXPECT_TRUE(publisher.Publish(m_folder.substr(0, m_folder.size() - 1).c_str(), Top()));
    EXPECT_EQ((std::vector<std::string>{ "Index.html", "Index\\A.html", "Index\\B.html", "Index\\B\\a.html", "_.html" }),
              Written());
    // The template's single LF is written as CR LF.
    EXPECT_EQ("<title>Index</title>\r\nindex < &", Read("Index.html"));
    EXPECT_EQ("<title>A</title>\r\nplain of {\\rtf1 a}", Read("Index\\A.html"));
    EXPECT_EQ("<title>B</title>\r\n<i>b</i>", Read("Index\\B.html"));
    EXPECT_EQ("<title>a</title>\r\n", Read("Index\\B\\a.html"));

    // Slash and colon become underscores and the trailing dot goes, giving "p_h_p". The new
    // extension also means that the second run does not meet the files of the first.
    publisher.m_strExtension = "p/h:p.";
    EXPECT_TRUE(publisher.Publish(m_folder.c_str(), Top()));
    EXPECT_EQ("<title>..</title>\r\ndots", Read("_.p_h_p")) << "the typed extension is cleaned like a name";
    EXPECT_TRUE(s_messages.empty());
}
