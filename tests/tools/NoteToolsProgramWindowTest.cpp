// The note tools in the running program, used with the mouse and the keyboard: a file
// attached through the attachments dialog and its file dialog, and go to line.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>
#include <memory>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ScreenFile.h"
#include "support/TempFolder.h"

namespace {

const int kAddFile = 1090, kDeleteAll = 1093, kGoToRange = 1065;

class NoteToolsProgramTest : public ProgramFixture
{
protected:
    NoteToolsProgramTest() : ProgramFixture("NoteTools") {}
    // Saves what the screen shows into the program's folder, for a look at it.
    void SaveScreenAs(const std::string& name) { ::SaveScreen((*m_folder) / name); }
    std::string StartOnSavedDocument()
    {
        std::string path = SaveDocument("tools.vlm");
        EXPECT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << program.BoxText();
        program.Activate();
        return path;
    }

    // Note 1 gets "hello.txt" through Notes > Advanced... > Attachments and the Open dialog, and
    // Ctrl+S writes it into the document; with bReaderAtSave another program reads the document
    // as the save begins and lets go only once the save is about to replace the file.
    void AttachThroughTheDialogsAndSave(const std::string& path, bool bReaderAtSave = false)
    {
        std::string source = (*m_folder) / "hello.txt";
        TempFolder::WriteFile(source, "attached bytes\r\n");
        program.ClickItem(program.TopLevelItem(0));
        ::PostMessageA(program.Frame(), WM_COMMAND, 35006, 0);  // Notes > Advanced... > Attachments ...

        ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("underconstruction") != std::string::npos; }))
            << program.BoxText();
        UserInput::Key(VK_RETURN);
        HWND hDlg = program.WaitForWindow("Organize note attacments");
        ASSERT_NE(nullptr, hDlg) << program.BoxText();
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, kDeleteAll)));
        program.ClickCenter(::GetDlgItem(hDlg, kAddFile));
        HWND hOpen = program.WaitForWindow("Open");
        ASSERT_NE(nullptr, hOpen) << program.BoxText();
        ASSERT_TRUE(WaitFor([&] {
            HWND hFocus = program.Focus();
            return hFocus && ::GetAncestor(hFocus, GA_ROOT) == hOpen && ClassOf(hFocus) == "Edit";
        })) << ClassOf(program.Focus());
        UserInput::Type(source);
        UserInput::Key(VK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(::GetDlgItem(hDlg, kDeleteAll)) != FALSE; }))
            << "the list shows the new attachment";
        SaveScreenAs("attachments.bmp");
        program.ClickCenter(::GetDlgItem(hDlg, IDCANCEL));
        ASSERT_TRUE(WaitFor([&] { return !program.Window("Organize note attacments"); }));

        IStorage* pReader = nullptr;
        if (bReaderAtSave) {
            ASSERT_EQ(S_OK, ::StgOpenStorage(std::wstring(path.begin(), path.end()).c_str(), nullptr,
                                             STGM_READ | STGM_SHARE_DENY_NONE | STGM_TRANSACTED, nullptr, 0, &pReader));
        }
        UserInput::QueueKey('S', { VK_CONTROL });  // the reader lets go while the save runs
        if (pReader) {
            // the backup copy is the save's last step before the file is replaced
            EXPECT_TRUE(WaitFor([&] { return ::GetFileAttributesA((path + ".1.bak").c_str()) != INVALID_FILE_ATTRIBUTES; }))
                << program.BoxText();
            pReader->Release();
        }
        EXPECT_TRUE(WaitFor([&] { return ReadRootStream(path, "hello.txt") == "attached bytes\r\n"; }))
            << ReadRootStream(path, "hello.txt") << " " << program.BoxText();
        program.Kill();
        ASSERT_TRUE(Open(path));
        XMLelement* pNote = Folders().GetCurrentFolder()->GetElements()[0];
        EXPECT_EQ(CString("1"), pNote->GetValue("attcount"));
        EXPECT_EQ(CString("hello.txt"), pNote->GetValue("attachment0"));
    }

};

TEST_F(NoteToolsProgramTest, AFileAttachedThroughTheDialogsIsInTheSavedDocument)
{
    AttachThroughTheDialogsAndSave(StartOnSavedDocument());
}

// The keyboard's Insert toggle is the session's: left on (overwrite) by an earlier program,
// the dialogs and the save work as they do without it.
TEST_F(NoteToolsProgramTest, AFileAttachedWithTheInsertToggleOnIsInTheSavedDocument)
{
    std::string path = StartOnSavedDocument();
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); }));
    struct InsertToggle
    {
        InsertToggle() { UserInput::Key(VK_INSERT); }
        ~InsertToggle() { UserInput::Key(VK_INSERT); }
    } toggleOn;
    ASSERT_TRUE(WaitFor([&] { return program.StatusPane(6) == "OVR"; })) << program.StatusPane(6);
    program.Kill();
    ASSERT_NO_FATAL_FAILURE(StartOn(path));
    AttachThroughTheDialogsAndSave(path);
}

// Another program reading the document when Ctrl+S replaces it (an indexer, a virus scanner)
// delays the save; the save does not fail and the attachment is in the file.
TEST_F(NoteToolsProgramTest, AFileAttachedWhileAnotherProgramReadsTheDocumentIsInTheSavedDocument)
{
    AttachThroughTheDialogsAndSave(StartOnSavedDocument(), true);
}

TEST_F(NoteToolsProgramTest, CtrlGMovesTheCaretOfTheRichTextViewToTheTypedLine)
{
    StartOnSavedDocument();
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); }));
    UserInput::Type("one");
    UserInput::Key(VK_RETURN);
    UserInput::Type("two");
    UserInput::Key(VK_RETURN);
    UserInput::Type("three");
    UserInput::Key('G', { VK_CONTROL });
    HWND hDlg = program.WaitForWindow("Go to line");
    ASSERT_NE(nullptr, hDlg) << program.BoxText();
    EXPECT_EQ("Line number (1 - 3)", TextOf(::GetDlgItem(hDlg, kGoToRange)));
    SaveScreenAs("gotoline.bmp");
    UserInput::Key('A', { VK_CONTROL });
    UserInput::Type("2");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !program.Window("Go to line"); }));
    int nLine = (int)::SendMessageA(program.View(), EM_LINEFROMCHAR, (WPARAM)-1, 0);
    EXPECT_EQ(1, nLine);
}

}  // namespace
