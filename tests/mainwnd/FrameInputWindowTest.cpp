// The main window's status pane and find results as a user meets them in Velmora.exe:
// the Insert key in a plain-text note, and a double click on a result of the advanced find,
// in the document's folders and in a shared folder's directories.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <memory>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/RtfPictures.h"
#include "support/TabStripReader.h"
#include "support/TempFolder.h"
#include "support/ProgramWindowIds.h"

namespace {

const int kResultGrid = 1012;
const int kPassTo = 278;  // the find dialog's Pass to button

class FrameInput : public ProgramFixture
{
protected:
    FrameInput() : ProgramFixture("FrameInput") {}

    // Folder "Work": the rich-text notes Rich and Found, the plain-text note Plain "abc"; Rich shown.
    void StartWithDocument(const char* pszFound = "{\\rtf1 Some words and the needle in them}")
    {
        OneFolder("Work", [&](CXMLTree& work) {
            work.InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich text}", FALSE, FALSE, "")->SetValue("selected", "true");
            work.InsertNote("Plain", NULL, NULL, 0, 0, "abc", FALSE, FALSE, "");
            work.InsertNote("Found", NULL, NULL, 2, 0, pszFound, FALSE, FALSE, "");
        });
        SaveAndStart();
    }
    // The document as notes.vlm, opened by the program on its note Rich.
    void SaveAndStart()
    {
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
        ASSERT_TRUE(WaitFor([&] { return Selected() == "Rich"; })) << Selected();
    }
    // Folder "Work": the rich-text note Rich, shown; folder "Other": the rich-text note Found.
    void StartWithTwoFolders()
    {
        CXMLTree* pWork = Folders().ResetFolders(CString());
        pWork->m_strName = "Work";
        pWork->InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich text}", FALSE, FALSE, "");
        CXMLTree* pOther = new CXMLTree;
        pOther->m_strName = "Other";
        pOther->InsertNote("Found", NULL, NULL, 2, 0, "{\\rtf1 Some words and the needle in them}", FALSE, FALSE, "");
        Folders().m_arFolders.Add(pOther);
        for (CXMLTree* pFolder : { pWork, pOther })  // without the note a new folder starts with
            pFolder->DeleteNote(pFolder->GetElements()[0], nullptr);
        Folders().m_iCurFolder = 0;
        SaveAndStart();
    }
    // Folder "Work": the rich-text note Rich, shown; folder "Shared" in the directory share: the notes
    // Alpha and Beta, and Deep below Beta, in their numbered directories beside the user's "Photos".
    void StartWithSharedFolder(const TempFolder& share)
    {
        const char* const notes[][3] = {
            { "00000\\", "Alpha", "{\\rtf1 first}" }, { "00001\\", "Beta", "{\\rtf1 second}" },
            { "00001\\00000\\", "Deep", "{\\rtf1 Some words and the needle in them}" }, { "Photos\\", "Holiday", "" },
        };
        for (const auto& note : notes) {
            ::CreateDirectoryA((share / note[0]).c_str(), nullptr);
            TempFolder::WriteFile(share / note[0] + "Name.txt", note[1]);
            TempFolder::WriteFile(share / note[0] + "Type.txt", "2");
            TempFolder::WriteFile(share / note[0] + "Content.rtf", note[2]);
        }
        OneFolder("Work", [](CXMLTree& work) {
            work.InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich text}", FALSE, FALSE, "");
        });
        CXMLTree* pShared = new CXMLTree;
        pShared->m_strName = "Shared";
        pShared->m_bShared = 1;
        pShared->m_strSharePath = share.Path().c_str();
        pShared->DeleteAllNotes();
        pShared->ImportSharedFolder(pShared->m_strSharePath, 0);
        Folders().m_arFolders.Add(pShared);
        Folders().m_iCurFolder = 0;
        SaveAndStart();
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    // The load and save progress bar in the status bar, while it shows.
    bool ProgressShown() const
    {
        HWND hStatus = program.Child(STATUSCLASSNAMEA);
        HWND hProgress = hStatus ? ::FindWindowExA(hStatus, nullptr, PROGRESS_CLASSA, nullptr) : nullptr;
        return hProgress && ::IsWindowVisible(hProgress);
    }
    // The file dialog in front: the path typed into its name field, then Enter.
    void AnswerFileDialog(const std::string& path)
    {
        ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") && ClassOf(program.Focus()) == "Edit"; }))
            << program.BoxText();
        UserInput::Key(VK_END);
        UserInput::Key(VK_HOME, { VK_SHIFT });
        UserInput::Type(path);
        UserInput::Key(VK_RETURN);
    }
    // The tab strip's selected tab.
    int SelectedTab(HWND hTabs) const { return (int)::SendMessageA(hTabs, TCM_GETCURSEL, 0, 0); }
    void ClickTab(HWND hTabs, int nTab)
    {
        const RECT rc = ReadTabRect(hTabs, nTab);
        ASSERT_LT(rc.left, rc.right);
        program.ClickWindow(hTabs, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
    }
    HTREEITEM Item(const std::string& name) const
    {
        for (HTREEITEM h = TreeView_GetRoot(program.Tree()); h; h = TreeView_GetNextSibling(program.Tree(), h))
            if (program.ItemText(h) == name)
                return h;
        return nullptr;
    }
    // The plain-text editor while it is shown.
    HWND TextEditor() const
    {
        HWND hFound = nullptr;
        ::EnumChildWindows(program.Frame(), [](HWND h, LPARAM l) -> BOOL {
            if (ClassOf(h) != "Scintilla" || !::IsWindowVisible(h))
                return TRUE;
            *reinterpret_cast<HWND*>(l) = h;
            return FALSE;
        }, (LPARAM)&hFound);
        return hFound;
    }
    // The text the plain-text editor shows.
    std::string EditorText(HWND hEditor) const { return program.EditorText(hEditor); }
    bool PaneShows(const std::string& text)
    {
        return WaitFor([&] { return program.StatusPane(kInsertPane) == text; });
    }
    // The part of the view's text (one line) that its selection covers.
    std::string ViewSelection() const
    {
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(CHARRANGE));
        ::SendMessageA(program.View(), EM_EXGETSEL, 0, (LPARAM)buffer.At(0));
        CHARRANGE range = {};
        buffer.Read(&range, sizeof range);
        std::string text = program.ViewText();
        if (range.cpMin < 0 || range.cpMax < range.cpMin || (size_t)range.cpMax > text.size())
            return "<no selection>";
        return text.substr(range.cpMin, range.cpMax - range.cpMin);
    }

};

// The pane shows what the Insert key made of the plain-text editor, whatever the rich-text
// note before it left the pane showing.
TEST_F(FrameInput, TheInsertPaneFollowsThePlainTextEditorsOvertype)
{
    StartWithDocument();
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
    UserInput::Key(VK_INSERT);
    EXPECT_TRUE(PaneShows("OVR")) << program.StatusPane(kInsertPane);

    program.ClickItem(Item("Plain"));
    HWND hEditor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hEditor = TextEditor()) != nullptr && EditorText(hEditor) == "abc"; }))
        << Selected();
    program.ClickCenter(hEditor);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hEditor; })) << ClassOf(program.Focus());
    UserInput::Key(VK_HOME, { VK_CONTROL });

    // the editor starts in insert mode: this key turns overwrite on, and X replaces a
    UserInput::Key(VK_INSERT);
    UserInput::Type("X");
    EXPECT_TRUE(WaitFor([&] { return EditorText(hEditor) == "Xbc"; })) << EditorText(hEditor);
    EXPECT_TRUE(PaneShows("OVR")) << program.StatusPane(kInsertPane);

    UserInput::Key(VK_INSERT);
    UserInput::Type("Y");
    EXPECT_TRUE(WaitFor([&] { return EditorText(hEditor) == "XYbc"; })) << EditorText(hEditor);
    EXPECT_TRUE(PaneShows("INS")) << program.StatusPane(kInsertPane);
    // the key's toggle is the session's: an even count of presses leaves it as the next program expects
    UserInput::Key(VK_INSERT);
    EXPECT_TRUE(PaneShows("OVR")) << program.StatusPane(kInsertPane);
}

// Advanced Find opened by its keys, searching every folder for "needle"; the dialog stays open.
void FindNeedle(ProgramDriver& program, HWND& hFind)
{
    UserInput::Key('F', { VK_CONTROL, VK_SHIFT, VK_MENU });
    hFind = program.WaitForWindow("Advanced search ");
    ASSERT_NE(nullptr, hFind) << program.BoxText();
    ASSERT_TRUE(WaitFor([&] { return ClassOf(program.Focus()) == "Edit"; })) << ClassOf(program.Focus());
    UserInput::Type("needle");
    UserInput::Key(VK_RETURN);
}

// Advanced Find for "needle", its dialog left open: the screen point of its one result's row.
void FindTheOnlyResultInTheDialog(ProgramDriver& program, HWND& hFind, POINT& ptResult)
{
    ASSERT_NO_FATAL_FAILURE(FindNeedle(program, hFind));
    HWND hGrid = DescendantWithId(hFind, kResultGrid);
    ASSERT_NE(nullptr, hGrid);
    std::vector<int> rows;
    ASSERT_TRUE(WaitFor([&] { return (rows = TextRowsOnScreen(hGrid)).size() == 2; }))
        << rows.size() << " rows of text: the titles and one result";
    ptResult = { 20, rows[1] };
    ::ClientToScreen(hGrid, &ptResult);
}

// Advanced Find, by its keys, for "needle" in every folder, which shows the bottom pane with its
// one result; a double click on that result, at the point given back.
void DoubleClickTheOnlyFindResult(ProgramDriver& program, POINT* pptResult = nullptr)
{
    HWND hPane = DescendantWithId(program.Frame(), kBottomPane);
    ASSERT_NE(nullptr, hPane);
    HWND hFind = nullptr;
    ASSERT_NO_FATAL_FAILURE(FindNeedle(program, hFind));
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(hPane) != FALSE; }))
        << "the search found the note and left the results pane hidden";
    HWND hPaneGrid = DescendantWithId(hPane, kResultGrid);
    ASSERT_NE(nullptr, hPaneGrid);
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hFind) || !::IsWindowVisible(hFind); })) << program.BoxText();

    std::vector<int> rows;
    ASSERT_TRUE(WaitFor([&] { return (rows = TextRowsOnScreen(hPaneGrid)).size() == 2; }))
        << rows.size() << " rows of text: the titles and one result ";
    POINT pt = { 20, rows[1] };
    ::ClientToScreen(hPaneGrid, &pt);
    UserInput::DoubleClick(pt);
    if (pptResult)
        *pptResult = pt;
}

// Advanced Find lists the note in the bottom pane; a double click there shows the note with
// the found text selected.
TEST_F(FrameInput, ADoubleClickOnAFindResultShowsTheNoteWithTheTextSelected)
{
    StartWithDocument();
    EXPECT_FALSE(::IsWindowVisible(DescendantWithId(program.Frame(), kBottomPane))) << "a fresh settings file hides the pane";
    ASSERT_NO_FATAL_FAILURE(DoubleClickTheOnlyFindResult(program));

    EXPECT_TRUE(WaitFor([&] { return Selected() == "Found"; })) << Selected();
    EXPECT_TRUE(WaitFor([&] { return ViewSelection() == "needle"; })) << "[" << ViewSelection() << "]";
    EXPECT_EQ("no box", program.BoxText());
}

// The shown note holds an edit that it cannot store (a picture this rich edit cannot write):
// the double click on a result is refused, the user told why, and the edit stays shown.
TEST_F(FrameInput, AFindResultDoesNotLeaveANoteThatCannotStoreItsEdit)
{
    const std::string rich = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 alpha " + DibPictureRtf() + "beta\\par}";
    OneFolder("Work", [&](CXMLTree& work) {
        work.InsertNote("Rich", NULL, NULL, 2, 0, rich.c_str(), FALSE, FALSE, "")->SetValue("selected", "true");
        work.InsertNote("Found", NULL, NULL, 2, 0, "{\\rtf1 Some words and the needle in them}", FALSE, FALSE, "");
    });
    SaveAndStart();
    HWND hView = program.View();
    program.ClickCenter(hView);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << program.Seen();
    UserInput::Key(VK_END, { VK_CONTROL });
    UserInput::Type(" delta");
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("beta delta") != std::string::npos; }))
        << program.ViewText();
    // a save says the note cannot take the edit; the search's own store does not say it again
    UserInput::Key('S', { VK_CONTROL });
    HWND hSaid = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hSaid = program.TopWindow("#32770");
        return hSaid && program.BoxText().find("\"Rich\" cannot be stored") != std::string::npos;
    })) << program.Seen();
    program.ClickCenter(::FindWindowExA(hSaid, nullptr, "Button", "OK"));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hSaid); })) << program.Seen();

    ASSERT_NO_FATAL_FAILURE(DoubleClickTheOnlyFindResult(program));
    ASSERT_TRUE(WaitFor([&] { return program.BoxShows(
            "The note \"Rich\" cannot be stored: the rich-text control stopped writing it before its end, at "
            "something in it that it cannot write (a picture or an object).\nIt stays shown with what it holds. "
            "Remove that picture or object to store it, or undo the changes to leave the note."); }))
        << program.Seen();
    HWND hBox = program.TopWindow("#32770");
    program.ClickCenter(::FindWindowExA(hBox, nullptr, "Button", "OK"));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox); })) << program.Seen();
    EXPECT_EQ("Rich", Selected());
    EXPECT_NE(std::string::npos, program.ViewText().find("beta delta")) << program.ViewText();
    EXPECT_EQ("no box", program.BoxText());
}

// A result in a shared folder opens its own note, whose directory is read again when the
// folder is shown; once that directory is gone from the share, the double click says so.
TEST_F(FrameInput, AFindResultInASharedFolderOpensItsOwnNoteAndSaysWhenItIsGone)
{
    TempFolder share;
    StartWithSharedFolder(share);
    POINT ptResult = {};
    ASSERT_NO_FATAL_FAILURE(DoubleClickTheOnlyFindResult(program, &ptResult));

    ASSERT_TRUE(WaitFor([&] { return Selected() == "Deep"; })) << Selected() << " / " << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Alpha", "Beta" }; }));
    EXPECT_TRUE(WaitFor([&] { return ViewSelection() == "needle"; })) << "[" << ViewSelection() << "]";
    EXPECT_EQ("true", TempFolder::ReadFile(share / "00001\\00000\\Select.txt"));
    for (const char* pszOther : { "00000\\Select.txt", "00000\\Expand.txt", "Photos\\Select.txt", "Photos\\Expand.txt" })
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((share / pszOther).c_str())) << pszOther;
    EXPECT_EQ("no box", program.BoxText());

    program.ClickItem(program.TopLevelItem(0));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Alpha"; })) << Selected();
    TempFolder::Remove(share / "00001\\00000");
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((share / "00001\\00000").c_str()));
    UserInput::DoubleClick(ptResult);
    const std::string message = "Note with name 'Beta\\Deep' not found.";
    ASSERT_TRUE(WaitFor([&] { return program.BoxShows(message); })) << program.BoxText();
    HWND hOk = ::FindWindowExA(program.TopWindow("#32770"), nullptr, "Button", "OK");
    ASSERT_NE(nullptr, hOk) << program.BoxText();
    program.ClickCenter(hOk);
    EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    EXPECT_EQ("Holiday", TempFolder::ReadFile(share / "Photos\\Name.txt"));
    EXPECT_TRUE(program.Running());
}

// Pass to by a double click in the find dialog itself, on a result whose directory left the
// share after the search: the note is said to be gone, once, and the dialog stays.
TEST_F(FrameInput, AGoneSharedNoteIsSaidOnceFromTheFindDialog)
{
    TempFolder share;
    StartWithSharedFolder(share);
    HWND hFind = nullptr;
    POINT ptResult = {};
    ASSERT_NO_FATAL_FAILURE(FindTheOnlyResultInTheDialog(program, hFind, ptResult));

    TempFolder::Remove(share / "00001\\00000");
    UserInput::DoubleClick(ptResult);
    const std::string message = "Note with name 'Beta\\Deep' not found.";
    ASSERT_TRUE(WaitFor([&] { return program.BoxShows(message); })) << program.BoxText();
    HWND hBox = program.TopWindow("#32770");
    HWND hOk = ::FindWindowExA(hBox, nullptr, "Button", "OK");
    ASSERT_NE(nullptr, hOk) << program.BoxText();
    program.ClickCenter(hOk);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox); })) << program.BoxText();
    // once the program answers again, a second box of the same double click would be up
    DWORD_PTR nAnswer = 0;
    ASSERT_TRUE(::SendMessageTimeoutA(hFind, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &nAnswer));
    EXPECT_EQ(0u, program.BoxText().find("Advanced search")) << program.BoxText();
    EXPECT_TRUE(::IsWindowVisible(hFind));
}

// Pass to from the find dialog, from the plain-text note Plain to the rich-text note Found: the
// status bar follows the note shown, and the found word selected on its fifth line, while the
// dialog is still open.
TEST_F(FrameInput, TheStatusBarFollowsANotePassedToFromTheFindDialog)
{
    StartWithDocument("{\\rtf1 one\\par two\\par three\\par four\\par Some words and the needle in them}");
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return program.StatusPane(kViewModePane) == "TEXT VIEW"; }))
        << program.StatusPane(kViewModePane);
    HWND hFind = nullptr;
    POINT ptResult = {};
    ASSERT_NO_FATAL_FAILURE(FindTheOnlyResultInTheDialog(program, hFind, ptResult));
    UserInput::DoubleClick(ptResult);
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Found"; })) << Selected();
    EXPECT_TRUE(WaitFor([&] { return program.StatusPane(kViewModePane) == "RTF VIEW"; }))
        << program.StatusPane(kViewModePane);
    EXPECT_TRUE(WaitFor([&] { return program.StatusPaneShows(kLinePane, "Ln 5/5,    Col 19"); }))
        << program.StatusPane(kLinePane);
    EXPECT_TRUE(::IsWindowVisible(hFind));
}

// A result in another folder selects that folder as its tab does: the tab shows selected, and a
// click on the first folder's tab brings that folder back, with no note selected.
TEST_F(FrameInput, AFindResultInAnotherFolderSelectsItsTabAndTheFirstTabBringsItsFolderBack)
{
    StartWithTwoFolders();
    HWND hTabs = FindFolderTabs(program.Frame());
    ASSERT_NE(nullptr, hTabs);
    ASSERT_TRUE(WaitFor([&] { return ReadTabTexts(hTabs) == std::vector<std::string>{ "Work", "Other" }; }));
    ASSERT_EQ(0, SelectedTab(hTabs));
    ASSERT_NO_FATAL_FAILURE(DoubleClickTheOnlyFindResult(program));

    ASSERT_TRUE(WaitFor([&] { return Selected() == "Found"; })) << Selected();
    EXPECT_TRUE(WaitFor([&] { return SelectedTab(hTabs) == 1; })) << SelectedTab(hTabs);
    EXPECT_TRUE(WaitFor([&] { return ViewSelection() == "needle"; })) << "[" << ViewSelection() << "]";

    ClickTab(hTabs, 0);
    EXPECT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Rich" }; }))
        << program.TopLevelNames().size();
    EXPECT_EQ(0, SelectedTab(hTabs));
    // the folder left lost its note's mark when the result was opened
    EXPECT_TRUE(WaitFor([&] { return program.Selection() == nullptr; })) << Selected();
    EXPECT_TRUE(WaitFor([&] { return program.StatusPane(kViewModePane) == "EMPTY VIEW"; }))
        << program.StatusPane(kViewModePane);
}

// Pass to, clicked in the find dialog on a result in another folder: the note selected in the
// folder left loses its mark, so that folder shows no note selected when its tab brings it back.
// Focus To Editor (F6) there leaves the keys in the tree, where a typed letter shows its note.
TEST_F(FrameInput, PassToIntoAnotherFolderLeavesTheFolderLeftWithNoNoteSelected)
{
    StartWithTwoFolders();
    HWND hTabs = FindFolderTabs(program.Frame());
    ASSERT_NE(nullptr, hTabs);
    HWND hFind = nullptr;
    POINT ptResult = {};
    ASSERT_NO_FATAL_FAILURE(FindTheOnlyResultInTheDialog(program, hFind, ptResult));
    UserInput::Click(ptResult);
    HWND hPassTo = ::GetDlgItem(hFind, kPassTo);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(hPassTo) != FALSE; })) << "Pass to stays greyed";
    program.ClickCenter(hPassTo);

    ASSERT_TRUE(WaitFor([&] { return Selected() == "Found"; })) << Selected() << " / " << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return SelectedTab(hTabs) == 1; })) << SelectedTab(hTabs);
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hFind) || !::IsWindowVisible(hFind); })) << program.BoxText();

    ClickTab(hTabs, 0);
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Rich" }; }))
        << program.TopLevelNames().size();
    EXPECT_TRUE(WaitFor([&] { return program.Selection() == nullptr; })) << Selected();
    EXPECT_TRUE(WaitFor([&] { return program.StatusPane(kViewModePane) == "EMPTY VIEW"; }))
        << program.StatusPane(kViewModePane);
    EXPECT_EQ("no box", program.BoxText());

    UserInput::Key(VK_F6);
    EXPECT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    UserInput::Type("r");
    EXPECT_TRUE(WaitFor([&] { return Selected() == "Rich" && program.ViewText() == "Rich text"; }))
        << Selected() << ": " << program.ViewText();
}

// File > Merge With, by the menu's keys and the file box: the other document's folder comes in
// as a tab, and the progress bar its reading showed is gone.
TEST_F(FrameInput, FileMergeWithLeavesNoProgressBar)
{
    CXMLTree* pMerged = Folders().ResetFolders(CString());
    pMerged->m_strName = "Merged";
    std::string other;
    ASSERT_NO_FATAL_FAILURE(other = SaveDocument("other.vlm"));
    StartWithDocument();
    HWND hTabs = FindFolderTabs(program.Frame());
    ASSERT_NE(nullptr, hTabs);
    EXPECT_FALSE(ProgressShown());

    EXPECT_TRUE(program.OpenMenu('F')) << program.Seen();
    for (int i = 0; i < 4; ++i)  // New, Open, Save, Save As, Merge With
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RETURN);
    AnswerFileDialog(other);
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("File Merged and saved to") != std::string::npos; }))
        << program.BoxText();
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return ReadTabTexts(hTabs) == std::vector<std::string>{ "Work", "Merged" }; }))
        << ReadTabTexts(hTabs).size();
    EXPECT_FALSE(ProgressShown());
}

// Ctrl+S of a document whose file is read-only asks for a name; the file's own name, replaced
// on the box's question, is refused before anything is written: the refusal is named, and no
// progress bar stays behind it.
TEST_F(FrameInput, ARefusedSaveLeavesNoProgressBar)
{
    StartWithDocument();
    const std::string path = m_folder->Path() + "notes.vlm";
    const std::string before = TempFolder::ReadFile(path);
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
    UserInput::Type("more ");
    UserInput::Key('S', { VK_CONTROL });
    AnswerFileDialog(path);
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("exists") != std::string::npos; })) << program.BoxText();
    UserInput::Key('Y');
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("denied") != std::string::npos; })) << program.BoxText();
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    EXPECT_FALSE(ProgressShown());
    EXPECT_EQ(before, TempFolder::ReadFile(path));
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
