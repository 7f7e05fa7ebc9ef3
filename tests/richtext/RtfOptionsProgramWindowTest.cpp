// View > RTF > Options... in Velmora.exe: the word selection clicked in the sheet reaches the
// open rich-text view on OK; the keys follow the sheet from page to page.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/RichTextIds.h"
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
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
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
    // The sheet's shown page's control.
    static HWND PageItem(HWND hSheet, int nID)
    {
        for (HWND hChild = ::GetWindow(hSheet, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            if (HWND hItem = ::GetDlgItem(hChild, nID))
                return hItem;
        return nullptr;
    }
    LRESULT ViewOptions() const { return ::SendMessageA(Pane(), EM_GETOPTIONS, 0, 0); }
    // Opens the sheet from the menu command; its window once its first page is there.
    HWND OpenSheet() const
    {
        ::PostMessageA(program.Frame(), WM_COMMAND, kRtfOptions, 0);
        HWND hSheet = nullptr;
        WaitFor([&] {
            hSheet = program.TopWindow("#32770");
            return hSheet && PageItem(hSheet, IDC_OPTIONS_UNITS) != nullptr;
        });
        return hSheet;
    }
    // A program that no longer answers shows nothing checked.
    static bool Checked(HWND hButton)
    {
        DWORD_PTR nState = BST_UNCHECKED;
        ::SendMessageTimeoutA(hButton, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &nState);
        return nState == BST_CHECKED;
    }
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
        ::PostMessageA(program.Frame(), WM_COMMAND, kRtfOptions, 0);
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

// The keys on "Inches", then Ctrl+Tab: the keys go to the page now shown (or its tab strip),
// and the next key acts there: never on a control of the hidden page, never a hang.
TEST_F(RtfOptionsProgramTest, AfterCtrlTabTheKeysActOnTheShownPage)
{
    OpenNote(2);
    ASSERT_FALSE(HasFailure());
    const struct
    {
        const char* pszCase;
        WORD vk;
        int nWrapChecked;  // the wrap choice checked afterwards: 1222 no wrap, 1224 window, 1225 ruler
    } kCases[] = {
        { "Space", VK_SPACE, 1224 },
        { "the letter of Centimeters on the hidden page", 'C', 1224 },
        { "the letter of Wr&ap to ruler, also Pic&as on the hidden page", 'A', 1225 },
        { "the letter of &Wrap to window, also Automatic &word selection", 'W', 1224 },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        HWND hSheet = OpenSheet();
        ASSERT_TRUE(hSheet) << program.Seen();
        HWND hInches = PageItem(hSheet, IDC_OPTIONS_UNITS);
        HWND hWordSel = PageItem(hSheet, IDC_OPTIONS_WORD_SEL);
        const bool bWordSel = Checked(hWordSel);
        program.ClickCenter(hInches);
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hInches && Checked(hInches); })) << ClassOf(program.Focus());

        UserInput::Key(VK_TAB, { VK_CONTROL });
        HWND hWindow = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            hWindow = PageItem(hSheet, 1224);
            return hWindow && ::IsWindowVisible(hWindow) && !::IsWindowVisible(hInches);
        })) << "Ctrl+Tab shows the Rich Text page";
        HWND hShownPage = ::GetParent(hWindow);
        HWND hTabs = (HWND)::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0);
        const auto keysOnShownPage = [&] {
            HWND hFocus = program.Focus();
            return hFocus && ::IsWindowVisible(hFocus) && (hFocus == hTabs || ::IsChild(hShownPage, hFocus));
        };
        EXPECT_TRUE(WaitFor(keysOnShownPage)) << "the keys are on " << ClassOf(program.Focus()) << " \""
                                              << TextOf(program.Focus()) << "\"";

        UserInput::Key(c.vk);
        EXPECT_TRUE(WaitFor([&] { return Checked(PageItem(hSheet, c.nWrapChecked)); }))
            << "the shown page's choice";
        EXPECT_TRUE(Checked(hInches)) << "the hidden page keeps its unit";
        EXPECT_EQ(bWordSel, Checked(hWordSel)) << "the hidden page keeps its word selection";
        EXPECT_TRUE(keysOnShownPage()) << "the keys are on " << ClassOf(program.Focus());

        // the sheet still answers the keys: Escape closes it
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hSheet); })) << "the sheet no longer answers: " << program.Seen();
    }
}

}
