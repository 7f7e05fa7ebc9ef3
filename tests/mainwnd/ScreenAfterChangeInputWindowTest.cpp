// What Velmora.exe shows right after a change the user makes: the note drawn whole after the
// tree pane is docked elsewhere, and the status bar true from the first frame and after Convert.
// Driven by real input, read from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ScreenPixels.h"
#include "support/ProgramWindowIds.h"

namespace {


class ScreenAfterChangeInput : public ProgramFixture
{
protected:
    ScreenAfterChangeInput() : ProgramFixture("ScreenAfterChange") {}

    // Folder "Work": the rich-text note Lines, four short lines with its caret stored at the "r"
    // of "three" (line 3, column 2), shown; the HTML note Page.
    std::string WriteDocument()
    {
        OneFolder("Work", [](CXMLTree& work) {
            XMLelement* pLines = work.InsertNote("Lines", NULL, NULL, 2, 0,
                                                 "{\\rtf1 one\\par two\\par three\\par four}", FALSE, FALSE, "");
            work.InsertNote("Page", NULL, NULL, 1, 0, "<html><body><p>page</p></body></html>", FALSE, FALSE, "");
            pLines->SetValue("selected", "true");
            pLines->SetValue("curline", "10");
        });
        Folders().m_iCurFolder = 0;
        return "\"" + SaveDocument() + "\"";
    }
    void Start()
    {
        ASSERT_TRUE(program.Start(m_folder->Path(), WriteDocument())) << program.BoxText();
        program.Activate();
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("four") != std::string::npos; }))
            << program.ViewText();
    }

    // The rows of the view's client area that hold ink (pixels other than its background), from the top.
    std::vector<bool> InkRows() const
    {
        HWND hView = program.View();
        RECT rc = {};
        ::GetClientRect(hView, &rc);
        std::vector<bool> rows;
        if (rc.right <= 0 || rc.bottom <= 0)
            return rows;
        const ScreenPixels shot(hView, rc);
        const COLORREF clrBack = ::GetSysColor(COLOR_WINDOW);
        for (int y = 0; y < shot.Height(); ++y) {
            bool bInk = false;
            for (int x = 0; x < shot.Width() && !bInk; ++x)
                bInk = shot.At(x, y) != clrBack;
            rows.push_back(bInk);
        }
        return rows;
    }
    // The rows of the first band of ink (the note's first line): their first and last index.
    static bool FirstBand(const std::vector<bool>& rows, int& nTop, int& nBottom)
    {
        nTop = -1;
        for (int y = 0; y < (int)rows.size(); ++y) {
            if (rows[y] && nTop < 0)
                nTop = y;
            if (!rows[y] && nTop >= 0) {
                nBottom = y - 1;
                return true;
            }
        }
        return false;
    }

    // View > Dock Tree, then the row of the submenu (Top, Bottom, Left, Right) after nDowns.
    void DockTree(int nDowns)
    {
        ASSERT_TRUE(program.OpenMenu('V')) << program.Seen();
        for (int i = 0; i < 6; ++i)  // Panes, Toolbars, HTML, RTF, Focus To Tree, Focus To Editor
            UserInput::Key(VK_DOWN);
        UserInput::Key(VK_RIGHT);
        for (int i = 0; i < nDowns; ++i)
            UserInput::Key(VK_DOWN);
        UserInput::Key(VK_RETURN);
    }
    HWND LeftPane() const { return DescendantWithId(program.Frame(), 59426); }
};

// The rich-text note's first line is drawn where it was after the tree pane moves to the right
// and to the bottom (with the caret elsewhere: in the tree).
TEST_F(ScreenAfterChangeInput, TheRichTextNoteIsDrawnWholeAfterEachDockMove)
{
    Start();
    UserInput::Key(VK_F5);  // View > Focus To Tree
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    int nTop = 0, nBottom = 0;
    ASSERT_TRUE(WaitFor([&] { return FirstBand(InkRows(), nTop, nBottom); })) << "the note's first line shows";

    const struct { const char* pszSide; int nDowns; } moves[] = { { "Right", 3 }, { "Bottom", 1 } };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.pszSide);
        RECT rcBefore = {};
        ::GetWindowRect(LeftPane(), &rcBefore);
        ASSERT_NO_FATAL_FAILURE(DockTree(move.nDowns));
        ASSERT_TRUE(WaitFor([&] {
            RECT rc = {};
            ::GetWindowRect(LeftPane(), &rc);
            return !::EqualRect(&rc, &rcBefore) && !program.TopWindow("#32768");
        })) << "the pane stays where it was";
        EXPECT_TRUE(WaitFor([&] {
            int nTopNow = 0, nBottomNow = 0;
            return FirstBand(InkRows(), nTopNow, nBottomNow) && nTopNow == nTop && nBottomNow == nBottom;
        })) << "the first line, rows " << nTop << " to " << nBottom << ", is not drawn";
    }
}

// Started with the tip of the day: while the tip is up, the status bar shows the shown note's
// stored caret, on line 3 of 4 at column 2.
TEST_F(ScreenAfterChangeInput, TheLinePaneShowsTheNotesCaretWhileTheTipOfTheDayIsUp)
{
    ::WritePrivateProfileStringA("Tip", "StartUp", "0", (*m_folder / "VlmSettings.ini").c_str());
    ASSERT_TRUE(program.Start(m_folder->Path(), WriteDocument(), false));
    HWND hTip = program.WaitForWindow("Tip of the day");
    ASSERT_NE(nullptr, hTip) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return program.StatusPaneShows(kLinePane, "Ln 3/4,    Col 2"); }))
        << program.StatusPane(kLinePane);
    EXPECT_TRUE(WaitFor([&] { return program.StatusPaneShows(kViewModePane, "RTF VIEW"); }))
        << program.StatusPane(kViewModePane);
    EXPECT_TRUE(::IsWindowVisible(hTip));
}

// Notes > Convert, rich text to HTML: the view-mode pane says so at once.
TEST_F(ScreenAfterChangeInput, TheViewModePaneFollowsConvert)
{
    Start();
    ASSERT_TRUE(WaitFor([&] { return program.StatusPaneShows(kViewModePane, "RTF VIEW"); }))
        << program.StatusPane(kViewModePane);
    ASSERT_TRUE(program.OpenMenu('N')) << program.Seen();
    for (WORD vk : { VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN })  // Notes > Convert
        UserInput::Key(vk);
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; })) << "Convert";
    UserInput::Key(VK_HOME);
    UserInput::Key(VK_DOWN);  // HTML
    UserInput::Key(VK_RETURN);
    HWND hTableBar = program.Child(TOOLBARCLASSNAMEA, kHtmlTableBar);
    ASSERT_TRUE(WaitFor([&] { return !program.TopWindow("#32770") && hTableBar && ::IsWindowVisible(hTableBar); }))
        << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return program.StatusPaneShows(kViewModePane, "WEB VIEW"); }))
        << program.StatusPane(kViewModePane);
}

}  // namespace
