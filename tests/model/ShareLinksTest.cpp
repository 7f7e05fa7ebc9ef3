// Links inside a shared folder's directory, made as another program on the machine makes them:
// a link is never a note, nothing outside the folder's directory is read, written or deleted
// through one, and a note directory that links to itself does not hang the reading.
#include "model/ShareLinks.h"
#include "model/ModelHooks.h"
#include "model/NoteFolderDirectory.h"
#include "model/NoteStore.h"
#include "model/XMLTree.h"
#include "support/HangWatch.h"
#include "support/NoteTreeFixture.h"
#include "support/TempFolder.h"
#include "support/UnixFlipper.h"
#include "support/UnixLink.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_warnings;

class ShareLinksTest : public NoteTreeFixture
{
protected:
    ShareLinksTest() : m_root(m_sandbox.Path() + "share\\") { ::CreateDirectoryA(m_root.c_str(), nullptr); }
    void SetUp() override
    {
        NoteTreeFixture::SetUp();
        s_warnings.clear();
        CModelHooks::pfnShowWarning = [](const CString& strText) { s_warnings.push_back(strText.GetString()); };
    }

    void MakeNote(const std::string& strDir, const std::string& strName)
    {
        ::CreateDirectoryA((m_root + strDir).c_str(), nullptr);
        TempFolder::WriteFile(m_root + strDir + "\\Name.txt", strName);
        TempFolder::WriteFile(m_root + strDir + "\\Type.txt", "0");
    }
    void Link(const std::string& strTarget, const std::string& strLink)
    {
        m_links.emplace_back(new UnixLink(strTarget, strLink));
        ASSERT_TRUE(m_links.back()->Made()) << strLink << " -> " << strTarget;
    }
    void Refill()
    {
        m_folder.m_bShared = 1;
        m_folder.m_strSharePath = m_root.c_str();
        m_folder.DeleteAllNotes();
        m_folder.ImportSharedFolder(m_folder.m_strSharePath, 0);
    }
    static bool Warned(const std::string& strText)
    {
        for (const std::string& strWarning : s_warnings)
            if (strWarning == strText)
                return true;
        return false;
    }
    static std::string LinkText(const std::string& strEntry)
    {
        return "\"" + strEntry + "\" is a link to another place. The shared folder does not read, write or delete "
                                 "through it.";
    }

    TempFolder m_sandbox;
    TempFolder m_outside;
    std::string m_root;
    std::vector<std::unique_ptr<UnixLink>> m_links;  // removed before the folders
};

// A note directory linked to a directory outside the share, and a note whose files are links to
// files outside: the linked directory is no note, and no road of the model reads, writes or
// deletes an outside file.
TEST_F(ShareLinksTest, NothingOutsideTheShareIsReadWrittenOrDeletedThroughALink)
{
    ::CreateDirectoryA((m_outside / "Foreign").c_str(), nullptr);
    TempFolder::WriteFile(m_outside / "Foreign\\Name.txt", "Foreign");
    TempFolder::WriteFile(m_outside / "Foreign\\Content.rtf", "foreign text");
    TempFolder::WriteFile(m_outside / "secret.txt", "outside secret");
    TempFolder::WriteFile(m_outside / "name.txt", "outside name");
    TempFolder::WriteFile(m_outside / "bold.txt", "true");
    MakeNote("00000", "A");
    TempFolder::WriteFile(m_root + "00000\\Content.rtf", "text of A");
    ASSERT_NO_FATAL_FAILURE(Link(m_outside / "Foreign", m_root + "00001"));
    MakeNote("00002", "C");
    ASSERT_NO_FATAL_FAILURE(Link(m_outside / "secret.txt", m_root + "00002\\Content.rtf"));
    ASSERT_NO_FATAL_FAILURE(Link(m_outside / "bold.txt", m_root + "00002\\Bold.txt"));
    TempFolder::WriteFile(m_outside / "missing.txt", "");
    ASSERT_NO_FATAL_FAILURE(Link(m_outside / "missing.txt", m_root + "00002\\Italic.txt"));
    ::DeleteFileA((m_outside / "missing.txt").c_str());  // the link leads nowhere now
    MakeNote("00003", "D");
    ::DeleteFileA((m_root + "00003\\Name.txt").c_str());
    ASSERT_NO_FATAL_FAILURE(Link(m_outside / "name.txt", m_root + "00003\\Name.txt"));
    const auto outside = TempFolder::TreeWithTexts(m_outside.Path());

    Refill();
    EXPECT_EQ("A,C,", Outline());
    EXPECT_TRUE(Warned(LinkText(m_root + "00001"))) << s_warnings.size();
    XMLelement* pC = Find("C");
    ASSERT_NE(nullptr, pC);
    EXPECT_STREQ("", m_folder.ReadNoteBody(pC));

    const struct
    {
        const char* pszRoad;
        std::function<BOOL()> write;
    } roads[] = {
        { "the note's text", [&] { return m_folder.SetNoteText(pC, m_folder.GetNoteBody(pC), "typed"); } },
        { "a mirrored mark", [&] { return CNoteStore(m_folder).SetProperty(pC, "bold", "typed") ? TRUE : FALSE; } },
        { "a mark taken off", [&] { return pC->RemoveProperty("bold"); } },
        { "a mark through a link to nowhere", [&] { return CNoteStore(m_folder).SetProperty(pC, "italic", "1") ? TRUE : FALSE; } },
        { "the name of the note without a name",
          [&] { return CNoteFolderDirectory::WriteFile(m_folder.GetElements()[2], "Name.txt", "typed"); } },
        { "the note's delete", [&] {
              CString strError;
              const BOOL bDeleted = CNoteFolderDirectory::DeleteNoteDirectory(pC, strError);
              EXPECT_EQ(0u, std::string(strError).find("\"" + m_root + "00002\\")) << strError.GetString();
              EXPECT_NE(std::string::npos, std::string(strError).find("\" is a link to another place."))
                  << strError.GetString();
              return bDeleted;
          } },
    };
    for (const auto& road : roads) {
        EXPECT_FALSE(road.write()) << road.pszRoad;
        EXPECT_EQ(outside, TempFolder::TreeWithTexts(m_outside.Path())) << road.pszRoad;
    }
    EXPECT_EQ("text of A", TempFolder::ReadFile(m_root + "00000\\Content.rtf"));
    for (const char* pszLink : { "00002\\Content.rtf", "00002\\Italic.txt", "00003\\Name.txt" })
        EXPECT_TRUE(Warned(LinkText(m_root + pszLink))) << pszLink;
    TempFolder::WriteFile(m_outside / "missing.txt", "");  // so that the link is seen going
}

// Another program turns a note's file into a link to a file outside the share and back, again
// and again, while the note is written and read: the file checked is the file written or read,
// so nothing outside is read or written, whatever moment the turn comes.
TEST_F(ShareLinksTest, AFileTurnedIntoALinkMeanwhileIsNeitherReadNorWrittenThrough)
{
    TempFolder::WriteFile(m_outside / "secret.txt", "outside secret");
    MakeNote("00000", "A");
    const std::string file = m_root + "00000\\Content.rtf";
    TempFolder::WriteFile(file, "text of A");
    Refill();
    {
        UnixFlipper flipper(file, m_outside / "secret.txt");
        ASSERT_TRUE(flipper.Started());
        // until enough turns came while the file was written and read
        const size_t nTurns = flipper.Turns() + 400;
        const DWORD dwStart = ::GetTickCount();
        while (flipper.Turns() < nTurns && ::GetTickCount() - dwStart < 4 * kStateLimitMs) {
            CModelHooks::WriteTextFile(file.c_str(), "typed");
            ASSERT_STRNE("outside secret", CModelHooks::ReadTextFile(file.c_str()));
        }
        EXPECT_GE(flipper.Turns(), nTurns);
    }
    EXPECT_EQ("outside secret", TempFolder::ReadFile(m_outside / "secret.txt"));
    EXPECT_TRUE(Warned(LinkText(file)));
}

// A note directory holding two links to itself: the reading ends, with the note and without
// the links, and says each.
TEST_F(ShareLinksTest, ANoteDirectoryLinkedToItselfIsReadOnce)
{
    MakeNote("00000", "A");
    MakeNote("00001", "Loop");
    ASSERT_NO_FATAL_FAILURE(Link(m_root + "00001", m_root + "00001\\00000"));
    ASSERT_NO_FATAL_FAILURE(Link(m_root + "00001", m_root + "00001\\00001"));

    HangWatch watch(kStateLimitMs);
    watch.Step("reading a folder whose note directory links to itself");
    Refill();
    EXPECT_EQ("A,Loop", Outline());
    for (const char* pszLink : { "00001\\00000", "00001\\00001" })
        EXPECT_TRUE(Warned(LinkText(m_root + pszLink))) << pszLink;
}
}
