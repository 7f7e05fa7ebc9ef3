#include <gtest/gtest.h>
#include "mainwnd/FindResults.h"
#include "mainwnd/FolderCommands.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "tools/FindInfo.h"
#include "support/TempFolder.h"

namespace {

class FindResultsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        first = folders.m_arFolders[0];
        second = CFolderCommands::AddFolder(folders);
        note = second->GetElements()[0];
        results.Add(new CFindInfo(first, nullptr, "folder match"));
        results.Add(new CFindInfo(second, note, "Note #1"));
    }
    CFolderList folders;
    CXMLTree* first = nullptr;
    CXMLTree* second = nullptr;
    XMLelement* note = nullptr;
    CFindResults results;
};

TEST_F(FindResultsTest, RowsResolveToTheirFolderAndNote)
{
    int folder = -1;
    XMLelement* found = nullptr;
    EXPECT_EQ(CFindResults::kResolved, results.Resolve(0, folders, folder, found));
    EXPECT_EQ(0, folder);
    EXPECT_EQ(nullptr, found);
    EXPECT_EQ(CFindResults::kResolved, results.Resolve(1, folders, folder, found));
    EXPECT_EQ(1, folder);
    EXPECT_EQ(note, found);

    // a folder moved by the user is found where it is now
    CFolderCommands::MoveCurrentFolder(folders, 0);
    EXPECT_EQ(CFindResults::kResolved, results.Resolve(1, folders, folder, found));
    EXPECT_EQ(0, folder);
}

TEST_F(FindResultsTest, RowsWithoutAValidIndexAreIgnored)
{
    int folder = -1;
    XMLelement* found = nullptr;
    for (int row : { -1, 2, 1000 })
        EXPECT_EQ(CFindResults::kNoSuchRow, results.Resolve(row, folders, folder, found)) << row;
    CFindResults empty;
    EXPECT_EQ(CFindResults::kNoSuchRow, empty.Resolve(0, folders, folder, found));
}

TEST_F(FindResultsTest, StaleRowsAreRecognised)
{
    int folder = -1;
    XMLelement* found = nullptr;
    ASSERT_TRUE(second->DeleteNote(note, nullptr));
    EXPECT_EQ(CFindResults::kNoteGone, results.Resolve(1, folders, folder, found));

    // the folder's name stays readable after the folder is gone
    second->m_strName = "Renamed";
    folders.m_iCurFolder = 1;
    results.ForgetFolder(second);
    ASSERT_TRUE(CFolderCommands::DeleteCurrentFolder(folders));
    EXPECT_EQ(1, results.GetCount());
    EXPECT_EQ(CString("Folder #1"), results.GetFolderName(0));
}

// A note made after the result's note was deleted may take its place in memory; the
// result never opens it.
TEST_F(FindResultsTest, NoteMadeAfterTheDeletionIsNeverTakenForTheResult)
{
    ASSERT_TRUE(second->DeleteNote(note, nullptr));
    bool bSamePlace = false;
    for (int i = 0; i < 20 && !bSamePlace; ++i)
        bSamePlace = second->InsertNote("Other", nullptr, nullptr, 2, 0, "", FALSE, FALSE, "") == note;
    int folder = -1;
    XMLelement* found = nullptr;
    EXPECT_EQ(CFindResults::kNoteGone, results.Resolve(1, folders, folder, found)) << "same place: " << bSamePlace;

    // a refill that rebuilds every note (a shared folder's) drops the results too
    results.Add(new CFindInfo(second, second->GetElements()[0], "Other"));
    second->DeleteAllNotes();
    second->InsertNote("Other", nullptr, nullptr, 2, 0, "", FALSE, FALSE, "");
    EXPECT_EQ(CFindResults::kNoteGone, results.Resolve(2, folders, folder, found));
    EXPECT_EQ(CFindResults::kResolved, results.Resolve(0, folders, folder, found));
}

TEST_F(FindResultsTest, FolderNoLongerOpen)
{
    int folder = -1;
    XMLelement* found = nullptr;
    folders.m_arFolders.RemoveAt(1);  // taken out without telling the results
    EXPECT_EQ(CFindResults::kFolderGone, results.Resolve(1, folders, folder, found));
    EXPECT_EQ(CString("Folder #2"), results.GetFolderName(1));
    delete second;
    results.Clear();
    EXPECT_EQ(0, results.GetCount());
}

// Two notes of the same name in a shared folder; the second one's directory is removed by
// another user and the folder refilled: its result is gone, never the other note.
TEST_F(FindResultsTest, SharedResultIsFoundByItsDirectoryAlone)
{
    TempFolder share;
    for (const char* pszDir : { "00000\\", "00001\\" }) {
        ::CreateDirectoryA((share / pszDir).c_str(), nullptr);
        TempFolder::WriteFile(share / pszDir + "Name.txt", "Twin");
    }
    second->m_bShared = 1;
    second->m_strSharePath = share.Path().c_str();
    auto refill = [&] {
        second->DeleteAllNotes();
        second->ImportSharedFolder(second->m_strSharePath, 0);
    };
    refill();
    ASSERT_EQ(2, second->GetElements().GetSize());
    results.Add(new CFindInfo(second, second->GetElements()[1], "Twin"));
    refill();
    int folder = -1;
    XMLelement* found = nullptr;
    EXPECT_EQ(CFindResults::kResolved, results.Resolve(2, folders, folder, found));
    EXPECT_EQ(second->GetElements()[1], found);

    TempFolder::Remove(share / "00001");
    refill();
    ASSERT_EQ(1, second->GetElements().GetSize());
    EXPECT_EQ(CFindResults::kNoteGone, results.Resolve(2, folders, folder, found));
    EXPECT_EQ(nullptr, results.GetNote(2));
    second->m_bShared = 0;
}

}
