// The note commands of the main window on a shared folder whose notes live in
// numbered directories of a real directory tree: after each command the tree is
// refilled from the disk, as the program does, and the directories are read back.
// The directory also holds a folder of the user's own, "Photos", which the refill
// shows as a note without a name after the numbered ones.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/StringHelpers.h"
#include "mainwnd/NoteTreeHooks.h"
#include "support/FrameDocumentFixture.h"
#include "support/TempFolder.h"
#include "tools/NoteSettingsDlg.h"

namespace {

class SharedFolderCommands : public FrameDocumentFixture
{
protected:
    SharedFolderCommands() : FrameDocumentFixture("SharedFolderCommandsTest.ini") {}

    // A(A1, A2), B, and Photos\beach.jpg beside them.
    void SetUp() override
    {
        FrameDocumentFixture::SetUp();
        ASSERT_TRUE(doc->OnNewDocument());
        s_warnings.clear();
        s_typed.clear();
        CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDYES; };
        CNoteTreeHooks::pfnShowWarning = [](const CString& s, const CString&) { s_warnings.push_back((const char*)s); };
        CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) -> BOOL {
            strText = s_typed.c_str();
            return TRUE;
        };
        MakeNote("00000\\", "A", "{\\rtf1 Alpha\\par}");
        MakeNote("00000\\00000\\", "A1", "{\\rtf1 One\\par}");
        MakeNote("00000\\00001\\", "A2", "{\\rtf1 Two\\par}");
        MakeNote("00001\\", "B", "{\\rtf1 Beta text\\par}");
        ::CreateDirectoryA((m_dir / "Photos").c_str(), nullptr);
        TempFolder::WriteFile(m_dir / "Photos\\beach.jpg", "jpeg");
        Folder().m_bShared = 1;
        Folder().m_strSharePath = m_dir.Path().c_str();
        Tree().FillTree(FALSE);
        ASSERT_EQ("A(A1,A2),B,", Outline());
    }

    void MakeNote(const std::string& dir, const char* pszName, const char* pszText, const char* pszType = "2")
    {
        ::CreateDirectoryA((m_dir / dir).c_str(), nullptr);
        TempFolder::WriteFile(m_dir / dir + "Name.txt", pszName);
        TempFolder::WriteFile(m_dir / dir + "Type.txt", pszType);
        TempFolder::WriteFile(m_dir / dir + "Content.rtf", pszText);
    }
    std::string Read(const std::string& file) const { return TempFolder::ReadFile(m_dir / file); }
    bool Exists(const std::string& path) const
    {
        return ::GetFileAttributesA((m_dir / path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    bool PhotosKept() const { return Read("Photos\\beach.jpg") == "jpeg" && !Exists("-0001"); }

    // "A(A1,A2),B", read from the folder after a refill from the disk.
    std::string Outline()
    {
        Tree().FillTree(TRUE);
        return Outline(Folder().GetElements());
    }
    static std::string Outline(const CElementArray& aList)
    {
        std::string text;
        for (int i = 0; i < aList.GetSize(); ++i) {
            if (!aList[i]->IsNote())
                continue;
            text += (text.empty() ? "" : ",") + std::string(aList[i]->GetValue("name"));
            std::string inner = Outline(aList[i]->m_aChildren);
            if (!inner.empty())
                text += "(" + inner + ")";
        }
        return text;
    }
    XMLelement* Find(const char* pszName) { return Find(Folder().GetElements(), pszName); }
    static XMLelement* Find(const CElementArray& aList, const char* pszName)
    {
        for (int i = 0; i < aList.GetSize(); ++i) {
            if (!aList[i]->IsNote())
                continue;
            if (aList[i]->GetValue("name") == pszName)
                return aList[i];
            if (XMLelement* pFound = Find(aList[i]->m_aChildren, pszName))
                return pFound;
        }
        return nullptr;
    }
    // Selects the note's item as a click would.
    void Select(const char* pszName)
    {
        XMLelement* pNote = Find(pszName);
        ASSERT_NE(nullptr, pNote) << pszName;
        for (HTREEITEM h = Tree().GetRootItem(); h;) {
            if (Tree().GetItemData(h) == (DWORD_PTR)pNote) {
                Tree().SelectItem(h);
                return;
            }
            HTREEITEM hNext = Tree().GetChildItem(h);
            while (!hNext && h) {
                hNext = Tree().GetNextSiblingItem(h);
                if (!hNext)
                    h = Tree().GetParentItem(h);
            }
            h = hNext;
        }
        FAIL() << "no item for " << pszName;
    }
    // The command as its menu row sends it; a name box it opens is closed.
    void Run(UINT nId)
    {
        frame->SendMessage(WM_COMMAND, nId);
        Tree().SendMessage(TVM_ENDEDITLABELNOW, TRUE);
    }

    TempFolder m_dir;
    static std::vector<std::string> s_warnings;
    static std::string s_typed;
};
std::vector<std::string> SharedFolderCommands::s_warnings;
std::string SharedFolderCommands::s_typed;

TEST_F(SharedFolderCommands, DeleteSubnotesRemovesTheirDirectories)
{
    Select("A");
    Run(32923);
    EXPECT_EQ("A,B,", Outline());
    EXPECT_FALSE(Exists("00000\\00000"));
    EXPECT_FALSE(Exists("00000\\00001"));
    EXPECT_EQ("A", Read("00000\\Name.txt"));
    EXPECT_TRUE(PhotosKept());
}

// Deleting a note renumbers the numbered siblings only.
TEST_F(SharedFolderCommands, DeleteNoteLeavesTheUsersFolderAlone)
{
    Select("A");
    Run(32860);
    EXPECT_EQ("B,", Outline());
    EXPECT_EQ("B", Read("00000\\Name.txt"));
    EXPECT_FALSE(Exists("00001"));
    EXPECT_TRUE(PhotosKept());
}

TEST_F(SharedFolderCommands, PasswordReachesTheNoteAndItsSubnotesOnDisk)
{
    s_typed = "secret";
    Select("A");
    Run(32894);  // asked whether the subnotes too: yes
    EXPECT_EQ("secret", Read("00000\\PasswordProtect.txt"));
    EXPECT_EQ("secret", Read("00000\\00001\\PasswordProtect.txt"));
    EXPECT_EQ("A(A1,A2),B,", Outline());
    EXPECT_STREQ("secret", Find("A")->GetValue("password"));
    EXPECT_STREQ("secret", Find("A2")->GetValue("password"));
}

// A new note keeps its type, its place and its neighbours through the refill.
TEST_F(SharedFolderCommands, NewNotesKeepTypeAndPlaceThroughTheRefill)
{
    const struct { UINT nId; const char* pszAt; int nType; const char* pszOutline; const char* pszDir; } rows[] = {
        { 32844, "B", 0, "A(A1,A2),B,New Note,", "00002\\" },               // after
        { 32845, "B", 1, "A(A1,A2),New Note,B,New Note,", "00001\\" },      // before
        { 32843, "A1", 2, "A(A1(New Note),A2),New Note,B,New Note,", "00000\\00000\\00000\\" },  // subnote
        { 32844, "A1", 0, "A(A1(New Note),New Note,A2),New Note,B,New Note,", "00000\\00001\\" },
    };
    Tree().m_strNewItemText = "New Note";
    for (const auto& row : rows) {
        settings->iDefType = row.nType;
        Select(row.pszAt);
        Run(row.nId);
        EXPECT_EQ(row.pszOutline, Outline()) << row.nId;
        EXPECT_EQ(std::to_string(row.nType), Read(std::string(row.pszDir) + "Type.txt")) << row.pszDir;
        XMLelement* pNew = Tree().GetSelectedNote();
        ASSERT_NE(nullptr, pNew) << row.nId;
        EXPECT_EQ(m_dir / row.pszDir, std::string(pNew->GetValue("share_path")));
        EXPECT_EQ(row.nType, atoi(pNew->GetValue("type")));
    }
    EXPECT_EQ("B", Read("00002\\Name.txt"));
    EXPECT_EQ("A2", Read("00000\\00002\\Name.txt"));
    EXPECT_NE(std::string::npos, Read("00002\\Content.rtf").find("Beta text"));
    EXPECT_TRUE(PhotosKept());
    EXPECT_TRUE(s_warnings.empty());
}

TEST_F(SharedFolderCommands, NoteFromTheSelectedTextIsMadeOnDisk)
{
    Select("B");
    ASSERT_NE(nullptr, View());
    ::SendMessageA(View(), EM_SETSEL, 0, 9);
    Run(32922);
    EXPECT_EQ("A(A1,A2),B(Beta text),", Outline());
    EXPECT_EQ("Beta text", Read("00001\\00000\\Name.txt"));
    EXPECT_NE(std::string::npos, Read("00001\\00000\\Content.rtf").find("Beta text"));
    EXPECT_TRUE(PhotosKept());
}

TEST_F(SharedFolderCommands, SecondColourReachesItsFile)
{
    static COLORREF s_choice;
    CNoteTreeHooks::pfnPickColor = [](COLORREF& clr) -> BOOL { clr = s_choice; return TRUE; };
    const struct { UINT nId; const char* pszProperty; const char* pszFile; } rows[] = {
        { 35109, "color", "00001\\Color.txt" }, { 35111, "bk_color", "00001\\Bk_Color.txt" },
    };
    for (const auto& row : rows) {
        for (COLORREF clr : { RGB(1, 2, 3), RGB(255, 0, 0) }) {
            s_choice = clr;
            Select("B");
            Run(row.nId);
        }
        EXPECT_EQ("255", Read(row.pszFile)) << row.pszFile;
        Outline();
        EXPECT_STREQ("255", Find("B")->GetValue(row.pszProperty)) << row.pszProperty;
    }
}

// What the Note Settings dialog applies (name, colours, a flag set and cleared again)
// comes back from the disk at the refill the dialog makes.
TEST_F(SharedFolderCommands, NoteSettingsSurviveTheRefill)
{
    const char* pszShown = "B";
    for (int nBold : { 1, 0 }) {
        XMLelement* pShown = Find(pszShown);
        ASSERT_NE(nullptr, pShown) << pszShown;
        CNoteSettingsDlg dlg(pShown);
        dlg.m_strNoteName = nBold ? "Bold B" : "Plain B";
        dlg.m_clrText = RGB(0, 0, 200 + nBold);
        dlg.m_clrBack = RGB(0, 100 + nBold, 0);
        dlg.m_aFlags[4] = nBold;
        ASSERT_STREQ("bold", CNoteSettingsDlg::kFlagProperties[4]);
        dlg.ApplyToNote(*pShown, &Folder());
        const char* pszName = nBold ? "Bold B" : "Plain B";
        pszShown = pszName;
        ASSERT_EQ(std::string("A(A1,A2),") + pszName + ",", Outline());
        XMLelement* pNote = Find(pszName);
        ASSERT_NE(nullptr, pNote) << pszName;
        EXPECT_EQ(UIntToStr(RGB(0, 0, 200 + nBold)), pNote->GetValue("color")) << pszName;
        EXPECT_EQ(UIntToStr(RGB(0, 100 + nBold, 0)), pNote->GetValue("bk_color")) << pszName;
        EXPECT_EQ(nBold == 1, pNote->HasProperty("bold") == TRUE) << pszName;
    }
    EXPECT_TRUE(PhotosKept());
}

// A directory that cannot be made (a file holds its name) is said with its path, and
// no note is added.
TEST_F(SharedFolderCommands, NoteWhoseDirectoryCannotBeMadeIsNotAdded)
{
    TempFolder::WriteFile(m_dir / "00002", "not a folder");
    Select("B");
    Run(32844);
    ASSERT_EQ(1u, s_warnings.size());
    EXPECT_EQ("Cannot create the folder " + (m_dir / "00002\\"), s_warnings[0]);
    EXPECT_EQ("A(A1,A2),B,", Outline());
    EXPECT_EQ("not a folder", Read("00002"));
    EXPECT_STREQ("B", Tree().GetSelectedNote()->GetValue("name"));
}

}  // namespace
