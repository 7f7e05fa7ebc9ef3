// The numbered note directories of a shared folder: the number of a new note,
// the renumbering of the siblings when a note is added or deleted, and the
// user's own directories among them, which are never numbered.
#include <gtest/gtest.h>
#include "model/NoteFolderDirectory.h"
#include "model/ModelHooks.h"
#include "model/SharedFolderDirectory.h"
#include "model/XMLelement.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace
{
class NoteFolderDirectoryTest : public testing::Test
{
protected:
    void MakeNotes(int nCount)
    {
        for (int i = 0; i < nCount; ++i) {
            std::string dir = Dir(i);
            ::CreateDirectoryA(dir.c_str(), nullptr);
            TempFolder::WriteFile(dir + "\\Name.txt", "note " + std::to_string(i));
        }
    }
    std::string Dir(int n) const
    {
        char name[8];
        snprintf(name, sizeof name, "%05d", n);
        return m_temp / name;
    }
    bool Exists(int n) const { return ::GetFileAttributesA(Dir(n).c_str()) != INVALID_FILE_ATTRIBUTES; }
    std::string NameIn(int n) const { return TempFolder::ReadFile(Dir(n) + "\\Name.txt"); }
    // The user's own "Photos" beside the notes, with a file in it.
    // The user's own folders: "Photos" and "2019", a number that is no note's.
    void MakePhotos()
    {
        ::CreateDirectoryA((m_temp / "Photos").c_str(), nullptr);
        ::CreateDirectoryA((m_temp / "2019").c_str(), nullptr);
        TempFolder::WriteFile(m_temp / "Photos\\beach.jpg", "jpeg");
        TempFolder::WriteFile(m_temp / "2019\\img001.jpg", "jpeg");
    }
    bool PhotosKept() const
    {
        return TempFolder::ReadFile(m_temp / "Photos\\beach.jpg") == "jpeg" &&
               TempFolder::ReadFile(m_temp / "2019\\img001.jpg") == "jpeg" &&
               ::GetFileAttributesA((m_temp / "02020").c_str()) == INVALID_FILE_ATTRIBUTES &&
               ::GetFileAttributesA((m_temp / "2018").c_str()) == INVALID_FILE_ATTRIBUTES;
    }
    CString Create(const std::string& base, int nNumber, const char* pszName, int nType = 2)
    {
        m_strError.Empty();
        return CNoteFolderDirectory::CreateNoteDirectory(base.c_str(), nNumber, {pszName, nType, 0, ""}, m_strError);
    }
    CString m_strError;

    TempFolder m_temp;
};

TEST_F(NoteFolderDirectoryTest, NewNoteTakesTheNumberAfterTheLastAndGetsItsFiles)
{
    MakeNotes(5);
    CString strDir = CNoteFolderDirectory::CreateNoteDirectory(m_temp.Path().c_str(), -1,
                                                               {"New Note", 0, 3, "plain text"}, m_strError);
    EXPECT_EQ(CString((Dir(5) + "\\").c_str()), strDir);
    const struct { const char* file; const char* text; } files[] = {
        { "Name.txt", "New Note" }, { "Content.rtf", "plain text" }, { "Type.txt", "0" }, { "Icon.txt", "3" },
        { "Describtion.txt", "" }, { "Expand.txt", "false" }, { "PasswordProtect.txt", "" },
        { "Select.txt", "true" },
    };
    for (const auto& f : files) {
        std::string path = Dir(5) + "\\" + f.file;
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(path.c_str())) << f.file;
        EXPECT_EQ(f.text, TempFolder::ReadFile(path)) << f.file;
    }
}

TEST_F(NoteFolderDirectoryTest, FirstSubnoteOfANoteGetsZero)
{
    MakeNotes(1);
    std::string parent = Dir(0) + "\\";
    CString strDir = Create(parent, -1, "Child");
    EXPECT_EQ(CString((parent + "00000\\").c_str()), strDir);
    EXPECT_EQ("Child", TempFolder::ReadFile(parent + "00000\\Name.txt"));
}

TEST_F(NoteFolderDirectoryTest, DeletingANoteRenumbersTheLaterSiblingsWithoutAGap)
{
    MakeNotes(4);
    XMLelement note;
    note.AddProperty("share_path", (Dir(1) + "\\").c_str());
    EXPECT_TRUE(CNoteFolderDirectory::DeleteNoteDirectory(&note, m_strError));
    EXPECT_EQ("note 0", NameIn(0));
    EXPECT_EQ("note 2", NameIn(1));
    EXPECT_EQ("note 3", NameIn(2));
    EXPECT_FALSE(Exists(3));
}

// "Photos" is no note: the new note still follows the last numbered directory, and no
// note is overwritten.
TEST_F(NoteFolderDirectoryTest, UsersOwnDirectoryIsNeitherNumberedNorOverwritten)
{
    MakeNotes(2);
    MakePhotos();
    EXPECT_EQ(CString((Dir(2) + "\\").c_str()), Create(m_temp.Path(), -1, "Third"));
    EXPECT_EQ("note 0", NameIn(0));
    EXPECT_EQ("note 1", NameIn(1));
    EXPECT_EQ("Third", NameIn(2));

    XMLelement note;
    note.AddProperty("share_path", (Dir(0) + "\\").c_str());
    EXPECT_TRUE(CNoteFolderDirectory::DeleteNoteDirectory(&note, m_strError));
    EXPECT_EQ("note 1", NameIn(0));
    EXPECT_EQ("Third", NameIn(1));
    EXPECT_FALSE(Exists(2));
    EXPECT_TRUE(PhotosKept());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((m_temp / "-0001").c_str()));
}

// A note placed before or after another takes its number there; the later numbered
// directories move one up, the user's own stays.
TEST_F(NoteFolderDirectoryTest, NoteAtANumberMovesTheLaterOnesUp)
{
    MakeNotes(3);
    MakePhotos();
    EXPECT_EQ(CString((Dir(1) + "\\").c_str()), Create(m_temp.Path(), 1, "Inserted"));
    EXPECT_EQ("note 0", NameIn(0));
    EXPECT_EQ("Inserted", NameIn(1));
    EXPECT_EQ("note 1", NameIn(2));
    EXPECT_EQ("note 2", NameIn(3));
    EXPECT_TRUE(PhotosKept());
}

// A directory that cannot be made names its path and leaves the numbering as it was.
TEST_F(NoteFolderDirectoryTest, DirectoryThatCannotBeMadeIsSaidAndChangesNothing)
{
    MakeNotes(2);
    std::string missing = m_temp / "missing\\";
    EXPECT_TRUE(Create(missing, -1, "Lost").IsEmpty());
    EXPECT_EQ(CString(("Cannot create the folder " + missing + "00000\\").c_str()), m_strError);

    // a file where the new directory would go: the shift is undone
    TempFolder::WriteFile(Dir(0) + "\\00000", "a file, not a folder");
    ::CreateDirectoryA((Dir(0) + "\\00001").c_str(), nullptr);
    EXPECT_TRUE(Create(Dir(0) + "\\", 0, "Lost").IsEmpty());
    EXPECT_EQ(CString(("Cannot create the folder " + Dir(0) + "\\00000\\").c_str()), m_strError);
    EXPECT_EQ("a file, not a folder", TempFolder::ReadFile(Dir(0) + "\\00000"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((Dir(0) + "\\00001").c_str()));
    EXPECT_EQ("note 0", NameIn(0));
    EXPECT_EQ("note 1", NameIn(1));
}

TEST_F(NoteFolderDirectoryTest, NoteWithoutADirectoryTouchesNothing)
{
    MakeNotes(2);
    XMLelement note;
    EXPECT_TRUE(CNoteFolderDirectory::DeleteNoteDirectory(&note, m_strError));
    CNoteFolderDirectory::WriteFile(&note, "Name.txt", "lost");
    EXPECT_EQ("note 0", NameIn(0));
    EXPECT_EQ("note 1", NameIn(1));
}

// A note read from 00001 before another program deleted 00000: the directory 00001 is another
// note's now. A file written for the note, or a delete of its directory, touches nothing there.
TEST_F(NoteFolderDirectoryTest, ADirectoryThatIsAnotherNotesNowTakesNothingForTheNote)
{
    static std::vector<std::string> s_warnings;
    s_warnings.clear();
    CModelHooks::pfnShowWarning = [](const CString& strText) { s_warnings.push_back(strText.GetString()); };
    struct Restore { ~Restore() { CModelHooks::ResetToDefaults(); } } restore;
    MakeNotes(3);
    XMLelement note;
    note.AddProperty("share_path", (Dir(1) + "\\").c_str());
    note.AddProperty("name", "note 1");
    note.m_nDirectoryId = CSharedFolderDirectory::GetDirectoryId((Dir(1) + "\\").c_str());
    ASSERT_NE(0u, note.m_nDirectoryId) << "the file system numbers its directories";
    EXPECT_FALSE(CNoteFolderDirectory::IsAnotherNotesDirectory(&note, (Dir(1) + "\\").c_str()));

    TempFolder::Remove(Dir(0));
    ASSERT_TRUE(::MoveFileA(Dir(1).c_str(), Dir(0).c_str()));
    ASSERT_TRUE(::MoveFileA(Dir(2).c_str(), Dir(1).c_str()));
    EXPECT_TRUE(CNoteFolderDirectory::IsAnotherNotesDirectory(&note, (Dir(1) + "\\").c_str()));
    EXPECT_FALSE(CNoteFolderDirectory::WriteFile(&note, "Name.txt", "renamed"));
    EXPECT_FALSE(CNoteFolderDirectory::DeleteNoteDirectory(&note, m_strError));
    EXPECT_EQ("Note with name 'note 1' not found.", std::string(m_strError.GetString()));
    EXPECT_EQ((std::vector<std::string>{ "Note with name 'note 1' not found." }), s_warnings);
    EXPECT_EQ("note 1", NameIn(0));
    EXPECT_EQ("note 2", NameIn(1));
    EXPECT_FALSE(Exists(2));

    // found again where it lies now, it takes the write
    note.SetValue("share_path", (Dir(0) + "\\").c_str());
    EXPECT_TRUE(CNoteFolderDirectory::WriteFile(&note, "Name.txt", "renamed"));
    EXPECT_EQ("renamed", NameIn(0));
}
}  // namespace
