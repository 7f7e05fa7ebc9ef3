// The empty view of Velmora.exe: a document whose folder has no selected note, named on the
// command line, opens on the empty view with its text.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include "app/FolderHelpers.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/BarDragFixture.h"
#include "support/ProgramWindowIds.h"

namespace {

const int kEmptyText = 1089;  // the empty view's text control
const int kEmptyViewTemplate = 232;

// "left,top,right,bottom" of a child window in its parent's client area.
std::string PlaceInParent(HWND hChild)
{
    RECT rc = {};
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hChild), reinterpret_cast<POINT*>(&rc), 2);
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

// Where the program's dialog template lays out the text, made here from the program's file.
std::string TextPlaceOnTemplate(const std::string& strExe)
{
    HMODULE hExe = ::LoadLibraryExA(strExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HWND hHost = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
    HWND hForm = ::CreateDialogParamA(hExe, MAKEINTRESOURCEA(kEmptyViewTemplate), hHost,
                                      [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    HWND hText = hForm ? ::GetDlgItem(hForm, kEmptyText) : nullptr;
    std::string place = hText ? PlaceInParent(hText) : "no text on the template";
    ::DestroyWindow(hHost);
    ::FreeLibrary(hExe);
    return place;
}

class EmptyViewTest : public ProgramFixture
{
protected:
    EmptyViewTest() : ProgramFixture("EmptyView") {}

    // Folder "Work" with one rich-text note, Shown (selected).
    std::string WriteDocument()
    {
        OneFolder("Work", [](CXMLTree& work) {
            work.InsertNote("Shown", NULL, NULL, 2, 0, "{\\rtf1 Shown text}", FALSE, FALSE, "")->SetValue("selected", "true");
        });
        Folders().m_iCurFolder = 0;
        return SaveDocument("empty.vlm");
    }
};

// The user deletes the shown top-level note, the folder's only one, and saves; opened again by
// its name, the document shows the empty view, which says there is no note to show.
TEST_F(EmptyViewTest, ADocumentWithoutASelectedNoteOpensOnTheEmptyViewsText)
{
    const std::string path = WriteDocument();
    const std::string args = "\"" + path + "\"";
    ASSERT_TRUE(program.Start(m_folder->Path(), args)) << program.BoxText();
    program.Activate();
    ASSERT_TRUE(WaitFor([&] { return program.StatusPane(kViewModePane) == "RTF VIEW"; }))
        << program.StatusPane(kViewModePane);
    program.ClickItem(TreeView_GetRoot(program.Tree()));
    ASSERT_EQ("Shown", program.ItemText(program.Selection()));
    UserInput::Key(VK_DELETE);
    ASSERT_TRUE(WaitFor([&] { return program.StatusPane(kViewModePane) == "EMPTY VIEW"; }))
        << program.StatusPane(kViewModePane) << " " << program.BoxText();
    ASSERT_TRUE(program.TopLevelNames().empty());
    EXPECT_EQ("", TextOf(program.Child("Static", kEmptyText)));  // a refill empties the text
    UserInput::Key('S', { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return FileExists((path + ".1.bak").c_str()); })) << program.BoxText();
    ASSERT_EQ(0, program.Close()) << program.BoxText();

    // the empty view has no rich edit for the driver to wait for
    ASSERT_TRUE(program.Start(m_folder->Path(), args, false)) << program.BoxText();
    ASSERT_TRUE(WaitFor([&] { return (program.m_hMain = program.TopWindow("")) && program.Tree(); }));
    program.Activate();
    ASSERT_TRUE(WaitFor([&] { return program.StatusPane(kViewModePane) == "EMPTY VIEW"; }))
        << program.StatusPane(kViewModePane) << " " << program.BoxText();
    HWND hText = program.Child("Static", kEmptyText);
    ASSERT_NE(nullptr, hText);
    // the empty view is the form in the pane, its text drawn in it
    EXPECT_EQ((int)ProgramDriver::kPaneView, ::GetDlgCtrlID(::GetParent(hText)));
    // made from its template, a dialog of the system's class, with the text where the template puts it
    EXPECT_EQ("#32770", ClassOf(::GetParent(hText)));
    EXPECT_EQ(TextPlaceOnTemplate(m_folder->Path() + "Velmora.exe"), PlaceInParent(hText));
    EXPECT_EQ("No a tree node content!", TextOf(hText));
    EXPECT_TRUE(WaitFor([&] { return ScreenShot(WindowRect(hText)).InkPixels() >= 40; }));
}

}
