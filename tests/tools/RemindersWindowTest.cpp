// The reminder dialog and the reminders manager over a document's reminders.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/Remind.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "support/DialogDriver.h"
#include "support/DocumentFixture.h"
#include "support/RealInput.h"
#include "support/DialogScript.h"
#include "tools/NoteToolHooks.h"
#include "tools/ReminderDlg.h"
#include "tools/RemindesDlg.h"

namespace {

// The dialogs are modal, so each test hands its clicks to a driver that runs while DoModal is
// busy. Values read from the windows are copied into locals and checked after DoModal returns,
// when the windows no longer exist.
class RemindersTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // ICC_DATE_CLASSES registers the month calendar and the time picker; a dialog template
        // with an unregistered control class cannot be created.
        INITCOMMONCONTROLSEX icc = { sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES };
        ::InitCommonControlsEx(&icc);
        // Answers Yes to whatever is asked through this hook, so no question waits for a user. The
        // lambda captures nothing, as it must to convert to a plain function pointer.
        CNoteToolHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDYES; };
        // Starts from an unmodified document, so that the IsModified check in the manager test
        // does not pass on a flag left by the set-up.
        m_doc->SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        // The hook is static and would go on answering Yes in later tests.
        CNoteToolHooks::ResetToDefaults();
        DocumentFixture::TearDown();
    }
    static std::string Text(HWND hDlg, int nId)
    {
        char text[256] = {};
        ::GetDlgItemTextA(hDlg, nId, text, sizeof text);
        return text;
    }
    static SYSTEMTIME Day(WORD y, WORD m, WORD d)
    {
        SYSTEMTIME st = {};
        st.wYear = y;
        st.wMonth = m;
        st.wDay = d;
        return st;
    }
    // Reminders start at row 1. Of the seven columns the tests read 0 as the period, 2 as the
    // date, 3 as the state, 4 as the text, 5 as the folder and 6 as the path of the note.
    std::vector<std::string> Row(CRemindesDlg& dlg, int nRow)
    {
        std::vector<std::string> cells;
        for (int c = 0; c < 7; ++c)
            cells.push_back((const char*)dlg.m_Grid.GetItemText(nRow, c));
        return cells;
    }
};

TEST_F(RemindersTest, TheDialogShowsTheRecordAndSetTakesAnEmptyTimeAsMidnightOfAPastDay)
{
    CRemind remind;
    remind.m_iType = CRemind::yearly;
    remind.m_strText = "Birthday";
    remind.m_bActive = 0;
    std::string period, text;
    // Starts as true, so that the later check for false also shows that the driver ran.
    bool bActive = true;
    CReminderDlg dlg(&remind);
    DialogDriver driver([&](HWND hDlg) {
        period = Text(hDlg, IDC_REMIND_PERIOD);
        text = Text(hDlg, IDC_REMIND_TEXT);
        bActive = ::IsDlgButtonChecked(hDlg, IDC_REMIND_ACTIVE) != 0;
        // the user clears the picker's own check box
        HWND hTime = ::GetDlgItem(hDlg, IDC_REMIND_TIME);
        RECT rc = {};
        ::GetClientRect(hTime, &rc);
        // The click below is real input, so the dialog gets the focus first. It lands 8 pixels
        // from the left edge at half height, where the picker draws its check box.
        FocusWindow(hDlg);
        ClickAt(hTime, POINT{ 8, (rc.bottom - rc.top) / 2 });
        SYSTEMTIME probe = {};
        // GDT_NONE confirms that the click hit the box; otherwise the midnight expected below
        // would be tested on the wrong state.
        EXPECT_EQ(GDT_NONE, DateTime_GetSystemtime(hTime, &probe));
        SYSTEMTIME day = Day(2001, 2, 3);
        MonthCal_SetCurSel(::GetDlgItem(hDlg, IDC_REMIND_DATE), &day);
        ::SendDlgItemMessageA(hDlg, IDC_REMIND_PERIOD, CB_SETCURSEL, 1, 0);
        ::CheckDlgButton(hDlg, IDC_REMIND_ACTIVE, BST_CHECKED);
        ::SetDlgItemTextA(hDlg, IDC_REMIND_TEXT, "Call");
        ClickButton(hDlg, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("Yearly", period);
    EXPECT_EQ("Birthday", text);
    EXPECT_FALSE(bActive);
    EXPECT_EQ(CRemind::daily, remind.m_iType);
    // With no time chosen, the moment falls back to 0:00 of the chosen day, so m_Time equals
    // m_Date. Entry 1 of the period list is the daily type.
    EXPECT_EQ(COleDateTime(2001, 2, 3, 0, 0, 0), remind.m_Time);
    EXPECT_EQ(COleDateTime(2001, 2, 3, 0, 0, 0), remind.m_Date);
    EXPECT_EQ(COleDateTime::valid, remind.m_Time.GetStatus());
    EXPECT_EQ(1, remind.m_bActive);
    EXPECT_EQ(CString("Call"), remind.m_strText);
}

TEST_F(RemindersTest, AnInvalidStoredMomentOpensOnNowAndCancelChangesNothing)
{
    CRemind remind;
    // With both parts invalid there is nothing to show from the record, and the calendar has to
    // open on the current day.
    remind.m_Date.SetStatus(COleDateTime::invalid);
    remind.m_Time.SetStatus(COleDateTime::invalid);
    remind.m_strText = "kept";
    SYSTEMTIME shown = {}, today = {};
    ::GetLocalTime(&today);
    CReminderDlg dlg(&remind);
    DialogDriver driver([&](HWND hDlg) {
        MonthCal_GetCurSel(::GetDlgItem(hDlg, IDC_REMIND_DATE), &shown);
        ::SetDlgItemTextA(hDlg, IDC_REMIND_TEXT, "changed");
        ClickButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(today.wYear, shown.wYear);
    EXPECT_EQ(today.wDay, shown.wDay);
    EXPECT_EQ(CString("kept"), remind.m_strText);
    // The day shown in place of the invalid one must not be written back on Cancel, so the status
    // stays invalid.
    EXPECT_EQ(COleDateTime::invalid, remind.m_Date.GetStatus());
}

TEST_F(RemindersTest, TheManagerAddsClonesSwitchesPointsAndDeletesReminders)
{
    CXMLTree* pWork = Folders().GetCurrentFolder();
    pWork->m_strName = "Work";
    // Alpha, Beta and Gamma are nested in one another, which gives the path "Alpha/Beta/Gamma"
    // checked at the end.
    XMLelement* pAlpha = pWork->InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 a}", FALSE, FALSE, "");
    XMLelement* pBeta = pWork->InsertNote("Beta", pAlpha, NULL, 2, 0, "{\\rtf1 b}", FALSE, FALSE, "");
    pWork->InsertNote("Gamma", pBeta, NULL, 2, 0, "{\\rtf1 g}", FALSE, FALSE, "");
    CRemind* pYearly = new CRemind;
    pYearly->m_iType = CRemind::yearly;
    pYearly->m_strText = "yearly";
    pYearly->m_strFolderName = "Work";
    pYearly->m_strNotePath = "Alpha";
    // The second reminder covers the other side of two columns: no valid date and not active.
    CRemind* pBroken = new CRemind;
    pBroken->m_Date.SetStatus(COleDateTime::invalid);
    pBroken->m_bActive = 0;
    m_doc->m_aReminders.Add(pYearly);
    m_doc->m_aReminders.Add(pBroken);

    CRemindesDlg dlg;
    std::vector<std::string> first, broken, clone, added, pointed;
    std::string activeText, afterToggle;
    bool bDeleteAllEnabled = false;
    size_t nAfterDelete = 0;
    // The order of the clicks matters: the clone takes row 3 and is deleted again, so that the
    // reminder added later lands in row 3 as well.
    auto manager = [&](HWND hDlg) {
        first = Row(dlg, 1);
        broken = Row(dlg, 2);
        dlg.SelectRow(1);
        activeText = Text(hDlg, IDC_REMINDS_ACTIVE);
        ClickButton(hDlg, IDC_REMINDS_CLONE);
        clone = Row(dlg, 3);
        dlg.SelectRow(3);
        ClickButton(hDlg, IDC_REMINDS_DELETE);
        nAfterDelete = m_doc->m_aReminders.GetSize();
        dlg.SelectRow(1);
        ClickButton(hDlg, IDC_REMINDS_ACTIVE);
        afterToggle = Text(hDlg, IDC_REMINDS_ACTIVE);
        ClickButton(hDlg, IDC_REMINDS_ADD);  // the reminder dialog below
        added = Row(dlg, 3);
        dlg.SelectRow(3);
        ClickButton(hDlg, IDC_REMINDS_SET_NOTE);  // the picker below
        // Read only after the click has returned, by which time the picker has closed and the row
        // carries its choice.
        pointed = Row(dlg, 3);
        ClickButton(hDlg, IDC_REMINDS_DELETE_ALL);
        // Asked while the manager is still open, as the button's window is gone after Cancel.
        bDeleteAllEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_REMINDS_DELETE_ALL)) != FALSE;
        ClickButton(hDlg, IDCANCEL);
    };
    // Changes nothing but the text, so the folder and note cells of the new row are expected to be
    // empty.
    auto reminder = [](HWND hReminder) {
        ::SetDlgItemTextA(hReminder, IDC_REMIND_TEXT, "added");
        ClickButton(hReminder, IDOK);
    };
    auto picker = [](HWND hPicker) {
        // LB_SETCURSEL sends no LBN_SELCHANGE to the parent, so the notification is sent by hand
        // before the tree is read.
        HWND hTree = ::GetDlgItem(hPicker, IDC_PICK_TREE);
        ::SendDlgItemMessageA(hPicker, IDC_PICK_FOLDERS, LB_SETCURSEL, 0, 0);
        ::SendMessageA(hPicker, WM_COMMAND, MAKEWPARAM(IDC_PICK_FOLDERS, LBN_SELCHANGE),
                       (LPARAM)::GetDlgItem(hPicker, IDC_PICK_FOLDERS));
        HTREEITEM h = TreeView_GetRoot(hTree);
        while (h && TreeView_GetNextSibling(hTree, h))
            h = TreeView_GetNextSibling(hTree, h);  // Alpha, the last top-level note
        // Two steps down from Alpha: h becomes Beta, then Gamma. A missing child leaves h null and
        // ends the loop.
        for (int depth = 0; depth < 2 && h; ++depth) {
            TreeView_Expand(hTree, h, TVE_EXPAND);
            h = TreeView_GetChild(hTree, h);
        }
        TreeView_SelectItem(hTree, h);
        ClickButton(hPicker, IDOK);
    };
    // The handlers are listed in the order in which the dialogs open: the manager first, then the
    // one behind Add, then the one behind Set Note. Moving those clicks means moving the handlers
    // too.
    DialogScript script({ manager, reminder, picker });
    dlg.DoModal();
    // Row() fills seven cells, so an empty vector means the manager handler never ran; the ASSERT
    // stops before the indexing below.
    ASSERT_EQ(7u, first.size());
    EXPECT_EQ("Yarly", first[0]);
    EXPECT_EQ("Activate", first[3]);
    EXPECT_EQ("yearly", first[4]);
    EXPECT_EQ("Work", first[5]);
    EXPECT_EQ("Alpha", first[6]);
    EXPECT_EQ("", broken[2]) << "an invalid date shows an empty cell";
    EXPECT_EQ("Deactivate", broken[3]);
    // The same word means opposite things in the two places: for an active reminder the grid says
    // "Activate" as its state, while the button says "Deactivate" as what a click will do.
    EXPECT_EQ("Deactivate", activeText);
    // The clone has to match in all seven cells, folder and note path included.
    EXPECT_EQ(first, clone);
    EXPECT_EQ(2u, nAfterDelete);
    EXPECT_EQ("Activate", afterToggle);
    ASSERT_EQ(7u, added.size());
    EXPECT_EQ("added", added[4]);
    EXPECT_EQ("", added[5]);
    EXPECT_EQ("", added[6]);
    EXPECT_EQ("Work", pointed[5]);
    EXPECT_EQ("Alpha/Beta/Gamma", pointed[6]);
    EXPECT_EQ(0, m_doc->m_aReminders.GetSize());
    EXPECT_FALSE(bDeleteAllEnabled);
    EXPECT_TRUE(m_doc->IsModified());
    // All three handlers must have run, and no further dialog may have appeared.
    EXPECT_EQ(3u, DialogScript::Done());
    EXPECT_EQ("", DialogScript::Unexpected());
}

}  // namespace
