// View > Customize Toolbars...: each command opens the customise dialog of its own bar.
#include <gtest/gtest.h>
#include "support/MainFrameFixture.h"
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "toolkit/CustomizeDialog.h"
#include "support/CmdUIProbe.h"

namespace {

typedef MainFrameFixture FrameCustomizeTest;

// Runs inside the dialog's modal loop: notes whose dialog it is and closes it.
CToolBarEx* g_pCustomized;
int g_nTimerRuns;
void CALLBACK CloseCustomizeDialog(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    CCustomizeDialog* pDlg = CToolBarEx::GetCustomizeDialog();
    if (pDlg && pDlg->m_hWnd) {
        ::KillTimer(nullptr, idEvent);
        g_pCustomized = pDlg->m_pToolBar;
        ::PostMessageA(pDlg->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (++g_nTimerRuns > 40) {  // never leave a modal dialog open
        ::KillTimer(nullptr, idEvent);
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND h, LPARAM) -> BOOL {
                char cls[16] = {};
                ::GetClassNameA(h, cls, sizeof(cls));
                if (!strcmp(cls, "#32770"))
                    ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                return TRUE;
            },
            0);
    }
}

CToolBarEx* CustomizedBy(CMainFrame* pFrame, UINT nCommand)
{
    g_pCustomized = nullptr;
    g_nTimerRuns = 0;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, CloseCustomizeDialog);
    pFrame->SendMessage(WM_COMMAND, nCommand);
    ::KillTimer(nullptr, timer);
    return g_pCustomized;
}

TEST_F(FrameCustomizeTest, EachCommandCustomizesItsOwnBar)
{
    const struct { UINT nCommand, nBar; } rows[] = {
        { 35379, 105 }, { 35380, 287 }, { 35381, 293 }, { 35382, 35009 }, { 35383, 59392 }, { 35384, 99 },
        { 35385, 535 }, { 35386, 241 }, { 35387, 303 }, { 35388, 265 }, { 35389, 307 },
    };
    for (const auto& row : rows) {
        CToolBarEx* pBar = frame->GetToolBar(row.nBar);
        ASSERT_NE(nullptr, pBar) << row.nBar;
        EXPECT_EQ(pBar, CustomizedBy(frame, row.nCommand)) << row.nCommand;
        EXPECT_EQ(nullptr, CToolBarEx::GetCustomizeDialog()) << row.nCommand;
    }
}

// The rule table leaves some of the items as they are; the others are outside it and get
// the framework's own update. Either way the frame's update handler leaves the item alone,
// and a menu item ends up enabled, as each has a handler.
TEST_F(FrameCustomizeTest, CommandsAreEnabledOrLeftPerTheRuleTable)
{
    for (UINT nId = 35379; nId <= 35389; ++nId) {
        CmdUIProbe frameOnly;
        frameOnly.m_nID = nId;
        frameOnly.DoUpdate(frame, FALSE);
        EXPECT_FALSE(frameOnly.Touched()) << nId;
        EXPECT_TRUE(frameOnly.Enabled()) << nId;
        CmdUIProbe menuItem;
        menuItem.m_nID = nId;
        menuItem.DoUpdate(frame, TRUE);
        EXPECT_TRUE(menuItem.Enabled()) << nId;
    }
}

TEST_F(FrameCustomizeTest, BarThatWasNotMadeOpensNoDialog)
{
    CToolBarEx* pFind = frame->GetToolBar(307);
    ASSERT_NE(nullptr, pFind);
    pFind->DestroyWindow();
    EXPECT_EQ(nullptr, CustomizedBy(frame, 35389));
}
}
