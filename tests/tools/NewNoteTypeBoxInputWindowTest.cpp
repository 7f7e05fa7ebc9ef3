// "Enable default insert note" cleared in Settings: Notes > New Note asks for the type, the box
// opening on a type a view shows, and OK gives a note that the rich-text view shows and takes typing.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <iterator>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/ToolDialogIds.h"
#include "resources/resource.h"
#include "support/ProgramFixture.h"
#include "support/ProgramMenuRows.h"

namespace {

// Drives the running program by simulated keys and clicks, from a saved document with one note to
// a second note typed in by hand. Input goes to whichever window holds the foreground or focus, so
// the test waits for a visible result after nearly every step before sending the next input. The
// fixture's helpers answer what the driver does not: whether a box has come to the front, what a
// list row reads, and which kind of view fills the pane.
class NewNoteTypeBox : public ProgramFixture
{
protected:
    NewNoteTypeBox() : ProgramFixture("NewNoteTypeBox") {}

    // The result of WaitFor is dropped, so the foreground is checked again at the end: a box that
    // exists but never came to the front gives null, and no keys are sent to it.
    HWND WaitForBox(const char* pszTitle) const
    {
        HWND hBox = nullptr;
        WaitFor([&] {
            hBox = program.Window(pszTitle);
            return hBox && ::IsWindowVisible(hBox) && ::GetForegroundWindow() == hBox;
        });
        return hBox && ::GetForegroundWindow() == hBox ? hBox : nullptr;
    }
    static std::string ListRow(HWND hList, int nRow)
    {
        wchar_t sz[64] = {};
        if (nRow < 0 || ::SendMessageW(hList, LB_GETTEXTLEN, nRow, 0) >= (LRESULT)std::size(sz))
            return "<none>";
        ::SendMessageW(hList, LB_GETTEXT, nRow, (LPARAM)sz);  // the system carries the text across
        char szText[64] = {};
        ::WideCharToMultiByte(CP_ACP, 0, sz, -1, szText, sizeof szText, nullptr, nullptr);
        return szText;
    }
    // The pane shows the rich-text view.
    bool ShowsRichText() const
    {
        // Window class names ignore case, so the comparison does too.
        return _stricmp(ClassOf(::GetDlgItem(program.Frame(), ProgramDriver::kPaneView)).c_str(), "RICHEDIT50W") == 0;
    }
};

TEST_F(NewNoteTypeBox, TheBoxOpensOnRichTextAndGivesANoteTheViewShows)
{
    OneFolder("Work", [](CXMLTree& work) {
        work.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 Alpha text\\par}", FALSE, FALSE, "")->SetValue("selected", "true");
    });
    Folders().m_iCurFolder = 0;
    ASSERT_NO_FATAL_FAILURE(StartOnSaved());
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("Alpha text") != std::string::npos; })) << program.ViewText();

    // Settings, General: "Enable default insert note" cleared, OK
    UserInput::Key(VK_F9);
    HWND hSettings = WaitForBox("Settings");
    ASSERT_TRUE(hSettings) << program.Seen();
    HWND hDefault = DescendantWithId(hSettings, IDC_GEN_SET_DEF);
    ASSERT_TRUE(hDefault && ::IsWindowVisible(hDefault)) << "the General page";
    // The single click below only clears the box if it starts ticked.
    ASSERT_EQ(BST_CHECKED, ::SendMessageA(hDefault, BM_GETCHECK, 0, 0));
    program.ClickCenter(hDefault);
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(hDefault, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
    program.ClickCenter(::GetDlgItem(hSettings, IDOK));
    // A modal box disables its owner; menu keys sent before the frame is enabled again would be
    // lost.
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hSettings) && ::IsWindowEnabled(program.Frame()); })) << program.Seen();

    // Notes > New Note
    const int nDowns = DownsToMenuRow(*m_folder / "Velmora.exe", 4, 32844);
    ASSERT_GE(nDowns, 0);
    ASSERT_TRUE(program.OpenMenu('N')) << program.Seen();
    for (int i = 0; i < nDowns; ++i)
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RETURN);
    HWND hBox = WaitForBox("Select Note Type");
    ASSERT_TRUE(hBox) << program.Seen();
    HWND hList = ::GetDlgItem(hBox, IDC_VIEW_TYPE_LIST);
    EXPECT_EQ("RTF", ListRow(hList, (int)::SendMessageA(hList, LB_GETCURSEL, 0, 0)));
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox); })) << program.Seen();

    // the new note's name is typed, then its text into the view of rich text
    ASSERT_TRUE(WaitFor([&] { return TreeView_GetEditControl(program.Tree()) != nullptr; })) << program.Seen();
    UserInput::Type("Fresh");
    UserInput::Key(VK_RETURN);
    // The tree has an edit control only while a label is being edited, so its disappearance means
    // the name was taken or dropped; the next check tells which.
    ASSERT_TRUE(WaitFor([&] { return !TreeView_GetEditControl(program.Tree()); }));
    EXPECT_EQ("Fresh", program.ItemText(program.Selection()));
    ASSERT_TRUE(WaitFor([&] { return ShowsRichText(); }))
        << "the pane shows " << TextOf(::GetDlgItem(program.Frame(), ProgramDriver::kPaneView));
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
    UserInput::Type("fresh text");
    // Compared whole, not searched: the new note must hold nothing but the typed text.
    EXPECT_TRUE(WaitFor([&] { return program.ViewText() == "fresh text"; })) << program.ViewText();
}

}  // namespace
