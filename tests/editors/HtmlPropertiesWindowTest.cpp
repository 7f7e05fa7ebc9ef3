/*
 * Runs the property dialogs for tables and rules as real modal windows and checks how values pass
 * between their members and controls. Each test sets the members, lets a DialogDriver callback
 * read and change the controls and press OK, and then compares the members after DoModal returns.
 * The last test checks where the boxes open.
 */
#include <gtest/gtest.h>
#include <string>
#include "editors/HrProperties.h"
#include "editors/TableProperties.h"
#include "resources/resource.h"
#include "support/DialogDriver.h"
#include "support/ToolkitFixture.h"

namespace
{
class HtmlPropertiesDialogs : public ToolkitFixture
{
};

// Text beyond 127 characters would be cut to fit the buffer, which is ample for the labels
// compared here.
std::string ItemText(HWND hDlg, int nId)
{
    char text[128] = {};
    ::GetDlgItemTextA(hDlg, nId, text, sizeof text);
    return text;
}
}

TEST_F(HtmlPropertiesDialogs, TablePropertiesShowTheRulesAndTakeATypedOne)
{
    // The typed text is matched to the list without regard to case. A null leaves the field alone,
    // so the starting value must come back, and text that matches no item gives -1.
    struct Case { int nRules; const char* typed; int nResult; } cases[] = {
        {2, nullptr, 2},                // shown: "Vertikal lines and border"
        {0, "Only border", 3},
        {1, "only border", 3},
        {3, "dotted lines", -1},        // no item: the rules stay as they are
    };
    for (const Case& c : cases)
    {
        std::string shown, title;
        // The driver must exist before DoModal, which doesn't return until the box closes. The
        // callback only collects what it sees, and the comparisons wait until the dialog has
        // ended.
        DialogDriver driver([&](HWND hDlg) {
            shown = ItemText(hDlg, IDC_TABLE_RULES);
            title = ItemText(hDlg, IDC_TABLE_WIDTH);
            if (c.typed)
                ::SetDlgItemTextA(hDlg, IDC_TABLE_RULES, c.typed);
            ::SetDlgItemTextA(hDlg, IDC_TABLE_BORDER, "3");
            ClickButton(hDlg, IDOK);
        });
        CTableProperties dialog;
        dialog.m_nRules = c.nRules;
        dialog.m_sWidth = "50%";
        ASSERT_EQ(IDOK, dialog.DoModal());
        const char* const names[] = {"All lines and border", "Horizontal lines and border",
                                     "Vertikal lines and border", "Only border"};
        EXPECT_EQ(names[c.nRules], shown);
        EXPECT_EQ("50%", title);
        EXPECT_EQ(c.nResult, dialog.m_nRules) << (c.typed ? c.typed : "");
        EXPECT_STREQ("3", dialog.m_sBorder);
    }
}

TEST_F(HtmlPropertiesDialogs, RulePropertiesShowAndTakeTheShade)
{
    // Each pass starts from one state and picks the opposite entry, so both directions are covered
    // and a dialog that ignored the choice would fail.
    for (int nShade : {0, 1})
    {
        std::string shown;
        DialogDriver driver([&](HWND hDlg) {
            shown = ItemText(hDlg, IDC_HR_SHADE);
            HWND hCombo = ::GetDlgItem(hDlg, IDC_HR_SHADE);
            ::SendMessageA(hCombo, CB_SETCURSEL, ::SendMessageA(hCombo, CB_FINDSTRINGEXACT, -1,
                                                                (LPARAM)(nShade ? "No Shade" : "Shade")), 0);
            ::SetDlgItemTextA(hDlg, IDC_HR_COLOR, "red");
            ClickButton(hDlg, IDOK);
        });
        CHrProperties dialog;
        dialog.m_nShade = nShade;
        ASSERT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(nShade ? "Shade" : "No Shade", shown);
        EXPECT_EQ(nShade ? 0 : 1, dialog.m_nShade);
        EXPECT_STREQ("red", dialog.m_sColor);
    }
}

TEST_F(HtmlPropertiesDialogs, BothBoxesOpenCentredOnTheirOwner)
{
    CWnd owner;
    // The window spans 200 to 800 across and 150 to 550 down, so its centre is at 500, 350.
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 600, 400, nullptr, nullptr));
    CRect rcOwner;
    owner.GetWindowRect(rcOwner);
    for (int nBox : {0, 1})
    {
        CRect rcBox;
        // The box has a window only while it is open, so its rectangle is taken inside the
        // callback.
        DialogDriver driver([&](HWND hDlg) {
            ::GetWindowRect(hDlg, rcBox);
            ClickButton(hDlg, IDOK);
        });
        CHrProperties rule(&owner);
        CTableProperties table(&owner);
        CDialog& dialog = nBox ? static_cast<CDialog&>(table) : rule;
        ASSERT_EQ(IDOK, dialog.DoModal());
        // One pixel of tolerance allows for halving an odd width or height.
        EXPECT_NEAR(rcOwner.CenterPoint().x, rcBox.CenterPoint().x, 1) << nBox;
        EXPECT_NEAR(rcOwner.CenterPoint().y, rcBox.CenterPoint().y, 1) << nBox;
    }
    owner.DestroyWindow();
}
