// Every row of the main menu and every button of the bars runs a command or is greyed by a
// rule a user can see, and the test pump shows the enabled state the program's loop shows.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "support/FrameDocumentFixture.h"
#include "support/MainFrameFixture.h"
#include "support/RealInput.h"
#include "support/TestResources.h"
#include "framework/CmdUI.h"
#include "editors/HTMLEdView.h"
#include "editors/SourceViewEx.h"
#include "editors/TextView.h"
#include "mainwnd/EmptyView.h"
#include "resources/resource.h"
#include "richtext/RTFView.h"

namespace
{
// Commands that neither run nor have a rule, each with its reason.
const std::map<UINT, const char*> kExceptions = {
    { 32803, "HTML bar: a button of the bar's layout whose command nothing defines" },
    { 57639, "Edit > Paste Special: the rich-text view's paste-special dialog is not built" },
    { 57860, "Edit > Object Properties: no object properties dialog is built" },
    { 35395, "navigate bar: never docked nor shown" },
    { 35396, "navigate bar: never docked nor shown" },
    { 35397, "navigate bar: never docked nor shown" },
    { 35398, "navigate bar: never docked nor shown" },
};

// What the update route makes of one command.
struct UpdateProbe : CCmdUI
{
    int nEnabled = -1;
    void Enable(BOOL bOn) override
    {
        nEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(const char*) override {}
};

class MainFrameRowsTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        MainFrameFixture::TearDown();
    }

    static bool Enabled(CToolBarEx& bar, UINT nId)
    {
        return bar.SendMessage(TB_ISBUTTONENABLED, nId) != 0;
    }
};

TEST_F(MainFrameRowsTest, ThePumpRunsTheIdleUpdateOfTheBars)
{
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), 501));
    ASSERT_TRUE(bar.LoadToolBar(IDT_TEST_TOOLBAR));
    frame->DockControlBar(&bar);
    ASSERT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_ONE));
    PumpFor(50);
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_ONE)) << "nothing handles the command";
    CToolBarEx* pStandard = frame->GetToolBar(105);
    ASSERT_NE(nullptr, pStandard);
    EXPECT_TRUE(Enabled(*pStandard, 57601)) << "File > Open runs";
    bar.DestroyWindow();
}

// The program's frame over a document whose first note is selected.
class MainFrameWalkTest : public FrameDocumentFixture
{
protected:
    MainFrameWalkTest() : FrameDocumentFixture("MainFrameWalkTest.ini") {}
    void SetUp() override
    {
        FrameDocumentFixture::SetUp();
        ASSERT_TRUE(doc->OnNewDocument());
    }

    static void AddMenuCommands(HMENU hMenu, std::set<UINT>& ids)
    {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            if (HMENU hSub = ::GetSubMenu(hMenu, i))
                AddMenuCommands(hSub, ids);
            else if (UINT nId = ::GetMenuItemID(hMenu, i); nId != 0 && nId != (UINT)-1)
                ids.insert(nId);
        }
    }
    // The buttons of every bar the frame made (combos sit on separators and are left out).
    std::set<UINT> BarCommands()
    {
        std::set<UINT> ids;
        for (UINT nBar : { 105u, 287u, 59392u, 35009u, 99u, 288u, 294u, 293u, 535u, 241u, 303u, 265u, 307u, 286u }) {
            CToolBarEx* pBar = frame->GetToolBar(nBar);
            EXPECT_NE(nullptr, pBar) << nBar;
            for (int i = 0; pBar && i < pBar->GetCount(); ++i)
                if (!(pBar->GetButtonStyle(i) & TBSTYLE_SEP) && pBar->GetItemID(i))
                    ids.insert(pBar->GetItemID(i));
        }
        return ids;
    }
    // A handler in the frame's route (view, document, frame, tree, application) or in one of
    // the note views.
    bool Runs(UINT nId)
    {
        int nProbe = 0;
        if (frame->OnCmdMsg(nId, CN_COMMAND, nullptr, &nProbe))
            return true;
        for (CRuntimeClass* pClass : { RUNTIME_CLASS(CRTFView), RUNTIME_CLASS(CTextView), RUNTIME_CLASS(CHTMLEdView),
                                       RUNTIME_CLASS(CSourceViewEx) }) {
            std::unique_ptr<CCmdTarget> pView(static_cast<CCmdTarget*>(pClass->CreateObject()));
            if (pView->OnCmdMsg(nId, CN_COMMAND, nullptr, &nProbe))
                return true;
        }
        return false;
    }
    // An update rule of the route disables it (rather than the want of a handler).
    bool GreyedByRule(UINT nId)
    {
        UpdateProbe probe;
        probe.m_nID = nId;
        frame->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.nEnabled == 0;
    }
};

TEST_F(MainFrameWalkTest, EveryRowAndButtonRunsACommandOrIsGreyedByARule)
{
    ASSERT_NE(nullptr, Tree().GetSelectedNote());
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hMenu);
    std::set<UINT> ids = BarCommands();
    AddMenuCommands(hMenu, ids);
    ::DestroyMenu(hMenu);
    EXPECT_GT(ids.size(), 300u);
    std::string dead;
    for (UINT nId : ids) {
        if (!Runs(nId) && !GreyedByRule(nId) && !kExceptions.count(nId))
            dead += " " + std::to_string(nId);
    }
    EXPECT_EQ("", dead) << "rows and buttons with neither a handler nor a rule";
}

// The buttons beside the drop-down arrows and the text bar's colour buttons act, so the
// idle update leaves them enabled.
TEST_F(MainFrameRowsTest, DropDownAndColourButtonsStayEnabled)
{
    const struct { UINT nBar; std::vector<UINT> ids; } bars[] = {
        { 287, { 35047 } },
        { 303, { 35342, 35327, 35331, 35332, 35333, 35334, 35335 } },
        { 265, { 35343 } },
        { 294, { 35300, 35295 } },
    };
    for (const auto& b : bars)
        frame->ShowControlBar(frame->GetToolBar(b.nBar), TRUE, FALSE);
    PumpFor(50);
    for (const auto& b : bars)
        for (UINT nId : b.ids)
            EXPECT_TRUE(Enabled(*frame->GetToolBar(b.nBar), nId)) << nId;
}

// The rows of the menu where the program places them.
TEST_F(MainFrameRowsTest, MissingRowsAreInTheirPlaces)
{
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hMenu);
    const struct { std::vector<int> path; UINT nId; const char* pszText; } rows[] = {
        { { 4, 24 }, 35350, "Set Reminder" },
        { { 4, 21, 6, 4 }, 35288, "Folder (Multiimport)" },
        { { 5, 4 }, 35270, "Description" },
        { { 3, 2, 0 }, 33044, "Word Wrap" },
    };
    for (const auto& row : rows) {
        HMENU hSub = hMenu;
        for (size_t i = 0; hSub && i + 1 < row.path.size(); ++i)
            hSub = ::GetSubMenu(hSub, row.path[i]);
        ASSERT_NE(nullptr, hSub) << row.pszText;
        char szText[64] = "";
        ::GetMenuStringA(hSub, row.path.back(), szText, sizeof szText, MF_BYPOSITION);
        EXPECT_EQ(row.nId, ::GetMenuItemID(hSub, row.path.back())) << row.pszText;
        EXPECT_STREQ(row.pszText, szText);
        EXPECT_FALSE(::GetMenuState(hSub, row.path.back(), MF_BYPOSITION) & MF_GRAYED) << row.pszText;
    }
    ::DestroyMenu(hMenu);
}

// The support button opens the maker's site, as Help > Visit does.
TEST_F(MainFrameRowsTest, TheSupportButtonOpensTheSite)
{
    static CString s_strOpened;
    s_strOpened.Empty();
    auto* pOld = CMainFrame::s_pfnOpenWebPage;
    CMainFrame::s_pfnOpenWebPage = [](HWND, const CString& strUrl) { s_strOpened = strUrl; };
    CToolBarEx* pSupport = frame->GetToolBar(287);
    ASSERT_NE(nullptr, pSupport);
    frame->ShowControlBar(pSupport, TRUE, FALSE);
    frame->RecalcLayout();
    FocusWindow(frame->GetSafeHwnd());
    RECT rc = {};
    pSupport->SendMessage(TB_GETRECT, 35047, (LPARAM)&rc);
    ClickAt(pSupport->GetSafeHwnd(), POINT{ rc.left + 8, (rc.top + rc.bottom) / 2 });
    PumpFor(100);
    CMainFrame::s_pfnOpenWebPage = pOld;
    EXPECT_FALSE(s_strOpened.IsEmpty());
    EXPECT_STREQ(g_pBasedApp->GetHomePageUrl(), s_strOpened);
}

}  // namespace
