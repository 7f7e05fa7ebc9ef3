/*
 * Runs the base dialog and the text and date input dialogs as real windows and checks what they
 * store, show and return. Modeless dialogs are driven directly by messages. Modal dialogs and
 * tracked menus block the caller, so a driver callback or a timer acts from inside their message
 * loops, and the test compares the captured values once the call has returned. The toolkit fixture
 * supplies the settings that the size test reads back.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include "toolkit/BasedMainFrame.h"  // before the resource ids, which name its commands too
#include "resources/resource.h"
#include "support/DialogDriver.h"
#include "support/ToolkitFixture.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/BaseInputDateDlg.h"
#include "toolkit/BaseInputStringDlg.h"
#include <commctrl.h>
#include "toolkit/ToolkitWindowTestIds.h"
#include "unreferenced/Label.h"

namespace {

// Sets the two members the base class works from: the name in front of the size keys, and the menu
// shown on a right click. The counter shows that a menu command arrives at the same handler as the
// button's.
class TestDlg : public CBaseDlg
{
public:
    TestDlg() : CBaseDlg(IDD_BASE_TEST)
    {
        m_strName = "CTestDlg";
        m_nContextMenu = IDR_BASE_TEST_MENU;
    }
    int m_nApplied = 0;
    void OnApply() { ++m_nApplied; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDlg, CBaseDlg)
    ON_COMMAND(IDC_BASE_APPLY, OnApply)
END_MESSAGE_MAP()

class BaseDlg : public ToolkitFixture
{
};

TEST_F(BaseDlg, ResizingWritesTheOuterSizeUnderItsName)
{
    TestDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_BASE_TEST));
    dlg.MoveWindow(10, 10, 377, 288);
    EXPECT_EQ(377, Setting("Settings", "CTestDlg Width"));
    EXPECT_EQ(288, Setting("Settings", "CTestDlg Height"));
    dlg.DestroyWindow();

    // Without a name the key is just " Width" with its leading blank, so the settings are searched
    // as text.
    CBaseDlg unnamed(IDD_BASE_TEST);
    ASSERT_TRUE(unnamed.Create(IDD_BASE_TEST));
    unnamed.MoveWindow(10, 10, 366, 255);
    // the keys begin with the blank
    std::string text = SettingsText();
    EXPECT_NE(std::string::npos, text.find("\n Width=366\r\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\n Height=255\r\n")) << text;
    EXPECT_TRUE(unnamed.ApplyChanges());
    unnamed.DestroyWindow();
}

// The tracked context menu as the dialog built it: each item's state, then the menu closes.
struct MenuSnapshot
{
    bool bShown = false;
    UINT applyState = 0, deleteState = 0, noControlState = 0, okState = 0;
    int nRowHeight = 0;  // of the first row, on the screen
};

// A timer callback gets no pointer of the caller's, so the result travels through this variable.
MenuSnapshot s_snapshot;

// Runs on each tick until a popup menu is on the screen, then stops its timer, records the menu
// and closes it. Closing it is what lets the blocked WM_CONTEXTMENU call return.
void CALLBACK InspectMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hMenuWnd = ShownPopupMenu();
    if (!hMenuWnd)
        return;
    ::KillTimer(nullptr, id);
    HMENU hMenu = (HMENU)::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0);
    s_snapshot.bShown = hMenu != nullptr;
    s_snapshot.applyState = ::GetMenuState(hMenu, IDC_BASE_APPLY, MF_BYCOMMAND);
    s_snapshot.deleteState = ::GetMenuState(hMenu, IDC_BASE_DELETE, MF_BYCOMMAND);
    s_snapshot.noControlState = ::GetMenuState(hMenu, ID_BASE_NO_CONTROL, MF_BYCOMMAND);
    s_snapshot.okState = ::GetMenuState(hMenu, IDOK, MF_BYCOMMAND);
    RECT rc = {};
    if (::GetMenuItemRect(nullptr, hMenu, 0, &rc))
        s_snapshot.nRowHeight = rc.bottom - rc.top;
    ::EndMenu();
}

MenuSnapshot ShowContextMenu(CBaseDlg& dlg)
{
    s_snapshot = MenuSnapshot();
    // The timer has to run before the message is sent, because SendMessage does not return while
    // the menu is open; the menu's own loop delivers the ticks. If no menu opens, the call returns
    // at once, bShown stays false and the timer is stopped below.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &InspectMenu);
    RECT rc;
    dlg.GetWindowRect(&rc);
    dlg.SendMessage(WM_CONTEXTMENU, (WPARAM)dlg.m_hWnd, MAKELPARAM(rc.left + 20, rc.top + 40));
    ::KillTimer(nullptr, timer);
    return s_snapshot;
}

TEST_F(BaseDlg, ContextMenuGreysTheItemsOfDisabledButtons)
{
    TestDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_BASE_TEST));
    dlg.ShowWindow(SW_SHOW);
    MenuSnapshot s = ShowContextMenu(dlg);
    ASSERT_TRUE(s.bShown);
    EXPECT_FALSE(s.applyState & MF_GRAYED);
    EXPECT_TRUE(s.deleteState & MF_GRAYED);     // its button is disabled
    EXPECT_TRUE(s.noControlState & MF_GRAYED);  // no such control: as the resource says
    EXPECT_FALSE(s.okState & MF_GRAYED);

    ::EnableWindow(dlg.GetDlgItem(IDC_BASE_DELETE)->m_hWnd, TRUE);
    ::EnableWindow(dlg.GetDlgItem(IDC_BASE_APPLY)->m_hWnd, FALSE);
    // The states are worked out anew at each opening, so swapping the two buttons' states must
    // swap the greyed items.
    s = ShowContextMenu(dlg);
    EXPECT_TRUE(s.applyState & MF_GRAYED);
    EXPECT_FALSE(s.deleteState & MF_GRAYED);

    // an item sends the same command as its button
    dlg.SendMessage(WM_COMMAND, IDC_BASE_APPLY, 0);
    EXPECT_EQ(1, dlg.m_nApplied);
    dlg.DestroyWindow();
}

// The rows are as tall as the frame's menu icons, whatever size another menu set last.
TEST_F(BaseDlg, ContextMenuRowsTakeTheFramesMenuIconSize)
{
    // The size is static and shared with other tests, so it is remembered here and put back at the
    // end.
    const int nFrameSize = CBasedMainFrame::GetMenuIconSize();
    TestDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_BASE_TEST));
    dlg.ShowWindow(SW_SHOW);
    int nHeights[2] = {};
    const int sizes[2] = { 16, 32 };
    for (int i = 0; i < 2; ++i) {
        CBasedMainFrame::SetMenuIconSize(sizes[i]);
        // 24 differs from both sizes under test, so the comparison below can only hold if the
        // dialog sets the size itself when it opens its menu.
        BCMenu::SetIconSize(24, 24);  // as a button's or a grid's menu leaves it
        MenuSnapshot s = ShowContextMenu(dlg);
        ASSERT_TRUE(s.bShown);
        EXPECT_EQ(CSize(sizes[i], sizes[i]), BCMenu::GetIconSize());
        nHeights[i] = s.nRowHeight;
    }
    EXPECT_GE(nHeights[1], 32);
    EXPECT_LT(nHeights[0], nHeights[1]) << "rows for 16-pixel icons are lower than for 32";
    CBasedMainFrame::SetMenuIconSize(nFrameSize);
    dlg.DestroyWindow();
}

TEST_F(BaseDlg, WithoutAContextMenuRightClickShowsNothing)
{
    CBaseDlg dlg(IDD_BASE_TEST);
    ASSERT_TRUE(dlg.Create(IDD_BASE_TEST));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_FALSE(ShowContextMenu(dlg).bShown);
    dlg.DestroyWindow();
}

// ---- input dialog ----

struct InputCase
{
    UINT nTemplate;
    const char* pszTyped;
    int nButton;
    int nExpected;
    const char* pszResult;
};

TEST_F(BaseDlg, InputDialogReturnsTheTypedTextOnlyWhenConfirmed)
{
    // A cancelled dialog returns an empty result, neither the typed text nor the initial "start".
    // An empty text that is confirmed is a valid result, so the return code and not the text tells
    // the two apart.
    const InputCase cases[] = {
        { IDD_INPUT_STRING, "new name", IDOK, IDOK, "new name" },
        { IDD_INPUT_STRING, "typed", IDCANCEL, IDCANCEL, "" },
        { IDD_INPUT_PASSWORD, "s3cret", IDOK, IDOK, "s3cret" },
        { IDD_INPUT_TEXT, "line 1\r\nline 2", IDOK, IDOK, "line 1\r\nline 2" },
        { IDD_INPUT_STRING, "", IDOK, IDOK, "" },
    };
    for (const auto& c : cases) {
        CBaseInputStringDlg dlg("start", "My caption", c.nTemplate);
        CString caption, initial;
        DWORD editStyle = 0;
        HWND hFocus = nullptr;
        // Runs while DoModal blocks. The edit's style and the focus must be read here, since the
        // window is gone once DoModal returns.
        DialogDriver driver([&](HWND hDlg) {
            char text[256] = {};
            ::GetWindowTextA(hDlg, text, sizeof text);
            caption = text;
            ::GetDlgItemTextA(hDlg, IDC_INPUT_EDIT, text, sizeof text);
            initial = text;
            editStyle = (DWORD)::GetWindowLongA(::GetDlgItem(hDlg, IDC_INPUT_EDIT), GWL_STYLE);
            hFocus = ::GetFocus();
            ::SetDlgItemTextA(hDlg, IDC_INPUT_EDIT, c.pszTyped);
            ClickButton(hDlg, c.nButton);
        });
        EXPECT_EQ(c.nExpected, dlg.DoModal()) << c.nTemplate;
        EXPECT_TRUE(DialogDriver::Acted());
        EXPECT_STREQ(c.pszResult, dlg.m_strResult) << c.nTemplate;
        EXPECT_STREQ("My caption", caption);
        EXPECT_STREQ("start", initial);
        // The template decides the kind of edit control: hidden characters for the password, and
        // Enter as a line break for the long text.
        EXPECT_EQ(c.nTemplate == IDD_INPUT_PASSWORD, (editStyle & ES_PASSWORD) != 0);
        EXPECT_EQ(c.nTemplate == IDD_INPUT_TEXT, (editStyle & ES_WANTRETURN) != 0);
        EXPECT_NE(nullptr, hFocus);
    }
}

TEST_F(BaseDlg, InputDialogKeepsItsSizeAndReopensWhereItWasClosed)
{
    CRect placed;
    {
        // This dialog object is destroyed before the second one is made, so the position must be
        // kept outside the object.
        CBaseInputStringDlg dlg("", "Name", IDD_INPUT_STRING);
        DialogDriver driver([&](HWND hDlg) {
            RECT rc;
            ::GetWindowRect(hDlg, &rc);
            // the user cannot make it larger or smaller
            MINMAXINFO mmi = {};
            // The limits start at 0 and 5000, so equality with the window's size shows that the
            // dialog wrote both of them.
            mmi.ptMaxTrackSize = { 5000, 5000 };
            ::SendMessageA(hDlg, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
            EXPECT_EQ(rc.right - rc.left, mmi.ptMinTrackSize.x);
            EXPECT_EQ(rc.right - rc.left, mmi.ptMaxTrackSize.x);
            EXPECT_EQ(rc.bottom - rc.top, mmi.ptMinTrackSize.y);
            EXPECT_EQ(rc.bottom - rc.top, mmi.ptMaxTrackSize.y);
            ::SetWindowPos(hDlg, nullptr, 33, 44, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            ::GetWindowRect(hDlg, &placed);
            ClickButton(hDlg, IDCANCEL);
        });
        dlg.DoModal();
    }
    CBaseInputStringDlg dlg("", "Name", IDD_INPUT_STRING);
    CRect reopened;
    DialogDriver driver([&](HWND hDlg) {
        ::GetWindowRect(hDlg, &reopened);
        ClickButton(hDlg, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(placed == reopened);
    EXPECT_EQ(33, reopened.left);
}

}  // namespace

namespace {

TEST_F(BaseDlg, DateDialogReturnsThePickedDateOnlyWhenConfirmed)
{
    const struct { int nButton; INT_PTR nExpected; bool bResult; } cases[] = {
        { IDOK, IDOK, true },
        { IDCANCEL, IDCANCEL, false },
    };
    for (const auto& c : cases) {
        CBaseInputDateDlg dlg(COleDateTime(2021, 3, 4, 5, 6, 7), "When");
        std::string caption;
        COleDateTime shown;
        DialogDriver driver([&](HWND hDlg) {
            char text[64] = {};
            ::GetWindowTextA(hDlg, text, sizeof text);
            caption = text;
            HWND hPicker = ::GetDlgItem(hDlg, IDC_INPUT_DATE);
            SYSTEMTIME st = {};
            ::SendMessageA(hPicker, DTM_GETSYSTEMTIME, 0, (LPARAM)&st);
            shown = COleDateTime(st);
            // The picked value differs from the initial one in date and time, so a result that
            // kept the start value would show.
            COleDateTime picked(2024, 12, 31, 23, 58, 59);
            picked.GetAsSystemTime(st);
            ::SendMessageA(hPicker, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
            ClickButton(hDlg, c.nButton);
        });
        EXPECT_EQ(c.nExpected, dlg.DoModal());
        EXPECT_EQ("When", caption);
        EXPECT_TRUE(shown == COleDateTime(2021, 3, 4, 5, 6, 7));
        if (c.bResult) {
            EXPECT_TRUE(dlg.m_dtResult == COleDateTime(2024, 12, 31, 23, 58, 59));
            SYSTEMTIME st = {};
            COleDateTime(2024, 12, 31, 23, 58, 59).GetAsSystemTime(st);
            // The expected time goes through the same SYSTEMTIME conversion, which makes the
            // comparison independent of the time zone. The next check rules out that both are -1,
            // the mark of a failed conversion.
            EXPECT_EQ(CTime(st).GetTime(), dlg.m_tmResult.GetTime());
            EXPECT_NE(-1, dlg.m_tmResult.GetTime());
        } else {
            // After a cancel the results keep their unset state: an invalid date and a time of 0.
            EXPECT_EQ(COleDateTime::invalid, dlg.m_dtResult.GetStatus());
            EXPECT_EQ(0, dlg.m_tmResult.GetTime());
        }
    }
}

}  // namespace

namespace {

// A label that counts the window messages it still gets and its own deletion.
int s_nLabelDestroyMessages = 0, s_nLabelsDeleted = 0;
class CountedLabel : public CLabel
{
public:
    ~CountedLabel() override { ++s_nLabelsDeleted; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY)
            ++s_nLabelDestroyMessages;
        return CLabel::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST_F(BaseDlg, LabelsLetGoOfTheirWindowsWithTheDialogsAndGoWithTheDialog)
{
    s_nLabelDestroyMessages = s_nLabelsDeleted = 0;
    // Created with new so that the window's end and the object's end can be checked as two
    // separate steps.
    auto* pDlg = new TestDlg;
    ASSERT_TRUE(pDlg->Create(IDD_BASE_TEST));
    EXPECT_EQ(0, pDlg->m_aLabels.GetSize()) << "the dialog makes no label of its own";
    HWND hStatic = ::CreateWindowExA(0, "STATIC", "label", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, pDlg->m_hWnd,
                                     (HMENU)4711, nullptr, nullptr);
    ASSERT_NE(nullptr, hStatic);
    auto* pLabel = new CountedLabel;
    ASSERT_TRUE(pLabel->SubclassWindow(hStatic));
    // From here on the dialog owns the label and deletes it in its own destruction, so the test
    // must not delete it.
    pDlg->m_aLabels.Add(pLabel);

    pDlg->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hStatic));
    // The handle is already null while the label object still exists, so the pointer may be read
    // here. It becomes invalid with the deletion of the dialog below.
    EXPECT_EQ(nullptr, pLabel->m_hWnd);
    EXPECT_EQ(0, s_nLabelDestroyMessages) << "the label had let go before its window was destroyed";
    EXPECT_EQ(0, s_nLabelsDeleted);
    delete pDlg;
    EXPECT_EQ(1, s_nLabelsDeleted);
}
