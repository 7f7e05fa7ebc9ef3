// The menu bar of Velmora.exe reached by the keyboard from the note tree, the note and the find
// results: Alt or F10, then Down, opens the File menu, its rows read from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <initializer_list>
#include <string>
#include "support/ProgramFixture.h"
#include "support/ScreenText.h"

namespace {

const int kResultsGridId = 1012;

class MenuBarKeysInput : public ProgramFixture
{
protected:
    MenuBarKeysInput() : ProgramFixture("MenuBarKeys") {}

    // Whether the open popup menu draws the row's text.
    static bool MenuShows(HWND hPopup, const std::string& text)
    {
        HFONT hFont = CreateMetricsFont(&NONCLIENTMETRICSA::lfMenuFont);
        RECT rc;
        ::GetClientRect(hPopup, &rc);
        const bool bShown = ScreenShowsText(hPopup, rc, text, hFont);
        ::DeleteObject(hFont);
        return bShown;
    }
};

TEST_F(MenuBarKeysInput, AltOrF10ThenDownOpenTheFileMenuFromTheTreeTheNoteAndTheFindResults)
{
    ::WritePrivateProfileStringA("MainFrame", "m_wndBottomDlg", "1", (*m_folder / "VlmSettings.ini").c_str());
    ASSERT_TRUE(program.Start(m_folder->Path(), "")) << program.BoxText();
    ASSERT_TRUE(program.Activate());
    struct Place
    {
        const char* pszName;
        std::function<HWND(ProgramDriver&)> focus;  // gives the keys to a window, returns it
    };
    const Place places[] = {
        { "note tree", [](ProgramDriver& p) { UserInput::Key(VK_F5); return p.Tree(); } },  // View > Focus To Tree
        { "note", [](ProgramDriver& p) { UserInput::Key(VK_F6); return p.View(); } },      // View > Focus To Editor
        { "find results", [](ProgramDriver& p) {
             HWND hGrid = DescendantWithId(p.Frame(), kResultsGridId);
             if (hGrid)
                 p.ClickCenter(hGrid);
             return hGrid;
         } },
    };
    for (const Place& place : places) {
        for (WORD vkMenuKey : { VK_MENU, VK_F10 }) {
            SCOPED_TRACE(std::string(place.pszName) + (vkMenuKey == VK_MENU ? ", Alt" : ", F10"));
            HWND hFocus = place.focus(program);
            ASSERT_NE(nullptr, hFocus);
            ASSERT_TRUE(WaitFor([&] { return program.Focus() == hFocus; })) << ClassOf(program.Focus());
            UserInput::Key(vkMenuKey);
            UserInput::Key(VK_DOWN);
            HWND hPopup = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (hPopup = program.TopWindow("#32768")) != nullptr; })) << program.Seen();
            // "&Open..." and "Save &As...", past their underlined letters
            EXPECT_TRUE(WaitFor([&] { return MenuShows(hPopup, "pen...") && MenuShows(hPopup, "s..."); }))
                << "the File menu's rows";
            UserInput::Key(VK_ESCAPE);  // the menu closes, the bar stays active
            UserInput::Key(VK_ESCAPE);
            ASSERT_TRUE(WaitFor([&] { return !program.TopWindow("#32768"); })) << program.Seen();
        }
    }
}

}  // namespace
