// Notes > Advanced... > Stats in Velmora.exe by the keys: the keys are on the page as the box
// opens, and the arrows and the page keys scroll the page, which is taller than the box.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/ToolDialogIds.h"
#include "support/ProgramFixture.h"
#include "support/ScreenPixels.h"

namespace {

class NoteStatisticsKeysInput : public ProgramFixture
{
protected:
    NoteStatisticsKeysInput() : ProgramFixture("NoteStatisticsKeys") {}
};

// The page's area as the screen shows it, one colour a pixel.
std::vector<COLORREF> Shown(HWND hPage)
{
    RECT rc;
    ::GetClientRect(hPage, &rc);
    ScreenPixels pixels(hPage, rc);
    std::vector<COLORREF> colours;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            colours.push_back(pixels.At(x, y));
    return colours;
}

TEST_F(NoteStatisticsKeysInput, TheKeysAreOnThePageAndScrollIt)
{
    OneFolder("Work", [](CXMLTree& work) {
        XMLelement* pNote = work.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 Alpha text}", FALSE, FALSE, "");
        pNote->SetValue("selected", "true");
        pNote->SetValue("description", "A note whose statistics fill more than the box shows.");
    });
    ASSERT_NO_FATAL_FAILURE(StartOnSaved());
    UserInput::Key(VK_F5);  // View > Focus To Tree
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    UserInput::Key(VK_RETURN, { VK_SHIFT });  // Notes > Advanced... > Stats
    HWND hBox = program.WaitForWindow("Statistic");
    ASSERT_TRUE(hBox) << program.Seen();
    HWND hBrowser = DescendantWithId(hBox, IDC_STATISTICS_BROWSER);
    ASSERT_TRUE(hBrowser);

    HWND hPage = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        hPage = program.Focus();
        return hPage && (hPage == hBrowser || ::IsChild(hBrowser, hPage));
    })) << "the keys are on " << ClassOf(program.Focus()) << " " << ::GetDlgCtrlID(program.Focus());
    ASSERT_TRUE(hPage && (hPage == hBrowser || ::IsChild(hBrowser, hPage)));

    // the page drawn: the same picture twice in a row
    std::vector<COLORREF> top = Shown(hPage);
    ASSERT_TRUE(WaitFor([&] {
        std::vector<COLORREF> again = Shown(hPage);
        std::swap(again, top);
        return again == top;
    }));
    std::vector<COLORREF> last = top;
    const struct
    {
        const char* pszKey;
        WORD vk;
    } kScrolls[] = { { "Down", VK_DOWN }, { "PgDn", VK_NEXT } };
    for (const auto& scroll : kScrolls) {
        SCOPED_TRACE(scroll.pszKey);
        UserInput::Key(scroll.vk);
        EXPECT_TRUE(WaitFor([&] { return Shown(hPage) != last; })) << "the page does not move";
        last = Shown(hPage);
    }
    // PgUp and Up go back the same way, to the top of the page
    UserInput::Key(VK_PRIOR);
    UserInput::Key(VK_UP);
    EXPECT_TRUE(WaitFor([&] { return Shown(hPage) == top; })) << "the page is back at its top";

    UserInput::Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !program.Window("Statistic"); })) << program.Seen();
}

}  // namespace
