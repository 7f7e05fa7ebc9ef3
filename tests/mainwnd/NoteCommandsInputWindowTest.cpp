// The note commands as a user runs them in Velmora.exe: keys to the tree and the
// frame, and what the tree, the view, the clipboard and the boxes show afterwards.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <string>
#include <vector>
#include "app/ClipboardHelpers.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"

namespace {

class NoteCommandsInput : public ProgramFixture
{
protected:
    NoteCommandsInput() : ProgramFixture("NoteCommands") {}

    // Folder "Work": Projects(2008(Plan, Budget)), Archive, with Plan shown; folder "Home": Garden.
    void StartWithDocument()
    {
        OneFolder("Work", [](CXMLTree& work) {
            XMLelement* pProjects = work.InsertNote("Projects", NULL, NULL, 2, 0, "{\\rtf1 Projects text}", FALSE, FALSE, "");
            XMLelement* p2008 = work.InsertNote("2008", pProjects, NULL, 2, 0, "{\\rtf1 Year text}", FALSE, FALSE, "");
            XMLelement* pPlan = work.InsertNote("Plan", p2008, NULL, 2, 0, "{\\rtf1 Plan text}", FALSE, FALSE, "");
            work.InsertNote("Budget", p2008, NULL, 2, 0, "{\\rtf1 Budget text}", FALSE, FALSE, "");
            work.InsertNote("Archive", NULL, NULL, 2, 0, "{\\rtf1 Archive text}", FALSE, FALSE, "");
            for (XMLelement* pNote : { pProjects, p2008 })
                pNote->SetValue("expand", "true");
            pPlan->SetValue("selected", "true");
        });
        CXMLTree* pHome = new CXMLTree;
        pHome->m_strName = "Home";
        pHome->InsertNote("Garden", NULL, NULL, 2, 0, "{\\rtf1 Garden text}", FALSE, FALSE, "");
        pHome->DeleteNote(pHome->GetElements()[0], nullptr);
        Folders().m_arFolders.Add(pHome);
        Folders().m_iCurFolder = 0;
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
        ASSERT_TRUE(WaitFor([&] { return Selected() == "Plan"; })) << Selected();
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    // The names below an item, "" without children: "Plan,Budget".
    std::string ChildNames(HTREEITEM hItem) const
    {
        std::string names;
        for (HTREEITEM h = TreeView_GetChild(program.Tree(), hItem); h; h = TreeView_GetNextSibling(program.Tree(), h))
            names += (names.empty() ? "" : ",") + program.ItemText(h);
        return names;
    }
    void FocusTree()
    {
        program.ClickWindow(program.Tree(), POINT{ 10, 300 });
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    }
    bool ViewShows(const std::string& text)
    {
        return WaitFor([&] { return program.ViewText() == text; });
    }
    std::string DismissBox()
    {
        WaitFor([&] { return program.TopWindow("#32770") != nullptr; });
        std::string text = program.BoxText();
        UserInput::Key(VK_RETURN);
        WaitFor([&] { return program.TopWindow("#32770") == nullptr; });
        return text;
    }
};

TEST_F(NoteCommandsInput, BookmarkSetByItsKeysShowsInTheMenuAndLeadsBack)
{
    StartWithDocument();
    FocusTree();
    UserInput::Key('3', { VK_CONTROL, VK_SHIFT });

    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Archive"; })) << Selected();
    UserInput::Key('3', { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return Selected() == "Plan"; })) << Selected();
    EXPECT_TRUE(ViewShows("Plan text")) << program.ViewText();

    // a bookmark into a folder that has another name now names the folder it misses
    UserInput::Key(VK_F7, { VK_SHIFT });
    ASSERT_TRUE(WaitFor([&] { HWND h = program.TopWindow("#32770"); return h && TextOf(h) == "Enter a new name"; }))
        << program.BoxText();
    UserInput::Key('A', { VK_CONTROL });
    UserInput::Type("Job");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == nullptr; }));
    UserInput::Key('3', { VK_CONTROL });
    EXPECT_NE(std::string::npos, DismissBox().find("Folder with name 'Work' not found."));
    EXPECT_TRUE(program.Running());
}

TEST_F(NoteCommandsInput, TreeKeysMoveCopyPasteAndWalkBack)
{
    StartWithDocument();
    FocusTree();
    // Shift+Down moves Plan below Budget, keeping its text
    UserInput::Key(VK_DOWN, { VK_SHIFT });
    EXPECT_TRUE(WaitFor([&] { return ChildNames(TreeView_GetChild(program.Tree(), program.TopLevelItem(0))) ==
                                     "Budget,Plan"; }));
    EXPECT_EQ("Plan", Selected());
    EXPECT_TRUE(ViewShows("Plan text")) << program.ViewText();
    // Ctrl+C copies the note, Ctrl+V on Archive pastes it as Archive's sub-note
    UserInput::Key('C', { VK_CONTROL });
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Archive"; })) << Selected();
    UserInput::Key('V', { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return ChildNames(program.TopLevelItem(1)) == "Plan"; }))
        << ChildNames(program.TopLevelItem(1));
    EXPECT_TRUE(ViewShows("Plan text")) << program.ViewText();
    // Ctrl+BackSpace goes to the top-level note, Ctrl+Left back to the note clicked away from
    UserInput::Key(VK_BACK, { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return Selected() == "Archive"; })) << Selected();
    UserInput::Key(VK_LEFT, { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return Selected() == "Plan"; })) << Selected();

    // Notes > Copy > Notes Path puts the folder and the names on the clipboard
    // the clipboard is read only once the program has written it: opening it while the
    // program writes would make the program's copy fail
    const DWORD nBefore = ::GetClipboardSequenceNumber();
    ::PostMessageA(program.Frame(), WM_COMMAND, 35281, 0);
    EXPECT_TRUE(WaitFor([&] { return ::GetClipboardSequenceNumber() != nBefore; }));
    CString text;
    EXPECT_TRUE(WaitFor([&] { return GetClipboardText(text, nullptr) && text.Find(':') > 0; }));
    EXPECT_STREQ("Work:Projects\\2008\\Plan", text);
}

}
