// The attachments dialog over a real document: files in, streams kept through saves,
// copies out, and what the user is told when something cannot be done.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "support/DialogDriver.h"
#include "support/DocumentFixture.h"
#include "tools/NoteToolHooks.h"
#include "tools/OrganizeAttachmentsDlg.h"

namespace {

// The hooks are lambdas without captures, so what they hand out and record lives in these globals.
// They outlast a test, and SetUp clears them.
std::vector<std::string> g_chosen;     // the files the file dialog hands out, in turn
std::vector<std::string> g_told;       // information boxes
std::vector<std::string> g_opened;     // paths given to the shell
std::vector<std::string> g_questions;
int g_nAnswer = IDYES;

// Runs the dialog inside the test process on the first note of the current folder. SetUp replaces
// the file chooser, the message boxes and the shell by hooks that answer from the globals and
// record what they were given. Run opens the dialog and drives it, and the tests then compare
// three things: the note's properties, the document's streams and the recorded texts.
class OrganizeAttachmentsDlgTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The control classes are registered before any dialog is created, because a dialog that
        // uses an unregistered class cannot be built.
        INITCOMMONCONTROLSEX icc = { sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES };
        ::InitCommonControlsEx(&icc);
        g_chosen.clear();
        g_told.clear();
        g_opened.clear();
        g_questions.clear();
        g_nAnswer = IDYES;
        // Each call takes one path from the front. An empty list answers FALSE, as if the user had
        // cancelled.
        CNoteToolHooks::pfnChooseFile = [](BOOL, CString& strPath, CWnd*) {
            if (g_chosen.empty())
                return FALSE;
            strPath = g_chosen.front().c_str();
            g_chosen.erase(g_chosen.begin());
            return TRUE;
        };
        CNoteToolHooks::pfnShowInformation = [](const CString& strText, CWnd*) { g_told.push_back((const char*)strText); };
        CNoteToolHooks::pfnShellOpen = [](const CString& strPath) {
            g_opened.push_back((const char*)strPath);
            return TRUE;
        };
        CNoteToolHooks::pfnAskQuestion = [](const CString& strText) {
            g_questions.push_back((const char*)strText);
            return g_nAnswer;
        };
        // This hook answers yes without recording anything, so g_questions counts only what comes
        // through pfnAskQuestion.
        CNoteToolHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDYES; };
        // The pointer belongs to the open document. After another Open it has to be fetched again,
        // as the tests do.
        m_pNote = Folders().GetCurrentFolder()->GetElements()[0];
        // The flag is cleared last, so that a modified document later on is the work of the
        // dialog.
        m_doc->SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        // The hooks are static and would otherwise carry over into tests that expect the defaults.
        CNoteToolHooks::ResetToDefaults();
        DocumentFixture::TearDown();
    }
    std::string File(const std::string& name, const std::string& bytes)
    {
        std::string path = m_files->Path() + name;
        TempFolder::WriteFile(path, bytes);
        return path;
    }
    // Runs the dialog for the note with the steps, each given the dialog and its window.
    void Run(const std::function<void(COrganizeAttachmentsDlg&, HWND)>& steps)
    {
        COrganizeAttachmentsDlg dlg(nullptr, Folders().GetCurrentFolder(), m_pNote);
        // The driver has to exist before DoModal, which does not return until the dialog closes.
        // It closes the dialog itself after the steps, so the steps need not do so.
        DialogDriver driver([&](HWND hDlg) {
            steps(dlg, hDlg);
            ClickButton(hDlg, IDCANCEL);
        });
        INT_PTR nResult = dlg.DoModal();
        // If the dialog never opened, the steps would not have run and later checks could pass for
        // nothing.
        ASSERT_TRUE(DialogDriver::Acted()) << nResult;
    }
    // Reads attachment0, attachment1 and so on up to the first missing number. It does not look at
    // attcount, so the tests check that value separately, and a gap in the numbering would cut the
    // list short.
    std::vector<std::string> Listed()
    {
        std::vector<std::string> out;
        for (int i = 0;; ++i) {
            CString v = m_pNote->GetValue("attachment" + CString(std::to_string(i).c_str()));
            if (v == NOT_FOUND_VALUE)
                break;
            out.push_back((const char*)v);
        }
        return out;
    }
    std::string Stream(const char* pszName) { return ReadExtraStream(*m_doc, pszName); }
    static bool Enabled(HWND hDlg, int nId) { return ::IsWindowEnabled(::GetDlgItem(hDlg, nId)) != FALSE; }

    XMLelement* m_pNote = nullptr;
};

TEST_F(OrganizeAttachmentsDlgTest, AddThreeDeleteTheMiddleReorderAndDeleteAllKeepNoteAndStreamsInStep)
{
    // A patterned block of 300000 bytes, so that a truncated or blank copy is noticed. Byte 37 is
    // 259 cut to one byte, which is 3.
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = (char)(i * 7);
    g_chosen = { File("one.txt", "first"), File("two.bin", big), File("three.txt", "third") };
    // Starts as true, so the check for false below passes only if the step really ran.
    bool bUpDownWithOne = true;
    std::vector<std::string> grid;
    Run([&](COrganizeAttachmentsDlg& dlg, HWND hDlg) {
        ClickButton(hDlg, IDC_ATT_ADD_FILE);
        bUpDownWithOne = Enabled(hDlg, IDC_ATT_UP) || Enabled(hDlg, IDC_ATT_DOWN);
        ClickButton(hDlg, IDC_ATT_ADD_FILE);
        ClickButton(hDlg, IDC_ATT_ADD_FILE);
        // Row 0 of the grid is the heading. Row 2 is therefore the second file, two.bin.
        dlg.SelectRow(2);
        ClickButton(hDlg, IDC_ATT_DELETE);
        for (int r = 1; r < dlg.m_Grid.GetRowCount(); ++r)
            grid.push_back((const char*)dlg.m_Grid.GetItemText(r, 0));
    });
    EXPECT_FALSE(bUpDownWithOne);
    EXPECT_EQ((std::vector<std::string>{ "one.txt", "three.txt" }), grid);
    EXPECT_EQ(CString("2"), m_pNote->GetValue("attcount"));
    EXPECT_EQ((std::vector<std::string>{ "one.txt", "three.txt" }), Listed());
    // After the deletion the remaining entries have the numbers 0 and 1. A date left under 2 would
    // mean that the properties did not move up together.
    EXPECT_FALSE(m_pNote->HasProperty("attdatecreate2"));
    EXPECT_EQ("<no stream>", Stream("two.bin"));
    EXPECT_TRUE(m_doc->IsModified()) << "the first attachment must not be lost at exit";

    // a new document's first save, then Save As, then reopening: the bytes stay
    g_chosen = { File("two.bin", big) };
    Run([&](COrganizeAttachmentsDlg&, HWND hDlg) { ClickButton(hDlg, IDC_ATT_ADD_FILE); });
    // Saving to a second path must carry the streams along, so both files are read afterwards: the
    // first as the open document, the other directly from disk.
    std::string path = m_files->Path() + "attached.vlm", other = m_files->Path() + "other.vlm";
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    ASSERT_TRUE(m_doc->OnSaveDocument(other.c_str()));
    ASSERT_TRUE(Open(path));
    // Open has replaced the document, so the old note pointer is no longer valid.
    m_pNote = Folders().GetCurrentFolder()->GetElements()[0];
    EXPECT_EQ((std::vector<std::string>{ "one.txt", "three.txt", "two.bin" }), Listed());
    EXPECT_TRUE(Stream("two.bin") == big);
    EXPECT_TRUE(ReadRootStream(other, "two.bin") == big);
    EXPECT_EQ("first", Stream("one.txt"));

    // Up writes the order at once; Delete All empties note and document
    Run([&](COrganizeAttachmentsDlg& dlg, HWND hDlg) {
        // two.bin was added last and is in row 3. Two moves up bring it to row 1, and the second
        // click works without a new selection because the selection moves with the row. At the top
        // Up must be disabled.
        dlg.SelectRow(3);
        ClickButton(hDlg, IDC_ATT_UP);
        ClickButton(hDlg, IDC_ATT_UP);
        bUpDownWithOne = Enabled(hDlg, IDC_ATT_UP);
    });
    EXPECT_FALSE(bUpDownWithOne);
    EXPECT_EQ((std::vector<std::string>{ "two.bin", "one.txt", "three.txt" }), Listed());
    Run([&](COrganizeAttachmentsDlg&, HWND hDlg) { ClickButton(hDlg, IDC_ATT_DELETE_ALL); });
    EXPECT_EQ(CString("0"), m_pNote->GetValue("attcount"));
    EXPECT_TRUE(Listed().empty());
    // The streams are looked up in the file on disk, so the deletion has to be saved first.
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    for (const char* name : { "one.txt", "two.bin", "three.txt" })
        EXPECT_EQ("<no stream>", ReadRootStream(path, name)) << name;
}

TEST_F(OrganizeAttachmentsDlgTest, ASecondFileOfTheSameNameReplacesTheFirstOnlyWhenTheUserSaysYes)
{
    g_chosen = { File("Notes.txt", "old"), File("NOTES.TXT", "new"), File("notes.txt", "newer") };
    // The second file is answered with No and the third with Yes, switched between the clicks.
    g_nAnswer = IDNO;
    Run([&](COrganizeAttachmentsDlg&, HWND hDlg) {
        ClickButton(hDlg, IDC_ATT_ADD_FILE);
        ClickButton(hDlg, IDC_ATT_ADD_FILE);
        g_nAnswer = IDYES;
        ClickButton(hDlg, IDC_ATT_ADD_FILE);
    });
    // The first file meets no other of its name and raises no question, so three additions give
    // two. Names that differ only in case count as the same, and the entry keeps the spelling it
    // was first added with.
    EXPECT_EQ(2u, g_questions.size());
    EXPECT_EQ((std::vector<std::string>{ "Notes.txt" }), Listed());
    EXPECT_EQ(CString("1"), m_pNote->GetValue("attcount"));
    EXPECT_EQ("newer", Stream("Notes.txt"));
}

TEST_F(OrganizeAttachmentsDlgTest, NamesTheDocumentCannotTakeAreRefusedAndNothingIsAdded)
{
    std::vector<std::string> files;
    // Four names, each refused: for the third, the 38 characters are over the 31 a stream name can
    // have.
    for (const char* name : { "Contents", "reminds", "a name much longer than thirty one.txt", "wow!.txt" })
        g_chosen.push_back(File(name, "x"));
    std::string anotherNote = File("shared.txt", "of another note");
    // The stream is put into the document without being listed in this note, which makes its name
    // one that is taken elsewhere.
    ASSERT_TRUE(m_doc->WriteExtraStream("shared.txt", [](IStream* p) { ULONG n; return SUCCEEDED(p->Write("o", 1, &n)); }));
    g_chosen.push_back(anotherNote);
    // The path is handed out although no such file was written, so reading it has to fail.
    g_chosen.push_back(m_files->Path() + "vanished.txt");
    Run([&](COrganizeAttachmentsDlg&, HWND hDlg) {
        for (int i = 0; i < 6; ++i)
            ClickButton(hDlg, IDC_ATT_ADD_FILE);
    });
    // Six files and the notice make seven boxes. Box number i therefore belongs to the i-th file,
    // which the checks below rely on.
    ASSERT_EQ(6u, g_told.size() - 1);  // the first box is the opening notice
    for (size_t i = 1; i < g_told.size(); ++i)
        EXPECT_NE(std::string::npos, g_told[i].find(m_files->Path())) << g_told[i];
    EXPECT_NE(std::string::npos, g_told[1].find("own streams")) << g_told[1];
    EXPECT_NE(std::string::npos, g_told[3].find("31")) << g_told[3];
    EXPECT_NE(std::string::npos, g_told[5].find("another note")) << g_told[5];
    EXPECT_TRUE(Listed().empty());
    // The count must be missing and not "0": a refused file leaves no property behind.
    EXPECT_EQ(NOT_FOUND_VALUE, m_pNote->GetValue("attcount"));
    EXPECT_EQ("<no stream>", Stream("vanished.txt"));
    EXPECT_EQ("<no stream>", Stream("Contents"));
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(OrganizeAttachmentsDlgTest, OpenWritesACopyOfItsOwnInsideTempAndReportsWhatItCannotCopy)
{
    std::string temp = GetAppFolder().GetString();
    temp += "Temp\\";
    // Leftovers of an earlier run would make the checks on these paths meaningless, so they are
    // removed first.
    for (const char* name : { "first.txt", "second.txt", "x", "gone.txt" })
        TempFolder::Remove(temp + name);
    std::string above = GetAppFolder().GetString() + std::string("x");
    TempFolder::Remove(above);
    // The list is written straight into the note, because the dialog would not produce entries
    // such as a name with a path in it or one without a stream.
    m_pNote->SetValue("attcount", "4");
    const char* stored[] = { "first.txt", "second.txt", "..\\..\\x", "gone.txt" };
    for (int i = 0; i < 4; ++i) {
        m_pNote->SetValue(("attachment" + std::to_string(i)).c_str(), stored[i]);
        std::string bytes = std::string("bytes of ") + stored[i];
        if (i != 2)  // a compound file takes no stream name with a backslash
            m_doc->WriteExtraStream(stored[i], [&](IStream* p) { ULONG n; return SUCCEEDED(p->Write(bytes.data(), (ULONG)bytes.size(), &n)); });
    }
    // The note still lists this name, but there is no longer a stream behind it.
    m_doc->DestroyExtraStream("gone.txt");
    Run([&](COrganizeAttachmentsDlg& dlg, HWND hDlg) {
        // Rows 1 to 4 show the entries 0 to 3, so row 3 is the name with the path and row 4 the
        // one without a stream.
        for (int row = 1; row <= 4; ++row) {
            dlg.SelectRow(row);
            ClickButton(hDlg, IDC_ATT_OPEN);
        }
    });
    ASSERT_EQ(2u, g_opened.size());
    EXPECT_EQ(temp + "first.txt", g_opened[0]);
    EXPECT_EQ(temp + "second.txt", g_opened[1]);
    EXPECT_EQ("bytes of first.txt", TempFolder::ReadFile(g_opened[0]));
    EXPECT_EQ("bytes of second.txt", TempFolder::ReadFile(g_opened[1]));
    EXPECT_EQ("", TempFolder::ReadFile(above)) << "nothing is written outside Temp";
    EXPECT_EQ("", TempFolder::ReadFile(temp + "x"));
    // The opening notice and one message each for rows 3 and 4. The two files that could be copied
    // are opened without a message.
    ASSERT_EQ(3u, g_told.size());
    EXPECT_NE(std::string::npos, g_told[1].find("..\\..\\x")) << g_told[1];
    EXPECT_NE(std::string::npos, g_told[2].find("gone.txt")) << g_told[2];
    EXPECT_NE(std::string::npos, g_told[2].find("missing")) << g_told[2];
    // These copies lie in the application's Temp folder and not in the test's own, so they are
    // removed by hand.
    for (const char* name : { "first.txt", "second.txt" })
        TempFolder::Remove(temp + name);
}

TEST_F(OrganizeAttachmentsDlgTest, AReadOnlyDocumentRefusesAdd)
{
    std::string path = m_files->Path() + "locked.vlm";
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    ASSERT_TRUE(Open(path));
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    // The file became read-only only after it had been opened, so the refusal has to come from its
    // state when the dialog is used.
    m_pNote = Folders().GetCurrentFolder()->GetElements()[0];
    g_chosen = { File("a.txt", "a") };
    Run([&](COrganizeAttachmentsDlg&, HWND hDlg) { ClickButton(hDlg, IDC_ATT_ADD_FILE); });
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // The attribute was reset before this first check, so a failure here does not leave a file
    // behind that cannot be deleted.
    ASSERT_EQ(2u, g_told.size());
    EXPECT_NE(std::string::npos, g_told[1].find("locked.vlm")) << g_told[1];
    EXPECT_NE(std::string::npos, g_told[1].find("read-only")) << g_told[1];
    // The path is still in the list, which shows that the refusal came before the file chooser was
    // called.
    EXPECT_EQ(1u, g_chosen.size()) << "no file is asked for";
    EXPECT_TRUE(Listed().empty());
}

}  // namespace
