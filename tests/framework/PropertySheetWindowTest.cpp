/*
 * Drives property sheets in real windows, modeless through Create and modal through DoModal. The
 * pages count the sheet's calls to them, so the tests read from the counters which page was shown,
 * left, applied or reset. Data goes through DoDataExchange: from the members into the controls
 * when a page is made, and back when it is left. The modal tests give a DialogDriver a callback
 * that plays the user while DoModal runs. Pages are declared before their sheet and so outlive it.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "framework/FrameworkWindowTestIds.h"
#include "framework/PropertySheet.h"
#include "support/DialogDriver.h"

namespace {

// A page that counts the sheet's calls and can refuse to be left.
class CountingPage : public CPropertyPage
{
public:
    explicit CountingPage(UINT nID) : CPropertyPage(nID) {}
    int m_nSetActive = 0, m_nKillActive = 0, m_nApply = 0, m_nReset = 0;
    BOOL m_bRefuseLeave = FALSE;
    BOOL OnSetActive() override { ++m_nSetActive; return CPropertyPage::OnSetActive(); }
    // The attempt is counted even when it is refused. With m_bRefuseLeave set, the && ends there
    // and the base class is not called.
    BOOL OnKillActive() override
    {
        ++m_nKillActive;
        return !m_bRefuseLeave && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override { ++m_nApply; return CPropertyPage::OnApply(); }
    void OnReset() override { ++m_nReset; }
};

class NamePage : public CountingPage
{
public:
    NamePage() : CountingPage(IDD_PAGE_NAME) {}
    CString m_strName;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PAGE_NAME_EDIT, m_strName); }
};

class FlagsPage : public CountingPage
{
public:
    FlagsPage() : CountingPage(IDD_PAGE_FLAGS) {}
    int m_nFlag = 0;
    int m_nCount = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, IDC_PAGE_FLAG_CHECK, m_nFlag);
        DDX_Text(pDX, IDC_PAGE_COUNT_EDIT, m_nCount);
    }
};

// The zeroed buffer makes a missing control read as an empty string; text over 127 characters is
// cut.
std::string DlgText(HWND hDlg, int nID)
{
    char text[128] = {};
    ::GetDlgItemTextA(hDlg, nID, text, sizeof text);
    return text;
}

TEST(PropertySheets, PagesSwitchAndExchangeTheirData)
{
    NamePage name;
    FlagsPage flags;
    name.m_strName = "first";
    flags.m_nFlag = 1;
    flags.m_nCount = 7;
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&name);
    sheet.AddPage(&flags);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(&name, sheet.GetActivePage());
    EXPECT_EQ(1, name.m_nSetActive);
    EXPECT_EQ(nullptr, flags.m_hWnd);  // made on its first activation
    EXPECT_EQ("first", DlgText(name.m_hWnd, IDC_PAGE_NAME_EDIT));
    EXPECT_EQ(&sheet, name.GetSheet());

    ::SetDlgItemTextA(name.m_hWnd, IDC_PAGE_NAME_EDIT, "typed");
    ASSERT_TRUE(sheet.SetActivePage(&flags));
    EXPECT_EQ(1, sheet.GetActiveIndex());
    EXPECT_EQ(&flags, sheet.GetActivePage());
    EXPECT_EQ(1, name.m_nKillActive);
    EXPECT_STREQ("typed", name.m_strName);  // taken when the page was left
    ASSERT_NE(nullptr, flags.m_hWnd);
    EXPECT_EQ(1, flags.m_nSetActive);
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(flags.m_hWnd, IDC_PAGE_FLAG_CHECK));
    EXPECT_EQ("7", DlgText(flags.m_hWnd, IDC_PAGE_COUNT_EDIT));

    // a page that refuses to be left keeps the sheet on it
    flags.m_bRefuseLeave = TRUE;
    // A plain 0 is an int, so this picks the overload taking an index, not the one taking a page
    // pointer. OnKillActive returns FALSE here, and flags stays active.
    sheet.SetActivePage(0);
    EXPECT_EQ(&flags, sheet.GetActivePage());
    flags.m_bRefuseLeave = FALSE;
    sheet.SetActivePage(0);
    EXPECT_EQ(&name, sheet.GetActivePage());
    // With two pages the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(sheet.SetActivePage(2));
    sheet.DestroyWindow();
    EXPECT_EQ(nullptr, name.m_hWnd);
}

TEST(PropertySheets, PagesAddedAndRemovedOnALiveSheet)
{
    NamePage name;
    FlagsPage flags;
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&name);
    ASSERT_TRUE(sheet.Create());
    HWND hTab = sheet.GetTabControl();
    EXPECT_EQ(1, (int)::SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0));
    // The sheet's window exists already, so the new page has to show up in the tab control as well
    // as in the sheet's own count.
    sheet.AddPage(&flags);
    EXPECT_EQ(2, sheet.GetPageCount());
    EXPECT_EQ(2, (int)::SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0));
    // Moves off name before it is removed, so the page taken out is not the active one. Its
    // removal then shifts flags from index 1 to 0.
    ASSERT_TRUE(sheet.SetActivePage(&flags));
    ASSERT_NE(nullptr, flags.m_hWnd);
    sheet.RemovePage(&name);
    EXPECT_EQ(1, sheet.GetPageCount());
    EXPECT_EQ(0, sheet.GetPageIndex(&flags));
    EXPECT_EQ(-1, sheet.GetPageIndex(&name));
    EXPECT_EQ(1, (int)::SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0));
    sheet.DestroyWindow();
}

TEST(PropertySheets, SetModifiedTurnsTheApplyButtonOn)
{
    NamePage name;
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&name);
    ASSERT_TRUE(sheet.Create());
    HWND hApply = ::GetDlgItem(sheet.m_hWnd, 0x3021);
    ASSERT_NE(nullptr, hApply);
    EXPECT_FALSE(::IsWindowEnabled(hApply));
    name.SetModified();
    EXPECT_TRUE(::IsWindowEnabled(hApply));
    name.SetModified(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(hApply));
    sheet.DestroyWindow();
}

// What the modal sheet's user does, and what the caller sees afterwards.
struct ModalCase
{
    const char* pszName;
    bool bVisitFlags;    // shows the second page first
    bool bApplyFirst;    // presses Apply before the closing button
    int nClose;          // IDOK or IDCANCEL
    INT_PTR nExpected;
    const char* pszNameAfter;
    // How often OnApply and OnReset have run by the time DoModal returns.
    int nNameApplies, nFlagsApplies, nNameResets;
};

TEST(PropertySheets, ModalSheetReturnsTheClosingButton)
{
    // The callback always types "typed" over "start". A plain Cancel never takes it, so m_strName
    // stays "start"; after Apply it has been taken, and the later Cancel does not put "start"
    // back, though OnReset still runs. The flags page gets OnApply only in the row that visits it.
    const ModalCase cases[] = {
        { "ok", false, false, IDOK, IDOK, "typed", 1, 0, 0 },
        { "cancel", false, false, IDCANCEL, IDCANCEL, "start", 0, 0, 1 },
        { "apply then cancel", false, true, IDCANCEL, IDCANCEL, "typed", 1, 0, 1 },
        { "ok after both pages", true, false, IDOK, IDOK, "typed", 1, 1, 0 },
    };
    for (const auto& c : cases) {
        NamePage name;
        FlagsPage flags;
        name.m_strName = "start";
        CPropertySheet sheet("Modal");
        sheet.AddPage(&name);
        sheet.AddPage(&flags);
        // Has to be set up before DoModal, which returns only after the callback has closed the
        // sheet.
        DialogDriver driver([&](HWND hSheet) {
            ::SetDlgItemTextA(name.m_hWnd, IDC_PAGE_NAME_EDIT, "typed");
            if (c.bVisitFlags) {
                sheet.SetActivePage(1);
                sheet.SetActivePage(0);
            }
            if (c.bApplyFirst) {
                // The Apply button starts disabled, so the page is marked as changed before the
                // click.
                name.SetModified();
                ClickButton(hSheet, 0x3021);
            }
            ClickButton(hSheet, c.nClose);
        });
        EXPECT_EQ(c.nExpected, sheet.DoModal()) << c.pszName;
        EXPECT_TRUE(DialogDriver::Acted()) << c.pszName;
        EXPECT_EQ(nullptr, sheet.m_hWnd) << c.pszName;
        EXPECT_STREQ(c.pszNameAfter, name.m_strName) << c.pszName;
        EXPECT_EQ(c.nNameApplies, name.m_nApply) << c.pszName;
        EXPECT_EQ(c.nFlagsApplies, flags.m_nApply) << c.pszName;
        EXPECT_EQ(c.nNameResets, name.m_nReset) << c.pszName;
    }
}

TEST(PropertySheets, ModalSheetStaysOpenWhileAPageRefusesOK)
{
    NamePage name;
    CPropertySheet sheet("Modal", nullptr, 5);  // a start page out of range opens the first
    sheet.AddPage(&name);
    bool bStillOpen = false;
    DialogDriver driver([&](HWND hSheet) {
        // Set only once the sheet is up; OK then asks the page through OnKillActive and gets a
        // refusal.
        name.m_bRefuseLeave = TRUE;
        ClickButton(hSheet, IDOK);
        // Noted here and checked later, as the window is gone once DoModal returns.
        bStillOpen = ::IsWindowVisible(hSheet) && sheet.GetActivePage() == &name;
        // Cancel is not held back by m_bRefuseLeave, so the sheet can still close.
        ClickButton(hSheet, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(0, name.m_nApply);
}

TEST(PropertySheets, SheetWithoutPagesIsNotMade)
{
    CPropertySheet sheet("Empty");
    // -1 tells a sheet that could not be made from one closed with IDOK or IDCANCEL.
    EXPECT_EQ(-1, sheet.DoModal());
    EXPECT_FALSE(sheet.Create());
}

}  // namespace
