// The date and calendar dialogs driven by clicks and keys: the text each hands back, the
// choice it stores, and the next opening that closes at once with the stored choice.
#include <gtest/gtest.h>
#include <string>
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "resources/RichTextIds.h"
#include "richtext/CalendarFormats.h"
#include "richtext/DateDialog.h"
#include "richtext/MonthCalDlg.h"
#include "support/DialogScript.h"
#include "support/RealInput.h"

namespace
{
// The settings file is removed before and after each test. Otherwise a "stop asking" choice stored
// by one test would make the dialog of the next close before its script could run.
class DateDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::DeleteFileA(GetAppFolder() + "VlmSettings.ini");
        // Created only after the old file is gone, so that it can't pick up values from an earlier
        // run.
        settings = new CVelmoraSettings;
    }
    void TearDown() override
    {
        delete settings;
        ::DeleteFileA(GetAppFolder() + "VlmSettings.ini");
    }
    static void Click(HWND hDlg, int nID) { QueueClickAt(::GetDlgItem(hDlg, nID), CentreOf(::GetDlgItem(hDlg, nID))); }
    static POINT RowCentre(HWND hList, int nRow)
    {
        RECT rc = {};
        ::SendMessageA(hList, LB_GETITEMRECT, nRow, (LPARAM)&rc);
        return POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
    }
    static std::string RowText(HWND hList, int nRow)
    {
        char sz[512] = {};
        ::SendMessageA(hList, LB_GETTEXT, nRow, (LPARAM)sz);
        return sz;
    }
    // The default of -1 keeps a missing entry apart from a stored 0, which the tests expect for
    // unticked boxes.
    int Stored(const char* pszSection, const char* pszKey) { return app.GetSettingInt(pszSection, pszKey, -1); }

    CVelmoraApp app;
    CVelmoraSettings* settings = nullptr;
};

TEST_F(DateDialogsTest, DateAndTimeGivesTheClickedRowAndAskedToStopAskingClosesAtOnceNextTime)
{
    std::string strRow, strDuplicate;
    {
        CDateDialog dlg;
        DialogScript script({ [&](HWND hDlg) {
            HWND hList = ::GetDlgItem(hDlg, IDC_DATE_LIST);
            int nRows = (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0);
            // Compares each row with the rows after it. A match is only noted here and checked
            // once the dialog has closed; an empty strDuplicate means that no pair was equal.
            for (int i = 0; i < nRows; ++i)
                for (int j = i + 1; j < nRows; ++j)
                    if (RowText(hList, i) == RowText(hList, j))
                        strDuplicate = RowText(hList, i);
            // Read now, because the list box no longer exists when DoModal returns.
            strRow = RowText(hList, 1);
            // Row 1 makes the stored index differ both from 0 and from the -1 of a missing entry.
            QueueClickAt(hList, RowCentre(hList, 1));
            Click(hDlg, IDC_DEFAULT_CHOICE);
            Click(hDlg, IDOK);
        } });
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_FALSE(strRow.empty());
        EXPECT_EQ(strRow, (const char*)dlg.m_strChosen);
    }
    EXPECT_EQ("", strDuplicate) << "every text is listed once";
    EXPECT_EQ(1, Stored("CDateDialog", "iCurSel"));
    EXPECT_EQ(1, settings->m_bDefaultInsDate);

    CDateDialog again;
    // With no steps in the script nothing presses OK, so IDOK can come only from the dialog
    // closing itself.
    DialogScript none({});
    ASSERT_EQ(IDOK, again.DoModal()) << "closes without waiting for the user";
    EXPECT_EQ(0u, DialogScript::Done());
    EXPECT_EQ(strRow, (const char*)again.m_strChosen);
}

TEST_F(DateDialogsTest, ADoubleClickChoosesTheRowAndAStoredRowBeyondTheListGivesNoText)
{
    std::string strRow;
    {
        CDateDialog dlg;
        DialogScript script({ [&](HWND hDlg) {
            HWND hList = ::GetDlgItem(hDlg, IDC_DATE_LIST);
            strRow = RowText(hList, 0);
            POINT pt = RowCentre(hList, 0);
            // Two clicks on the same point in quick succession make a double click. No OK is
            // clicked, so the IDOK below must come from the list.
            QueueClickAt(hList, pt);
            QueueClickAt(hList, pt);
        } });
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(strRow, (const char*)dlg.m_strChosen);
        EXPECT_EQ(0, settings->m_bDefaultInsDate) << "the box was not ticked";
    }
    // An index far behind the last row must leave the list without a selection. OK then still
    // closes the dialog with IDOK, but the text is empty.
    app.WriteSettingInt("CDateDialog", "iCurSel", 100000);
    CDateDialog beyond;
    bool bNoneSelected = false;
    DialogScript script({ [&](HWND hDlg) {
        bNoneSelected = ::SendDlgItemMessageA(hDlg, IDC_DATE_LIST, LB_GETCURSEL, 0, 0) == LB_ERR;
        Click(hDlg, IDOK);
    } });
    ASSERT_EQ(IDOK, beyond.DoModal());
    EXPECT_TRUE(bNoneSelected);
    EXPECT_EQ("", std::string(beyond.m_strChosen));
}

TEST_F(DateDialogsTest, CalendarKeepsOneFormatTickedAndGivesTheSelectedDateInIt)
{
    SYSTEMTIME today = {};
    {
        CMonthCalDlg dlg;
        DialogScript script({ [&](HWND hDlg) {
            ::SendDlgItemMessageA(hDlg, IDC_MONTH_CAL, MCM_GETTODAY, 0, (LPARAM)&today);
            // Box 1470 is clicked first so that the click on 1248 has another tick to clear; the
            // stored 1 and 0 checked below show that just one format stays chosen.
            Click(hDlg, 1470);
            Click(hDlg, 1248);
            Click(hDlg, IDOK);
        } });
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(std::string(CCalendarFormats::Format(today, "%A, %B %d, %Y")), (const char*)dlg.m_strChosen);
    }
    EXPECT_EQ(1, Stored("CMonthCalDlg", "m_bLong"));
    EXPECT_EQ(0, Stored("CMonthCalDlg", "m_bLong9"));

    // the next opening shows the same box ticked; clicking it clears it and Add gives no text
    std::string strCaption;
    bool bTicked = false, bOthersClear = true;
    CMonthCalDlg again;
    DialogScript script({ [&](HWND hDlg) {
        bTicked = ::IsDlgButtonChecked(hDlg, 1248) == BST_CHECKED;
        // The ids in this range need not all exist, hence the GetDlgItem test. Box 1248 is left
        // out because it is the one expected to be ticked.
        for (int nBox = 1249; nBox <= 1476; ++nBox)
            if (::GetDlgItem(hDlg, nBox) && ::IsDlgButtonChecked(hDlg, nBox) == BST_CHECKED)
                bOthersClear = false;
        strCaption = ItemText(hDlg, 1471);
        // Clicking the ticked box leaves no format at all, so OK returns an empty text and a 0 is
        // stored for m_bLong.
        Click(hDlg, 1248);
        Click(hDlg, IDOK);
    } });
    ASSERT_EQ(IDOK, again.DoModal());
    EXPECT_TRUE(bTicked);
    EXPECT_TRUE(bOthersClear);
    // back() must not be called on an empty string, so 0 stands in for it and the comparison fails
    // normally.
    EXPECT_EQ(' ', strCaption.empty() ? 0 : strCaption.back()) << "\"%Y.%m.%d \" keeps its blank";
    EXPECT_EQ("", std::string(again.m_strChosen));
    EXPECT_EQ(0, Stored("CMonthCalDlg", "m_bLong"));
}

TEST_F(DateDialogsTest, CalendarAskedToStopAskingGivesTodayInTheStoredFormatAtOnce)
{
    SYSTEMTIME today = {};
    {
        CMonthCalDlg dlg;
        DialogScript script({ [&](HWND hDlg) {
            ::SendDlgItemMessageA(hDlg, IDC_MONTH_CAL, MCM_GETTODAY, 0, (LPARAM)&today);
            // This format differs from the one in the test above, so the second opening has to
            // read the stored choice to give the right text.
            Click(hDlg, 1470);
            Click(hDlg, IDC_DEFAULT_CHOICE);
            Click(hDlg, IDOK);
        } });
        ASSERT_EQ(IDOK, dlg.DoModal());
    }
    EXPECT_EQ(1, settings->m_bDefaultInsCustomDate);
    CMonthCalDlg again;
    DialogScript none({});
    ASSERT_EQ(IDOK, again.DoModal());
    EXPECT_EQ(0u, DialogScript::Done());
    EXPECT_EQ(std::string(CCalendarFormats::Format(today, "%Y-%m-%d")), (const char*)again.m_strChosen);
}
}
