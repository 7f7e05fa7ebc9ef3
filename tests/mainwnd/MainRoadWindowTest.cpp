// The main road from outside: Velmora.exe started in a program folder of its own,
// driven with window messages, and its saved file read back.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/TabStripReader.h"

namespace {

const UINT kNewNote = 32844, kFileSave = 57603, kFileSaveAs = 57604;

// Runs the program as a separate process, so its work is seen through windows and files alone. The
// document path is joined by plain concatenation and needs the folder path to end with a
// separator.
class MainRoad : public ProgramFixture
{
protected:
    MainRoad() : ProgramFixture("MainRoad") {}
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_strFolder = m_folder->Path().c_str();
        m_strDoc = m_strFolder + "road.vlm";
    }

    // Message-driven steps on top of the driver.
    void Type(HWND h, const char* pszText) const
    {
        // The characters are posted and may still be waiting in the queue when this returns, so
        // callers wait for the result. The BYTE cast keeps a character above 127 from being
        // sign-extended into a wrong code.
        for (const char* p = pszText; *p; ++p)
            ::PostMessageA(h, WM_CHAR, (BYTE)*p, 1);
    }
    // Types into the view and waits until it shows the text.
    bool TypeIntoView(const char* pszText) const
    {
        HWND hView = program.View();
        ::SendMessageA(hView, EM_SETSEL, -1, -1);
        // Taken before typing, since the wait compares against the old text followed by the new:
        // an empty note and "First text" must give exactly "First text". That only works with the
        // caret at the end and nothing selected.
        std::string expected = TextOf(hView) + pszText;
        Type(hView, pszText);
        return WaitFor([&] { return program.View() && TextOf(program.View()) == expected; });
    }
    // Posted rather than sent: Save As opens a modal dialog, and a sent message would not return
    // until that dialog was closed, leaving the test unable to fill it in.
    void Command(UINT nId) const { ::PostMessageA(program.m_hMain, WM_COMMAND, nId, 0); }
    // The item handle is passed as a plain value, so this message works across processes without a
    // buffer in the other one.
    void Select(HTREEITEM hItem) const { ::SendMessageA(program.Tree(), TVM_SELECTITEM, TVGN_CARET, (LPARAM)hItem); }

    CString m_strFolder, m_strDoc;
};

TEST_F(MainRoad, NotesTypedNamedSavedAndOpenedAgain)
{
    {
        ASSERT_TRUE(program.Start((const char*)m_strFolder, "")) << program.BoxText();
        EXPECT_EQ(std::vector<std::string>{ "Note #1" }, program.TopLevelNames());
        EXPECT_EQ(1u, TreeView_GetCount(program.Tree()));
        EXPECT_TRUE(::IsWindowVisible(program.Tree()));
        EXPECT_TRUE(WaitFor([&] { return program.StatusPane(1) == "RTF VIEW"; })) << program.StatusPane(1);
        ASSERT_TRUE(TypeIntoView("First text")) << TextOf(program.View());

        Command(kNewNote);
        HWND hEdit = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hEdit = TreeView_GetEditControl(program.Tree())) != nullptr; }))
            << program.BoxText();
        ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
        // The whole proposed name has just been selected, so the typed letters replace it instead
        // of being added to it.
        Type(hEdit, "Second");
        ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 1);
        ASSERT_TRUE(WaitFor([&] { return !TreeView_GetEditControl(program.Tree()); })) << program.Seen();
        EXPECT_EQ((std::vector<std::string>{ "Note #1", "Second" }), program.TopLevelNames());
        // Waits for the new note's empty view. Typing earlier could take the first note's text as
        // the starting point and send the letters to the wrong note.
        ASSERT_TRUE(WaitFor([&] { return program.View() && TextOf(program.View()).empty(); }))
            << TextOf(program.View());
        ASSERT_TRUE(TypeIntoView("Other text"));

        // Going back before anything is saved shows that the first note's text was kept when the
        // selection left it.
        Select(TreeView_GetRoot(program.Tree()));
        EXPECT_TRUE(WaitFor([&] { return program.View() && TextOf(program.View()) == "First text"; }))
            << TextOf(program.View());

        Command(kFileSaveAs);
        HWND hDlg = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hDlg = program.TopWindow("#32770")) != nullptr; })) << program.Seen();
        for (int nId : { 1148, 1152 })  // the name box of the dialog, whichever it has
            if (HWND hName = ::GetDlgItem(hDlg, nId))
                ::SendMessageA(hName, WM_SETTEXT, 0, (LPARAM)(const char*)m_strDoc);
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        // The file alone is not enough, as it may exist before the save is finished; the title
        // naming the document is awaited as well.
        ASSERT_TRUE(WaitFor([&] { return FileExists(m_strDoc) && TextOf(program.m_hMain).find("road") != std::string::npos; }))
            << TextOf(program.m_hMain) << " / " << program.BoxText();
        EXPECT_EQ(0, program.Close()) << program.BoxText();
    }
    {
        // The quotes keep a path with spaces together as one argument.
        ASSERT_TRUE(program.Start((const char*)m_strFolder, "\"" + std::string(m_strDoc) + "\"")) << program.BoxText();
        EXPECT_NE(std::string::npos, TextOf(program.m_hMain).find("road"));
        EXPECT_EQ((std::vector<std::string>{ "Note #1", "Second" }), program.TopLevelNames());
        HTREEITEM hFirst = TreeView_GetRoot(program.Tree());
        EXPECT_EQ(hFirst, TreeView_GetSelection(program.Tree()));
        EXPECT_TRUE(WaitFor([&] { return program.View() && TextOf(program.View()) == "First text"; }))
            << TextOf(program.View());
        Select(TreeView_GetNextSibling(program.Tree(), hFirst));
        EXPECT_TRUE(WaitFor([&] { return program.View() && TextOf(program.View()) == "Other text"; }))
            << TextOf(program.View());

        // No note was edited in this run, yet the command must still save and leave a backup
        // beside the document.
        Command(kFileSave);
        EXPECT_TRUE(WaitFor([&] { return FileExists(m_strDoc + ".1.bak"); })) << program.BoxText();
        EXPECT_EQ(0, program.Close()) << program.BoxText();
    }

    // the model's own loader reads what the program wrote
    ASSERT_TRUE(Open((const char*)m_strDoc));
    CFolderList& folders = Folders();
    ASSERT_EQ(1, folders.m_arFolders.GetSize());
    CXMLTree& folder = *folders.m_arFolders[0];
    EXPECT_STREQ("Folder #1", folder.m_strName);
    CElementArray& notes = folder.GetElements();
    ASSERT_EQ(2, notes.GetSize());
    const char* expected[][2] = { { "Note #1", "First text" }, { "Second", "Other text" } };
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(expected[i][0], notes[i]->GetValue("name"));
        EXPECT_STREQ("2", notes[i]->GetValue("type"));
        CBaseContentNode* pBody = folder.GetNoteBody(notes[i]);
        ASSERT_NE(nullptr, pBody) << i;
        // Looks for the words inside the body instead of comparing the whole, because a rich-text
        // note stores them among formatting codes.
        EXPECT_NE(-1, pBody->m_strText.Find(expected[i][1])) << (const char*)pBody->m_strText;
    }
}

// The folder tabs bar shows the new document's one folder.
TEST_F(MainRoad, StartShowsOneTabFolder1)
{
    ASSERT_TRUE(program.Start((const char*)m_strFolder, "")) << program.BoxText();
    HWND hTabs = FindFolderTabs(program.m_hMain);
    ASSERT_NE(nullptr, hTabs);
    EXPECT_EQ(std::vector<std::string>{"Folder #1"}, ReadTabTexts(hTabs));
    EXPECT_EQ(0, program.Close()) << program.BoxText();
}

// Started on its most recent document, the program first removes what an interrupted
// save of it left; the automatic save at exit reports a read-only document and keeps it.
TEST_F(MainRoad, ReadOnlyDocumentSurvivesTheAutomaticSaveAtExit)
{
    BuildSampleDocument();
    ASSERT_TRUE(m_doc->OnSaveDocument(m_strDoc));
    ASSERT_TRUE(m_doc->OnNewDocument());
    ASSERT_TRUE(::SetFileAttributesA(m_strDoc, FILE_ATTRIBUTE_READONLY));
    // Taken after the last write by the test, so that any later difference comes from the program.
    std::string before = TempFolder::ReadFile((const char*)m_strDoc);
    ::WritePrivateProfileStringA("Settings", "m_bAutoSaveByExit", "1", m_strFolder + "VlmSettings.ini");
    HKEY hKey = nullptr;
    // The program is started below without a document name; this list is what leads it to
    // road.vlm.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Velmora\\Velmora\\Recent File List", &hKey));
    ::RegSetValueExA(hKey, "File1", 0, REG_SZ, (const BYTE*)(const char*)m_strDoc, m_strDoc.GetLength() + 1);
    ::RegCloseKey(hKey);
    ::CreateDirectoryA(m_strFolder + "Temp", nullptr);
    // The last entry is named after another document and must stay, which shows that the cleanup
    // is limited to leftovers of the document being opened.
    const std::vector<std::pair<CString, bool>> files = {  // and whether it stays
        { m_strDoc + ".~save", false }, { m_strDoc + ".2.bak.~copy", false },
        { m_strFolder + "Temp\\Content.all.zip", false }, { m_strFolder + "other.vlm.~save", true },
    };
    for (const auto& file : files)
        TempFolder::WriteFile((const char*)file.first, "stale");

    ASSERT_TRUE(program.Start((const char*)m_strFolder, "")) << program.BoxText();
    EXPECT_NE(std::string::npos, TextOf(program.m_hMain).find("road"));
    for (const auto& file : files)
        EXPECT_EQ(file.second, FileExists(file.first) != FALSE) << (const char*)file.first;
    // Without a change there would be nothing to save at exit and neither box would be expected.
    ASSERT_TRUE(TypeIntoView("changed"));

    ::PostMessageA(program.m_hMain, WM_CLOSE, 0, 0);
    HWND hBox = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hBox = program.TopWindow("#32770")) != nullptr; })) << program.Seen();
    std::string report = program.BoxText();
    EXPECT_NE(std::string::npos, report.find("Access to " + std::string(m_strDoc) + " was denied.")) << report;
    ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    // then the question about the unsaved changes: not now
    ASSERT_TRUE(WaitFor([&] {
        // The first box may still be closing, so the second is recognised by a different handle
        // and by its own text.
        HWND h = program.TopWindow("#32770");
        return h && h != hBox && program.BoxText().find("Save changes") != std::string::npos;
    })) << program.BoxText();
    ::PostMessageA(program.TopWindow("#32770"), WM_COMMAND, IDNO, 0);
    // Any exit code but -1 will do here; the document's state is checked separately.
    EXPECT_NE(-1, program.WaitForExit()) << program.BoxText();

    EXPECT_EQ(before, TempFolder::ReadFile((const char*)m_strDoc));
    EXPECT_FALSE(FileExists(m_strDoc + ".~save"));
    // The refused save must not have got as far as making a backup.
    EXPECT_FALSE(FileExists(m_strDoc + ".1.bak"));
    ::SetFileAttributesA(m_strDoc, FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
