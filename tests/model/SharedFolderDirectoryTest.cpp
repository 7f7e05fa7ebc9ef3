#include "model/SharedFolderDirectory.h"
#include "model/NoteAttachments.h"
#include "model/FindOptions.h"
#include "model/HeldNote.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "support/NoteTreeFixture.h"
#include "support/TempFolder.h"
#include "app/FolderHelpers.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
class SharedFolderTest : public NoteTreeFixture
{
protected:
    // A shared folder directory below a sandbox, so that anything written
    // beside it shows up in the sandbox.
    SharedFolderTest() : m_root(m_sandbox.Path() + "share\\") { CreateDirectoryA(m_root.c_str(), NULL); }

    void MakeNote(const std::string& strDir, const std::string& strName, int nType)
    {
        CreateDirectoryA((m_root + strDir).c_str(), NULL);
        TempFolder::WriteFile(m_root + strDir + "\\Name.txt", strName);
        TempFolder::WriteFile(m_root + strDir + "\\Type.txt", std::to_string(nType));
        TempFolder::WriteFile(m_root + strDir + "\\Content.rtf", "text of " + strName);
    }

    // Rich-text notes: each a directory and its name.
    void MakeNotesAndRefill(std::initializer_list<std::pair<const char*, const char*>> notes)
    {
        for (const auto& note : notes)
            MakeNote(note.first, note.second, 2);
        Refill();
    }
    // "Team plan NEW", "Team plan" (with "Step") and "Later"
    void MakeTeamPlanNotesAndRefill()
    {
        MakeNotesAndRefill({{"00000", "Team plan NEW"}, {"00001", "Team plan"}, {"00001\\00000", "Step"}, {"00002", "Later"}});
    }
    // Another user deletes the first note in their program: the later directories each take the
    // number before.
    void OtherUserDeletesTheFirstNote()
    {
        TempFolder::Remove(m_root + "00000");
        ASSERT_TRUE(MoveFileA((m_root + "00001").c_str(), (m_root + "00000").c_str()));
        ASSERT_TRUE(MoveFileA((m_root + "00002").c_str(), (m_root + "00001").c_str()));
    }

    void Refill()
    {
        m_folder.m_bShared = 1;
        m_folder.m_strSharePath = m_root.c_str();
        m_folder.DeleteAllNotes();
        m_folder.ImportSharedFolder(m_folder.m_strSharePath, 0);
    }

    // The directories below strDir with their "Name.txt": "00000:A[00000:A1],00001:B".
    static std::string Layout(const std::string& strDir)
    {
        CStringArray dirs;
        CSharedFolderDirectory::ListNoteDirectories(strDir.c_str(), dirs);
        std::string strLayout;
        for (int i = 0; i < dirs.GetSize(); ++i)
        {
            std::string strSub(dirs[i]);
            std::string strNumber = strSub.substr(strDir.size(), strSub.size() - strDir.size() - 1);
            if (!strLayout.empty())
                strLayout += ",";
            strLayout += strNumber + ":" + TempFolder::ReadFile(strSub + "Name.txt");
            std::string strInner = Layout(strSub);
            if (!strInner.empty())
                strLayout += "[" + strInner + "]";
        }
        return strLayout;
    }

    // The names directly in the sandbox, beside the shared folder's directory.
    std::string SandboxEntries() const
    {
        WIN32_FIND_DATAA data;
        std::string strNames;
        HANDLE hFind = FindFirstFileA((m_sandbox.Path() + "*").c_str(), &data);
        if (hFind == INVALID_HANDLE_VALUE)
            return strNames;
        do
        {
            std::string strName = data.cFileName;
            if (strName != "." && strName != "..")
                strNames += strName + ";";
        } while (FindNextFileA(hFind, &data));
        FindClose(hFind);
        return strNames;
    }

    TempFolder m_sandbox;
    std::string m_root;
};


const char kFixtureLayout[] = "00000:A[00000:A1,00001:A2[00000:A2a],00002:A3],00001:B,00002:C";
}

TEST_F(SharedFolderTest, NoteDirectoriesAreReadAsNotes)
{
    MakeNote("00000", "A\r\n", 2);
    MakeNote("00000\\00000", "A1", 0);
    MakeNote("00001", "B", 1);
    TempFolder::WriteFile(m_root + "00000\\Icon.txt", "12");
    TempFolder::WriteFile(m_root + "00000\\Describtion.txt", "about A");
    const char* const mirrored[][2] = {
        {"Select.txt", "true"}, {"Expand.txt", "true"}, {"Hide.txt", ""},
        {"Color.txt", "255"},   {"Bk_Color.txt", "65280"}, {"Bold.txt", ""},
        {"Italic.txt", ""},     {"Underlined.txt", ""},  {"Strikeout.txt", ""},
        {"Grayed.txt", ""},     {"Highlighted.txt", ""}, {"ReadOnly.txt", "true"},
        {"Check.txt", "false"}};
    for (const auto& m : mirrored)
        TempFolder::WriteFile(m_root + "00001\\" + m[0], m[1]);
    TempFolder::WriteFile(m_root + "00000\\Select.txt", "false");

    Refill();
    EXPECT_EQ("A(A1),B", Outline());
    XMLelement* pA = Find("A");
    XMLelement* pB = Find("B");
    ASSERT_NE(nullptr, pA);
    EXPECT_STREQ((m_root + "00000\\").c_str(), pA->GetValue("share_path"));
    EXPECT_STREQ("2", pA->GetValue("type"));
    EXPECT_STREQ("12", pA->GetValue("icon"));
    EXPECT_STREQ("about A", pA->GetValue("description"));
    EXPECT_STREQ("0", Find("A1")->GetValue("type"));
    EXPECT_FALSE(pA->HasProperty("selected"));

    const char* const properties[][2] = {
        {"selected", "true"}, {"expand", "true"},     {"hide", ""},          {"color", "255"},
        {"bk_color", "65280"}, {"bold", ""},          {"italic", ""},        {"underlined", ""},
        {"strikeout", ""},    {"grayed", ""},         {"highlighted", ""},   {"readonly", "true"},
        {"checked", "false"}};
    for (const auto& p : properties)
    {
        ASSERT_TRUE(pB->HasProperty(p[0])) << p[0];
        EXPECT_STREQ(p[1], pB->GetValue(p[0])) << p[0];
    }

    CBaseContentNode* pBody = m_folder.GetNoteBody(pA);
    ASSERT_NE(nullptr, pBody);
    EXPECT_STREQ("text of A\r\n", pBody->GetText());
    TempFolder::WriteFile(m_root + "00000\\Content.rtf", "new text");
    EXPECT_STREQ("new text", pBody->GetText());
    pBody->SetText("written");
    EXPECT_EQ("written", TempFolder::ReadFile(m_root + "00000\\Content.rtf"));

    // Reading the properties back wrote nothing.
    EXPECT_EQ("false", TempFolder::ReadFile(m_root + "00000\\Select.txt"));
    EXPECT_EQ("", TempFolder::ReadFile(m_root + "00001\\Bold.txt"));
}

TEST_F(SharedFolderTest, MirroredPropertiesFollowSelection)
{
    MakeNote("00000", "A", 2);
    MakeNote("00001", "B", 2);
    Refill();
    m_folder.SelectNote(Find("A"));
    EXPECT_EQ("true", TempFolder::ReadFile(m_root + "00000\\Select.txt"));
    m_folder.SelectNote(Find("B"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_root + "00000\\Select.txt").c_str()));
    EXPECT_EQ("true", TempFolder::ReadFile(m_root + "00001\\Select.txt"));
    Refill();
    EXPECT_EQ("B;", SelectedNotes());
}

TEST_F(SharedFolderTest, MovesRenumberTheDirectoriesWithoutGaps)
{
    const struct
    {
        Move move;
        const char* pszNote;
        bool bMoved;
        const char* pszLayout;
    } cases[] = {
        {Up, "B", true, "00000:B,00001:A[00000:A1,00001:A2[00000:A2a],00002:A3],00002:C"},
        {Up, "A", false, "00000:A[00000:A1,00001:A2[00000:A2a],00002:A3],00001:B,00002:C"},
        {Down, "C", false, "00000:A[00000:A1,00001:A2[00000:A2a],00002:A3],00001:B,00002:C"},
        {Down, "A1", true, "00000:A[00000:A2[00000:A2a],00001:A1,00002:A3],00001:B,00002:C"},
        {Left, "A2", true, "00000:A[00000:A1,00001:A3],00001:A2[00000:A2a],00002:B,00003:C"},
        {Left, "A1", true, "00000:A[00000:A2[00000:A2a],00001:A3],00001:A1,00002:B,00003:C"},
        {Right, "A1", false, "00000:A[00000:A1,00001:A2[00000:A2a],00002:A3],00001:B,00002:C"},
        {Right, "A3", true, "00000:A[00000:A1,00001:A2[00000:A2a,00001:A3]],00001:B,00002:C"},
        {Right, "B", true, "00000:A[00000:A1,00001:A2[00000:A2a],00002:A3,00003:B],00001:C"},
    };
    for (const auto& c : cases)
    {
        CStringArray old;
        CSharedFolderDirectory::ListNoteDirectories(m_root.c_str(), old);
        for (int i = 0; i < old.GetSize(); ++i)
            DeleteFolderOrFile(old[i]);
        MakeNote("00000", "A", 2);
        MakeNote("00000\\00000", "A1", 0);
        MakeNote("00000\\00001", "A2", 1);
        MakeNote("00000\\00001\\00000", "A2a", 2);
        MakeNote("00000\\00002", "A3", 2);
        MakeNote("00001", "B", 0);
        MakeNote("00002", "C", 2);
        Refill();
        ASSERT_EQ(kFixtureLayout, Layout(m_root));

        BOOL bMoved = ApplyMove(c.move, c.pszNote);
        EXPECT_EQ(c.bMoved, bMoved != FALSE) << c.move << " " << c.pszNote;
        EXPECT_EQ(c.pszLayout, Layout(m_root)) << c.move << " " << c.pszNote;
        Refill();
        EXPECT_EQ("share;", SandboxEntries());
    }
}

TEST_F(SharedFolderTest, AFailedRenameUndoesTheMove)
{
    MakeNote("00000", "P", 2);
    MakeNote("00000\\00000", "N", 2);
    MakeNote("00002", "Q", 2);
    // A file squats on the number the note would take.
    TempFolder::WriteFile(m_root + "00001", "squatter");
    Refill();
    std::string strBefore = Layout(m_root);
    EXPECT_FALSE(m_folder.MoveNoteLeft(Find("P"), Find("N"), NULL));
    EXPECT_EQ(strBefore, Layout(m_root));
    EXPECT_EQ("squatter", TempFolder::ReadFile(m_root + "00001"));

    TempFolder::WriteFile(m_root + "00000_", "squatter");
    EXPECT_FALSE(m_folder.MoveNoteDown(NULL, Find("P")));
    EXPECT_EQ(strBefore, Layout(m_root));
}

TEST_F(SharedFolderTest, NumbersFromTenThousandOnAreReadWhole)
{
    EXPECT_EQ(12345, CSharedFolderDirectory::GetNoteNumber("C:\\s\\00001\\12345\\"));
    EXPECT_EQ(3, CSharedFolderDirectory::GetNoteNumber("C:\\s\\00003"));
    // only the five digits the program writes name a note
    for (const char* pszOther : {"C:\\s\\abc\\", "C:\\s\\2019\\", "C:\\s\\0001\\", "C:\\s\\123456\\",
                                 "C:\\s\\0000a\\", "C:\\s\\ 0001\\"})
        EXPECT_EQ(-1, CSharedFolderDirectory::GetNoteNumber(pszOther)) << pszOther;
    EXPECT_STREQ("00007", CSharedFolderDirectory::FormatNumber(7));
    EXPECT_STREQ("123456", CSharedFolderDirectory::FormatNumber(123456));

    MakeNote("09999", "A", 2);
    MakeNote("10000", "B", 2);
    MakeNote("10000\\00000", "B1", 2);
    MakeNote("10001", "C", 2);
    Refill();
    EXPECT_EQ("A,B(B1),C", Outline());
    ASSERT_TRUE(m_folder.MoveNoteLeft(Find("B"), Find("B1"), NULL));
    EXPECT_EQ("09999:A,10000:B,10001:B1,10002:C", Layout(m_root));
    Refill();
    ASSERT_TRUE(m_folder.MoveNoteUp(NULL, Find("B1")));
    EXPECT_EQ("09999:A,10000:B1,10001:B,10002:C", Layout(m_root));
}

TEST_F(SharedFolderTest, NothingIsWrittenOutsideTheFolderWhateverTheNames)
{
    const char* const names[] = {"..\\..\\evil", "a\\b", "C:\\evil", "CON", "NUL.txt", "..", ":x"};
    int nIndex = 0;
    for (const char* pszName : names)
        MakeNote(std::string(CSharedFolderDirectory::FormatNumber(nIndex++)), pszName, 2);
    MakeNote("00000\\00000", "..\\sub", 2);
    Refill();
    ASSERT_EQ(7, m_folder.GetElements().GetSize());

    for (int i = 0; i < m_folder.GetElements().GetSize(); ++i)
    {
        XMLelement* pNote = m_folder.GetElements()[i];
        pNote->SetValue("name", "..\\renamed");
        pNote->AddProperty("bold", "");
        pNote->AddProperty("color", "1");
        pNote->RemoveProperty("color");
        m_folder.SelectNote(pNote);
        m_folder.GetNoteBody(pNote)->SetText("body");
    }
    XMLelement* pFirst = m_folder.GetElements()[0];
    m_folder.MoveNoteDown(NULL, pFirst);
    Refill();
    m_folder.MoveNoteRight(NULL, m_folder.GetElements()[1], NULL);
    Refill();
    m_folder.MoveNoteLeft(m_folder.GetElements()[0], FirstSubNote(m_folder.GetElements()[0]), NULL);
    Refill();
    m_folder.CopyNote(m_folder.GetElements()[0]);
    m_folder.PasteNote(NULL);
    EXPECT_EQ("share;", SandboxEntries());

    // A note whose directory was tampered with is neither mirrored nor moved.
    const char* const escapes[] = {"..\\", "00000\\..\\..\\", "00000\\CON\\", "00000\\x:y\\"};
    for (const char* pszEscape : escapes)
    {
        XMLelement* pNote = m_folder.GetElements()[1];
        pNote->m_properties.SetValue("share_path", (m_root + pszEscape).c_str(), FALSE);
        pNote->AddProperty("hide", "yes");
        pNote->RemoveProperty("hide");
        EXPECT_FALSE(m_folder.MoveNoteUp(NULL, pNote)) << pszEscape;
        EXPECT_FALSE(m_folder.MoveNoteRight(NULL, pNote, NULL)) << pszEscape;
        m_folder.CopyNote(pNote);
    }
    EXPECT_EQ("share;", SandboxEntries());
}

// The user's own folders beside the notes ("Photos", "Photos\2019", "2019", a
// six-digit "201906") are no notes: never shown, written into, renamed or deleted.
TEST_F(SharedFolderTest, UsersOwnFoldersAreNeitherNotesNorMoved)
{
    const char* const files[][2] = {
        {"Photos\\2019\\Name.txt", "Holiday"}, {"2019\\img001.jpg", "jpeg"}, {"201906\\Name.txt", "June"},
        {"12345\\beach.jpg", "jpeg"}, {"00002\\Contents\\Name.txt", "no note"},
    };
    auto usersFilesKept = [&] {
        for (const auto& f : files)
            if (TempFolder::ReadFile(m_root + f[0]) != f[1])
                return std::string(f[0]);
        return std::string();
    };
    MakeNote("00000", "A", 2);
    MakeNote("00001", "B", 2);
    // five digits, but none of a note's files: the user's too
    for (const char* pszDir : {"Photos", "Photos\\2019", "2019", "201906", "00000\\Photos", "12345", "00002",
                               "00002\\Contents"})
        CreateDirectoryA((m_root + pszDir).c_str(), NULL);
    for (const auto& f : files)
        TempFolder::WriteFile(m_root + f[0], f[1]);
    TempFolder::WriteFile(m_root + "00000\\Photos\\Name.txt", "Inner");  // moves with its note
    Refill();
    EXPECT_EQ("A,B", Outline());

    ASSERT_TRUE(m_folder.MoveNoteDown(NULL, Find("A")));
    EXPECT_EQ("00000:B,00001:A", Layout(m_root));
    Refill();
    ASSERT_TRUE(m_folder.MoveNoteRight(NULL, Find("A"), NULL));
    EXPECT_EQ("00000:B[00000:A]", Layout(m_root));
    Refill();
    ASSERT_TRUE(m_folder.MoveNoteLeft(Find("B"), Find("A"), NULL));
    EXPECT_EQ("00000:B,00001:A", Layout(m_root));
    Refill();
    for (int i = 0; i < m_folder.GetElements().GetSize(); ++i)
    {
        XMLelement* pNote = m_folder.GetElements()[i];
        m_folder.SelectNote(pNote);
        pNote->AddProperty("expand", "true");
    }
    EXPECT_EQ("", usersFilesKept());
    EXPECT_EQ("Inner", TempFolder::ReadFile(m_root + "00001\\Photos\\Name.txt"));
    for (const char* pszDir : {"Photos\\", "Photos\\2019\\", "2019\\", "201906\\", "12345\\", "00002\\"})
        for (const char* pszFile : {"Select.txt", "Expand.txt", "Content.rtf"})
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_root + pszDir + pszFile).c_str()))
                << pszDir << pszFile;
}

TEST_F(SharedFolderTest, ATextItsFileDidNotTakeStaysWithItsNoteThroughRefillsAndMoves)
{
    MakeNote("00000", "A", 2);
    MakeNote("00001", "B", 2);
    Refill();
    CModelHooks::pfnShowWarning = [](const CString&) {};
    const std::string strFileOfA = m_root + "00000\\Content.rtf";
    // another program holds A's file open and shares it with no one
    HANDLE hHeld = CreateFileA(strFileOfA.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_FALSE(m_folder.SetNoteText(Find("A"), m_folder.GetNoteBody(Find("A")), "typed"));
    m_folder.ReloadSharedFolder();
    EXPECT_STREQ("typed", m_folder.GetNoteBody(Find("A"))->GetText());
    EXPECT_STREQ("text of B", m_folder.GetNoteBody(Find("B"))->GetText());
    CloseHandle(hHeld);

    // A's directory becomes 00001, B's 00000: the text goes with A
    ASSERT_TRUE(m_folder.MoveNoteDown(NULL, Find("A")));
    m_folder.ReloadSharedFolder();
    EXPECT_STREQ("typed", m_folder.GetNoteBody(Find("A"))->GetText());
    EXPECT_STREQ("text of B", m_folder.GetNoteBody(Find("B"))->GetText());
    EXPECT_TRUE(m_folder.SetNoteText(Find("A"), m_folder.GetNoteBody(Find("A")), "typed"));
    EXPECT_EQ("typed", TempFolder::ReadFile(m_root + "00001\\Content.rtf"));
    EXPECT_EQ("text of B", TempFolder::ReadFile(strFileOfA));

    // written: the file is the note's text again
    TempFolder::WriteFile(m_root + "00001\\Content.rtf", "changed outside");
    m_folder.ReloadSharedFolder();
    EXPECT_STREQ("changed outside", m_folder.GetNoteBody(Find("A"))->GetText());
}

TEST_F(SharedFolderTest, SafeDirectoriesAndContainment)
{
    const struct
    {
        const char* pszDir;
        bool bSafe;
    } dirs[] = {
        {"C:\\a\\00001\\", true},      {"\\\\server\\share\\00001\\", true},
        {"C:\\a\\00001", false},       {"a\\00001\\", false},
        {"C:\\a\\..\\00001\\", false}, {"C:\\a\\.\\", false},
        {"C:\\a\\CON\\", false},       {"C:\\a\\com1.txt\\", false},
        {"C:\\a\\b:c\\", false},       {"C:\\a/..\\", false},
        {"", false},                   {"C:\\a\\ \\", false},
    };
    for (const auto& d : dirs)
        EXPECT_EQ(d.bSafe, CSharedFolderDirectory::IsSafeDirectory(d.pszDir) != FALSE) << d.pszDir;

    CSharedFolderDirectory directory("C:\\share");
    EXPECT_STREQ("C:\\share\\", directory.GetRoot());
    EXPECT_TRUE(directory.Contains("C:\\share\\00000\\"));
    EXPECT_TRUE(directory.Contains("c:\\SHARE\\00000\\00003\\"));
    EXPECT_FALSE(directory.Contains("C:\\share\\"));
    EXPECT_FALSE(directory.Contains("C:\\share\\2019\\"));
    EXPECT_FALSE(directory.Contains("C:\\share\\00000\\Photos\\"));
    EXPECT_FALSE(directory.Contains("C:\\share\\00000\\..\\..\\"));
    EXPECT_FALSE(directory.Contains("C:\\shared\\00000\\"));
    EXPECT_FALSE(directory.Contains("C:\\other\\00000\\"));
    EXPECT_FALSE(CSharedFolderDirectory("").Contains("00000\\"));
}

// A note held across refills is found again in its own directory alone: after the
// program's own moves, never as another note of the same name, and not once its
// directory is gone or its folder closed.
TEST_F(SharedFolderTest, HeldNotesAreFoundAgainInTheirOwnDirectory)
{
    MakeNotesAndRefill({{"00000", "Same"}, {"00000\\00000", "A1"}, {"00001", "Same"}, {"00002", "C"}});
    CHeldNote second(&m_folder, m_folder.GetElements()[1]);
    CHeldNote inner(&m_folder, Find("A1"));
    CHeldNote copy = second;

    Refill();
    ASSERT_NE(nullptr, second.Get());
    EXPECT_EQ(m_folder.GetElements()[1], second.Get());
    EXPECT_EQ(copy.Get(), second.Get());
    EXPECT_EQ(Find("A1"), inner.Get());

    // the program exchanges the directories of the two first notes: the references follow
    CSharedFolderDirectory directory(m_root.c_str());
    ASSERT_TRUE(directory.MoveUp((m_root + "00001\\").c_str()));
    Refill();
    EXPECT_EQ(m_folder.GetElements()[0], second.Get());
    EXPECT_STREQ((m_root + "00001\\00000\\").c_str(), inner.Get()->GetValue("share_path"));

    // another user removes it: the other note of the same name is not taken for it
    TempFolder::Remove(m_root + "00000");
    Refill();
    EXPECT_EQ("Same(A1),C", Outline());
    EXPECT_EQ(nullptr, second.Get());
    EXPECT_EQ(nullptr, copy.Get());
    EXPECT_NE(nullptr, inner.Get());

    CXMLTree* pClosed = new CXMLTree;
    CHeldNote closed(pClosed, nullptr);
    delete pClosed;
    EXPECT_EQ(nullptr, closed.GetFolder());
    EXPECT_EQ(nullptr, closed.Get());
}

// Another user deletes the first of three notes in their program: the later directories each
// take the number before. A held note is known by its directory, not by the number: the deleted
// one is gone, the others are found again under their new numbers, before a refill too.
TEST_F(SharedFolderTest, HeldNotesFollowTheirDirectoriesWhenAnotherUserRenumbersThem)
{
    MakeTeamPlanNotesAndRefill();
    CHeldNote deleted(&m_folder, m_folder.GetElements()[0]);
    CHeldNote renumbered(&m_folder, m_folder.GetElements()[1]);
    CHeldNote inner(&m_folder, Find("Step"));
    CHeldNote last(&m_folder, m_folder.GetElements()[2]);

    ASSERT_NO_FATAL_FAILURE(OtherUserDeletesTheFirstNote());
    // before the refill the notes are those read before: only the checked note sees the change
    ASSERT_NE(nullptr, deleted.Get());
    EXPECT_EQ(nullptr, deleted.GetCheckedRereadingFolder()) << "the directory holds another note now";
    ASSERT_NE(nullptr, renumbered.GetCheckedRereadingFolder());
    EXPECT_STREQ("Team plan", renumbered.Get()->GetValue("name"));
    ASSERT_NE(nullptr, inner.GetCheckedRereadingFolder());
    EXPECT_STREQ((m_root + "00000\\").c_str(), renumbered.Get()->GetValue("share_path"));
    EXPECT_STREQ((m_root + "00000\\00000\\").c_str(), inner.Get()->GetValue("share_path"));

    Refill();
    EXPECT_EQ(nullptr, deleted.Get());
    EXPECT_EQ(m_folder.GetElements()[0], renumbered.Get());
    EXPECT_EQ(m_folder.GetElements()[1], last.GetCheckedRereadingFolder());
    EXPECT_EQ(Find("Step"), inner.Get());

    // a new note is not the deleted one, even where the file system gives it the freed number
    MakeNote("00002", "Team plan 2", 2);
    Refill();
    EXPECT_EQ(nullptr, deleted.Get());
    // the program's own rename is followed; another user's makes it a note it no longer knows
    ASSERT_TRUE(TempFolder::ReadFile(m_root + "00000\\Name.txt") == "Team plan");
    TempFolder::WriteFile(m_root + "00000\\Name.txt", "Our plan");
    CHeldNote::OnNameWritten((m_root + "00000\\").c_str(), "Our plan");
    Refill();
    EXPECT_EQ(m_folder.GetElements()[0], renumbered.GetCheckedRereadingFolder());
    TempFolder::WriteFile(m_root + "00001\\Name.txt", "Their plan");
    EXPECT_EQ(nullptr, last.GetCheckedRereadingFolder());
}

// Another user deletes "Team plan NEW": until the refill the folder's notes are those read
// before. Moves and texts of a note whose directory holds another note now write nothing there;
// the note that was only renumbered keeps its text, which reaches its own directory after the refill.
TEST_F(SharedFolderTest, WritesForANoteWhoseDirectoryHoldsAnotherNoteNowLandNowhere)
{
    MakeTeamPlanNotesAndRefill();
    XMLelement* pDeleted = m_folder.GetElements()[0];
    XMLelement* pRenumbered = m_folder.GetElements()[1];
    ASSERT_NO_FATAL_FAILURE(OtherUserDeletesTheFirstNote());
    const std::string strLayout = Layout(m_root);
    ASSERT_EQ("00000:Team plan[00000:Step],00001:Later", strLayout);
    const struct { const char* pszMove; std::function<BOOL()> move; } moves[] = {
        {"down", [&] { return m_folder.MoveNoteDown(NULL, pDeleted); }},
        {"up", [&] { return m_folder.MoveNoteUp(NULL, pRenumbered); }},
        {"right", [&] { return m_folder.MoveNoteRight(NULL, pRenumbered, pDeleted); }},
    };
    for (const auto& row : moves) {
        EXPECT_FALSE(row.move()) << row.pszMove;
        EXPECT_EQ(strLayout, Layout(m_root)) << row.pszMove;
    }
    // the marks mirrored into files: selecting the note or showing it bold marks no other note
    const std::string strBold = m_root + "00000\\Bold.txt";
    const std::string strSelect = TempFolder::ReadFile(m_root + "00000\\Select.txt");
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(strBold.c_str()));
    EXPECT_TRUE(m_folder.MoveSelectedMark(pDeleted));
    EXPECT_TRUE(pDeleted->AddProperty("bold", "true"));
    EXPECT_EQ(strSelect, TempFolder::ReadFile(m_root + "00000\\Select.txt"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(strBold.c_str()));

    static std::vector<std::string> s_warnings;
    s_warnings.clear();
    CModelHooks::pfnShowWarning = [](const CString& s) { s_warnings.push_back((const char*)s); };
    EXPECT_FALSE(m_folder.SetNoteText(pDeleted, m_folder.GetNoteBody(pDeleted), "typed into NEW"));
    // the renumbered note is followed to the directory that holds it now, with its subnote
    EXPECT_TRUE(m_folder.SetNoteText(pRenumbered, m_folder.GetNoteBody(pRenumbered), "typed into plan"));
    EXPECT_EQ(CString(m_root.c_str()) + "00000\\", pRenumbered->GetValue("share_path"));
    EXPECT_EQ(CString(m_root.c_str()) + "00000\\00000\\", Find("Step")->GetValue("share_path"));
    CStringArray aStillKept;
    m_folder.WriteKeptTexts(aStillKept);
    EXPECT_EQ(1, aStillKept.GetSize());
    EXPECT_EQ("typed into plan", TempFolder::ReadFile(m_root + "00000\\Content.rtf"));
    EXPECT_EQ("text of Later", TempFolder::ReadFile(m_root + "00001\\Content.rtf"));
    EXPECT_EQ((std::vector<std::string>{"Note with name 'Team plan NEW' not found."}), s_warnings);

    // the renumbered note takes its text; the deleted note's text becomes a note of its own at the
    // top (its parent), said, and the folder shows it
    s_warnings.clear();
    m_folder.ReloadSharedFolder();
    EXPECT_EQ((std::vector<std::string>{ "The note \"Team plan NEW\" in the folder \"" + std::string(m_folder.m_strName) +
                                         "\" was deleted by another program; the text typed into it is kept as the "
                                         "new note 'Team plan NEW (kept copy)'." }),
              s_warnings);
    EXPECT_EQ("00000:Team plan[00000:Step],00001:Later,00002:Team plan NEW (kept copy)", Layout(m_root));
    EXPECT_EQ("typed into NEW", TempFolder::ReadFile(m_root + "00002\\Content.rtf"));
    ASSERT_NE(nullptr, Find("Team plan NEW (kept copy)"));
    aStillKept.RemoveAll();
    m_folder.WriteKeptTexts(aStillKept);
    EXPECT_EQ(0, aStillKept.GetSize());
    EXPECT_EQ("typed into plan", TempFolder::ReadFile(m_root + "00000\\Content.rtf"));
    EXPECT_EQ("text of Later", TempFolder::ReadFile(m_root + "00001\\Content.rtf"));

    // out of reach a moment, the share makes no note: the text stays and is named
    XMLelement* pLater = Find("Later");
    TempFolder::Remove(m_root + "00001");
    EXPECT_FALSE(m_folder.SetNoteText(pLater, m_folder.GetNoteBody(pLater), "typed again"));
    const std::string strShare = m_root.substr(0, m_root.size() - 1);
    ASSERT_TRUE(MoveFileA(strShare.c_str(), (strShare + "-away").c_str()));
    m_folder.ReloadSharedFolder();
    ASSERT_TRUE(MoveFileA((strShare + "-away").c_str(), strShare.c_str()));
    aStillKept.RemoveAll();
    m_folder.WriteKeptTexts(aStillKept);
    ASSERT_EQ(1, aStillKept.GetSize());
    EXPECT_EQ("\"Later\" in the folder \"" + std::string(m_folder.m_strName) + "\" (its note was deleted elsewhere)",
              std::string(aStillKept[0]));
}

// A note's text is written over its file only while the file holds what it held when the note was
// shown (or last written here). Once another program changed it, the text typed here goes into a copy
// after the note's last sibling, and later stores into that copy while it holds what it was given; a
// locked note's copy keeps its password.
TEST_F(SharedFolderTest, TextsStoredOverAFileAnotherProgramChangedGoIntoACopy)
{
    MakeTeamPlanNotesAndRefill();
    m_folder.GetElements()[1]->SetValue("password", "pw");
    XMLelement* pPlan = m_folder.GetElements()[1];
    CBaseContentNode* pBody = m_folder.GetNoteBody(pPlan);
    static std::vector<std::string> s_warnings;
    s_warnings.clear();
    CModelHooks::pfnShowWarning = [](const CString& s) { s_warnings.push_back((const char*)s); };
    const std::string strPlan = m_root + "00001\\Content.rtf", strCopy = m_root + "00003\\Content.rtf";

    EXPECT_TRUE(m_folder.SetNoteText(pPlan, pBody, "never shown"));  // nothing to compare with
    pBody->GetText();
    pBody->NoteShown();
    EXPECT_TRUE(m_folder.SetNoteText(pPlan, pBody, "mine 1"));
    EXPECT_EQ("mine 1", TempFolder::ReadFile(strPlan));
    EXPECT_TRUE(m_folder.SetNoteText(pPlan, pBody, "mine 2"));  // its own write is no other program's
    EXPECT_EQ("mine 2", TempFolder::ReadFile(strPlan));
    EXPECT_TRUE(s_warnings.empty());

    TempFolder::WriteFile(strPlan, "theirs");
    const struct
    {
        const char* pszStep;
        std::function<void()> before;
        const char* pszText;
        const char* pszCopyDir;
        size_t nWarnings;
    } steps[] = {
        { "the first store after their change", [] {}, "mine 3", "00003", 1 },
        { "the next store, into the same copy", [] {}, "mine 4", "00003", 1 },
        { "the copy changed by them too", [&] { TempFolder::WriteFile(strCopy, "theirs again"); }, "mine 5", "00004", 2 },
    };
    for (const auto& step : steps)
    {
        step.before();
        EXPECT_TRUE(m_folder.SetNoteText(pPlan, pBody, step.pszText)) << step.pszStep;
        EXPECT_EQ("theirs", TempFolder::ReadFile(strPlan)) << step.pszStep;
        const std::string strDir = m_root + step.pszCopyDir + "\\";
        EXPECT_EQ(step.pszText, TempFolder::ReadFile(strDir + "Content.rtf")) << step.pszStep;
        EXPECT_EQ("Team plan (kept copy)", TempFolder::ReadFile(strDir + "Name.txt")) << step.pszStep;
        EXPECT_EQ("pw", TempFolder::ReadFile(strDir + "PasswordProtect.txt")) << step.pszStep;
        EXPECT_EQ(step.nWarnings, s_warnings.size()) << step.pszStep;
    }
    EXPECT_EQ("theirs again", TempFolder::ReadFile(strCopy));
    EXPECT_EQ("The note 'Team plan' was changed by another program after it was shown here. Its file keeps that "
              "text; the text typed here is kept as the new note 'Team plan (kept copy)' beside it.",
              s_warnings[0]);
    EXPECT_EQ("00000:Team plan NEW,00001:Team plan[00000:Step],00002:Later,00003:Team plan (kept copy),"
              "00004:Team plan (kept copy)",
              Layout(m_root));

    // shown again: their text is the one written over
    pBody->GetText();
    pBody->NoteShown();
    EXPECT_TRUE(m_folder.SetNoteText(pPlan, pBody, "mine 6"));
    EXPECT_EQ("mine 6", TempFolder::ReadFile(strPlan));
    EXPECT_EQ(2u, s_warnings.size());
}

// Another user deletes "Team plan NEW" before the folder is read again: a body read for a note
// of the last refill is its own, from the directory that holds it now, or none at all.
TEST_F(SharedFolderTest, ABodyIsReadOnlyFromTheDirectoryThatHoldsItsNoteNow)
{
    MakeTeamPlanNotesAndRefill();
    XMLelement* pDeleted = m_folder.GetElements()[0];
    XMLelement* pRenumbered = m_folder.GetElements()[1];
    XMLelement* pLast = m_folder.GetElements()[2];
    ASSERT_NO_FATAL_FAILURE(OtherUserDeletesTheFirstNote());
    EXPECT_EQ(CString("text of Team plan"), m_folder.ReadNoteBody(pRenumbered));
    EXPECT_EQ(CString("text of Later"), m_folder.ReadNoteBody(pLast));
    EXPECT_EQ(CString("text of Step"), m_folder.ReadNoteBody(Find("Step")));
    EXPECT_EQ(CString(), m_folder.ReadNoteBody(pDeleted)) << "nothing of the note in its place";

    // the find takes the bodies the same way: the text of "Team plan" is found in that note alone
    CModelHooks::pfnBodyToPlainText = [](int, const CString& strText, CString& strPlain) {
        strPlain = strText;
        return TRUE;
    };
    CFindOptions options;
    options.m_strText = "text of team plan";
    options.m_bWholeWord = FALSE;
    options.m_bSearchBodies = TRUE;
    options.m_bSearchNames = FALSE;
    options.m_bSearchRtf = TRUE;
    CElementArray found;
    CStringArray paths;
    for (XMLelement* pTop : { pDeleted, pRenumbered, pLast })
        pTop->FindNotes(options, found, paths, "", nullptr, &m_folder);
    ASSERT_EQ(1, paths.GetSize());
    EXPECT_EQ(CString("Team plan"), paths[0]);
    CModelHooks::ResetToDefaults();
}

// The Back and Forward lists keep their notes through refills; a note whose directory is gone
// drops out, and so does a deleted note of an ordinary folder.
TEST_F(SharedFolderTest, HistoryFindsItsNotesAgainAfterARefill)
{
    MakeNote("00000", "A", 2);
    MakeNote("00000\\00000", "A1", 2);
    MakeNote("00001", "B", 2);
    Refill();
    m_folder.m_aBackNotes.Add(Find("A1"));
    m_folder.m_aBackNotes.Add(Find("B"));
    m_folder.m_aForwardNotes.Add(Find("A"));

    Refill();
    ASSERT_EQ(2, m_folder.m_aBackNotes.GetSize());
    EXPECT_EQ(Find("A1"), m_folder.m_aBackNotes[0]);
    EXPECT_EQ(Find("B"), m_folder.m_aBackNotes[1]);
    ASSERT_EQ(1, m_folder.m_aForwardNotes.GetSize());
    EXPECT_EQ(Find("A"), m_folder.m_aForwardNotes[0]);

    TempFolder::Remove(m_root + "00000\\00000");
    Refill();
    ASSERT_EQ(1, m_folder.m_aBackNotes.GetSize());
    EXPECT_EQ(Find("B"), m_folder.m_aBackNotes[0]);
    EXPECT_EQ(1, m_folder.m_aForwardNotes.GetSize());

    CXMLTree ordinary;
    XMLelement* pNote = ordinary.InsertNote("Kept", NULL, NULL, 2, 0, "", FALSE, FALSE, "");
    ordinary.m_aBackNotes.Add(pNote);
    ASSERT_TRUE(ordinary.DeleteNote(pNote, NULL));
    EXPECT_EQ(0, ordinary.m_aBackNotes.GetSize());
}

// An ordinary folder keeps its notes: the reference holds the note until it is deleted,
// even when a new note then takes its place in memory.
TEST_F(SharedFolderTest, HeldNoteOfAnOrdinaryFolderEndsWithTheNote)
{
    XMLelement* pNote = m_folder.InsertNote("Kept", NULL, NULL, 2, 0, "", FALSE, FALSE, "");
    CHeldNote held(&m_folder, pNote);
    EXPECT_EQ(pNote, held.Get());
    ASSERT_TRUE(m_folder.DeleteNote(pNote, NULL));
    for (int i = 0; i < 20; ++i)
        m_folder.InsertNote("Other", NULL, NULL, 2, 0, "", FALSE, FALSE, "");
    EXPECT_EQ(nullptr, held.Get());
}

// Each showing of a shared note reads its password from its directory again: the document is
// changed only when the directory holds another password than the note.
TEST_F(SharedFolderTest, APasswordReadAgainChangesTheDocumentOnlyWhenItDiffers)
{
    MakeNote("00000", "Open", 2);
    MakeNote("00001", "Locked", 2);
    TempFolder::WriteFile(m_root + "00001\\PasswordProtect.txt", "pw");
    Refill();
    const struct Step {
        const char* pszNote;
        const char* pszFile;  // the file's text; nullptr: no file
        const char* pszPassword;
        bool bModified;
    } steps[] = {
        { "Open", nullptr, "", false },
        { "Locked", "pw", "pw", false },
        { "Locked", "pw", "pw", false },
        { "Locked", "changed", "changed", true },
        { "Locked", "changed", "changed", false },
        { "Locked", "", "", true },
        { "Open", "new", "new", true },
        { "Open", nullptr, "", true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.pszNote) + " with " + (step.pszFile ? step.pszFile : "no file"));
        const std::string strFile =
            m_root + (std::string(step.pszNote) == "Open" ? "00000" : "00001") + "\\PasswordProtect.txt";
        if (step.pszFile)
            TempFolder::WriteFile(strFile, step.pszFile);
        else
            DeleteFileA(strFile.c_str());
        s_nModifiedMarks = 0;
        EXPECT_TRUE(m_folder.ReadPasswordFromDisk(Find(step.pszNote)));
        EXPECT_STREQ(step.pszPassword, Find(step.pszNote)->GetValue("password"));
        EXPECT_EQ(step.bModified, s_nModifiedMarks > 0);
    }
}

// A shared note's attachments are listed in its directory and read back at the refill.
TEST_F(SharedFolderTest, AttachmentsListComesBackFromTheDirectory)
{
    MakeNote("00000", "A", 2);
    TempFolder::WriteFile(m_root + "00000\\Attachments.txt", "b.txt\r\n1/2/2026 10:00\r\nc.txt\r\n\r\n");
    Refill();
    EXPECT_STREQ("2", Find("A")->GetValue("attcount"));
    EXPECT_STREQ("b.txt", Find("A")->GetValue("attachment0"));
    EXPECT_STREQ("1/2/2026 10:00", Find("A")->GetValue("attdatecreate0"));
    EXPECT_STREQ("c.txt", Find("A")->GetValue("attachment1"));

    CAttachmentArray list;
    NoteAttachments::Load(*Find("A"), list);
    EXPECT_EQ("b.txt\r\n1/2/2026 10:00\r\nc.txt\r\n\r\n", std::string(NoteAttachments::ToSharedText(list)));
    NoteAttachments::DeleteAll(list);
}

// A whole-folder sort whose last list cannot be renamed (a file holds a parked name)
// leaves the sub-notes' directories it had renumbered as they were.
TEST_F(SharedFolderTest, FailedSortLeavesEveryListAsItWas)
{
    MakeNote("00000", "B", 2);
    MakeNote("00000\\00000", "B2", 2);
    MakeNote("00000\\00001", "B1", 2);
    MakeNote("00001", "A", 2);
    TempFolder::WriteFile(m_root + "00001_", "in the way");
    Refill();
    const std::string before = Layout(m_root);
    EXPECT_FALSE(m_folder.SortNotes(NULL, "name"));
    EXPECT_EQ(before, Layout(m_root));
    Refill();
    EXPECT_EQ("B(B2,B1),A", Outline());

    TempFolder::Remove(m_root + "00001_");
    EXPECT_TRUE(m_folder.SortNotes(NULL, "name"));
    EXPECT_EQ("00000:A,00001:B[00000:B1,00001:B2]", Layout(m_root));
}

// Directories left with their parked names by a sort or a move that was cut short take
// their places back at the next refill; a folder of the user's named so stays.
TEST_F(SharedFolderTest, ParkedDirectoriesComeBackAtTheRefill)
{
    MakeNote("00000", "C", 2);   // already renamed to its new number
    MakeNote("00000_", "A", 2);  // still parked
    MakeNote("00001_", "B", 2);
    MakeNote("00001_\\00000_", "B1", 2);
    CreateDirectoryA((m_root + "12345_").c_str(), NULL);
    TempFolder::WriteFile(m_root + "12345_\\beach.jpg", "jpeg");
    Refill();
    EXPECT_EQ("C,A,B(B1)", Outline());
    EXPECT_EQ("00000:C,00001:A,00002:B[00000:B1]", Layout(m_root));
    EXPECT_EQ("jpeg", TempFolder::ReadFile(m_root + "12345_\\beach.jpg"));
}
