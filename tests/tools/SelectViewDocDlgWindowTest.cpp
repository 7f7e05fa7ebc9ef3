/*
 * Opens the view type dialog modally and checks which type it starts on, which one it returns and
 * when the choice becomes the stored default. The steps passed to Run act on the live window,
 * while m_nType and the settings are read after DoModal has returned. A result of -12345 from
 * Setting is taken as the sign that the key was never written.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "resources/resource.h"
#include "support/DialogDriver.h"
#include "support/ToolkitFixture.h"
#include "tools/SelectViewDocDlg.h"

namespace {

class SelectViewDocDlgTest : public ToolkitFixture
{
protected:
    // Runs the dialog with the steps; the dialog's result and its type after it.
    INT_PTR Run(CSelectViewDocDlg& dlg, const std::function<void(HWND)>& steps)
    {
        DialogDriver driver(steps);
        INT_PTR nResult = dlg.DoModal();
        EXPECT_TRUE(DialogDriver::Acted());
        return nResult;
    }
    static int Selected(HWND hDlg) { return (int)::SendDlgItemMessageA(hDlg, IDC_VIEW_TYPE_LIST, LB_GETCURSEL, 0, 0); }
};

TEST_F(SelectViewDocDlgTest, OpensOnItsTypeAndReturnsTheChosenOne)
{
    // A dialog left as constructed opens on type 2. In { 0, 2, 2 } the preset 0 is shown first,
    // then row 2 is picked and OK returns 2.
    struct Case
    {
        int nPreset;  // -1: as constructed
        int nPick;    // -1: leave the selection
        int nExpected;
    } cases[] = { { -1, -1, 2 }, { 1, -1, 1 }, { 0, 2, 2 }, { -1, 0, 0 } };
    for (const Case& c : cases) {
        CSelectViewDocDlg dlg;
        if (c.nPreset >= 0)
            dlg.m_nType = c.nPreset;
        int nShown = -1;
        INT_PTR nResult = Run(dlg, [&](HWND hDlg) {
            nShown = Selected(hDlg);
            // LB_SETCURSEL sends the dialog no selection notice, so the pick counts only if the
            // list itself is read on OK.
            if (c.nPick >= 0)
                ::SendDlgItemMessageA(hDlg, IDC_VIEW_TYPE_LIST, LB_SETCURSEL, c.nPick, 0);
            ClickButton(hDlg, IDOK);
        });
        EXPECT_EQ(c.nPreset >= 0 ? c.nPreset : 2, nShown);
        EXPECT_EQ(IDOK, nResult);
        EXPECT_EQ(c.nExpected, dlg.m_nType) << c.nPreset << " " << c.nPick;
    }
    EXPECT_EQ(-12345, Setting("Settings", "bSetDef")) << "nothing is stored without the box";
}

TEST_F(SelectViewDocDlgTest, ADoubleClickOnHtmlClosesWithItAtOnce)
{
    CSelectViewDocDlg dlg;
    INT_PTR nResult = Run(dlg, [&](HWND hDlg) {
        HWND hList = ::GetDlgItem(hDlg, IDC_VIEW_TYPE_LIST);
        // The messages below are the sequence of a real double click, aimed at the middle of row
        // 1. No step presses OK, so the IDOK result can come only from the list.
        RECT rc = {};
        ::SendMessageA(hList, LB_GETITEMRECT, 1, (LPARAM)&rc);
        ::SendMessageA(hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 5, (rc.top + rc.bottom) / 2));
        ::SendMessageA(hList, WM_LBUTTONUP, 0, MAKELPARAM(rc.left + 5, (rc.top + rc.bottom) / 2));
        ::SendMessageA(hList, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rc.left + 5, (rc.top + rc.bottom) / 2));
        ::SendMessageA(hList, WM_LBUTTONUP, 0, MAKELPARAM(rc.left + 5, (rc.top + rc.bottom) / 2));
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(1, dlg.m_nType);
}

TEST_F(SelectViewDocDlgTest, TheDefaultBoxMakesTheChoiceTheDefaultAndCancelStoresNothing)
{
    CSelectViewDocDlg cancelled;
    Run(cancelled, [&](HWND hDlg) {
        ::CheckDlgButton(hDlg, IDC_SET_AS_DEFAULT, BST_CHECKED);
        ClickButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(-12345, Setting("Settings", "bSetDef"));

    // Starts from 0, so the 1 found afterwards must come from this dialog's OK.
    m_pSettings->bSetDef = 0;
    CSelectViewDocDlg dlg;
    Run(dlg, [&](HWND hDlg) {
        ::SendDlgItemMessageA(hDlg, IDC_VIEW_TYPE_LIST, LB_SETCURSEL, 0, 0);
        ::CheckDlgButton(hDlg, IDC_SET_AS_DEFAULT, BST_CHECKED);
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(0, dlg.m_nType);
    EXPECT_EQ(1, Setting("Settings", "bSetDef"));
    EXPECT_EQ(0, Setting("Settings", "iDefType"));
    // The choice has to reach the settings object in memory as well as the stored file.
    EXPECT_EQ(1, m_pSettings->bSetDef);
    EXPECT_EQ(0, m_pSettings->iDefType);
}

}  // namespace
