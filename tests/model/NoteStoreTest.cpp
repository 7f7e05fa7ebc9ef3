// The note store as the commands use it on a shared folder that another program changes
// between the refill and the command: the note is found where the disk holds it now, its
// file is written before the model takes a value, and a note whose place another note took
// is answered gone with nothing written.
#include "model/NoteStore.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "support/NoteTreeFixture.h"
#include "support/TempFolder.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_warnings;

class NoteStoreTest : public NoteTreeFixture
{
protected:
    NoteStoreTest() : m_root(m_sandbox.Path() + "share\\") { ::CreateDirectoryA(m_root.c_str(), nullptr); }
    void SetUp() override
    {
        NoteTreeFixture::SetUp();
        s_warnings.clear();
        CModelHooks::pfnShowWarning = [](const CString& strText) { s_warnings.push_back(strText.GetString()); };
        MakeShare();
    }

    // Alpha, Bravo (with the subnote Bravo1) and Charlie, each a plain-text note, read.
    void MakeShare()
    {
        TempFolder::Remove(m_root);
        ::CreateDirectoryA(m_root.c_str(), nullptr);
        MakeNote("00000", "Alpha", "alpha text");
        MakeNote("00001", "Bravo", "bravo text");
        MakeNote("00001\\00000", "Bravo1", "bravo1 text");
        MakeNote("00002", "Charlie", "charlie text");
        Refill();
    }

    void MakeNote(const std::string& strDir, const std::string& strName, const std::string& strText)
    {
        ::CreateDirectoryA((m_root + strDir).c_str(), nullptr);
        TempFolder::WriteFile(m_root + strDir + "\\Name.txt", strName);
        TempFolder::WriteFile(m_root + strDir + "\\Type.txt", "0");
        TempFolder::WriteFile(m_root + strDir + "\\Content.rtf", strText);
        TempFolder::WriteFile(m_root + strDir + "\\PasswordProtect.txt", "");
    }
    void Refill()
    {
        m_folder.m_bShared = 1;
        m_folder.m_strSharePath = m_root.c_str();
        m_folder.DeleteAllNotes();
        m_folder.ImportSharedFolder(m_folder.m_strSharePath, 0);
    }
    // Another program deletes Alpha: the later notes move one number down.
    void OtherUserDeletesAlpha()
    {
        TempFolder::Remove(m_root + "00000");
        ASSERT_TRUE(::MoveFileA((m_root + "00001").c_str(), (m_root + "00000").c_str()));
        ASSERT_TRUE(::MoveFileA((m_root + "00002").c_str(), (m_root + "00001").c_str()));
    }
    // A file of that name cannot be written where a directory of its name stands.
    void BlockFile(const std::string& strPath)
    {
        ::DeleteFileA(strPath.c_str());
        ASSERT_TRUE(::CreateDirectoryA(strPath.c_str(), nullptr)) << strPath;
    }
    std::map<std::string, std::string> Share() const { return TempFolder::TreeWithTexts(m_root); }
    std::string Read(const std::string& strFile) const { return TempFolder::ReadFile(m_root + strFile); }

    TempFolder m_sandbox;
    std::string m_root;
};

// Each property a command sets: after another user's delete renumbered the notes, it reaches
// the note's file where the note lies now, and no other note's file.
TEST_F(NoteStoreTest, APropertyReachesTheNoteWhereTheDiskHoldsItNow)
{
    const struct
    {
        const char* pszProperty;
        const char* pszValue;
        const char* pszFile;
    } rows[] = {
        {"name", "Charlie renamed", "Name.txt"},
        {"description", "about Charlie", "Describtion.txt"},
        {"icon", "7", "Icon.txt"},
        {"checked", "true", "Check.txt"},
        {"color", "255", "Color.txt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszProperty);
        MakeShare();
        XMLelement* pCharlie = Find("Charlie");
        ASSERT_NE(nullptr, pCharlie);
        ASSERT_NO_FATAL_FAILURE(OtherUserDeletesAlpha());
        auto before = Share();

        const CNoteStore::Answer answer = CNoteStore(m_folder).SetProperty(pCharlie, row.pszProperty, row.pszValue);

        EXPECT_TRUE(answer) << answer.strText.GetString();
        EXPECT_EQ(row.pszValue, pCharlie->GetValue(row.pszProperty));
        before["00001\\" + std::string(row.pszFile)] = row.pszValue;
        EXPECT_EQ(before, Share());
    }
}

// Another note in the note's place and none holding it: gone, said by name, nothing written,
// and the model keeps what it had.
TEST_F(NoteStoreTest, ANoteWhosePlaceAnotherNoteTookIsGoneAndNothingIsWritten)
{
    XMLelement* pAlpha = Find("Alpha");
    ASSERT_NE(nullptr, pAlpha);
    TempFolder::Remove(m_root + "00000");
    MakeNote("00000", "Delta", "delta text");  // a new directory: another note
    const auto before = Share();

    const struct
    {
        const char* pszCommand;
        std::function<CNoteStore::Answer(CNoteStore&)> run;
    } rows[] = {
        {"name", [&](CNoteStore& store) { return store.SetProperty(pAlpha, "name", "typed"); }},
        {"password", [&](CNoteStore& store) { return store.SetPassword(pAlpha, "secret", TRUE); }},
        {"convert", [&](CNoteStore& store) { return store.Convert(pAlpha, 2, "{\\rtf1 typed}"); }},
        {"number", [&](CNoteStore& store) { return store.NumberNotes(pAlpha); }},
        {"paste", [&](CNoteStore& store) {
             EXPECT_TRUE(CNoteStore(m_folder).Copy(Find("Charlie")));
             return store.Paste(pAlpha);
         }},
        {"new note after it",
         [&](CNoteStore& store) { return store.MakeNote(pAlpha, CNoteStore::kAfter, {"New", 0, 0, "x"}); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszCommand);
        CNoteStore store(m_folder);
        const CNoteStore::Answer answer = row.run(store);
        EXPECT_EQ(CNoteStore::Answer::kGone, answer.eKind);
        EXPECT_EQ("Note with name 'Alpha' not found.", std::string(answer.strText));
        EXPECT_EQ("Alpha", pAlpha->GetValue("name"));
        EXPECT_EQ(before, Share());
    }
}

// A file that does not take the value: the model keeps its value, so that what the user sees
// is what the share holds. A convert whose type file refuses leaves the body file as it was.
TEST_F(NoteStoreTest, AFileThatRefusesLeavesTheModelAndTheShareAsTheyWere)
{
    XMLelement* pBravo = Find("Bravo");
    ASSERT_NE(nullptr, pBravo);
    TempFolder::WriteFile(m_root + "00001\\Describtion.txt", "as read");
    Refill();
    pBravo = Find("Bravo");
    ASSERT_NO_FATAL_FAILURE(BlockFile(m_root + "00001\\Describtion.txt"));
    CNoteStore store(m_folder);
    EXPECT_EQ(CNoteStore::Answer::kFailed, store.SetProperty(pBravo, "description", "typed").eKind);
    EXPECT_EQ("as read", pBravo->GetValue("description"));
    EXPECT_FALSE(s_warnings.empty());  // said, with the path

    ASSERT_NO_FATAL_FAILURE(BlockFile(m_root + "00001\\Type.txt"));
    EXPECT_EQ(CNoteStore::Answer::kFailed, store.Convert(pBravo, 2, "{\\rtf1 converted}").eKind);
    EXPECT_EQ("bravo text", Read("00001\\Content.rtf"));
    EXPECT_EQ("0", pBravo->GetValue("type"));

    ASSERT_NO_FATAL_FAILURE(BlockFile(m_root + "00001\\00000\\PasswordProtect.txt"));
    EXPECT_EQ(CNoteStore::Answer::kFailed, store.SetPassword(pBravo, "secret", TRUE).eKind);
    EXPECT_NE("secret", pBravo->GetValue("password"));
}

// A flag taken off (the look, a mark) is taken off the file of the note where it lies now; a file
// that stays leaves the flag in the model too, and is said with its path.
TEST_F(NoteStoreTest, AFlagTakenOffLeavesTheFileFirst)
{
    TempFolder::WriteFile(m_root + "00002\\Bold.txt", "true");
    Refill();
    XMLelement* pCharlie = Find("Charlie");
    ASSERT_NE(nullptr, pCharlie);
    ASSERT_EQ("true", pCharlie->GetValue("bold"));
    ASSERT_NO_FATAL_FAILURE(OtherUserDeletesAlpha());
    auto expected = Share();
    expected.erase("00001\\Bold.txt");

    EXPECT_TRUE(CNoteStore(m_folder).RemoveProperty(pCharlie, "bold"));
    EXPECT_FALSE(pCharlie->HasProperty("bold"));
    EXPECT_EQ(expected, Share());

    ASSERT_TRUE(CNoteStore(m_folder).SetProperty(pCharlie, "italic", "true"));
    ASSERT_NO_FATAL_FAILURE(BlockFile(m_root + "00001\\Italic.txt"));
    s_warnings.clear();
    EXPECT_EQ(CNoteStore::Answer::kFailed, CNoteStore(m_folder).RemoveProperty(pCharlie, "italic").eKind);
    EXPECT_EQ("true", pCharlie->GetValue("italic"));
    EXPECT_EQ(std::vector<std::string>{"Cannot delete the file " + m_root + "00001\\Italic.txt"}, s_warnings);
}

// A password another program set since the refill is the note's before its text is used.
TEST_F(NoteStoreTest, ThePasswordIsReadWhereTheNoteLiesNow)
{
    XMLelement* pCharlie = Find("Charlie");
    ASSERT_NE(nullptr, pCharlie);
    ASSERT_NO_FATAL_FAILURE(OtherUserDeletesAlpha());
    TempFolder::WriteFile(m_root + "00001\\PasswordProtect.txt", "locked");
    EXPECT_TRUE(m_folder.OpensWithoutPasswordBox(pCharlie));

    EXPECT_TRUE(CNoteStore(m_folder).FindWithPassword(pCharlie));
    EXPECT_EQ("locked", pCharlie->GetValue("password"));
    EXPECT_FALSE(m_folder.OpensWithoutPasswordBox(pCharlie));
}

// A new note beside a note another program renumbered goes beside it where it lies now, the
// later notes moving up; under a note it goes after the note's last subnote.
TEST_F(NoteStoreTest, ANewNoteGoesBesideTheNoteWhereItLiesNow)
{
    XMLelement* pBravo = Find("Bravo");
    ASSERT_NE(nullptr, pBravo);
    ASSERT_NO_FATAL_FAILURE(OtherUserDeletesAlpha());  // Bravo 00000, Charlie 00001

    CNoteStore store(m_folder);
    EXPECT_TRUE(store.MakeNote(pBravo, CNoteStore::kAfter, {"Echo", 0, 0, "echo text"}));
    EXPECT_EQ("Bravo", Read("00000\\Name.txt"));
    EXPECT_EQ("Echo", Read("00001\\Name.txt"));
    EXPECT_EQ("true", Read("00001\\Select.txt"));
    EXPECT_EQ("Charlie", Read("00002\\Name.txt"));

    EXPECT_TRUE(store.MakeNote(pBravo, CNoteStore::kUnder, {"Foxtrot", 0, 0, "foxtrot text", false}));
    EXPECT_EQ("Foxtrot", Read("00000\\00001\\Name.txt"));
    EXPECT_EQ("false", Read("00000\\00001\\Select.txt"));
    Refill();
    EXPECT_EQ("Bravo(Bravo1,Foxtrot),Echo,Charlie", Outline());
}

// In the document's own folder the store changes the model alone.
TEST_F(NoteStoreTest, AnOrdinaryFolderIsChangedInTheModel)
{
    m_folder.m_bShared = 0;
    m_folder.m_strSharePath.Empty();
    BuildTree();
    const auto before = Share();
    XMLelement* pA1 = Find("A1");
    ASSERT_NE(nullptr, pA1);
    CNoteStore store(m_folder);
    EXPECT_FALSE(store.HoldsNotesOnDisk());
    EXPECT_TRUE(store.SetProperty(pA1, "name", "A1 renamed"));
    EXPECT_EQ("A1 renamed", pA1->GetValue("name"));
    EXPECT_TRUE(store.MakeNote(pA1, CNoteStore::kBefore, {"A0", 0, 0, "zero"}));
    EXPECT_EQ("A(A0,A1 renamed,A2(A2a),A3),B,C", Outline());
    EXPECT_EQ("A0;", SelectedNotes());
    EXPECT_EQ(before, Share());
}

}
