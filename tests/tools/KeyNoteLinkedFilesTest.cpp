#include "model/XMLTree.h"
#include "support/InterchangeFixture.h"
#include "support/TempFolder.h"
#include "tools/KeyNoteImport.h"

#include <string>

namespace
{
class KeyNoteLinkedFilesTest : public InterchangeFixture
{
protected:
    // One tree note "F" whose nodes, all at level 0, link the files named.
    static std::string LinkingFile(const std::vector<std::string>& files)
    {
        std::string text = "#!GFKNT 2.0\r\n%+\r\nNN=F\r\n";
        for (const std::string& file : files)
            text += "%-\r\nLV=0\r\nND=n\r\nVF=" + file + "\r\n";
        return text + "%%";
    }

    BOOL Import(const std::vector<std::string>& files, ULONGLONG nBudget = CKeyNoteImport::kLinkedBytesBudget)
    {
        std::string text = LinkingFile(files);
        TempFolder::WriteFile(m_temp / "notes.knt", text);
        CKeyNoteImport importer(nBudget);
        return importer.Import(CString(text), (m_temp / "notes.knt").c_str(), m_folders);
    }

    // The bodies of the imported folder's notes, "|" after each.
    std::string Bodies() const
    {
        std::string result;
        const CXMLTree& folder = *m_folders.m_arFolders[1];
        for (int i = 0; i < folder.GetElements().GetSize(); ++i)
            result += std::string(folder.GetNoteBody(folder.GetElements()[i])->m_strText) + "|";
        return result;
    }

    TempFolder m_temp;
};
}

TEST_F(KeyNoteLinkedFilesTest, LinksToNoRegularFileGiveEmptyBodiesAndALinkToItselfItsText)
{
    CreateDirectoryA((m_temp / "dir").c_str(), NULL);
    const std::vector<std::string> links = {"notes.knt", "dir",  "CON", "LPT1.txt", "\\\\.\\nul", "COM1",
                                            "nul.txt",   "\\\\.\\COM1", "C:\\missing\\NUL", "missing.txt"};
    ASSERT_TRUE(Import(links));
    // the file itself, read in lines, each followed by CR LF
    EXPECT_EQ(LinkingFile(links) + "\r\n|" + "|||||||||", Bodies());
    EXPECT_TRUE(s_messages.empty());
}

TEST_F(KeyNoteLinkedFilesTest, AFileNamedAThousandTimesGivesEachNoteItsText)
{
    TempFolder::WriteFile(m_temp / "same.txt", "same\n");
    std::vector<std::string> files(1000, "same.txt");
    files[500] = "SAME.TXT";
    files[999] = m_temp / "same.txt";
    ASSERT_TRUE(Import(files));
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += "same\r\n|";
    EXPECT_EQ(expected, Bodies());
}

TEST_F(KeyNoteLinkedFilesTest, LinkedFilesHoldingMoreThanTheBudgetTogetherRefuseTheImport)
{
    TempFolder::WriteFile(m_temp / "big.txt", std::string(100 * 1024 - 2, 'b') + "\r\n");
    TempFolder::WriteFile(m_temp / "huge.txt", std::string(2 << 20, 'h'));
    const struct
    {
        const char* pszName;
        std::vector<std::string> files;
        bool bImported;
    } cases[] = {
        {"one file of 100 KB named ten times", std::vector<std::string>(10, "big.txt"), true},
        {"the same named forty times", std::vector<std::string>(40, "big.txt"), false},
        {"one file larger than the budget", {"huge.txt"}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        DropAddedFolders();
        s_messages.clear();
        s_nModifiedMarks = 0;
        EXPECT_EQ(c.bImported, Import(c.files, 1 << 20) == TRUE);
        if (c.bImported)
        {
            EXPECT_EQ(2, m_folders.m_arFolders.GetSize());
            EXPECT_TRUE(s_messages.empty());
            continue;
        }
        EXPECT_EQ(1, m_folders.m_arFolders.GetSize());
        EXPECT_EQ(0, s_nModifiedMarks);
        EXPECT_EQ(std::vector<std::string>{"Warning: The files its nodes link (VF=) hold more than 1 MB together:\n" +
                                           (m_temp / "notes.knt")},
                  s_messages);
    }
}
