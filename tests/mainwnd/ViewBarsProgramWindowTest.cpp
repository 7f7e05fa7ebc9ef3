// The bars of Velmora.exe as a user meets them: which bars each view shows, what the bars'
// combo boxes and their dropped lists draw, the customize dialog's lists, and the chevron of
// a bar cut off by a narrow window. Driven by the mouse and the keyboard, read from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <functional>
#include <set>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ScreenText.h"
#include "support/ProgramWindowIds.h"

namespace {

// Bars the view switch governs, by window id.
// Size combos: the format bar's, the text bar's.
const int kRichSize = 142, kTextSize = 35293;

HFONT GuiFont()
{
    return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

// Whether the window draws the text anywhere in its client area.
bool Shows(HWND hWnd, const std::string& text)
{
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    return ScreenShowsText(hWnd, rc, text, GuiFont());
}

class ViewBarsTest : public ProgramFixture
{
protected:
    ViewBarsTest() : ProgramFixture("ViewBars") {}

    // Folder "Work": Rich (shown), Plain, Html and Last (rich text).
    std::string WriteDocument()
    {
        OneFolder("Work", [](CXMLTree& work) {
            work.InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich text}", FALSE, FALSE, "")->SetValue("selected", "true");
            work.InsertNote("Plain", NULL, NULL, 0, 0, "plain text", FALSE, FALSE, "");
            work.InsertNote("Html", NULL, NULL, 1, 0, "<html><body><p>first</p></body></html>", FALSE, FALSE, "");
            work.InsertNote("Last", NULL, NULL, 2, 0, "{\\rtf1 Last text}", FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        return "\"" + SaveDocument() + "\"";
    }
    void Start()
    {
        ASSERT_TRUE(program.Start(m_folder->Path(), WriteDocument())) << program.BoxText();
        program.Activate();
        ASSERT_TRUE(WaitFor([&] { return program.StatusPane(kViewModePane) == "RTF VIEW"; }))
            << program.StatusPane(kViewModePane);
    }
    HTREEITEM Item(const std::string& name) const
    {
        for (HTREEITEM h = TreeView_GetRoot(program.Tree()); h; h = TreeView_GetNextSibling(program.Tree(), h))
            if (program.ItemText(h) == name)
                return h;
        return nullptr;
    }
    HWND Bar(int nId) const { return DescendantWithId(program.Frame(), nId); }
    // The ids of the governed bars that show now.
    std::set<int> ShownBars() const
    {
        std::set<int> shown;
        for (int nId : { kFormatBar, kStyleBar, kRuler, kTextBar, kHtmlBar, kHtmlTableBar })
            if (HWND h = Bar(nId))
                if (::IsWindowVisible(h))
                    shown.insert(nId);
        return shown;
    }
    static std::string Names(const std::set<int>& ids)
    {
        std::string s;
        for (int n : ids)
            s += std::to_string(n) + " ";
        return s;
    }
    // The list a combo drops down on a click at its arrow.
    HWND DropList(HWND hCombo)
    {
        RECT rc;
        ::GetClientRect(hCombo, &rc);
        program.ClickWindow(hCombo, POINT{ rc.right - 6, rc.bottom / 2 });
        HWND hList = nullptr;
        WaitFor([&] { return (hList = program.TopWindow("ComboLBox")) != nullptr; });
        return hList;
    }
    // Whether the row of the dropped list draws the text, the row on the screen.
    static bool RowShows(HWND hList, int nRow, const std::string& text)
    {
        const int nTop = (int)::SendMessageA(hList, LB_GETTOPINDEX, 0, 0);
        const int cy = (int)::SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
        RECT rc;
        ::GetClientRect(hList, &rc);
        rc.top = (nRow - nTop) * cy;
        rc.bottom = rc.top + cy;
        return rc.top >= 0 && ScreenShowsText(hList, rc, text, GuiFont());
    }
    static int VisibleRows(HWND hList)
    {
        RECT rc;
        ::GetClientRect(hList, &rc);
        const int cy = (int)::SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
        return cy > 0 ? rc.bottom / cy : 0;
    }
    // The list's first rows draw the sizes 8 to 72 in order.
    void ExpectSizesInOrder(HWND hList)
    {
        const char* const kSizes[] = { "8", "9", "10", "11", "12", "14", "16", "18",
                                       "20", "22", "24", "26", "28", "36", "48", "72" };
        ASSERT_EQ(16, (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0));
        ::SendMessageA(hList, LB_SETTOPINDEX, 0, 0);
        const int nRows = VisibleRows(hList);
        ASSERT_GT(nRows, 3);
        for (int i = 0; i < nRows && i < 16; ++i)
            EXPECT_TRUE(WaitFor([&] { return RowShows(hList, i, kSizes[i]); }))
                << "row " << i << " should draw " << kSizes[i];
    }
    void CloseList(HWND hList)
    {
        UserInput::Key(VK_ESCAPE);
        EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(hList); }));
    }
};

TEST_F(ViewBarsTest, EachViewShowsExactlyItsBars)
{
    Start();
    const std::set<int> rich = { kFormatBar, kStyleBar, kRuler }, plain = { kTextBar },
                        html = { kHtmlBar, kHtmlTableBar }, none;
    struct Row { const char* pszStep; std::function<void()> act; const char* pszPane; std::set<int> bars; };
    const Row rows[] = {
        { "start on a rich-text note", [] {}, "RTF VIEW", rich },
        { "plain text", [&] { program.ClickItem(Item("Plain")); }, "TEXT VIEW", plain },
        { "HTML", [&] { program.ClickItem(Item("Html")); }, "WEB VIEW", html },
        // View > HTML > Source leaves the bars as they are
        { "HTML source", [&] { UserInput::Key('S', { VK_CONTROL, VK_MENU }); }, "SOURCE VIEW", html },
        { "rich text again", [&] { program.ClickItem(Item("Rich")); }, "RTF VIEW", rich },
        { "another rich-text note", [&] { program.ClickItem(Item("Last")); }, "RTF VIEW", rich },
        // Del in the tree deletes the shown top-level note: nothing is selected, the empty view shows
        { "delete the shown note", [&] { UserInput::Key(VK_DELETE); }, "EMPTY VIEW", none },
    };
    for (const Row& row : rows) {
        row.act();
        EXPECT_TRUE(WaitFor([&] { return program.StatusPane(kViewModePane) == row.pszPane; }))
            << row.pszStep << ": " << program.StatusPane(kViewModePane) << " " << program.BoxText();
        EXPECT_TRUE(WaitFor([&] { return ShownBars() == row.bars; }))
            << row.pszStep << ": shown " << Names(ShownBars()) << "expected " << Names(row.bars);
    }
}

// The rich-text bar's size list drops down with the sizes in order (a face the screen lacks
// takes the standard sizes).
TEST_F(ViewBarsTest, TheFormatBarListsItsSizesInOrder)
{
    Start();
    HWND hList = DropList(DescendantWithId(program.Frame(), kRichSize));
    ASSERT_NE(nullptr, hList);
    ExpectSizesInOrder(hList);
    CloseList(hList);
}

// A plain-text note: the text bar shows the editor's size; its sizes drop down in order.
TEST_F(ViewBarsTest, TheTextBarShowsTheEditorsSizeAndListsItsSizesInOrder)
{
    Start();
    program.ClickItem(Item("Plain"));
    ASSERT_TRUE(WaitFor([&] { return program.StatusPane(kViewModePane) == "TEXT VIEW"; }));
    HWND hSize = DescendantWithId(Bar(kTextBar), kTextSize);
    ASSERT_NE(nullptr, hSize);
    // the program's presets: size 12
    EXPECT_TRUE(WaitFor([&] { return Shows(hSize, "12"); }));

    HWND hList = DropList(hSize);
    ASSERT_NE(nullptr, hList);
    ExpectSizesInOrder(hList);
    CloseList(hList);
}

// Visible top-level windows of the program other than the main window that hold a toolbar.
HWND PopupWithToolbar(DWORD dwProcessId, HWND hFrame)
{
    struct Search { DWORD pid; HWND hFrame; HWND found; } search = { dwProcessId, hFrame, nullptr };
    ::EnumWindows([](HWND h, LPARAM l) -> BOOL {
        auto* p = reinterpret_cast<Search*>(l);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(h, &pid);
        if (pid != p->pid || h == p->hFrame || !::IsWindowVisible(h))
            return TRUE;
        HWND hBar = ::FindWindowExA(h, nullptr, TOOLBARCLASSNAMEA, nullptr);
        if (!hBar || !::IsWindowVisible(hBar))
            return TRUE;
        p->found = hBar;
        return FALSE;
    }, (LPARAM)&search);
    return search.found;
}

// The button's rectangle on the screen.
RECT ButtonOnScreen(const ProgramDriver& program, HWND hBar, UINT nCommand)
{
    RECT rc = {};
    const int nIndex = (int)::SendMessageA(hBar, TB_COMMANDTOINDEX, nCommand, 0);
    RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
    if (nIndex < 0 || !::SendMessageA(hBar, TB_GETITEMRECT, nIndex, (LPARAM)buffer.At(0)))
        return rc;
    buffer.Read(&rc, sizeof rc);
    ::MapWindowPoints(hBar, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// In a window of 800 by 600 the format bar is cut after the paragraph button; its chevron at
// the end of the row opens the buttons cut off, with their tips, and one of them runs its command.
TEST_F(ViewBarsTest, TheChevronOfTheCutFormatBarReachesTheButtonsBeyondTheWindow)
{
    Start();
    HWND hFrame = program.Frame();
    ::ShowWindow(hFrame, SW_RESTORE);  // the size a user gives the window
    ::SetWindowPos(hFrame, nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    program.Activate();
    HWND hBar = Bar(kFormatBar), hRow = ::GetParent(hBar);
    ASSERT_TRUE(hBar && hRow);
    RECT rcRow = {};
    ASSERT_TRUE(WaitFor([&] { ::GetWindowRect(hRow, &rcRow); return rcRow.right - rcRow.left <= 800; }));
    const UINT kInsertTable = 35251;
    EXPECT_GT(ButtonOnScreen(program, hBar, kInsertTable).right, rcRow.right) << "the table button is cut off";

    RECT rcBar;
    ::GetWindowRect(hBar, &rcBar);
    UserInput::Click(POINT{ rcRow.right - 7, (rcBar.top + rcBar.bottom) / 2 });
    HWND hDrop = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hDrop = PopupWithToolbar(program.m_pi.dwProcessId, hFrame)) != nullptr; }))
        << "no chevron popup";
    for (UINT nCommand : { 57721u, 57722u, 35251u, 35232u, 35253u })
        EXPECT_GE((int)::SendMessageA(hDrop, TB_COMMANDTOINDEX, nCommand, 0), 0) << nCommand << " in the popup";
    const RECT rcButton = ButtonOnScreen(program, hDrop, kInsertTable);
    ASSERT_GT(rcButton.right, rcButton.left);
    const POINT ptButton = { (rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2 };
    UserInput::MoveTo(ptButton);
    HFONT hTipFont = CreateMetricsFont(&NONCLIENTMETRICSA::lfStatusFont);
    std::string strTip = "no tip";
    EXPECT_TRUE(WaitFor([&] {
        HWND hTip = program.TopWindow(TOOLTIPS_CLASSA);
        RECT rcTip = {};
        strTip = hTip ? TextOf(hTip) : "no tip";
        return strTip == "Table" && ::GetClientRect(hTip, &rcTip) && ScreenShowsText(hTip, rcTip, "Table", hTipFont);
    })) << "the table button's tip shows \"" << strTip << "\"";
    ::DeleteObject(hTipFont);
    UserInput::Click(ptButton);
    HWND hDialog = program.WaitForWindow("Insert Table");
    EXPECT_NE(nullptr, hDialog) << program.BoxText();
    UserInput::Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !hDialog || !::IsWindow(hDialog); }));
}

// Customize Toolbar from the standard bar's context menu: its list of the bar's buttons names
// the buttons by their own names (the tip part of the command's string), and only the
// separators "Separator".
TEST_F(ViewBarsTest, TheCustomizeDialogNamesTheBarsButtons)
{
    Start();
    HWND hBar = Bar(105);
    ASSERT_NE(nullptr, hBar);
    const RECT rcNew = ButtonOnScreen(program, hBar, 57600);
    UserInput::Click(POINT{ (rcNew.left + rcNew.right) / 2, (rcNew.top + rcNew.bottom) / 2 }, true);
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32768") != nullptr; })) << "no context menu";
    UserInput::Key(VK_END);  // "Customize Toolbar..." comes last
    UserInput::Key(VK_RETURN);
    HWND hDialog = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hDialog = program.TopWindow("#32770");
        return hDialog && TextOf(hDialog).find("Customize") != std::string::npos;
    })) << program.BoxText();
    std::vector<HWND> lists;
    ::EnumChildWindows(hDialog, [](HWND h, LPARAM l) -> BOOL {
        if (ClassOf(h) == "ListBox")
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
    }, (LPARAM)&lists);
    ASSERT_EQ(2u, lists.size());
    HWND hOnBar = lists[1];  // the bar's buttons, right of the available ones
    const UINT kStandard[] = { 57600, 57601, 57603, 35019, 0, 57635, 57634, 57637, 0, 57643, 57644 };
    ::SendMessageA(hOnBar, LB_SETTOPINDEX, 0, 0);
    const int nRows = VisibleRows(hOnBar);
    ASSERT_GT(nRows, 3);
    auto name = [](UINT nCommand) {
        char sz[256] = "";
        ::LoadStringA(::GetModuleHandleA(nullptr), nCommand, sz, sizeof sz);
        const std::string text = sz;
        return text.substr(text.rfind('\n') + 1);
    };
    for (int i = 0; i < nRows && i < (int)(sizeof kStandard / sizeof kStandard[0]); ++i) {
        SCOPED_TRACE("row " + std::to_string(i) + ", command " + std::to_string(kStandard[i]));
        const std::string expected = kStandard[i] ? name(kStandard[i]) : "Separator";
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(WaitFor([&] { return RowShows(hOnBar, i, expected); })) << "no \"" << expected << "\"";
        if (kStandard[i])
            EXPECT_FALSE(RowShows(hOnBar, i, "Separator"));
    }
    UserInput::Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hDialog) || !::IsWindowVisible(hDialog); }));
}
}
