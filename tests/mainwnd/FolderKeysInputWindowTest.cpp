// The keyboard's roads between folders in Velmora.exe, driven only by the mouse and the keyboard:
// Ctrl+Tab back to the folder left by its tab, from the tree and from every note view.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/TabStripReader.h"

namespace
{
class FolderKeysInputTest : public ProgramFixture
{
protected:
    FolderKeysInputTest() : ProgramFixture("FolderKeys") {}

    // "Folder #1" to "Folder #3", each with one note, selected, named "Note in #1" and so on,
    // whose text is its name: of the type in the first folder, rich text in the others; the
    // program opens on the folder of the index.
    void StartOnThreeFolders(int nFirstType, int nCurrent)
    {
        CFolderList& folders = Folders();
        for (int i = 0; i < 3; i++)
        {
            CXMLTree* pFolder = i == 0 ? folders.ResetFolders(CString()) : new CXMLTree;
            if (i > 0)
                folders.m_arFolders.Add(pFolder);
            pFolder->m_strName.Format("Folder #%d", i + 1);
            CString strName;
            strName.Format("Note in #%d", i + 1);
            const int nType = i == 0 ? nFirstType : 2;
            const CString strBody = nType == 2 ? "{\\rtf1 " + strName + "}" : nType == 1 ? "<DIV>" + strName + "</DIV>" : strName;
            pFolder->InsertNote(strName, NULL, NULL, nType, 0, strBody, FALSE, FALSE, "")->AddProperty("selected", "true");
            if (pFolder->GetElements().GetSize() > 1)  // without the note a new folder starts with
                pFolder->DeleteNote(pFolder->GetElements()[0], nullptr);
        }
        folders.m_iCurFolder = nCurrent;
        SetForm(FALSE, FALSE, "");
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
        m_hTabs = FindFolderTabs(program.Frame());
        ASSERT_NE(nullptr, m_hTabs);
        ASSERT_TRUE(ShowsFolder(nCurrent));
    }
    void ClickTab(int nTab)
    {
        const RECT rc = ReadTabRect(m_hTabs, nTab);
        ASSERT_LT(rc.left, rc.right);
        program.ClickWindow(m_hTabs, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    // The folder's tab is the current one and the tree shows its note.
    bool ShowsFolder(int nFolder)
    {
        const std::string strNote = "Note in #" + std::to_string(nFolder + 1);
        return WaitFor([&] {
            return TabCtrl_GetCurSel(m_hTabs) == nFolder && program.TopLevelNames() == std::vector<std::string>{strNote};
        });
    }
    std::string Shown()
    {
        return "tab " + std::to_string(TabCtrl_GetCurSel(m_hTabs)) + ", tree " +
               (program.TopLevelNames().empty() ? std::string("empty") : program.TopLevelNames()[0]);
    }

    HWND m_hTabs = nullptr;
};
}

// Right after the tab of another folder was clicked, Ctrl+Tab returns to the folder left, and
// pressed again goes back: with the keys in the tree (F5) or in the note's view.
TEST_F(FolderKeysInputTest, CtrlTabReturnsToTheFolderLeftByItsTab)
{
    struct Case
    {
        const char* pszFrom;
        int nType;
        bool bTree;
    } cases[] = {
        {"the tree", 2, true},
        {"a rich-text note", 2, false},
        {"a plain-text note", 0, false},
        {"an HTML note", 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszFrom);
        ASSERT_NO_FATAL_FAILURE(StartOnThreeFolders(c.nType, 2));
        ClickTab(0);
        ASSERT_TRUE(ShowsFolder(0)) << Shown();
        HWND hKeys = program.Tree();
        if (c.bTree)
            UserInput::Key(VK_F5);
        else
        {
            ASSERT_TRUE(WaitFor([&] {
                hKeys = c.nType == 0 ? program.Child("Scintilla") : program.View();
                return hKeys && (c.nType == 0 || TextOf(hKeys).find("Note in #1") != std::string::npos);
            }));
            program.ClickCenter(hKeys);
        }
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hKeys; })) << ClassOf(program.Focus());
        UserInput::Key(VK_TAB, {VK_CONTROL});
        EXPECT_TRUE(ShowsFolder(2)) << Shown();
        UserInput::Key(VK_TAB, {VK_CONTROL});
        EXPECT_TRUE(ShowsFolder(0)) << Shown();
        program.Kill();
    }
}

// Folders > Rename (Shift+F7) on a folder whose tree is scrolled: the tree shows the same notes
// after the rename, and the folder keeps that scroll position in the saved document.
TEST_F(FolderKeysInputTest, RenamingAFolderKeepsItsTreeWhereTheUserScrolledIt)
{
    CXMLTree* pFolder = Folders().ResetFolders(CString());
    pFolder->m_strName = "Long";
    for (int i = 0; i < 80; i++)
    {
        CString strName;
        strName.Format("Note %02d", i);
        XMLelement* pNote = pFolder->InsertNote(strName, NULL, NULL, 2, 0, "{\\rtf1 " + strName + "}", FALSE, FALSE, "");
        if (i == 0)
            pNote->AddProperty("selected", "true");
    }
    pFolder->DeleteNote(pFolder->GetElements()[0], nullptr);  // the note a new folder starts with
    SetForm(FALSE, FALSE, "");
    ASSERT_NO_FATAL_FAILURE(StartOnSaved());
    m_hTabs = FindFolderTabs(program.Frame());
    HWND hTree = program.Tree();
    const auto firstShown = [&] {
        return program.ItemText((HTREEITEM)::SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    };
    ASSERT_TRUE(WaitFor([&] { return firstShown() == "Note 00"; })) << firstShown();
    // the scroll bar's lower part, clicked: a page down each time
    RECT rc;
    ::GetClientRect(hTree, &rc);
    for (int i = 0; i < 3; i++)
        program.ClickWindow(hTree, POINT{rc.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2, rc.bottom - 30});
    std::string strScrolled;
    ASSERT_TRUE(WaitFor([&] { return (strScrolled = firstShown()) > "Note 20"; })) << strScrolled;
    const int nScrolled = atoi(strScrolled.c_str() + 5);  // one row a note

    program.ClickWindow(hTree, POINT{10, 10});  // the first note shown, clicked: the keys in the tree
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hTree; }));
    UserInput::Key(VK_F7, {VK_SHIFT});
    ASSERT_TRUE(program.EnterInBox("Renamed")) << program.Seen();
    ASSERT_TRUE(WaitFor([&] { return ReadTabTexts(m_hTabs) == std::vector<std::string>{"Renamed"}; }));
    EXPECT_TRUE(WaitFor([&] { return firstShown() == strScrolled; })) << firstShown() << " instead of " << strScrolled;

    const std::string path = m_folder->Path() + "notes.vlm";
    UserInput::Key('S', {VK_CONTROL});
    ASSERT_TRUE(WaitFor([&] { return TextOf(program.Frame()).find('*') == std::string::npos; }));
    program.Kill();
    ASSERT_TRUE(Open(path));
    EXPECT_STREQ("Renamed", Folders().GetCurrentFolder()->m_strName);
    EXPECT_EQ(nScrolled, Folders().GetCurrentFolder()->m_nVScrollPos);
}
