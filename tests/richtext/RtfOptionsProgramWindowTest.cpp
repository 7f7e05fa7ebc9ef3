// View > RTF > Options... in Velmora.exe, from the keyboard: the sheet's word selection reaches
// the rich-text view on OK, and the command waits for a rich-text note.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/RichTextIds.h"
#include "resources/resource.h"
#include "support/ProgramFixture.h"

namespace
{
const UINT kRtfOptions = 32949;

class RtfOptionsProgramTest : public ProgramFixture
{
protected:
    RtfOptionsProgramTest() : ProgramFixture("RtfOptions") {}

    // A document of a rich-text note and an HTML note, opened in the program on the one of the type.
    void OpenNote(int nType)
    {
        CXMLTree* pFolder = Folders().ResetFolders(CString());
        pFolder->m_strName = "Notes";
        pFolder->InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 several words of rich text}", FALSE, FALSE, "");
        pFolder->InsertNote("Page", NULL, NULL, 1, 0, "<html><body>a page</body></html>", FALSE, FALSE, "");
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        const std::string path = *m_folder / "notes.vlm";
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        m_doc->OnNewDocument();
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << program.BoxText();
        program.Activate();
        program.ClickItem(program.TopLevelItem(nType == 2 ? 0 : 1));
        ASSERT_TRUE(WaitFor([&] { return RichTextShown() == (nType == 2); })) << ClassOf(Pane());
    }
    HWND Pane() const
    {
        HWND hFrame = program.Frame();
        return hFrame ? ::GetDlgItem(hFrame, ProgramDriver::kPaneView) : nullptr;
    }
    // The right pane is the rich-text view, itself a rich edit.
    bool RichTextShown() const { return lstrcmpiA(ClassOf(Pane()).substr(0, 8).c_str(), "RichEdit") == 0; }
    // Opens View > RTF from the keyboard, the rows counted in the program's own menu.
    void OpenRtfMenu()
    {
        HMODULE hProgram = ::LoadLibraryExA((*m_folder / "Velmora.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        HMENU hBar = hProgram ? ::LoadMenuA(hProgram, MAKEINTRESOURCEA(IDR_MAINFRAME)) : nullptr;
        ASSERT_NE(nullptr, hBar);
        HMENU hView = ::GetSubMenu(hBar, 1);
        int nDown = 0;  // the rows a Down key passes over: all but the separators
        for (int i = 0; i < ::GetMenuItemCount(hView); ++i) {
            HMENU hSub = ::GetSubMenu(hView, i);
            if (hSub && ::GetMenuState(hSub, kRtfOptions, MF_BYCOMMAND) != (UINT)-1)
                break;
            nDown += !(::GetMenuState(hView, i, MF_BYPOSITION) & MF_SEPARATOR);
        }
        ::DestroyMenu(hBar);
        ::FreeLibrary(hProgram);
        program.Activate();
        UserInput::Key('V', {VK_MENU});
        ASSERT_TRUE(WaitFor([] { return ::FindWindowA("#32768", nullptr) != nullptr; }, 3000)) << "no View menu";
        for (int i = 0; i < nDown; ++i)
            UserInput::Key(VK_DOWN);
        UserInput::Key(VK_RIGHT);
    }
    // The sheet's shown page's control.
    static HWND PageItem(HWND hSheet, int nID)
    {
        for (HWND hChild = ::GetWindow(hSheet, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            if (HWND hItem = ::GetDlgItem(hChild, nID))
                return hItem;
        return nullptr;
    }
    LRESULT ViewOptions() const { return ::SendMessageA(Pane(), EM_GETOPTIONS, 0, 0); }
};

// The word-selection box clicked off and then on: each OK gives the open view the choice at
// once, and leaves the view's other options as they were.
TEST_F(RtfOptionsProgramTest, OkGivesTheOpenViewTheWordSelectionChoice)
{
    OpenNote(2);
    ASSERT_FALSE(HasFailure());
    const LRESULT nBefore = ViewOptions();
    ASSERT_TRUE(nBefore & ECO_AUTOWORDSELECTION) << "word selection is on by default";
    for (bool bOn : {false, true}) {
        OpenRtfMenu();
        ASSERT_FALSE(HasFailure());
        UserInput::Key(VK_DOWN);  // Ruler, then Options...
        UserInput::Key(VK_RETURN);
        HWND hSheet = nullptr, hWordSel = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            hSheet = program.TopWindow("#32770");
            return hSheet && (hWordSel = PageItem(hSheet, IDC_OPTIONS_WORD_SEL)) != nullptr;
        })) << program.BoxText();
        EXPECT_EQ(bOn ? BST_UNCHECKED : BST_CHECKED, ::SendMessageA(hWordSel, BM_GETCHECK, 0, 0));
        program.ClickCenter(hWordSel);
        ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(hWordSel, BM_GETCHECK, 0, 0) == (bOn ? BST_CHECKED : BST_UNCHECKED); }));
        program.ClickCenter(::GetDlgItem(hSheet, IDOK));
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hSheet); }));
        EXPECT_EQ(bOn, (ViewOptions() & ECO_AUTOWORDSELECTION) != 0);
        EXPECT_EQ(nBefore & ~ECO_AUTOWORDSELECTION, ViewOptions() & ~ECO_AUTOWORDSELECTION);
    }
}

// With an HTML note shown the command is greyed in the menu the user opens.
TEST_F(RtfOptionsProgramTest, OptionsAreGreyedWithoutTheRichTextView)
{
    for (int nType : {1, 2}) {
        OpenNote(nType);
        ASSERT_FALSE(HasFailure());
        OpenRtfMenu();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(WaitFor([] {
            int nMenus = 0;
            ::EnumWindows([](HWND h, LPARAM l) -> BOOL {
                *reinterpret_cast<int*>(l) += ClassOf(h) == "#32768" && ::IsWindowVisible(h);
                return TRUE;
            }, (LPARAM)&nMenus);
            return nMenus >= 2;
        }, 3000)) << "no RTF menu";
        EXPECT_EQ(nType == 2, program.MenuItemEnabled(1, kRtfOptions)) << nType;
        UserInput::Key(VK_ESCAPE);
        UserInput::Key(VK_ESCAPE);
        UserInput::Key(VK_ESCAPE);
        program.Kill();
    }
}
}
