/*
 * Generates outlines of up to a million nodes, imports them and checks that all notes are kept
 * while those beyond the deepest level are moved up to it. The chain builders produce the file
 * text, an import without a parent note adds a second folder, and that folder is then saved to
 * memory, loaded into a fresh tree and summed up as a string of count and height. A case therefore
 * passes only if the result also survives a save. Warnings gather in the fixture's static message
 * list, which has to be cleared between imports within one test.
 */
#include "model/XMLTree.h"
#include "support/ArchiveBytes.h"
#include "support/InterchangeFixture.h"
#include "support/TempFolder.h"
#include "tools/KeyNoteImport.h"
#include "tools/TreePadImport.h"

#include <algorithm>
#include <string>

namespace
{
// The tests append the path of the imported file, which the warning gives on its second line.
const char kFlattened[] = "Warning: Notes deeper than 1000 levels were put at level 1000:\n";

class OutlineDepthTest : public InterchangeFixture
{
protected:
    // A TreePad file of nLevels nodes, each one level below the one before.
    static std::string TreePadChain(int nLevels)
    {
        std::string text = "<Treepad version 2.7>\r\n";
        // A record with the six-digit number 999999 takes 58 characters, so snprintf cuts nothing
        // off at 96.
        char szNode[96];
        for (int i = 0; i < nLevels; ++i)
        {
            // The line after the title is the level, counted from 0, so node i lies directly below
            // node i - 1.
            snprintf(szNode, sizeof szNode, "dt=Text\r\n<node>\r\nn%d\r\n%d\r\n<end node> 5P9i0s8y19Z\r\n", i, i);
            text += szNode;
        }
        return text;
    }

    // A KeyNote file of one tree note "Deep" whose nodes lie each one level below the one before.
    static std::string KeyNoteChain(int nLevels)
    {
        std::string text = "#!GFKNT 2.0\r\n%+\r\nNN=Deep\r\n";
        char szNode[64];
        for (int i = 0; i < nLevels; ++i)
        {
            // In the format string "%%-" writes "%-". The "%%" returned at the end is no format,
            // so both of its characters reach the file.
            snprintf(szNode, sizeof szNode, "%%-\r\nLV=%d\r\nND=n%d\r\n", i, i);
            text += szNode;
        }
        return text + "%%";
    }

    // The element's own CountNotes adds the notes below it to the counter passed in, and the ++
    // counts the element itself: a chain of 1000 gives 1 + 999.
    static int CountNotes(const CXMLTree& folder)
    {
        int nNotes = 0;
        for (int i = 0; i < folder.GetElements().GetSize(); ++i)
            folder.GetElements()[i]->CountNotes(++nNotes);
        return nNotes;
    }

    // The folder saved and opened again: how many notes it holds, how many levels deep.
    static std::string Reopened(CXMLTree& folder)
    {
        ByteImage image = StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); });
        CXMLTree reopened;
        std::string outcome = LoadOutcome(image, [&](CArchive& ar) { reopened.Serialize(ar, 5); });
        // Any other outcome is returned as it is, so a failed load shows up in the comparison in
        // place of the counts.
        if (outcome != "none")
            return outcome;
        // The height of the folder is that of its tallest top-level note; a note without children
        // has height 1.
        int nHeight = 0;
        for (int i = 0; i < reopened.GetElements().GetSize(); ++i)
            nHeight = std::max(nHeight, reopened.GetElements()[i]->GetNoteHeight());
        return std::to_string(CountNotes(reopened)) + " notes, " + std::to_string(nHeight) + " levels";
    }
};
}

TEST_F(OutlineDepthTest, DeepOutlinesImportFlattenedBelowTheLimitAndOpenAgainAfterTheSave)
{
    // The sizes lie on both sides of the limit: 1000 levels just fit, and 1001 is the first size
    // that needs flattening.
    const struct
    {
        bool bKeyNote;
        int nLevels;
        const char* pszReopened;
    } cases[] = {
        {false, 1000, "1000 notes, 1000 levels"},    {false, 1001, "1001 notes, 1000 levels"},
        {false, 50000, "50000 notes, 1000 levels"},  {false, 100000, "100000 notes, 1000 levels"},
        {true, 1000, "1000 notes, 1000 levels"},     {true, 1001, "1001 notes, 1000 levels"},
        {true, 50000, "50000 notes, 1000 levels"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nLevels) + (c.bKeyNote ? " KeyNote" : " TreePad"));
        DropAddedFolders();
        s_messages.clear();
        const char* pszPath = c.bKeyNote ? "C:\\in\\deep.knt" : "C:\\in\\deep.hjt";
        if (c.bKeyNote)
            ASSERT_TRUE(CKeyNoteImport().Import(CString(KeyNoteChain(c.nLevels)), pszPath, m_folders));
        else
            ASSERT_TRUE(CTreePadImport().Import(CString(TreePadChain(c.nLevels)), pszPath, m_folders, NULL));
        // Folder 1 is used below, so a wrong count has to end the test here.
        ASSERT_EQ(2, m_folders.m_arFolders.GetSize());
        // Levels count from 0 and the expected totals put kMaxNoteLevel at 999: 1000 > 1000 is
        // false and no warning is due, while 1001 > 1000 is true.
        if (c.nLevels > kMaxNoteLevel + 1)
            EXPECT_EQ(std::vector<std::string>{std::string(kFlattened) + pszPath}, s_messages);
        else
            EXPECT_TRUE(s_messages.empty());
        EXPECT_EQ(c.pszReopened, Reopened(*m_folders.m_arFolders[1]));
    }
}

TEST_F(OutlineDepthTest, TheThousandAndOneLevelKeyNoteFileImportsFlattenedWithAWarningNamingIt)
{
    std::string path = std::string(VELMORA_SOURCE_DIR) + "/tests/data/deep/outline-depth-1001.knt";
    CKeyNoteImport importer;
    ASSERT_TRUE(importer.Import(CString(TempFolder::ReadFile(path)), path.c_str(), m_folders));
    ASSERT_EQ(2, m_folders.m_arFolders.GetSize());
    EXPECT_STREQ("Deep", m_folders.m_arFolders[1]->m_strName);
    // The warning has to repeat the path exactly as it was passed in, forward slashes included.
    EXPECT_EQ(std::vector<std::string>{kFlattened + path}, s_messages);
    EXPECT_EQ("1001 notes, 1000 levels", Reopened(*m_folders.m_arFolders[1]));
}

TEST_F(OutlineDepthTest, AnImportBelowADeepNoteIsFlattenedThereOrRefusedAtTheDeepestLevel)
{
    // Each new note becomes the parent of the next, so the chain of 999 notes ends at level 998.
    XMLelement* pParent = NULL;
    for (int i = 0; i < kMaxNoteLevel; ++i)
        pParent = AddNote(FirstFolder(), pParent, "chain", 0, "");
    ASSERT_EQ(kMaxNoteLevel - 1, FirstFolder().GetNoteLevel(pParent));

    CTreePadImport below;
    // Below level 998 the three nodes would lie at 999, 1000 and 1001. The last two are put at 999
    // beside the first, which makes 999 + 3 = 1002 notes on 1000 levels.
    ASSERT_TRUE(below.Import(CString(TreePadChain(3)), "C:\\in\\three.hjt", m_folders, pParent));
    EXPECT_EQ(std::vector<std::string>{std::string(kFlattened) + "C:\\in\\three.hjt"}, s_messages);
    EXPECT_EQ(kMaxNoteLevel + 3, CountNotes(FirstFolder()));
    EXPECT_EQ("1002 notes, 1000 levels", Reopened(FirstFolder()));

    // below a note that lies at the deepest level already nothing can go
    XMLelement* pDeepest = pParent->m_aChildren[pParent->m_aChildren.GetSize() - 1];
    // All three imported nodes are now children of pParent, so its last child lies at level 999
    // and has no level left below it.
    ASSERT_EQ(kMaxNoteLevel, FirstFolder().GetNoteLevel(pDeepest));
    s_messages.clear();
    // Reset here so that the check for 0 concerns the refused import alone.
    s_nModifiedMarks = 0;
    CTreePadImport refused;
    EXPECT_FALSE(refused.Import(CString(TreePadChain(1)), "C:\\in\\one.hjt", m_folders, pDeepest));
    ASSERT_EQ(1u, s_messages.size());
    EXPECT_NE(std::string::npos, s_messages[0].find("C:\\in\\one.hjt")) << s_messages[0];
    EXPECT_EQ(kMaxNoteLevel + 3, CountNotes(FirstFolder()));
    EXPECT_EQ(0, s_nModifiedMarks);
}

// A million nodes, one below the other or side by side, import, save, open again and go
// without running out of stack or time (the KeyNote import shares the building of the notes).
TEST_F(OutlineDepthTest, AMillionNodesDeepOrSideBySideImportSaveOpenAgainAndGo)
{
    const int nNodes = 1000000;
    // The level line stays 0 in each record, which makes all the nodes top-level notes.
    std::string treePadSiblings = "<Treepad version 2.7>\r\n";
    for (int i = 0; i < nNodes; ++i)
        treePadSiblings += "dt=Text\r\n<node>\r\nn\r\n0\r\n<end node> 5P9i0s8y19Z\r\n";
    // The chain becomes wide as well as deep: 999 notes keep levels 0 to 998 and the other 999001
    // end up side by side at level 999.
    const struct
    {
        const char* pszName;
        std::string text;
        const char* pszReopened;
    } cases[] = {
        {"TreePad, a million levels", TreePadChain(nNodes), "1000000 notes, 1000 levels"},
        {"TreePad, a million side by side", treePadSiblings, "1000000 notes, 1 levels"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        DropAddedFolders();
        s_messages.clear();
        CTreePadImport importer;
        ASSERT_TRUE(importer.Import(CString(c.text), "C:\\in\\huge.hjt", m_folders, NULL));
        ASSERT_EQ(2, m_folders.m_arFolders.GetSize());
        CXMLTree& folder = *m_folders.m_arFolders[1];
        EXPECT_EQ(c.pszReopened, Reopened(folder));
        // Has to follow the reopening, which needs the notes. Afterwards the bodies must be gone
        // too, not just the top-level elements.
        folder.DeleteAllNotes();
        EXPECT_EQ(0, folder.GetElements().GetSize());
        EXPECT_EQ(0, folder.m_aBodies.GetSize());
    }
}
