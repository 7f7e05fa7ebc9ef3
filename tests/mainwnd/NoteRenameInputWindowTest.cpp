// A rename begun with a click on the selected note, in Velmora.exe driven with the mouse and the
// keyboard: the tree starts it after the double-click time, and a folder switch or another document
// coming first ends it. Nothing is renamed and no name box is left for the keys.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/TabStripReader.h"

namespace {

class NoteRenameInput : public ProgramFixture
{
protected:
    NoteRenameInput() : ProgramFixture("NoteRenameInput") {}

    // Folders of rich-text notes, the first folder current, written to the file.
    std::string WriteDocument(const char* pszFile, const std::vector<std::pair<const char*, std::vector<const char*>>>& folders)
    {
        CFolderList& list = Folders();
        list.ResetFolders(CString());
        for (size_t i = 0; i < folders.size(); ++i) {
            CXMLTree* pFolder = i == 0 ? list.m_arFolders[0] : new CXMLTree;
            if (i > 0)
                list.m_arFolders.Add(pFolder);
            pFolder->m_strName = folders[i].first;
            for (const char* pszNote : folders[i].second)
                pFolder->InsertNote(pszNote, NULL, NULL, 2, 0, "{\\rtf1 text}", FALSE, FALSE, "");
            pFolder->DeleteNote(pFolder->GetElements()[0], nullptr);  // the note a new folder starts with
        }
        list.m_iCurFolder = 0;
        return SaveDocument(pszFile);
    }
    HTREEITEM Item(const std::string& name) const
    {
        for (HTREEITEM h = TreeView_GetRoot(program.Tree()); h; h = TreeView_GetNextSibling(program.Tree(), h))
            if (program.ItemText(h) == name)
                return h;
        return nullptr;
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    // The note is selected by a click, then clicked once more, apart from a double click: the tree
    // starts its rename after the double-click time. The tick of the second click.
    DWORD ClickSelectedNote(const std::string& name)
    {
        program.ClickItem(Item(name));
        EXPECT_TRUE(WaitFor([&] { return Selected() == name; })) << Selected();
        const DWORD dwFirst = ::GetTickCount();
        WaitFor([&] { return ::GetTickCount() - dwFirst > 2 * ::GetDoubleClickTime(); });
        RECT rc = {};
        EXPECT_TRUE(program.ItemRect(Item(name), rc));
        program.ClickWindow(program.Tree(), POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });  // on its name
        return ::GetTickCount();
    }
    // Until the rename of a click at dwClick would have begun: its time has passed, and the
    // program's loop, which takes a timer only when no other message waits, has come round
    // after that more than once.
    void WaitPastRenameStart(DWORD dwClick)
    {
        int nRounds = 0;
        ASSERT_TRUE(WaitFor([&] {
            if (::GetTickCount() - dwClick < 3 * ::GetDoubleClickTime())
                return false;
            DWORD_PTR nAnswer = 0;
            return ::SendMessageTimeoutA(program.Tree(), WM_NULL, 0, 0, SMTO_NORMAL, kStateLimitMs, &nAnswer) &&
                   ++nRounds >= 3;
        }));
    }
    void ClickTab(HWND hTabs, int nTab)
    {
        const RECT rc = ReadTabRect(hTabs, nTab);
        ASSERT_LT(rc.left, rc.right);
        program.ClickWindow(hTabs, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
    }
    // No name box over the tree; what the user types then names no note.
    void ExpectNoRenameBox()
    {
        EXPECT_EQ(nullptr, TreeView_GetEditControl(program.Tree())) << program.Seen();
        UserInput::Type("meeting notes");
        UserInput::Key(VK_RETURN);
    }
};

TEST_F(NoteRenameInput, AClickOnAnotherFolderTabBeforeTheRenameStartsRenamesNothing)
{
    std::string path = WriteDocument("two.vlm", { { "Work", { "Alpha", "Beta" } }, { "Home", { "Garden" } } });
    ASSERT_NO_FATAL_FAILURE(StartOn(path));
    HWND hTabs = FindFolderTabs(program.Frame());
    ASSERT_NE(nullptr, hTabs);
    ASSERT_TRUE(WaitFor([&] { return ReadTabTexts(hTabs) == std::vector<std::string>{ "Work", "Home" }; }));

    const DWORD dwClick = ClickSelectedNote("Beta");
    ClickTab(hTabs, 1);
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Garden" }; }))
        << program.Seen();
    ASSERT_NO_FATAL_FAILURE(WaitPastRenameStart(dwClick));
    ExpectNoRenameBox();
    EXPECT_TRUE(WaitFor([&] { return !TreeView_GetEditControl(program.Tree()); }));
    EXPECT_EQ((std::vector<std::string>{ "Garden" }), program.TopLevelNames());

    ClickTab(hTabs, 0);
    EXPECT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Alpha", "Beta" }; }))
        << program.TopLevelNames().size();
    EXPECT_EQ(nullptr, TreeView_GetEditControl(program.Tree()));
}

TEST_F(NoteRenameInput, AnotherDocumentOpenedWithCtrlOBeforeTheRenameStartsRenamesNothing)
{
    std::string other = WriteDocument("other.vlm", { { "Other", { "First", "Second" } } });
    std::string path = WriteDocument("work.vlm", { { "Work", { "Alpha", "Beta" } } });
    ASSERT_NO_FATAL_FAILURE(StartOn(path));

    const DWORD dwClick = ClickSelectedNote("Beta");
    UserInput::Key('O', { VK_CONTROL });
    ASSERT_TRUE(program.EnterInBox(other)) << program.Seen();
    // the selection of another note changed the document: not saved
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("Save changes") != std::string::npos; }))
        << program.Seen();
    UserInput::Key('N');
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "First", "Second" }; }))
        << program.Seen();
    ASSERT_NO_FATAL_FAILURE(WaitPastRenameStart(dwClick));
    ExpectNoRenameBox();
    EXPECT_TRUE(WaitFor([&] { return !TreeView_GetEditControl(program.Tree()); }));
    EXPECT_EQ((std::vector<std::string>{ "First", "Second" }), program.TopLevelNames());
    EXPECT_EQ("no box", program.BoxText());
}

}  // namespace
