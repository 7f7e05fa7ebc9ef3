// Texts kept for notes whose files did not take them: written once more before the document
// closes and after a save, and the notes still holding one named to the user.
#include "model/KeptTexts.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The hooks set in SetUp capture nothing, so what they record goes into these namespace-level
// variables. They outlive a single test, which is why SetUp clears them.
std::vector<std::string> s_asked;
std::vector<std::string> s_told;
bool s_bGoOn = false;

// Folder "Work": Outer (its file outer.txt) with the sub-note Inner (inner.txt) and the
// unlinked Plain; folder "Other": Far (far.txt).
class KeptTextsTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Refused writes are provoked on purpose here, so a warning raised through this hook is
        // swallowed.
        CModelHooks::pfnShowWarning = [](const CString&) {};
        s_asked.clear();
        s_told.clear();
        s_bGoOn = false;
        // The answer is read when the question is asked, so a test can change s_bGoOn between two
        // calls; FALSE stands for Cancel.
        CDocumentHooks::pfnAskToGoOn = [](const CString& strText) {
            s_asked.push_back(strText.GetString());
            return (BOOL)s_bGoOn;
        };
        CDocumentHooks::pfnShowMessage = [](const CString& strText, const CString&) { s_told.push_back(strText.GetString()); };
        // The list already has a current folder, which is only renamed; "Other" is created and
        // added behind it, and the expected messages name the folders in that order.
        CXMLTree* pWork = m_folders.GetCurrentFolder();
        pWork->m_strName = "Work";
        XMLelement* pOuter = pWork->InsertNote("Outer", NULL, NULL, 0, 0, "", FALSE, TRUE, File("outer.txt"));
        XMLelement* pInner = pWork->InsertNote("Inner", pOuter, NULL, 0, 0, "", FALSE, TRUE, File("inner.txt"));
        pWork->InsertNote("Plain", NULL, NULL, 0, 0, "plain", FALSE, FALSE, "");
        CXMLTree* pOther = new CXMLTree;
        pOther->m_strName = "Other";
        XMLelement* pFar = pOther->InsertNote("Far", NULL, NULL, 0, 0, "", FALSE, TRUE, File("far.txt"));
        m_folders.m_arFolders.Add(pOther);
        // InsertNote returns the tree element, while the text is set and read on the note's body,
        // so the bodies are what the tests keep.
        m_pOuter = pWork->GetNoteBody(pOuter);
        m_pInner = pWork->GetNoteBody(pInner);
        m_pFar = pOther->GetNoteBody(pFar);
    }
    void TearDown() override
    {
        // A test that stops at an ASSERT leaves its handles open. They are closed here because
        // m_files is destroyed only after TearDown, and a file held without sharing cannot be
        // deleted.
        for (HANDLE hHeld : m_held)
            CloseHandle(hHeld);
        CDocumentHooks::ResetToDefaults();
        ModelFixture::TearDown();
    }
    CString File(const char* pszName) const { return (m_files / pszName).c_str(); }
    // Another program holds the file open and shares it with no one.
    HANDLE Hold(const char* pszName)
    {
        TempFolder::WriteFile(m_files / pszName, "on disk");
        // Share mode 0 makes every other open of the file fail until the handle is closed.
        // OPEN_EXISTING needs the file to be there, so it is written first, with a text that shows
        // later whether it was touched.
        HANDLE hHeld = CreateFileA((m_files / pszName).c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
        m_held.push_back(hHeld);
        return hHeld;
    }
    // Takes only a handle that Hold returned and that is still open: erase needs an entry to
    // remove. Dropping the entry keeps TearDown from closing the handle twice.
    void Release(HANDLE hHeld)
    {
        CloseHandle(hHeld);
        m_held.erase(std::find(m_held.begin(), m_held.end(), hHeld));
    }
    TempFolder m_files;
    CFolderList m_folders;
    std::vector<HANDLE> m_held;
    CBaseContentNode* m_pOuter = NULL;
    CBaseContentNode* m_pInner = NULL;
    CBaseContentNode* m_pFar = NULL;
};

TEST_F(KeptTextsTest, TheNotesWhoseFilesStillRefuseAreNamedAndTheUserChoosesWhetherToGoOn)
{
    HANDLE hInner = Hold("inner.txt");
    HANDLE hFar = Hold("far.txt");
    EXPECT_FALSE(m_pInner->SetText("typed inner"));
    EXPECT_FALSE(m_pFar->SetText("typed far"));
    // Nobody holds outer.txt, so its text is written at once and "Outer" must appear below only as
    // the parent in "Outer/Inner".
    EXPECT_TRUE(m_pOuter->SetText("typed outer"));

    EXPECT_FALSE(KeptTexts::MayBeDropped(m_folders)) << "Cancel: the document stays";
    ASSERT_EQ(1u, s_asked.size());
    EXPECT_EQ("The texts of these notes have not reached their files:\n\n"
              "\"Outer/Inner\" in the folder \"Work\"\n"
              "\"Far\" in the folder \"Other\"\n"
              "\nThey are lost when the document closes. Go on?",
              s_asked[0]);
    s_bGoOn = true;
    EXPECT_TRUE(KeptTexts::MayBeDropped(m_folders)) << "OK: the user goes on knowingly";

    // a file free again takes its text before anything is said
    Release(hInner);
    s_asked.clear();
    EXPECT_TRUE(KeptTexts::MayBeDropped(m_folders));
    ASSERT_EQ(1u, s_asked.size());
    EXPECT_EQ(std::string::npos, s_asked[0].find("Inner")) << s_asked[0];
    // SetText was not called again after the release, so it was MayBeDropped that wrote the kept
    // text.
    EXPECT_EQ("typed inner", TempFolder::ReadFile(m_files / "inner.txt"));
    KeptTexts::TellAfterSave(m_folders);
    ASSERT_EQ(1u, s_told.size());
    EXPECT_EQ("The document is saved, but the texts of these notes have not reached their files:\n\n"
              "\"Far\" in the folder \"Other\"\n"
              "\nThe notes keep them until the files can be written; they are lost when the document closes.",
              s_told[0]);
    // Agreeing to go on does not discard the text: the note still answers with what was typed, not
    // with the file's "on disk".
    EXPECT_STREQ("typed far", m_pFar->GetText());
    // The file can be read only after the release, and since nothing tries to write between the
    // two lines it still has its old text.
    Release(hFar);
    EXPECT_EQ("on disk", TempFolder::ReadFile(m_files / "far.txt"));
}

TEST_F(KeptTextsTest, NothingIsSaidOnceEveryFileTookItsText)
{
    HANDLE hFar = Hold("far.txt");
    EXPECT_FALSE(m_pFar->SetText("typed far"));
    Release(hFar);
    // s_bGoOn is still false, so an unwanted question would be answered with Cancel and turn this
    // result into FALSE.
    EXPECT_TRUE(KeptTexts::MayBeDropped(m_folders));
    KeptTexts::TellAfterSave(m_folders);
    EXPECT_TRUE(s_asked.empty());
    EXPECT_TRUE(s_told.empty());
    EXPECT_EQ("typed far", TempFolder::ReadFile(m_files / "far.txt"));
}

TEST(KeptTextsList, ALongListNamesTheFirstNotesAndCountsTheRest)
{
    CStringArray aNotes;
    std::string expected;
    for (int i = 0; i < KeptTexts::kListedNotes + 2; ++i)
    {
        CString strNote;
        strNote.Format("\"N%d\" in the folder \"F\"", i);
        aNotes.Add(strNote);
        if (i < KeptTexts::kListedNotes)
            expected += std::string(strNote) + "\n";
    }
    EXPECT_EQ(expected + "and 2 more\n", std::string(KeptTexts::ListNotes(aNotes)));
    // Exactly kListedNotes entries is the boundary: all are named and no line "and 0 more"
    // follows.
    aNotes.SetSize(KeptTexts::kListedNotes);
    EXPECT_EQ(expected, std::string(KeptTexts::ListNotes(aNotes)));
}
}  // namespace
