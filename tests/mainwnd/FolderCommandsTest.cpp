/*
 * Checks the folder commands on a CFolderList in memory: adding, deleting, moving, sorting and
 * finding folders, and making shared and autocalendar folders. Each test starts from a new list,
 * which already holds one folder, calls CFolderCommands and checks the resulting folders. The
 * commands share m_iCurFolder: delete and move act on the folder it names, so tests set it first
 * and then check where it ended up. The shared-folder tests also use a real temporary directory
 * and compare the files left in it.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "mainwnd/AutoCalendar.h"
#include "mainwnd/FolderCommands.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/TempFolder.h"

namespace {

// Copies the names in list order, so one comparison checks the count, the order and the text.
std::vector<std::string> Names(const CFolderList& folders)
{
    std::vector<std::string> names;
    for (int i = 0; i < folders.m_arFolders.GetSize(); ++i)
        names.push_back((const char*)folders.m_arFolders[i]->m_strName);
    return names;
}

// Grows the list to the number of names but does not shrink it: folders beyond the last name stay,
// with the names they had.
void Rename(CFolderList& folders, std::vector<const char*> names)
{
    while (folders.m_arFolders.GetSize() < (INT_PTR)names.size())
        folders.m_arFolders.Add(new CXMLTree);
    for (size_t i = 0; i < names.size(); ++i)
        folders.m_arFolders[(INT_PTR)i]->m_strName = names[i];
}

TEST(FolderCommands, NewFoldersTakeTheLowestUnusedNumber)
{
    CFolderList folders;  // "Folder #1"
    ASSERT_EQ(1, folders.m_arFolders.GetSize());

    CXMLTree* second = CFolderCommands::AddFolder(folders);
    EXPECT_EQ(CString("Folder #2"), second->m_strName);  // not a second "Folder #1"
    EXPECT_EQ(1, folders.m_iCurFolder);
    EXPECT_FALSE(second->m_bShared);

    CFolderCommands::AddFolder(folders);
    EXPECT_EQ((std::vector<std::string>{ "Folder #1", "Folder #2", "Folder #3" }), Names(folders));
    EXPECT_EQ(2, folders.m_iCurFolder);

    // a user's names are never repeated: the count is where the search starts
    Rename(folders, { "Folder #3", "Folder #4", "Work" });
    // Three folders, so the search starts at 3: #3 and #4 are taken and #5 is free.
    EXPECT_EQ(CString("Folder #5"), CFolderCommands::AddFolder(folders)->m_strName);
    // The list now has four folders, so two names leave "Work" and "Folder #5" in place for the
    // loop below to take out.
    Rename(folders, { "a", "b" });
    while (folders.m_arFolders.GetSize() > 2) {
        // RemoveAt drops only the pointer, so the folder is deleted while its slot can still be
        // read.
        delete folders.m_arFolders[2];
        folders.m_arFolders.RemoveAt(2);
    }
    // With two folders the search starts at 2, so the result is "Folder #2" although "Folder #1"
    // is unused as well.
    EXPECT_EQ(CString("Folder #2"), CFolderCommands::AddFolder(folders)->m_strName);
}

TEST(FolderCommands, DeleteKeepsTheLastFolderAndMovesTheCurrentIndex)
{
    CFolderList folders;
    EXPECT_FALSE(CFolderCommands::DeleteCurrentFolder(folders));
    EXPECT_EQ(1, folders.m_arFolders.GetSize());

    Rename(folders, { "a", "b", "c" });
    folders.m_iCurFolder = 0;
    ASSERT_TRUE(CFolderCommands::DeleteCurrentFolder(folders));
    EXPECT_EQ((std::vector<std::string>{ "b", "c" }), Names(folders));
    // "b" moves up into the deleted slot, so the index stays 0 and now names the next folder.
    EXPECT_EQ(0, folders.m_iCurFolder);

    folders.m_iCurFolder = 1;
    ASSERT_TRUE(CFolderCommands::DeleteCurrentFolder(folders));
    EXPECT_EQ((std::vector<std::string>{ "b" }), Names(folders));
    // The deleted "c" was last: index 1 would now be past the end, so it steps back to the new
    // last folder.
    EXPECT_EQ(0, folders.m_iCurFolder);
    EXPECT_FALSE(CFolderCommands::DeleteCurrentFolder(folders));
}

TEST(FolderCommands, MovesAndSort)
{
    CFolderList folders;
    Rename(folders, { "b", "B", "a" });
    folders.m_iCurFolder = 2;
    CFolderCommands::MoveCurrentFolder(folders, 0);
    EXPECT_EQ((std::vector<std::string>{ "a", "b", "B" }), Names(folders));
    EXPECT_EQ(0, folders.m_iCurFolder);
    // Index 5 is beyond a list of three, so the folder goes to the last place, 2.
    CFolderCommands::MoveCurrentFolder(folders, 5);
    EXPECT_EQ((std::vector<std::string>{ "b", "B", "a" }), Names(folders));
    EXPECT_EQ(2, folders.m_iCurFolder);

    CFolderCommands::SortFolders(folders, TRUE);
    // The order is by character code, not by alphabet: 'B' (66) comes before 'a' (97) and 'b'
    // (98).
    EXPECT_EQ((std::vector<std::string>{ "B", "a", "b" }), Names(folders));
    // The index goes to the first folder and does not follow the one that was current: "a" is now
    // at 1.
    EXPECT_EQ(0, folders.m_iCurFolder);
    CFolderCommands::SortFolders(folders, FALSE);
    EXPECT_EQ((std::vector<std::string>{ "b", "a", "B" }), Names(folders));

    // The match is exact in case: "b" at 0 is passed over for "B" at 2.
    EXPECT_EQ(2, CFolderCommands::FindFolder(folders, "B"));
    EXPECT_EQ(-1, CFolderCommands::FindFolder(folders, "c"));
}

TEST(FolderCommands, SharedFolderInitialisesItsDirectory)
{
    TempFolder dir;
    CFolderList folders;
    CString error;
    CString path = dir.Path().c_str();
    // The path is handed over without its last character, the closing separator; the stored share
    // path is expected to have it again.
    CXMLTree* shared = CFolderCommands::AddSharedFolder(folders, path.Left(path.GetLength() - 1), error);
    ASSERT_NE(nullptr, shared) << (const char*)error;
    EXPECT_TRUE(shared->m_bShared);
    EXPECT_EQ(path, shared->m_strSharePath);
    EXPECT_EQ(15, shared->m_nIcon);
    EXPECT_EQ(CString("Shared Folder #1"), shared->m_strName);
    EXPECT_EQ(1, folders.m_iCurFolder);
    // every file of a new share, by the names other programs and older shares read
    const std::map<std::string, std::string> made = {
        { "description.txt", "Velmora Shared Folder" }, { "00000\\Name.txt", "New Shared Note" },
        { "00000\\Type.txt", "2" },                     { "00000\\Content.rtf", "" },
        { "00000\\Icon.txt", "0" },                     { "00000\\Describtion.txt", "" },
        { "00000\\Expand.txt", "false" },               { "00000\\Select.txt", "true" },
        { "00000\\ReadOnly.txt", "" },                  { "00000\\PasswordProtect.txt", "" },
    };
    // Whole maps are compared, so an extra file fails as much as a missing one. The names must
    // match to the letter, "Describtion.txt" included.
    EXPECT_EQ(made, TempFolder::TreeWithTexts(dir.Path()));

    // a directory that already is a shared folder is used unchanged
    TempFolder::WriteFile(dir / "00000\\Name.txt", "Mine");
    ASSERT_NE(nullptr, CFolderCommands::AddSharedFolder(folders, path, error));
    EXPECT_EQ("Mine", TempFolder::ReadFile(dir / "00000\\Name.txt"));
    // The same directory added twice gives two folders in the list; the second call does not
    // return the first folder.
    EXPECT_EQ(3, folders.m_arFolders.GetSize());
}

// A share whose "description.txt" was not copied still holds its notes: none is written over,
// and none is added; the user's own folder beside them gets nothing either.
TEST(FolderCommands, SharedFolderOverNotesWithoutDescriptionKeepsThem)
{
    TempFolder dir;
    // CreateDirectoryA makes only the last part of a path, so "00000" has to come before
    // "00000\\00000".
    for (const char* pszDir : { "00000", "00000\\00000", "2019" })
        ::CreateDirectoryA((dir / pszDir).c_str(), nullptr);
    const char* const files[][2] = {
        { "00000\\Name.txt", "Budget" }, { "00000\\Content.rtf", "{\\rtf1 figures}" }, { "00000\\Type.txt", "0" },
        { "00000\\00000\\Name.txt", "Q1" }, { "2019\\img001.jpg", "jpeg" },
    };
    for (const auto& file : files)
        TempFolder::WriteFile(dir / file[0], file[1]);
    CFolderList folders;
    CString error;
    CXMLTree* shared = CFolderCommands::AddSharedFolder(folders, dir.Path().c_str(), error);
    ASSERT_NE(nullptr, shared) << (const char*)error;
    for (const auto& file : files)
        EXPECT_EQ(file[1], TempFolder::ReadFile(dir / file[0])) << file[0];
    for (const char* pszAdded : { "00001", "00000\\Select.txt", "00000\\Expand.txt", "00000\\ReadOnly.txt" })
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((dir / pszAdded).c_str())) << pszAdded;
    EXPECT_EQ("Velmora Shared Folder", TempFolder::ReadFile(dir / "description.txt"));
    // The notes are dropped and read again from the directory, so the count below reflects what is
    // on disk. It is 1 because "Q1" lies below "Budget" and "2019" is not taken for a note.
    shared->DeleteAllNotes();
    shared->ImportSharedFolder(shared->m_strSharePath, 0);
    ASSERT_EQ(1, shared->GetElements().GetSize());
    EXPECT_STREQ("Budget", shared->GetElements()[0]->GetValue("name"));
}

TEST(FolderCommands, SharedFolderThatCannotBeWrittenAddsNoFolder)
{
    TempFolder dir;
    // "00000" is a file, so the note's files cannot be written below it
    TempFolder::WriteFile(dir / "00000", "not a folder");
    CFolderList folders;
    CString error;
    EXPECT_EQ(nullptr, CFolderCommands::AddSharedFolder(folders, dir.Path().c_str(), error));
    EXPECT_FALSE(error.IsEmpty());
    // A failed call leaves the list, the current index and the directory as they were, with no
    // "description.txt" to mark it as a share.
    EXPECT_EQ(1, folders.m_arFolders.GetSize());
    EXPECT_EQ(0, folders.m_iCurFolder);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((dir / "description.txt").c_str()));

    // Emptied so that the message of the first failure cannot satisfy the check after the second.
    error.Empty();
    EXPECT_EQ(nullptr, CFolderCommands::AddSharedFolder(folders, (dir / "missing\\deeper").c_str(), error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(1, folders.m_arFolders.GetSize());
}

}

namespace {

// A note's children can include elements that are not notes; they are left out so that the counts
// below are of notes alone. The pointers still belong to the tree and last only as long as the
// folder does.
std::vector<XMLelement*> ChildNotes(XMLelement* note)
{
    std::vector<XMLelement*> notes;
    for (int i = 0; i < note->m_aChildren.GetSize(); ++i)
        if (note->m_aChildren[i]->IsNote())
            notes.push_back(note->m_aChildren[i]);
    return notes;
}

struct AutoCalendarCase
{
    // The number of roots asked for, which may be out of range.
    int nSetting;
    // The number of top-level notes expected from it.
    int nRoots;
};

// Each root must hold exactly one chain: year, then month, then day.
TEST(FolderCommands, AutoCalendarFolderHasAChainForTodayUnderEachRoot)
{
    // The day is passed in, so the result does not depend on the clock.
    CCalendarDay day;
    day.strYear = "2026";
    day.strMonth = "December";
    day.strDay = "12";
    CCalendarIcons icons;
    // The two icons differ, so a mix-up of root and day would show.
    icons.nRoot = 7;
    icons.nDay = 9;
    const AutoCalendarCase cases[] = { { 1, 1 }, { 3, 3 }, { 10, 10 }, { 25, 10 }, { 0, 0 }, { -2, 0 } };
    for (const AutoCalendarCase& c : cases) {
        CFolderList folders;
        CXMLTree* folder = CFolderCommands::AddAutoCalendarFolder(folders, c.nSetting, day, icons);
        ASSERT_EQ(2, folders.m_arFolders.GetSize()) << c.nSetting;
        EXPECT_EQ(folder, folders.m_arFolders[1]);
        EXPECT_EQ(1, folders.m_iCurFolder);
        EXPECT_EQ(CString("Autocalendar"), folder->m_strName);
        EXPECT_EQ(402, folder->m_nIcon);
        EXPECT_TRUE(folder->m_bAutoCalendar);
        EXPECT_FALSE(folder->m_bShared);
        // Only the upper end is limited in the stored count: 25 becomes 10, while -2 is kept as -2
        // even though it makes no roots.
        EXPECT_EQ(c.nSetting > 10 ? 10 : c.nSetting, folder->m_nAutoCalCount);
        CElementArray& roots = folder->GetElements();
        ASSERT_EQ(c.nRoots, roots.GetSize()) << c.nSetting << ": no default note is left";
        for (int i = 0; i < roots.GetSize(); ++i) {
            XMLelement* root = roots[i];
            CString name;
            name.Format("%d", i + 1);
            EXPECT_EQ(name, root->GetValue("name"));
            EXPECT_EQ(CString("true"), root->GetValue("autocalparent"));
            EXPECT_EQ(CString("7"), root->GetValue("icon"));
            // An ASSERT, because the next line takes element 0 and must not run on an empty
            // vector.
            ASSERT_EQ(1u, ChildNotes(root).size());
            XMLelement* year = ChildNotes(root)[0];
            EXPECT_EQ(CString("2026"), year->GetValue("name"));
            EXPECT_EQ(CString("true"), year->GetValue("expand"));
            ASSERT_EQ(1u, ChildNotes(year).size());
            XMLelement* month = ChildNotes(year)[0];
            EXPECT_EQ(CString("December"), month->GetValue("name"));
            ASSERT_EQ(1u, ChildNotes(month).size());
            XMLelement* today = ChildNotes(month)[0];
            EXPECT_EQ(CString("12"), today->GetValue("name"));
            // Checked under each root, so a folder with three roots has three notes marked as
            // selected.
            EXPECT_EQ(CString("true"), today->GetValue("selected"));
            EXPECT_EQ(CString("9"), today->GetValue("icon"));
            EXPECT_EQ(CString("2"), today->GetValue("type"));
            EXPECT_NE(nullptr, folder->GetNoteBody(today));
        }
    }
}

}
