/*
 * Checks the TreePad 2.7 text format in both directions, and the two together. Notes are built in
 * the fixture's first folder, exported to a temporary file and compared byte by byte, or a text is
 * handed to the importer and the resulting tree is compared as a short description. An import
 * without a selected note adds a folder, while one with a selected note adds below that note.
 * Messages and modification marks collect in the shared s_messages and s_nModifiedMarks, so tests
 * that count them after earlier activity reset them first.
 */
#include "tools/TreePadExport.h"
#include "tools/TreePadImport.h"
#include "model/XMLTree.h"
#include "support/InterchangeFixture.h"
#include "support/TempFolder.h"

#include <algorithm>

namespace
{
class TreePadTest : public InterchangeFixture
{
protected:
    // Exports to a file and returns its bytes, so that line breaks are compared as written. A
    // second call in the same test replaces the first file. EXPECT is used because gtest's ASSERT
    // needs a function returning void, so a failed export still goes on to the read.
    std::string Export(CXMLTree& folder)
    {
        CTreePadExport exporter;
        EXPECT_TRUE(exporter.ExportToFile((m_temp / "out.hjt").c_str(), folder));
        return TempFolder::ReadFile(m_temp / "out.hjt");
    }
    // The text goes straight to the importer. The path is not opened here and just gives the
    // messages a file name to show.
    BOOL Import(const std::string& text, XMLelement* pSelected = NULL)
    {
        CTreePadImport importer;
        return importer.Import(CString(text), "C:\\in\\notes.hjt", m_folders, pSelected);
    }

    TempFolder m_temp;
};

// The line that closes a note, with its CR LF. Texts that need another break after it, or none,
// spell the marker out.
const char kEnd[] = "<end node> 5P9i0s8y19Z\r\n";
}

TEST_F(TreePadTest, ExportWritesEachNoteTypeAndEveryKindOfLineBreakExactly)
{
    // An empty folder still gets the version line.
    EXPECT_EQ("<Treepad version 2.7>\r\n", Export(FirstFolder()));

    // The number after the name in the file is the depth, taken from the parent: A is 0, A1 is 1
    // and A1a is 2. A text without a final break, as here, gets one, while A1's text already ends
    // in one and gets no second.
    XMLelement* pA = AddNote(FirstFolder(), NULL, "A", 0, "one\r\ntwo");
    XMLelement* pA1 = AddNote(FirstFolder(), pA, "A1", 0, "bare\nlf\n");
    AddNote(FirstFolder(), pA1, "A1a", 0, "lone\rcr");
    AddNote(FirstFolder(), NULL, "B", 2, "{\\rtf1 x}");
    AddNote(FirstFolder(), NULL, "C", 1, "<p>\xe9</p>\n");
    // A text line equal to the end marker is written with a space after it, since it would
    // otherwise close the note early and leave "after" outside it.
    AddNote(FirstFolder(), NULL, "D", 0, "<end node> 5P9i0s8y19Z\nafter");
    // The name has one line in the file, so its CR LF becomes a single space.
    AddNote(FirstFolder(), NULL, "E\r\nname", 0, "");
    AddNote(FirstFolder(), NULL, "F", 7, "");
    // The note's own type is not written: B, C and F have types 2, 1 and 7 but the same "dt=Text".
    // An empty text leaves no line between the depth and the end marker.
    std::string expected = std::string("<Treepad version 2.7>\r\n") +
        "dt=Text\r\n<node>\r\nA\r\n0\r\none\r\ntwo\r\n" + kEnd +
        "dt=Text\r\n<node>\r\nA1\r\n1\r\nbare\r\nlf\r\n" + kEnd +
        "dt=Text\r\n<node>\r\nA1a\r\n2\r\nlone\r\ncr\r\n" + kEnd +
        "dt=Text\r\n<node>\r\nB\r\n0\r\n{\\rtf1 x}\r\n" + kEnd +
        "dt=Text\r\n<node>\r\nC\r\n0\r\n<p>\xe9</p>\r\n" + kEnd +
        "dt=Text\r\n<node>\r\nD\r\n0\r\n<end node> 5P9i0s8y19Z \r\nafter\r\n" + kEnd +
        "dt=Text\r\n<node>\r\nE name\r\n0\r\n" + kEnd +
        "dt=Text\r\n<node>\r\nF\r\n0\r\n" + kEnd;
    EXPECT_EQ(expected, Export(FirstFolder()));
}

TEST_F(TreePadTest, ExportToAFileThatCannotBeCreatedFailsAndSaysWhy)
{
    AddNote(FirstFolder(), NULL, "A", 0, "x");
    CTreePadExport exporter;
    // The folder "missing" does not exist, so the file cannot be created in it.
    std::string path = m_temp / "missing\\out.hjt";
    EXPECT_FALSE(exporter.ExportToFile(path.c_str(), FirstFolder()));
    ASSERT_EQ(1u, s_messages.size());
    EXPECT_NE(std::string::npos, s_messages[0].find(path)) << s_messages[0];
    // Position 0 means that the message starts with these words. What follows them besides the
    // path is left open.
    EXPECT_EQ(0u, s_messages[0].find("Error: The file cannot be written: ")) << s_messages[0];
}

TEST_F(TreePadTest, ImportReadsOtherProgramsFilesAsANewFolder)
{
    // The depth is limited to one below the node before. In the last case A asks for 2 but is
    // first, so it lands at the top; B with 3 goes below A, and C, whose number is too big for 32
    // bits, below B. Negative and unreadable depths count as 0. In the texts each line feed, bare
    // or not, comes back as CR LF, while a lone CR inside a line stays. A line that is neither
    // "dt=Text" nor "dt=text" where a node should start ends the list without an error.
    const struct
    {
        const char* pszName;
        std::string text;
        // The expected tree as name:type:text, with children in brackets, siblings split by commas
        // and line breaks spelled out as \r and \n.
        const char* pszFolder;
    } cases[] = {
        {"CR LF, nested, empty body, trailing empty line",
         std::string("<Treepad version 2.7>\r\ndt=Text\r\n<node>\r\nA\r\n0\r\nx\r\n") + kEnd +
             "dt=text\r\n<node>\r\nA1\r\n1\r\n" + kEnd + "\r\n",
         "A:0:x\\r\\n(A1:0:)"},
        {"bare LF, ANSI bytes, no final break",
         "<Treepad version 2.7>\ndt=Text\n<node>\nCaf\xe9\n0\n\x80uro\n\n<end node> 5P9i0s8y19Z",
         "Caf\xe9:0:\x80uro\\r\\n\\r\\n"},
        {"mixed breaks: each line ends at its own line feed",
         "<Treepad version 2.7>\r\ndt=Text\n<node>\r\nA\n0\r\nl1\nl2\r\nl\r3\n<end node> 5P9i0s8y19Z\n",
         "A:0:l1\\r\\nl2\\r\\nl\\r3\\r\\n"},
        {"other lines after the nodes",
         std::string("<Treepad version 2.7>\r\ndt=Text\r\n<node>\r\nA\r\n0\r\n") + kEnd +
             "dt=Other\r\n<node>\r\nB\r\n0\r\n" + kEnd,
         "A:0:"},
        {"DT=Text ends the list", std::string("<Treepad version 2.7>\r\nDT=Text\r\n<node>\r\nB\r\n0\r\n") + kEnd,
         ""},
        {"deeper jumps, negative and unreadable levels",
         std::string("<Treepad version 2.7>\r\n") + "dt=Text\r\n<node>\r\nA\r\n2\r\n" + kEnd +
             "dt=Text\r\n<node>\r\nB\r\n  3\r\n" + kEnd + "dt=Text\r\n<node>\r\nC\r\n99999999999\r\n" + kEnd +
             "dt=Text\r\n<node>\r\nD\r\n-4\r\n" + kEnd + "dt=Text\r\n<node>\r\nE\r\nabc\r\n" + kEnd,
         "A:0:(B:0:(C:0:)),D:0:,E:0:"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Removes the folder of the case before, so that index 1 is the one this case adds.
        DropAddedFolders();
        EXPECT_TRUE(Import(c.text));
        EXPECT_EQ(std::string("[from TreePad]") + c.pszFolder, Describe(1));
        // The import adds the folder but does not switch to it.
        EXPECT_EQ(0, m_folders.m_iCurFolder);
        EXPECT_TRUE(s_messages.empty());
    }
}

TEST_F(TreePadTest, RefusedFilesNameTheFileAndCauseAndChangeNothing)
{
    const struct
    {
        std::string text;
        const char* pszCause;
    } cases[] = {
        {"<Treepad version 2.6>\r\n", "This is not TreePad file"},
        {"<Treepad version 2.7> \r\n", "This is not TreePad file"},
        {"", "This is not TreePad file"},
        {"\x00\x01\xff", "This is not TreePad file"},
        {std::string("<Treepad version 2.7>\r\ndt=Text\r\nnode\r\nA\r\n0\r\n") + kEnd,
         "A node does not start with \"<node>\" (line 3)"},
        {"<Treepad version 2.7>\r\ndt=Text\r\n<node>\r\nA\r\n0\r\nbody\r\n", "The file ends inside a note"},
        {std::string("<Treepad version 2.7>\r\ndt=Text\r\n<node>\r\nA\r\n0\r\n") + kEnd + "dt=Text\r\n<node>",
         "The file ends inside a note"},
        {"<Treepad version 2.7>\r\ndt=Text", "The file ends inside a note"},
        {std::string("<Treepad version 2.7>\r\ndt=Text\r\n<node>\r\nA\r\n0\r\n") + kEnd +
             "dt=Text\r\n<node>\r\nB\r\n1\r\nb\r\n" + kEnd + "dt=text\r\n<nodes>\r\n",
         "A node does not start with \"<node>\" (line 14)"},
    };
    AddNote(FirstFolder(), NULL, "Kept", 0, "k");
    // Reset after AddNote, so that just the marks made by the import are counted.
    s_nModifiedMarks = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCause);
        s_messages.clear();
        // Both ways of importing are tried, below a selected note and into a new folder, and each
        // must give one message.
        EXPECT_FALSE(Import(c.text, FirstFolder().GetElements()[0]));
        EXPECT_FALSE(Import(c.text));
        // ASSERT stops here if the count is wrong, because the next line reads the first message.
        ASSERT_EQ(2u, s_messages.size());
        EXPECT_EQ(std::string("Warning: ") + c.pszCause + ":\nC:\\in\\notes.hjt", s_messages[0]);
        EXPECT_EQ(1, m_folders.m_arFolders.GetSize());
        EXPECT_EQ("Kept:0:k", DescribeFolder(FirstFolder()));
        EXPECT_EQ(0, s_nModifiedMarks);
    }
}

TEST_F(TreePadTest, ImportWithASelectedNotePutsTheNodesBelowIt)
{
    XMLelement* pX = AddNote(FirstFolder(), NULL, "X", 2, "");
    AddNote(FirstFolder(), pX, "X1", 0, "");
    AddNote(FirstFolder(), NULL, "Y", 0, "");
    s_nModifiedMarks = 0;
    std::string text = std::string("<Treepad version 2.7>\r\n") + "dt=Text\r\n<node>\r\nA\r\n0\r\na\r\n" + kEnd +
                       "dt=Text\r\n<node>\r\nA1\r\n1\r\n" + kEnd + "dt=Text\r\n<node>\r\nA1a\r\n2\r\n" + kEnd +
                       "dt=Text\r\n<node>\r\nB\r\n0\r\n" + kEnd + "dt=Text\r\n<node>\r\nB1\r\n1\r\n" + kEnd;
    EXPECT_TRUE(Import(text, pX));
    // Depth 0 in the file becomes a child of X. A and B follow the existing X1, their own children
    // keep their places below them, and Y stays beside X.
    EXPECT_EQ("X:2:(X1:0:,A:0:a\\r\\n(A1:0:(A1a:0:)),B:0:(B1:0:)),Y:0:", DescribeFolder(FirstFolder()));
    EXPECT_EQ(1, m_folders.m_arFolders.GetSize());
    EXPECT_GT(s_nModifiedMarks, 0);
}

TEST_F(TreePadTest, OwnExportImportsAgainWithNamesShapeAndEveryTextLine)
{
    XMLelement* pA = AddNote(FirstFolder(), NULL, "A", 0, "crlf\r\nline");
    XMLelement* pA1 = AddNote(FirstFolder(), pA, "A1", 1, "<b>\n</b>\n");
    AddNote(FirstFolder(), pA1, "A1a", 2, "{\\rtf1\r\n\\par}\r\n");
    // Lines with the marker and no, one or two trailing spaces must come back with the same number
    // of spaces, so the one added by the export has to be taken off again by the import.
    AddNote(FirstFolder(), pA, "A2", 0, "<end node> 5P9i0s8y19Z");
    AddNote(FirstFolder(), pA, "A3", 0, "<end node> 5P9i0s8y19Z \n<end node> 5P9i0s8y19Z  \n");
    AddNote(FirstFolder(), NULL, "B", 0, "");
    AddNote(FirstFolder(), NULL, "C", 0, "lone\rcr\r");
    EXPECT_TRUE(Import(Export(FirstFolder())));
    // The types 1 and 2 come back as 0, since the file does not hold them. Breaks of all kinds
    // come back as CR LF, and a text without a final break has gained one.
    EXPECT_EQ("[from TreePad]A:0:crlf\\r\\nline\\r\\n(A1:0:<b>\\r\\n</b>\\r\\n(A1a:0:{\\rtf1\\r\\n\\par}\\r\\n),"
              "A2:0:<end node> 5P9i0s8y19Z\\r\\n,"
              "A3:0:<end node> 5P9i0s8y19Z \\r\\n<end node> 5P9i0s8y19Z  \\r\\n),B:0:,C:0:lone\\r\\ncr\\r\\n",
              Describe(1));
}

// A node of 300 MB, more than a note holds: the file is refused with the note-text message
// naming the node and the file, and nothing of it is added, neither the nodes before nor after.
TEST_F(TreePadTest, ANodeLargerThanANoteHoldsRefusesTheFileAndAddsNothing)
{
    const std::string head = std::string("<Treepad version 2.7>\r\n") + "dt=Text\r\n<node>\r\nbefore\r\n0\r\nb\r\n" +
                             kEnd + "dt=Text\r\n<node>\r\nbig\r\n0\r\n";
    const std::string tail = kEnd + std::string("dt=Text\r\n<node>\r\nafter\r\n0\r\n") + kEnd;
    const std::string line = std::string(78, 'x') + "\r\n";
    // A line is 80 bytes, so 314572800 / 80 = 3932160 lines make exactly the 300 MB named in the
    // message.
    const size_t nLines = (size_t(300) << 20) / line.size();
    CString strText;
    // The full length is set once and the text is copied into the buffer in place, so a string of
    // this size is never grown or copied while it is built. The total still fits the int that
    // CString takes.
    char* p = strText.GetBufferSetLength(static_cast<int>(head.size() + nLines * line.size() + tail.size()));
    p = std::copy(head.begin(), head.end(), p);
    for (size_t i = 0; i < nLines; ++i)
        p = std::copy(line.begin(), line.end(), p);
    std::copy(tail.begin(), tail.end(), p);

    AddNote(FirstFolder(), NULL, "Kept", 0, "k");
    s_nModifiedMarks = 0;
    // The cast gives both entries the same type, without which the list would not compile.
    for (XMLelement* pSelected : {static_cast<XMLelement*>(NULL), FirstFolder().GetElements()[0]})
    {
        s_messages.clear();
        CTreePadImport importer;
        EXPECT_FALSE(importer.Import(strText, "C:\\in\\import-300MB-note.hjt", m_folders, pSelected));
        EXPECT_EQ(std::vector<std::string>{"Warning: The note \"big\" in C:\\in\\import-300MB-note.hjt is too large: "
                                           "300 MB of text, more than the 256 MB a note holds."},
                  s_messages);
        EXPECT_EQ(1, m_folders.m_arFolders.GetSize());
        EXPECT_EQ("Kept:0:k", DescribeFolder(FirstFolder()));
        EXPECT_EQ(0, s_nModifiedMarks);
    }
}
