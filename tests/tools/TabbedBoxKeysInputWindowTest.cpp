// The tabbed boxes of Velmora.exe (Settings, File Properties) worked by the keyboard alone:
// the Tab walk, the page keys and Esc, with what the pages draw read from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <set>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ScreenPixels.h"
#include "support/ScreenText.h"

namespace {

// The ids are looked up through Control. In the walk over the File Properties pages, kDescription,
// kCompress and kTrayIcon each mark one page, in the order that Right reaches them.
const int kTabs = 1024, kApply = 5, kDescription = 1081, kComments = 1346, kCompress = 1344, kTrayIcon = 1326;

// Each test starts the program, opens a box with a key and finds its windows through WaitForBox
// and Control. Keys go in as user input and the program handles them in its own time, so a key is
// followed by a wait for its effect before the next step relies on it.
class TabbedBoxKeysInput : public ProgramFixture
{
protected:
    TabbedBoxKeysInput() : ProgramFixture("TabbedBoxKeys") {}

    std::string Ini() const { return *m_folder / "VlmSettings.ini"; }
    HWND WaitForBox(const std::string& strTitle)
    {
        // The lambda writes hBox on each try, so after a timeout it still holds the last dialog
        // seen. Message boxes share the class #32770, which is why the title is compared again
        // before the handle is returned; another dialog gives null.
        HWND hBox = nullptr;
        WaitFor([&] { return (hBox = program.TopWindow("#32770")) != nullptr && TextOf(hBox) == strTitle; });
        return hBox && TextOf(hBox) == strTitle ? hBox : nullptr;
    }
    bool WaitForNoBox() { return WaitFor([&] { return program.TopWindow("#32770") == nullptr; }); }
    // The control of the box or of one of its pages with the id, a shown one first.
    static HWND Control(HWND hBox, int nId)
    {
        struct Search
        {
            int nId;
            HWND hFound;
        } search = { nId, nullptr };
        ::EnumChildWindows(hBox, [](HWND h, LPARAM l) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(l);
            // The first match is taken even when hidden, and a later one replaces it only if it is
            // shown. A hidden control is therefore returned when no shown one has the id, and null
            // when none has it at all.
            if (::GetDlgCtrlID(h) == s.nId && (!s.hFound || ::IsWindowVisible(h)))
                s.hFound = h;
            // The search goes on after a match, since a shown control may follow a hidden one with
            // the same id.
            return TRUE;
        }, (LPARAM)&search);
        return search.hFound;
    }
    // A shown control of the box's pages with the text, drawn there in the pages' font.
    static bool PageShows(HWND hBox, const std::string& text)
    {
        struct Search
        {
            const std::string& text;
            HWND hFound;
        } search = { text, nullptr };
        ::EnumChildWindows(hBox, [](HWND h, LPARAM l) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(l);
            // IsWindowVisible also looks at the parents, so a control on a hidden page does not
            // count even if its own visible style is set.
            if (::IsWindowVisible(h) && TextOf(h) == s.text)
                s.hFound = h;
            return s.hFound == nullptr;
        }, (LPARAM)&search);
        if (!search.hFound)
            return false;
        HDC hScreen = ::GetDC(nullptr);
        // Eight points in pixels of the screen: at 96 dpi, 8 * 96 / 72 rounds to 11, passed as
        // -11. The minus sign asks for the height of the characters rather than of the whole line
        // cell.
        const int nHeight = -::MulDiv(8, ::GetDeviceCaps(hScreen, LOGPIXELSY), 72);
        ::ReleaseDC(nullptr, hScreen);
        HFONT hFont = ::CreateFontA(nHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                    "MS Shell Dlg");
        RECT rc;
        ::GetClientRect(search.hFound, &rc);
        // The window text alone would not prove that anything was painted, so the pixels of the
        // control are searched for the same text.
        const bool bShown = ScreenShowsText(search.hFound, rc, text, hFont);
        ::DeleteObject(hFont);
        return bShown;
    }
    // The page with the first text is drawn, the one with the second is gone.
    static bool PageSwitched(HWND hBox, const std::string& strShown, const std::string& strGone)
    {
        // Both conditions must hold in the same try, because halfway through a switch the old page
        // may still be on the screen.
        return WaitFor([&] { return PageShows(hBox, strShown) && !PageShows(hBox, strGone); });
    }
    // Tab pressed until the focus has been on each window, at most nPresses times; the windows reached.
    std::set<HWND> TabThrough(const std::set<HWND>& wanted, int nPresses)
    {
        std::set<HWND> reached;
        for (int i = 0; i < nPresses && reached.size() < wanted.size(); ++i) {
            // The window that has the focus at the start is not counted; it must be reached by a
            // Tab. Asking for the window already focused thus walks a whole round back to it.
            const HWND hBefore = program.Focus();
            UserInput::Key(VK_TAB);
            // The result is not checked: a Tab that moves nothing just uses up one of the presses,
            // and nPresses ends the loop.
            WaitFor([&] { return program.Focus() != hBefore; });
            if (wanted.count(program.Focus()))
                reached.insert(program.Focus());
        }
        return reached;
    }
    std::string WriteDocument()
    {
        OneFolder("Work", [](CXMLTree& folder) {
            folder.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 Alpha text}", FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        // The quotes keep a path with spaces together as one argument on the command line.
        return "\"" + SaveDocument("Described.vlm") + "\"";
    }
};

TEST_F(TabbedBoxKeysInput, SettingsTabWalkReachesTheButtonsAndTheTabsAndThePageKeysSwitchPages)
{
    ASSERT_TRUE(program.Start(m_folder->Path(), "")) << program.BoxText();
    ASSERT_TRUE(program.Activate());
    UserInput::Key(VK_F9);
    HWND hBox = WaitForBox("Settings");
    ASSERT_TRUE(hBox) << program.BoxText();
    ASSERT_TRUE(PageShows(hBox, "Default insert note")) << "the General page";
    HWND hTabs = Control(hBox, kTabs);
    const std::set<HWND> buttons = { Control(hBox, IDOK), Control(hBox, IDCANCEL), Control(hBox, kApply), hTabs };
    EXPECT_EQ(buttons, TabThrough(buttons, 60)) << "focus on " << TextOf(program.Focus());
    // The first walk ends on whichever window came last, so a second one brings the focus to the
    // tabs, where the arrow keys are tried next.
    ASSERT_EQ(std::set<HWND>{ hTabs }, TabThrough({ hTabs }, 60)) << "focus on " << TextOf(program.Focus());

    // on the tabs, Right and Left
    UserInput::Key(VK_RIGHT);
    EXPECT_TRUE(PageSwitched(hBox, "Tree font", "Default insert note")) << "Right shows Tree";
    EXPECT_EQ(hTabs, program.Focus());
    UserInput::Key(VK_LEFT);
    EXPECT_TRUE(PageSwitched(hBox, "Default insert note", "Tree font")) << "Left shows General";
    UserInput::Key(VK_RIGHT);
    ASSERT_TRUE(PageSwitched(hBox, "Tree font", "Default insert note"));

    // from a page's control, the page keys
    UserInput::Key(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return ::IsChild(hBox, program.Focus()) && program.Focus() != hTabs; }));
    // Each row starts on the page that the row before it left: from Tree one forward, one more
    // forward, one back, and back to Tree. Reordering the rows breaks the pszGone texts and the
    // tab number checked at the end.
    const struct
    {
        WORD vk;
        std::initializer_list<WORD> modifiers;
        const char* pszShown;
        const char* pszGone;
    } kPageKeys[] = {
        { VK_TAB, { VK_CONTROL }, "Active Folder Color", "Tree font" },
        { VK_NEXT, { VK_CONTROL }, "Text font", "Active Folder Color" },
        { VK_PRIOR, { VK_CONTROL }, "Active Folder Color", "Text font" },
        { VK_TAB, { VK_CONTROL, VK_SHIFT }, "Tree font", "Active Folder Color" },
    };
    for (const auto& key : kPageKeys) {
        UserInput::Key(key.vk, key.modifiers);
        EXPECT_TRUE(PageSwitched(hBox, key.pszShown, key.pszGone)) << key.pszShown << " shows";
    }

    // Esc from the page: Cancel, which keeps the shown tab for the next time
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitForNoBox()) << program.BoxText();
    // Tree is the second tab, so its index from zero is 1. The default of -1 keeps a missing entry
    // from passing for a tab.
    EXPECT_TRUE(WaitFor([&] { return ::GetPrivateProfileIntA("CSettingsDialog", "CurrentTab", -1, Ini().c_str()) == 1; }));
}

TEST_F(TabbedBoxKeysInput, FilePropertiesEscInTheMultiLineEditsCancelsAndThePageKeysSwitchPages)
{
    ASSERT_TRUE(program.Start(m_folder->Path(), WriteDocument())) << program.BoxText();
    ASSERT_TRUE(program.Activate());
    for (int nEdit : { kDescription, kComments }) {
        SCOPED_TRACE(nEdit);
        UserInput::Key(VK_RETURN, { VK_CONTROL, VK_MENU });  // File > Properties
        HWND hBox = WaitForBox("File Properties");
        ASSERT_TRUE(hBox) << program.BoxText();
        HWND hDescription = Control(hBox, kDescription);
        // This matters in the second round: the "draft" typed into the description in the first
        // must be gone when the box opens again, so kDescription has to come first in the list.
        EXPECT_EQ("", TextOf(hDescription)) << "Esc kept nothing";
        UserInput::Key(VK_TAB, { VK_CONTROL });
        EXPECT_TRUE(PageSwitched(hBox, "Compress content (decrease store on disk speed)", "Author"));
        UserInput::Key(VK_PRIOR, { VK_CONTROL });
        EXPECT_TRUE(PageSwitched(hBox, "Author", "Compress content (decrease store on disk speed)"));
        program.ClickCenter(Control(hBox, nEdit));
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == Control(hBox, nEdit); })) << TextOf(program.Focus());
        UserInput::Type("draft");
        // Esc must meet an edit that already holds the text, or the cancel would have nothing to
        // discard.
        ASSERT_TRUE(WaitFor([&] { return TextOf(Control(hBox, nEdit)) == "draft"; }));
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(WaitForNoBox()) << program.BoxText();
    }
}

TEST_F(TabbedBoxKeysInput, FilePropertiesTabWalkReachesTheTabsAndTheButtonsOnEveryPage)
{
    ASSERT_TRUE(program.Start(m_folder->Path(), WriteDocument())) << program.BoxText();
    ASSERT_TRUE(program.Activate());
    UserInput::Key(VK_RETURN, { VK_CONTROL, VK_MENU });  // File > Properties
    HWND hBox = WaitForBox("File Properties");
    ASSERT_TRUE(hBox) << program.BoxText();
    HWND hTabs = Control(hBox, kTabs);
    const std::set<HWND> buttons = { Control(hBox, IDOK), Control(hBox, IDCANCEL), hTabs };
    for (int nPageControl : { kDescription, kCompress, kTrayIcon }) {
        SCOPED_TRACE(nPageControl);
        // Right from the round before may still be at work, and a walk begun too early would run
        // on the old page.
        ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(Control(hBox, nPageControl)) != FALSE; }));
        EXPECT_EQ(buttons, TabThrough(buttons, 20)) << "focus on " << TextOf(program.Focus());
        // Leaves the focus on the tabs, which the Right below needs to change the page.
        ASSERT_EQ(std::set<HWND>{ hTabs }, TabThrough({ hTabs }, 20)) << "focus on " << TextOf(program.Focus());
        UserInput::Key(VK_RIGHT);  // the next page
    }
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitForNoBox()) << program.BoxText();
}

// The box's own buttons draw the mark of the keys as a plain button does: the button with the keys
// looks otherwise, inside its edge, than when another has them.
TEST_F(TabbedBoxKeysInput, TheButtonWithTheKeysShowsTheFocusMark)
{
    ASSERT_TRUE(program.Start(m_folder->Path(), "")) << program.BoxText();
    ASSERT_TRUE(program.Activate());
    UserInput::Key(VK_F9);
    HWND hBox = WaitForBox("Settings");
    ASSERT_TRUE(hBox) << program.BoxText();
    for (int nButton : { IDOK, IDCANCEL, kApply }) {
        SCOPED_TRACE(nButton);
        HWND hButton = Control(hBox, nButton);
        ASSERT_EQ(std::set<HWND>{ hButton }, TabThrough({ hButton }, 60)) << "focus on " << TextOf(program.Focus());
        RECT rc;
        ::GetClientRect(hButton, &rc);
        // the ring three pixels inside the edge, where a plain button draws its dotted mark
        auto Ring = [&] {
            // Each call takes a new shot but reads the pixels in the same order, so equal indexes
            // in two rings mean the same place on the button. The corners are read twice.
            ScreenPixels shot(hButton, rc);
            std::vector<COLORREF> ring;
            for (int x = 3; x < shot.Width() - 3; ++x) {
                ring.push_back(shot.At(x, 3));
                // Height - 4 is the row three pixels in from the bottom: with a height of 23 the
                // last row is 22 and this one is 19.
                ring.push_back(shot.At(x, shot.Height() - 4));
            }
            for (int y = 3; y < shot.Height() - 3; ++y) {
                ring.push_back(shot.At(3, y));
                ring.push_back(shot.At(shot.Width() - 4, y));
            }
            return ring;
        };
        std::vector<COLORREF> focused;
        // Two shots in a row must agree, so that a button caught in the middle of painting is not
        // kept as the focused look.
        ASSERT_TRUE(WaitFor([&] { return (focused = Ring()) == Ring(); }));  // drawn and still
        UserInput::Key(VK_TAB);
        ASSERT_TRUE(WaitFor([&] { return program.Focus() != hButton; }));
        std::vector<COLORREF> unfocused;
        // One changed pixel ends this wait, so the count below decides whether the change is large
        // enough for a mark.
        ASSERT_TRUE(WaitFor([&] { return (unfocused = Ring()) != focused; })) << "the mark is not drawn";
        size_t nDiffering = 0;
        for (size_t i = 0; i < focused.size(); ++i)
            nDiffering += focused[i] != unfocused[i];
        // For a button of 75 by 23 the ring has 2 * 69 + 2 * 17 = 172 samples, and at least 43
        // must differ. A dotted line changes about half of them, which leaves room for dots that
        // match the background.
        EXPECT_GE(nDiffering, focused.size() / 4) << "a dotted ring: every other pixel";
    }
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitForNoBox()) << program.BoxText();
}

}  // namespace
