// The note commands of the main window on a shared folder whose notes live in
// numbered directories of a real directory tree: after each command the tree is
// refilled from the disk, as the program does, and the directories are read back.
// The directory also holds folders of the user's own ("Photos", "Photos\2019",
// "2019"), which are no notes: nothing of theirs is shown, written, renamed or deleted.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "app/StringHelpers.h"
#include "mainwnd/NoteTreeHooks.h"
#include "support/FrameDocumentFixture.h"
#include "support/TempFolder.h"
#include "support/UnwritableShare.h"
#include "tools/NoteToolHooks.h"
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
        CModelHooks::pfnShowWarning = [](const CString& s) { s_warnings.push_back((const char*)s); };
        CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) -> BOOL {
            strText = s_typed.c_str();
            return TRUE;
        };
        MakeNotes();
        for (const char* pszDir : { "Photos", "Photos\\2019", "2019" })
            ::CreateDirectoryA((m_dir / pszDir).c_str(), nullptr);
        for (const auto& file : kUsersFiles)
            TempFolder::WriteFile(m_dir / file[0], file[1]);
        Folder().m_bShared = 1;
        Folder().m_strSharePath = m_dir.Path().c_str();
        Tree().FillTree(FALSE);
        ASSERT_EQ("A(A1,A2),B", Outline());
    }

    void MakeNotes()
    {
        MakeNote("00000\\", "A", "{\\rtf1 Alpha\\par}");
        MakeNote("00000\\00000\\", "A1", "{\\rtf1 One\\par}");
        MakeNote("00000\\00001\\", "A2", "{\\rtf1 Two\\par}");
        MakeNote("00001\\", "B", "{\\rtf1 Beta text\\par}");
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
    // The user's files as they were, and nothing of the program's beside them: "" when so.
    std::string UsersFilesChanged() const
    {
        for (const auto& file : kUsersFiles)
            if (Read(file[0]) != file[1])
                return file[0];
        for (const char* pszDir : { "Photos\\", "Photos\\2019\\", "2019\\" })
            for (const char* pszFile : { "Select.txt", "Expand.txt", "Content.rtf", "Type.txt", "Check.txt" })
                if (Exists(std::string(pszDir) + pszFile))
                    return std::string(pszDir) + pszFile;
        for (const char* pszStray : { "-0001", "02019", "02020", "2018", "Photos\\Name.txt" })
            if (Exists(pszStray))
                return pszStray;
        return std::string();
    }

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
    // Rename: the name box gets the new name and is closed with it.
    void Rename(const char* pszName, const char* pszNew)
    {
        Select(pszName);
        frame->SendMessage(WM_COMMAND, 32861);
        HWND hEdit = (HWND)Tree().SendMessage(TVM_GETEDITCONTROL);
        ASSERT_NE(nullptr, hEdit);
        ::SetWindowTextA(hEdit, pszNew);
        Tree().SendMessage(TVM_ENDEDITLABELNOW, FALSE);
    }

    static constexpr const char* kUsersFiles[][2] = {
        { "Photos\\beach.jpg", "jpeg" }, { "Photos\\2019\\Name.txt", "Holiday" }, { "2019\\img001.jpg", "jpeg" },
    };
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
    EXPECT_EQ("A,B", Outline());
    EXPECT_FALSE(Exists("00000\\00000"));
    EXPECT_FALSE(Exists("00000\\00001"));
    EXPECT_EQ("A", Read("00000\\Name.txt"));
    EXPECT_EQ("", UsersFilesChanged());
}

// Deleting a note renumbers the numbered siblings only.
TEST_F(SharedFolderCommands, DeleteNoteLeavesTheUsersFolderAlone)
{
    Select("A");
    Run(32860);
    EXPECT_EQ("B", Outline());
    EXPECT_EQ("B", Read("00000\\Name.txt"));
    EXPECT_FALSE(Exists("00001"));
    EXPECT_EQ("", UsersFilesChanged());
}

TEST_F(SharedFolderCommands, PasswordReachesTheNoteAndItsSubnotesOnDisk)
{
    s_typed = "secret";
    Select("A");
    Run(32894);  // asked whether the subnotes too: yes
    EXPECT_EQ("secret", Read("00000\\PasswordProtect.txt"));
    EXPECT_EQ("secret", Read("00000\\00001\\PasswordProtect.txt"));
    EXPECT_EQ("A(A1,A2),B", Outline());
    EXPECT_STREQ("secret", Find("A")->GetValue("password"));
    EXPECT_STREQ("secret", Find("A2")->GetValue("password"));
}

// A new note keeps its type, its place and its neighbours through the refill.
TEST_F(SharedFolderCommands, NewNotesKeepTypeAndPlaceThroughTheRefill)
{
    const struct { UINT nId; const char* pszAt; int nType; const char* pszOutline; const char* pszDir; } rows[] = {
        { 32844, "B", 0, "A(A1,A2),B,New Note", "00002\\" },               // after
        { 32845, "B", 1, "A(A1,A2),New Note,B,New Note", "00001\\" },      // before
        { 32843, "A1", 2, "A(A1(New Note),A2),New Note,B,New Note", "00000\\00000\\00000\\" },  // subnote
        { 32844, "A1", 0, "A(A1(New Note),New Note,A2),New Note,B,New Note", "00000\\00001\\" },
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
    EXPECT_EQ("", UsersFilesChanged());
    EXPECT_TRUE(s_warnings.empty());
}

TEST_F(SharedFolderCommands, NoteFromTheSelectedTextIsMadeOnDisk)
{
    Select("B");
    ASSERT_NE(nullptr, View());
    ::SendMessageA(View(), EM_SETSEL, 0, 9);
    Run(32922);
    EXPECT_EQ("A(A1,A2),B(Beta text)", Outline());
    EXPECT_EQ("Beta text", Read("00001\\00000\\Name.txt"));
    EXPECT_NE(std::string::npos, Read("00001\\00000\\Content.rtf").find("Beta text"));
    EXPECT_EQ("", UsersFilesChanged());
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
        CNoteSettingsDlg dlg(&Folder(), pShown);
        dlg.m_strNoteName = nBold ? "Bold B" : "Plain B";
        dlg.m_clrText = RGB(0, 0, 200 + nBold);
        dlg.m_clrBack = RGB(0, 100 + nBold, 0);
        dlg.m_aFlags[4] = nBold;
        ASSERT_STREQ("bold", CNoteSettingsDlg::kFlagProperties[4]);
        dlg.ApplyToNote(*pShown, Folder());
        const char* pszName = nBold ? "Bold B" : "Plain B";
        pszShown = pszName;
        ASSERT_EQ(std::string("A(A1,A2),") + pszName, Outline());
        XMLelement* pNote = Find(pszName);
        ASSERT_NE(nullptr, pNote) << pszName;
        EXPECT_EQ(UIntToStr(RGB(0, 0, 200 + nBold)), pNote->GetValue("color")) << pszName;
        EXPECT_EQ(UIntToStr(RGB(0, 100 + nBold, 0)), pNote->GetValue("bk_color")) << pszName;
        EXPECT_EQ(nBold == 1, pNote->HasProperty("bold") == TRUE) << pszName;
    }
    EXPECT_EQ("", UsersFilesChanged());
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
    EXPECT_EQ("A(A1,A2),B", Outline());
    EXPECT_EQ("not a folder", Read("00002"));
    EXPECT_STREQ("B", Tree().GetSelectedNote()->GetValue("name"));
}

// Adding, renaming, selecting, moving and deleting notes beside the user's own folders
// touches the numbered directories only: the user's "2019" is no note 2019 to renumber.
TEST_F(SharedFolderCommands, UsersFoldersSurviveEveryNoteCommand)
{
    Tree().m_strNewItemText = "New Note";
    Select("B");
    Run(32844);
    EXPECT_EQ("A(A1,A2),B,New Note", Outline());
    EXPECT_EQ("New Note", Read("00002\\Name.txt"));
    Rename("B", "Bee");
    EXPECT_EQ("Bee", Read("00001\\Name.txt"));
    for (const char* pszName : { "A", "A1", "A2", "Bee", "New Note" })
        Select(pszName);
    Select("A2");
    Run(32852);  // up
    EXPECT_EQ("A(A2,A1),Bee,New Note", Outline());
    Select("New Note");
    Run(32860);
    EXPECT_EQ("A(A2,A1),Bee", Outline());
    Select("A");
    Run(32853);  // down
    EXPECT_EQ("Bee,A(A2,A1)", Outline());
    EXPECT_EQ("A", Read("00001\\Name.txt"));
    EXPECT_EQ("", UsersFilesChanged());
    EXPECT_TRUE(s_warnings.empty());
}

// Cut, paste, sort, numbering and import in a shared folder reach its directories; the
// refill after each shows what the disk then holds. A TreePad import is refused.
TEST_F(SharedFolderCommands, ClipboardSortNumberingAndImportReachTheDisk)
{
    Select("A1");
    Run(32868);  // cut
    EXPECT_EQ("A(A2),B", Outline());
    EXPECT_EQ("A2", Read("00000\\00000\\Name.txt"));
    EXPECT_FALSE(Exists("00000\\00001"));

    Select("A");
    Run(32819);  // paste: the cut note's text was kept
    EXPECT_EQ("A(A2,A1),B", Outline());
    EXPECT_EQ("A1", Read("00000\\00001\\Name.txt"));
    EXPECT_NE(std::string::npos, Read("00000\\00001\\Content.rtf").find("One"));
    EXPECT_STREQ("A1", Tree().GetSelectedNote()->GetValue("name"));

    Select("A");
    Run(32879);  // sort the sub-notes by name
    EXPECT_EQ("A(A1,A2),B", Outline());
    EXPECT_EQ("A1", Read("00000\\00000\\Name.txt"));
    EXPECT_NE(std::string::npos, Read("00000\\00000\\Content.rtf").find("One"));

    Select("B");
    Run(32867);  // copy
    Select("A2");
    Run(32819);
    EXPECT_EQ("A(A1,A2(B)),B", Outline());
    EXPECT_NE(std::string::npos, Read("00000\\00001\\00000\\Content.rtf").find("Beta text"));

    Select("A");
    Run(32924);  // auto-number
    EXPECT_EQ("1. A(1.1. A1,1.2. A2(1.2.1. B)),B", Outline());
    EXPECT_EQ("1.2.1. B", Read("00000\\00001\\00000\\Name.txt"));

    static std::string s_import;
    s_import = m_dir / "Photos\\plan.txt";
    TempFolder::WriteFile(s_import, "milk and eggs");
    CNoteTreeHooks::pfnAskOpenPath = [](CString& strPath, const char*, const char*) -> BOOL {
        strPath = s_import.c_str();
        return TRUE;
    };
    Select("B");
    Run(33035);  // import a text file
    EXPECT_EQ("1. A(1.1. A1,1.2. A2(1.2.1. B)),B(plan)", Outline());
    EXPECT_EQ("milk and eggs", Read("00001\\00000\\Content.rtf"));
    EXPECT_EQ("0", Read("00001\\00000\\Type.txt"));
    EXPECT_STREQ("plan", Tree().GetSelectedNote()->GetValue("name"));
    EXPECT_EQ("milk and eggs", Read("Photos\\plan.txt"));
    ::DeleteFileA(s_import.c_str());

    // a TreePad file's notes would go into the folder's model only: refused with a word
    static std::string s_information;
    CNoteTreeHooks::pfnShowInformation = [](const CString& s) { s_information = (const char*)s; };
    CNoteTreeHooks::pfnAskFile = [](BOOL, CString&, const char*, const char*, const char*) -> BOOL {
        ADD_FAILURE() << "no file is asked for";
        return FALSE;
    };
    Run(32884);
    EXPECT_EQ("A TreePad file cannot be imported into a shared folder.", s_information);
    EXPECT_EQ("1. A(1.1. A1,1.2. A2(1.2.1. B)),B(plan)", Outline());
    EXPECT_EQ("", UsersFilesChanged());
    EXPECT_TRUE(s_warnings.empty()) << s_warnings[0];
}

// Looking at notes rewrites none of their files; what is typed is written.
TEST_F(SharedFolderCommands, UnchangedNoteKeepsItsFileBytes)
{
    const std::string strOwn = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Alpha of another program\\par\r\n}";
    TempFolder::WriteFile(m_dir / "00000\\Content.rtf", strOwn);
    for (const char* pszName : { "A", "B", "A", "A1", "A" })
        Select(pszName);
    Outline();
    Select("B");
    EXPECT_EQ(strOwn, Read("00000\\Content.rtf"));
    EXPECT_TRUE(s_warnings.empty()) << s_warnings[0];

    Select("A");
    ASSERT_NE(nullptr, View());
    ::SendMessageA(View(), EM_SETSEL, 0, 0);
    ::SendMessageA(View(), EM_REPLACESEL, TRUE, (LPARAM) "Typed ");
    Select("B");
    std::string strWritten = Read("00000\\Content.rtf");
    EXPECT_NE(std::string::npos, strWritten.find("Typed")) << strWritten;
    EXPECT_NE(std::string::npos, strWritten.find("Alpha of another program")) << strWritten;
}

// Every file below dir held open for reading, as another program holding the share would:
// the files read, but cannot be written or deleted. (Running as root, the tests' Wine writes
// into files marked read-only all the same.)
void HoldFiles(const std::string& dir, std::vector<HANDLE>& handles)
{
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((dir + "\\*").c_str(), &data);
    while (hFind != INVALID_HANDLE_VALUE) {
        std::string name = data.cFileName, path = dir + "\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (name != "." && name != "..")
                HoldFiles(path, handles);
        } else
            handles.push_back(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        if (!::FindNextFileA(hFind, &data)) {
            ::FindClose(hFind);
            break;
        }
    }
}

// A share that cannot be written: each change that fails is said once, naming the path,
// and the tree shows what the disk holds; a note change with nothing typed says nothing.
TEST_F(SharedFolderCommands, ReadOnlyShareSaysEachFailedChange)
{
    static int s_nType;
    CNoteTreeHooks::pfnAskNoteType = [](int& nType) -> BOOL { nType = s_nType; return TRUE; };
    s_typed = "secret";
    for (const char* pszNote : { "00000\\", "00000\\00000\\", "00000\\00001\\", "00001\\" })
        TempFolder::WriteFile(m_dir / pszNote + "PasswordProtect.txt", "");
    std::vector<HANDLE> held;
    HoldFiles(m_dir.Path().substr(0, m_dir.Path().size() - 1), held);
    const struct { const char* pszChange; std::function<void()> change; const char* pszPath; } rows[] = {
        { "rename", [&] { Rename("B", "Bee"); }, "00001\\Name.txt" },
        { "delete", [&] { Select("B"); Run(32860); }, "00001" },
        { "password", [&] { Select("A"); Run(32894); }, "00000\\PasswordProtect.txt" },
        { "convert", [&] { s_nType = 0; Select("B"); Run(35003); }, "00001\\Content.rtf" },
        { "cut", [&] { Select("A2"); Run(32868); }, "00000\\00001" },
    };
    for (const auto& row : rows) {
        s_warnings.clear();
        row.change();
        ASSERT_EQ(1u, s_warnings.size()) << row.pszChange << ": " << (s_warnings.empty() ? "" : s_warnings[0] + " / " + s_warnings.back());
        EXPECT_NE(std::string::npos, s_warnings[0].find(m_dir / row.pszPath)) << row.pszChange << ": " << s_warnings[0];
        EXPECT_EQ("A(A1,A2),B", Outline()) << row.pszChange;
        EXPECT_STREQ("", Find("A")->GetValue("password")) << row.pszChange;
        EXPECT_STREQ("2", Find("B")->GetValue("type")) << row.pszChange;
    }
    s_warnings.clear();
    for (const char* pszName : { "A", "B", "A1", "B" })
        Select(pszName);
    EXPECT_TRUE(s_warnings.empty()) << s_warnings[0];
    for (HANDLE h : held)
        ::CloseHandle(h);
    EXPECT_EQ("B", Read("00001\\Name.txt"));
    EXPECT_EQ("2", Read("00001\\Type.txt"));
}

// A share in which no file can be made or deleted: each toggle of a note's look, Read Only and
// Reset Colours is said once, naming its file, and the tree shows what the disk holds.
TEST_F(SharedFolderCommands, UnwritableShareSaysEachToggleOnceWithItsFile)
{
    UnwritableShare share;
    if (!share.Available())
        GTEST_SKIP() << "no read-only directory at " << share.ReadOnly() << " (scripts/test.sh makes one as root)";
    for (const char* pszDir : { "00000", "00001" }) {
        const std::string strDir = share.Writable() + pszDir + "\\";
        ::CreateDirectoryA(strDir.c_str(), nullptr);
        TempFolder::WriteFile(strDir + "Name.txt", pszDir[4] == '0' ? "A" : "B");
        TempFolder::WriteFile(strDir + "Type.txt", "2");
        TempFolder::WriteFile(strDir + "Content.rtf", "{\\rtf1 text\\par}");
    }
    TempFolder::WriteFile(share.Writable() + "00001\\Bold.txt", "true");
    Folder().m_strSharePath = share.ReadOnly().c_str();
    ASSERT_EQ("A,B", Outline());
    const struct { UINT nId; const char* pszNote; const char* pszSaid; const char* pszFile; } rows[] = {
        { 35115, "A", "Cannot write the file ", "00000\\Bold.txt" },
        { 35226, "A", "Cannot write the file ", "00000\\Italic.txt" },
        { 35228, "A", "Cannot write the file ", "00000\\Underlined.txt" },
        { 35229, "A", "Cannot write the file ", "00000\\Strikeout.txt" },
        { 35119, "A", "Cannot write the file ", "00000\\Grayed.txt" },
        { 35121, "A", "Cannot write the file ", "00000\\Highlighted.txt" },
        { 35076, "A", "Cannot write the file ", "00000\\Hide.txt" },
        { 35060, "A", "Cannot write the file ", "00000\\Check.txt" },
        { 32893, "A", "Cannot write the file ", "00000\\ReadOnly.txt" },
        { 35115, "B", "Cannot delete the file ", "00001\\Bold.txt" },
        { 35113, "B", "Cannot delete the file ", "00001\\Bold.txt" },  // Reset Colours
    };
    for (const auto& row : rows) {
        s_warnings.clear();
        Select(row.pszNote);
        Run(row.nId);
        ASSERT_EQ(1u, s_warnings.size()) << row.pszFile << ": " << (s_warnings.empty() ? "" : s_warnings[1]);
        EXPECT_EQ(row.pszSaid + share.ReadOnly() + row.pszFile, s_warnings[0]);
        EXPECT_EQ("A,B", Outline()) << row.pszFile;
        EXPECT_STREQ("", Find("A")->GetValue("bold") == NOT_FOUND_VALUE ? "" : "A is bold") << row.pszFile;
        EXPECT_TRUE(Find("B")->HasProperty("bold")) << row.pszFile;
    }
}

// A flag of Note Settings whose file cannot be made (a folder holds its name) is said once, with its path.
TEST_F(SharedFolderCommands, NoteSettingsFlagThatCannotBeWrittenIsSaid)
{
    ::CreateDirectoryA((m_dir / "00001\\Bold.txt").c_str(), nullptr);
    XMLelement* pNote = Find("B");
    CNoteSettingsDlg dlg(&Folder(), pNote);
    dlg.m_strNoteName = "B";
    dlg.m_aFlags[4] = TRUE;
    ASSERT_STREQ("bold", CNoteSettingsDlg::kFlagProperties[4]);
    dlg.ApplyToNote(*pNote, Folder());
    EXPECT_EQ((std::vector<std::string>{ "Cannot write the file " + (m_dir / "00001\\Bold.txt") }), s_warnings);
    EXPECT_EQ("A(A1,A2),B", Outline());
    EXPECT_FALSE(Find("B")->HasProperty("bold"));
}

}  // namespace

// A command that asks first (a question, a text box, a picker) while another user changes the
// share, and the folder is refilled under its box: it acts on the note it was opened on, found
// again in its directory, or says that note is gone and changes nothing.
class SharedFolderCommandUnderBox : public SharedFolderCommands
{
protected:
    void SetUp() override
    {
        SharedFolderCommands::SetUp();
        s_pTree = &Tree();
        SetUpNotes();
        s_information.clear();
        CNoteTreeHooks::pfnShowInformation = [](const CString& s) { s_information.push_back((const char*)s); };
        CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return UnderBox(), IDYES; };
        CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) -> BOOL {
            UnderBox();
            strText = "typed";
            return TRUE;
        };
        CNoteTreeHooks::pfnPickColor = [](COLORREF& clr) -> BOOL { UnderBox(), clr = RGB(1, 2, 3); return TRUE; };
        CNoteToolHooks::pfnPickIcon = [](int& nIcon, CWnd*) -> BOOL { UnderBox(), nIcon = 7; return TRUE; };
        CNoteTreeHooks::pfnAskNoteType = [](int& nType) -> BOOL { UnderBox(), nType = 0; return TRUE; };
        CNoteTreeHooks::pfnAskSavePath = [](CString& strPath, const char*, const char*, const char*) -> BOOL {
            UnderBox();
            strPath = s_exportPath.c_str();
            return TRUE;
        };
        s_exportPath = m_export / "names.txt";
    }
    void TearDown() override
    {
        CNoteToolHooks::ResetToDefaults();
        SharedFolderCommands::TearDown();
    }
    // A(A1, A2(A2a)), B, with A2 in red.
    void SetUpNotes()
    {
        TempFolder::Remove(m_dir / "00000");
        TempFolder::Remove(m_dir / "00001");
        MakeNotes();
        MakeNote("00000\\00001\\00000\\", "A2a", "{\\rtf1 Deep\\par}");
        TempFolder::WriteFile(m_dir / "00000\\00001\\Color.txt", "255");
        ASSERT_EQ("A(A1,A2(A2a)),B", Outline());
        s_information.clear();
    }
    // The first box of the command runs what another user does meanwhile, then the refill.
    static void UnderBox()
    {
        if (!s_meanwhile)
            return;
        std::function<void()> meanwhile;
        meanwhile.swap(s_meanwhile);
        meanwhile();
        s_pTree->FillTree(TRUE);
    }
    // The files of each note directory but A2's, with their contents.
    std::string OtherNotesFiles() const
    {
        std::string files;
        for (const char* pszDir : { "00000\\", "00000\\00000\\", "00001\\" })
            for (const std::string& name : TempFolder::FilesIn(m_dir / pszDir))
                if (name != "Select.txt" && name != "Expand.txt")
                    files += std::string(pszDir) + name + "=" + Read(std::string(pszDir) + name) + ";";
        return files;
    }

    struct Command
    {
        UINT nId;
        const char* pszHow;
        std::function<std::string(SharedFolderCommandUnderBox&)> done;  // what it did to A2, "" when right
    };
    static const std::vector<Command>& Commands()
    {
        auto file = [](const char* pszFile, const char* pszText) {
            return [=](SharedFolderCommandUnderBox& t) {
                std::string text = t.Read(std::string("00000\\00001\\") + pszFile);
                return text == pszText ? std::string() : pszFile + std::string(" holds ") + text;
            };
        };
        auto outline = [](const char* pszOutline) {
            return [=](SharedFolderCommandUnderBox& t) {
                std::string text = t.Outline();
                return text == pszOutline ? std::string() : "outline " + text;
            };
        };
        static const std::vector<Command> commands = {
            { 32860, "Delete", outline("A(A1(A1a)),B") },
            { 32923, "Delete Subnotes", outline("A(A1(A1a),A2),B") },
            { 35113, "Reset Colours", file("Color.txt", "") },
            { 32824, "Description", file("Describtion.txt", "typed") },
            { 32894, "Set View Password", file("PasswordProtect.txt", "typed") },
            { 35109, "Text colour", file("Color.txt", "197121") },
            { 35111, "Background colour", file("Bk_Color.txt", "197121") },
            { 32939, "Icon", file("Icon.txt", "7") },
            { 35003, "Convert", file("Type.txt", "0") },
            { 32924, "Auto Number Notes", file("Name.txt", "1. A2") },
            { 32879, "Sort Subnotes By Name", outline("A(A1(A1a),A2(A2a)),B") },
            { 32925, "Export Names", [](SharedFolderCommandUnderBox&) {
                  std::string text = TempFolder::ReadFile(s_exportPath);
                  return text.find("A2") == 0 ? std::string() : "exported " + text;
              } },
        };
        return commands;
    }

    TempFolder m_export;
    static std::vector<std::string> s_information;
    static std::function<void()> s_meanwhile;
    static std::string s_exportPath;
    static CCheckedTreeCtrl* s_pTree;
};
std::vector<std::string> SharedFolderCommandUnderBox::s_information;
std::function<void()> SharedFolderCommandUnderBox::s_meanwhile;
std::string SharedFolderCommandUnderBox::s_exportPath;
CCheckedTreeCtrl* SharedFolderCommandUnderBox::s_pTree;

TEST_F(SharedFolderCommandUnderBox, EachCommandActsOnItsOwnNoteAfterTheRefill)
{
    for (const Command& command : Commands()) {
        SCOPED_TRACE(command.pszHow);
        // another user gives A1 a sub-note: the refill makes every note anew, one more before A2
        s_meanwhile = [this] { MakeNote("00000\\00000\\00000\\", "A1a", "{\\rtf1 Other\\par}"); };
        Select("A2");
        std::string others = OtherNotesFiles();
        Run(command.nId);
        EXPECT_FALSE(s_meanwhile) << "no box was asked";
        EXPECT_EQ("", command.done(*this));
        EXPECT_EQ(others, OtherNotesFiles());
        EXPECT_EQ(std::vector<std::string>{}, s_information);
        SetUpNotes();
    }
}

TEST_F(SharedFolderCommandUnderBox, EachCommandWhoseNoteWentSaysSoAndChangesNothing)
{
    for (const Command& command : Commands()) {
        SCOPED_TRACE(command.pszHow);
        s_meanwhile = [this] { TempFolder::Remove(m_dir / "00000\\00001"); };
        Select("A2");
        std::string others = OtherNotesFiles();
        ::DeleteFileA(s_exportPath.c_str());
        Run(command.nId);
        EXPECT_FALSE(s_meanwhile) << "no box was asked";
        EXPECT_EQ(std::vector<std::string>{ "Note with name 'A2' not found." }, s_information);
        EXPECT_EQ(others, OtherNotesFiles());
        EXPECT_EQ("A(A1),B", Outline());
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(s_exportPath.c_str()));
        SetUpNotes();
    }
}
