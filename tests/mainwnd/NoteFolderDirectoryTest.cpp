// The numbered note directories of a shared folder: the next number for a new
// note, and the renumbering of the later siblings when a note is deleted.
#include <gtest/gtest.h>
#include "mainwnd/NoteFolderDirectory.h"
#include "model/XMLelement.h"
#include "support/TempFolder.h"

#include <string>

namespace
{
// gtest builds a new fixture object for each test, so no test works on the m_temp object of
// another. The notes lie directly in it, as directories counted from 0.
class NoteFolderDirectoryTest : public testing::Test
{
protected:
    // Name.txt keeps the number a note was made with. After a renumbering its text therefore tells
    // which note has moved into a directory.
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
        // Five digits and the terminating null take 6 of the 8 bytes; 5 becomes "00005".
        char name[8];
        snprintf(name, sizeof name, "%05d", n);
        return m_temp / name;
    }
    bool Exists(int n) const { return ::GetFileAttributesA(Dir(n).c_str()) != INVALID_FILE_ATTRIBUTES; }
    std::string NameIn(int n) const { return TempFolder::ReadFile(Dir(n) + "\\Name.txt"); }

    TempFolder m_temp;
};

TEST_F(NoteFolderDirectoryTest, NewNoteTakesTheNumberAfterTheLastAndGetsItsFiles)
{
    MakeNotes(5);
    CString strDir = CNoteFolderDirectory::CreateNoteDirectory(m_temp.Path().c_str(), "New Note");
    // Notes 0 to 4 exist, so the new one gets 00005. The returned path ends with a backslash.
    EXPECT_EQ(CString((Dir(5) + "\\").c_str()), strDir);
    const struct { const char* file; const char* text; } files[] = {
        { "Name.txt", "New Note" }, { "Content.rtf", "" }, { "Type.txt", "2" }, { "Icon.txt", "0" },
        { "Describtion.txt", "" }, { "Expand.txt", "false" }, { "PasswordProtect.txt", "" },
    };
    for (const auto& f : files) {
        std::string path = Dir(5) + "\\" + f.file;
        // Existence is checked apart from the text, because three of the files are expected to be
        // empty.
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(path.c_str())) << f.file;
        EXPECT_EQ(f.text, TempFolder::ReadFile(path)) << f.file;
    }
}

TEST_F(NoteFolderDirectoryTest, FirstSubnoteOfANoteGetsZero)
{
    MakeNotes(1);
    std::string parent = Dir(0) + "\\";
    CString strDir = CNoteFolderDirectory::CreateNoteDirectory(parent.c_str(), "Child");
    EXPECT_EQ(CString((parent + "00000\\").c_str()), strDir);
    EXPECT_EQ("Child", TempFolder::ReadFile(parent + "00000\\Name.txt"));
}

TEST_F(NoteFolderDirectoryTest, DeletingANoteRenumbersTheLaterSiblingsWithoutAGap)
{
    MakeNotes(4);
    XMLelement note;
    // The path has the closing backslash that CreateNoteDirectory also returns.
    note.AddProperty("share_path", (Dir(1) + "\\").c_str());
    CNoteFolderDirectory::DeleteNoteDirectory(&note);
    EXPECT_EQ("note 0", NameIn(0));
    // With 1 deleted, 2 moves to 1 and 3 to 2, which leaves no directory 3.
    EXPECT_EQ("note 2", NameIn(1));
    EXPECT_EQ("note 3", NameIn(2));
    EXPECT_FALSE(Exists(3));
}

TEST_F(NoteFolderDirectoryTest, NoteWithoutADirectoryTouchesNothing)
{
    MakeNotes(2);
    // No share_path is set, so neither call below is given a directory to work on.
    XMLelement note;
    CNoteFolderDirectory::DeleteNoteDirectory(&note);
    CNoteFolderDirectory::WriteFile(&note, "Name.txt", "lost");
    EXPECT_EQ("note 0", NameIn(0));
    EXPECT_EQ("note 1", NameIn(1));
}
}  // namespace
