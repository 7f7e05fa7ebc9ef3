/*
 * Runs customizable toolbars in a real frame window and checks their layout, saved state, dialog,
 * menu, images and drawing. The fixture docks two bars and clears their registry key; tests then
 * change a bar through its methods, control messages or notifications and read back its buttons,
 * options and stored value. Notifications are sent to the bar's parent, the way a control sends
 * them, so the route back to the bar is tested too. The customize dialog is modal and is therefore
 * operated from a timer callback. The dock bar test stands apart and builds its own application
 * and frame.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/InvalidArgException.h"
#include "framework/ToolBarCtrl.h"
#include "framework/WinApp.h"
#include "tests/support/TestResources.h"
#include "toolkit/CustomizeDialog.h"
#include "toolkit/DockBarEx.h"
#include "toolkit/ToolBarEx.h"

namespace {

// A frame with two customizable toolbars docked at the top, set up as the owners do.
class ToolBarExFrame : public ::testing::Test
{
protected:
    // Declared before the bars, so it is constructed ahead of them and destroyed after them.
    CWinApp app{ "ToolBarExTests" };
    CFrameWnd* frame = nullptr;
    std::unique_ptr<CToolBarEx> bar, other;
    CString subKey;

    void SetUp() override
    {
        // Has to come before MakeBar, because the bars restore their state from the registry path
        // that is built from this key.
        app.SetRegistryKey("VelmoraTests");
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "bars", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
        app.m_pMainWnd = frame;
        frame->EnableDocking(CBRS_ALIGN_ANY);
        bar = MakeBar(601, "Standard");
        other = MakeBar(602, "Other");
        // Kept as a copy, because a test may destroy bar while TearDown still needs the name to
        // delete the key.
        subKey = bar->GetRegistrySubKey();
        ::RegDeleteKeyA(HKEY_CURRENT_USER, subKey);
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->RecalcLayout();
    }
    void TearDown() override
    {
        ::RegDeleteKeyA(HKEY_CURRENT_USER, subKey);
        app.m_pMainWnd = nullptr;
        // TearDown also runs when an assertion in SetUp has failed, so the frame may be missing or
        // have no window.
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        CWnd::DeleteTempMap();
    }

    std::unique_ptr<CToolBarEx> MakeBar(UINT nID, const char* title)
    {
        auto p = std::make_unique<CToolBarEx>();
        EXPECT_TRUE(p->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), nID));
        EXPECT_TRUE(p->LoadToolBar(IDT_TEST_TOOLBAR));
        // 0xFF00FF is magenta, the colour that becomes transparent in the image lists.
        EXPECT_TRUE(p->SetImageLists(IDB_TEST_TOOLBAREX, 0xFF00FF));
        p->SetWindowText(title);
        p->InitCustomization();
        // Must come after InitCustomization, which makes the button records, and before
        // RestoreState. Captured later, the defaults would be the user's saved layout, and a reset
        // would bring that back instead of the original one.
        p->CaptureDefaultButtons();
        p->RestoreState();
        p->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(p.get());
        return p;
    }
    // Lists the command ids from left to right; a separator shows up as 0.
    static std::vector<int> Commands(CToolBarEx& b)
    {
        std::vector<int> ids;
        for (int i = 0; i < b.GetCount(); ++i)
            ids.push_back((int)b.GetItemID(i));
        return ids;
    }
    // Sends the notification to the bar's parent with the control id as wParam. For larger
    // structures pass the hdr member inside them: it comes first, so its address is that of the
    // whole structure, and the handler can read the other fields and write its results there.
    LRESULT Notify(CToolBarEx& b, NMHDR& hdr, UINT code)
    {
        hdr.hwndFrom = b.m_hWnd;
        hdr.idFrom = b.GetDlgCtrlID();
        hdr.code = code;
        return ::SendMessageA(::GetParent(b.m_hWnd), WM_NOTIFY, hdr.idFrom, (LPARAM)&hdr);
    }
    // Returns the raw bytes, or an empty vector when the key or the value does not exist. The key
    // is opened and not created, so that looking leaves no trace for later checks.
    std::vector<BYTE> StoredValue(const CToolBarEx& b)
    {
        HKEY hKey = nullptr;
        std::vector<BYTE> data;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, b.GetRegistrySubKey(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return data;
        DWORD cb = 0;
        // The first query has no buffer and only asks for the size; the second one fetches the
        // data.
        if (::RegQueryValueExA(hKey, b.GetRegistryValueName(), nullptr, nullptr, nullptr, &cb) == ERROR_SUCCESS) {
            data.resize(cb);
            ::RegQueryValueExA(hKey, b.GetRegistryValueName(), nullptr, nullptr, data.data(), &cb);
        }
        ::RegCloseKey(hKey);
        return data;
    }
};

// The buttons as the toolbar resource gives them, with 0 for the separator.
const std::vector<int> kDefaultLayout = { ID_TEST_ONE, ID_TEST_TWO, 0, ID_TEST_THREE };

TEST_F(ToolBarExFrame, BarsAreNumberedInConstructionOrder)
{
    CString s;
    EXPECT_EQ(bar->GetRegistrySubKey(), CString("Software\\VelmoraTests\\ToolBarExTests\\Settings"));
    // Skips the nine letters of "ToolBarEx" to get at the number. It is read instead of assumed,
    // because bars made by earlier tests in the same process have already used up numbers.
    int first = atoi((const char*)bar->GetRegistryValueName() + 9);
    s.Format("ToolBarEx%d", first + 1);
    EXPECT_EQ(other->GetRegistryValueName(), s);
    bar.reset();  // a later bar takes the next number even when earlier ones are gone
    CToolBarEx third;
    s.Format("ToolBarEx%d", first + 2);
    EXPECT_EQ(third.GetRegistryValueName(), s);
}

TEST_F(ToolBarExFrame, InitCustomizationRecordsButtonsTextsAndOptions)
{
    // The separator has a record of its own, which makes four.
    ASSERT_EQ(bar->GetButtonInfoCount(), 4);
    EXPECT_EQ(bar->GetButtonInfoAt(0).strText, CString("One"));
    EXPECT_EQ(bar->GetButtonInfoAt(1).strText, CString("Two"));
    EXPECT_EQ(bar->GetButtonInfoAt(2).strText, CString(""));
    EXPECT_EQ(bar->GetButtonInfoAt(3).strText, CString("Three"));  // no line feed: the whole string
    EXPECT_EQ(bar->GetTextOptions(), CToolBarEx::toNoTextLabels);
    EXPECT_EQ(bar->GetIconOptions(), CToolBarEx::ioSmallIcons);
    EXPECT_TRUE(bar->GetStyle() & CCS_ADJUSTABLE);
    DWORD size = (DWORD)bar->SendMessage(TB_GETBUTTONSIZE);
    EXPECT_GE(LOWORD(size), 24);
    EXPECT_GE(HIWORD(size), 24);
    // Valid indexes are 0 to 3. The exception is thrown as a pointer, in the MFC manner, and has
    // to be caught as one.
    EXPECT_THROW(bar->GetButtonInfoAt(4), CInvalidArgException*);
}

TEST_F(ToolBarExFrame, LayoutIsSavedAndRestoredExactly)
{
    bar->SendMessage(TB_DELETEBUTTON, 1);  // "Two" off the bar
    bar->SetTextOptions(CToolBarEx::toTextOnRight);
    bar->SetIconOptions(CToolBarEx::ioLargeIcons);
    bar->SaveState();
    std::vector<BYTE> value = StoredValue(*bar);
    ASSERT_GE(value.size(), 8u);
    // The value starts with two 32-bit numbers, low byte first, both 1 for the options set above.
    EXPECT_EQ(std::vector<BYTE>(value.begin(), value.begin() + 8), (std::vector<BYTE>{ 1, 0, 0, 0, 1, 0, 0, 0 }));

    // the other bar reads the same value as its own
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, other->GetRegistrySubKey(), &hKey), ERROR_SUCCESS);
    ::RegSetValueExA(hKey, other->GetRegistryValueName(), 0, REG_BINARY, value.data(), (DWORD)value.size());
    ::RegCloseKey(hKey);
    // The other bar still has its default layout here, so what is found on it afterwards came from
    // the stored value.
    other->RestoreState();
    EXPECT_EQ(Commands(*other), (std::vector<int>{ ID_TEST_ONE, 0, ID_TEST_THREE }));
    EXPECT_EQ(other->GetTextOptions(), CToolBarEx::toTextOnRight);
    EXPECT_EQ(other->GetIconOptions(), CToolBarEx::ioLargeIcons);
    EXPECT_TRUE(other->GetStyle() & TBSTYLE_LIST);
    UINT nID;
    UINT nStyle;
    int iImage;
    other->GetButtonInfo(0, nID, nStyle, iImage);
    EXPECT_TRUE(LOWORD(nStyle) & BTNS_SHOWTEXT);
    // Saving again must give the same bytes, which shows that the restore lost nothing.
    other->SaveState();
    EXPECT_EQ(StoredValue(*other), value);
}

TEST_F(ToolBarExFrame, MissingValueLeavesTheBarAsItWas)
{
    // SetUp deleted the key after the bars were made, so this second restore finds no value.
    bar->RestoreState();
    EXPECT_EQ(Commands(*bar), kDefaultLayout);
    EXPECT_EQ(bar->GetTextOptions(), CToolBarEx::toNoTextLabels);
    EXPECT_TRUE(StoredValue(*bar).empty());  // restoring writes nothing
}

TEST_F(ToolBarExFrame, TextOptionsShareStringsAndSetTextRows)
{
    struct Case
    {
        int option;
        bool listStyle;
        bool showText;
        bool hasString;
    };
    // Only text on the right needs the list style and BTNS_SHOWTEXT. The row without labels comes
    // last on purpose of the check: the buttons have strings by then, and iString must go back to
    // -1.
    const Case cases[] = {
        { CToolBarEx::toTextLabels, false, false, true },
        { CToolBarEx::toTextOnRight, true, true, true },
        { CToolBarEx::toNoTextLabels, false, false, false },
    };
    for (const Case& c : cases) {
        bar->SetTextOptions(c.option);
        EXPECT_EQ((bar->GetStyle() & TBSTYLE_LIST) != 0, c.listStyle) << c.option;
        TBBUTTON b = {};
        bar->SendMessage(TB_GETBUTTON, 0, (LPARAM)&b);
        EXPECT_EQ((b.fsStyle & BTNS_SHOWTEXT) != 0, c.showText) << c.option;
        EXPECT_EQ(b.iString != -1, c.hasString) << c.option;
        EXPECT_EQ((int)bar->SendMessage(TB_GETTEXTROWS), c.option == CToolBarEx::toNoTextLabels ? 0 : 1);
    }
    // the same text on two buttons is one string of the control
    bar->SetTextOptions(CToolBarEx::toTextLabels);
    TBBUTTON b0 = {}, b1 = {};
    bar->SendMessage(TB_GETBUTTON, 0, (LPARAM)&b0);
    bar->SetTextOptions(CToolBarEx::toTextLabels);
    // Button 0 is read both times. Setting the labels again has to find the string already in the
    // control; adding it once more would give a new index.
    bar->SendMessage(TB_GETBUTTON, 0, (LPARAM)&b1);
    EXPECT_EQ(b0.iString, b1.iString);
}

TEST_F(ToolBarExFrame, CustomizeNotificationsAddAndRemoveButtons)
{
    // what the customize dialog offers: the records, then no more
    char text[64] = {};
    NMTOOLBARA info = {};
    // iItem counts the records from 0, so 1 is "Two". Index 4 is one past the last record, and the
    // FALSE it gets is what tells the control to stop asking.
    info.iItem = 1;
    info.pszText = text;
    info.cchText = sizeof(text);
    EXPECT_EQ(Notify(*bar, info.hdr, TBN_GETBUTTONINFOA), TRUE);
    EXPECT_EQ(info.tbButton.idCommand, ID_TEST_TWO);
    EXPECT_STREQ(text, "Two");
    info.iItem = 4;
    EXPECT_EQ(Notify(*bar, info.hdr, TBN_GETBUTTONINFOA), FALSE);

    // a hidden button cannot be removed; a visible one and a separator can
    bar->GetToolBarCtrl().HideButton(ID_TEST_THREE);
    struct Case
    {
        int id;
        BYTE style;
        LRESULT allowed;
    };
    const Case cases[] = { { ID_TEST_THREE, TBSTYLE_BUTTON, FALSE }, { ID_TEST_ONE, TBSTYLE_BUTTON, TRUE },
                           { 0, TBSTYLE_SEP, TRUE } };
    for (const Case& c : cases) {
        NMTOOLBARA query = {};
        query.tbButton.idCommand = c.id;
        query.tbButton.fsStyle = c.style;
        EXPECT_EQ(Notify(*bar, query.hdr, TBN_QUERYDELETE), c.allowed) << c.id;
    }
    NMTOOLBARA insert = {};
    EXPECT_EQ(Notify(*bar, insert.hdr, TBN_QUERYINSERT), TRUE);

    // the user removes and adds buttons, then resets
    bar->GetToolBarCtrl().HideButton(ID_TEST_THREE, FALSE);
    // Takes away ID_TEST_ONE at index 0; the separator added next goes to the end. That leaves
    // two, separator, three, separator.
    bar->SendMessage(TB_DELETEBUTTON, 0);
    TBBUTTON extra = { 0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, -1 };
    bar->SendMessage(TB_ADDBUTTONSA, 1, (LPARAM)&extra);
    bar->SetTextOptions(CToolBarEx::toTextLabels);
    NMHDR hdr = {};
    Notify(*bar, hdr, TBN_TOOLBARCHANGE);
    EXPECT_EQ(Commands(*bar), (std::vector<int>{ ID_TEST_TWO, 0, ID_TEST_THREE, 0 }));
    // A reset covers more than the buttons: the text labels switched on above have to be off
    // again.
    NMTOOLBARA reset = {};
    EXPECT_EQ(Notify(*bar, reset.hdr, TBN_RESET), TRUE);
    EXPECT_EQ(Commands(*bar), kDefaultLayout);
    EXPECT_EQ(bar->GetTextOptions(), CToolBarEx::toNoTextLabels);
}

TEST_F(ToolBarExFrame, ResetLeavesOutButtonsThatWereNotOnTheBar)
{
    // A button that customizing can offer although it is not on the bar. Its record follows the
    // four from the resource, at index 4.
    CToolBarEx::CToolBarButtonInfo extra = {};
    extra.tbButton = { 0, ID_TEST_PANE_WIDE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1 };
    extra.strText = "Wide";
    bar->InitCustomization(&extra, 1);
    // Captured again because the set of records has changed; the new button is not on the bar at
    // this moment and so is marked as not initially visible.
    bar->CaptureDefaultButtons();
    ASSERT_EQ(bar->GetButtonInfoCount(), 5);
    EXPECT_FALSE(bar->GetButtonInfoAt(4).bInitiallyVisible);
    // Put on the bar now, so that the reset has something to take off.
    bar->SendMessage(TB_ADDBUTTONSA, 1, (LPARAM)&extra.tbButton);
    NMTOOLBARA reset = {};
    Notify(*bar, reset.hdr, TBN_RESET);
    EXPECT_EQ(Commands(*bar), kDefaultLayout);
}

// Runs inside the customize dialog's modal loop.
int g_timerRuns;
// A timer callback gets no pointer from its caller, so the result travels through this global.
bool g_sawCombos;
// Returns early until the dialog has a window, then stops its timer so that it acts only once.
// CB_SETCURSEL does not notify the parent, so each choice is followed by a CBN_SELENDOK sent by
// hand. The closing IDCANCEL is posted, which lets this callback return before the dialog ends.
void CALLBACK DriveCustomizeDialog(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    CCustomizeDialog* pDlg = CToolBarEx::GetCustomizeDialog();
    // At 50 ms a run, the limit of 40 is passed after about two seconds.
    if (!pDlg || !pDlg->m_hWnd) {
        // never leave the modal dialog open: close whatever dialog the thread shows
        if (++g_timerRuns > 40) {
            ::KillTimer(nullptr, idEvent);
            ::EnumThreadWindows(
                ::GetCurrentThreadId(),
                [](HWND h, LPARAM) -> BOOL {
                    char cls[16] = {};
                    ::GetClassNameA(h, cls, sizeof(cls));
                    // "#32770" is the window class of standard dialogs, so other windows of the
                    // thread are left alone. Returning TRUE goes on to the next window.
                    if (!strcmp(cls, "#32770"))
                        ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                    return TRUE;
                },
                0);
        }
        return;
    }
    ::KillTimer(nullptr, idEvent);
    HWND hText = ::GetDlgItem(pDlg->m_hWnd, CCustomizeDialog::IDC_TEXT_OPTIONS);
    HWND hIcon = ::GetDlgItem(pDlg->m_hWnd, CCustomizeDialog::IDC_ICON_OPTIONS);
    // Row numbers of the combo boxes serve directly as option values, both in this check and in
    // the selections below.
    g_sawCombos = hText && hIcon && ::SendMessageA(hText, CB_GETCURSEL, 0, 0) == CToolBarEx::toNoTextLabels &&
                  ::SendMessageA(hIcon, CB_GETCOUNT, 0, 0) == 2;
    ::SendMessageA(hText, CB_SETCURSEL, CToolBarEx::toTextOnRight, 0);
    ::SendMessageA(pDlg->m_hWnd, WM_COMMAND, MAKEWPARAM(CCustomizeDialog::IDC_TEXT_OPTIONS, CBN_SELENDOK), (LPARAM)hText);
    ::SendMessageA(hIcon, CB_SETCURSEL, CToolBarEx::ioLargeIcons, 0);
    ::SendMessageA(pDlg->m_hWnd, WM_COMMAND, MAKEWPARAM(CCustomizeDialog::IDC_ICON_OPTIONS, CBN_SELENDOK), (LPARAM)hIcon);
    ::PostMessageA(pDlg->m_hWnd, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(ToolBarExFrame, CustomizeDialogGetsTheOptionRowsAndSavesOnClose)
{
    g_timerRuns = 0;
    g_sawCombos = false;
    // Started before Customize, which does not return until the dialog has been closed.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, DriveCustomizeDialog);
    bar->Customize();
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(g_sawCombos);
    EXPECT_EQ(CToolBarEx::GetCustomizeDialog(), nullptr);
    EXPECT_EQ(bar->GetTextOptions(), CToolBarEx::toTextOnRight);  // applied at once
    EXPECT_EQ(bar->GetIconOptions(), CToolBarEx::ioLargeIcons);   // applied at the end
    // SaveState is not called here, so a stored value can only come from Customize. Its first
    // eight bytes match those that the same two options give when they are set by method.
    std::vector<BYTE> value = StoredValue(*bar);
    ASSERT_GE(value.size(), 8u);
    EXPECT_EQ(std::vector<BYTE>(value.begin(), value.begin() + 8), (std::vector<BYTE>{ 1, 0, 0, 0, 1, 0, 0, 0 }));
}

TEST_F(ToolBarExFrame, ContextMenuListsTheFramesToolbars)
{
    CMenu menu;
    ASSERT_TRUE(bar->BuildToolbarMenu(menu));
    // Items 0 and 1 are the two bars and item 3 is the customize command. A bar's control id
    // doubles as its menu id, which is why 602 below toggles the other bar.
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    CString s;
    menu.GetMenuString(0, s, MF_BYPOSITION);
    EXPECT_EQ(s, CString("Standard"));
    EXPECT_EQ(menu.GetMenuItemID(1), 602u);
    EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_EQ(menu.GetMenuItemID(3), CToolBarEx::kCustomizeCommand);
    menu.GetMenuString(3, s, MF_BYPOSITION);
    EXPECT_EQ(s, CString("&Customize Toolbar..."));

    bar->OnToolbarMenuCommand(602);  // the visibility toggle of the other bar
    frame->RecalcLayout();
    EXPECT_FALSE(other->IsVisible());
    EXPECT_TRUE(StoredValue(*other).empty());  // toggling writes no layout
}

// Draws image nImage of the list over a green background and reads pixel (x, y).
COLORREF ImagePixel(CImageList& list, int nImage, int x, int y)
{
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would have no colours.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    // The old bitmap is kept to be selected back, since a bitmap cannot be deleted while a DC
    // holds it.
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    RECT r = { 0, 0, 16, 16 };
    HBRUSH green = ::CreateSolidBrush(RGB(0, 128, 0));
    ::FillRect(hdc, &r, green);
    ::DeleteObject(green);
    // ILD_NORMAL with a masked list leaves transparent pixels undrawn, so the green shows through
    // there.
    ImageList_Draw(list.m_hImageList, nImage, hdc, 0, 0, ILD_NORMAL);
    COLORREF clr = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    ::ReleaseDC(nullptr, hdcScreen);
    return clr;
}

TEST_F(ToolBarExFrame, ThreeImageListsFromOneBitmap)
{
    struct Case
    {
        const char* look;
        CImageList& list;
        COLORREF red, blueGrey;
    };
    // worked out by hand: normal = lightness +0.04 twice, disabled = grey then +0.08 three times
    const Case cases[] = {
        { "hot", bar->GetHotImageList(), RGB(255, 0, 0), RGB(100, 150, 200) },
        // single-precision m2 of pure red ends just below 1, so truncation gives 254
        { "normal", bar->GetNormalImageList(), RGB(254, 40, 40), RGB(130, 170, 210) },
        { "disabled", bar->GetDisabledImageList(), RGB(136, 136, 136), RGB(200, 200, 200) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.list.GetImageCount(), 2) << c.look;
        EXPECT_EQ(ImagePixel(c.list, 0, 8, 8), c.red) << c.look;
        EXPECT_EQ(ImagePixel(c.list, 1, 8, 8), c.blueGrey) << c.look;
        EXPECT_EQ(ImagePixel(c.list, 0, 0, 0), RGB(0, 128, 0)) << c.look << ": the magenta corner is transparent";
    }
    EXPECT_EQ((HIMAGELIST)bar->SendMessage(TB_GETIMAGELIST), bar->GetNormalImageList().m_hImageList);
    EXPECT_EQ((HIMAGELIST)bar->SendMessage(TB_GETHOTIMAGELIST), bar->GetHotImageList().m_hImageList);
    EXPECT_EQ((HIMAGELIST)bar->SendMessage(TB_GETDISABLEDIMAGELIST), bar->GetDisabledImageList().m_hImageList);
}

TEST_F(ToolBarExFrame, ControlsHideWhenDockedVertically)
{
    CRect rect(0, 0, 60, 12);
    // The control takes the place of the button ID_TEST_TWO and keeps its command id, so the item
    // can still be found by it.
    CWnd* pEdit = bar->InsertControl(RUNTIME_CLASS(CWnd), "", rect, ID_TEST_TWO, 0);
    ASSERT_NE(pEdit, nullptr);
    CRect item;
    bar->GetItemRect(bar->CommandToIndex(ID_TEST_TWO), &item);
    EXPECT_EQ(item.Width(), 60);  // the placeholder is as wide as its control
    frame->RecalcLayout();
    CRect placed;
    pEdit->GetWindowRect(&placed);
    bar->ScreenToClient(&placed);
    // Read again, because the layout may have moved the item since the first look. Both rectangles
    // are now in the bar's client coordinates.
    bar->GetItemRect(bar->CommandToIndex(ID_TEST_TWO), &item);
    EXPECT_EQ(placed.left, item.left);
    // The control is centred in the item's height: in an item 24 high, one of 12 sits 6 pixels
    // down. The lower bound of 0 keeps a taller control from starting above its item.
    EXPECT_EQ(placed.top, item.top + std::max<int>(0, (item.Height() - 12) / 2));
    EXPECT_TRUE(pEdit->IsWindowVisible());

    frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    EXPECT_TRUE(bar->IsDockedVertically());
    EXPECT_FALSE(pEdit->IsWindowVisible());
    CSize vertical = bar->CalcFixedLayout(FALSE, FALSE);
    // Both measurements ask for the vertical layout; this switch is the only thing that differs
    // between them.
    bar->m_bHideChildWndOnVertical = FALSE;
    CSize shown = bar->CalcFixedLayout(FALSE, FALSE);
    // no gap for the hidden control: shown, it takes room (a row, or a column where the side is short)
    EXPECT_GT(shown.cx * shown.cy, vertical.cx * vertical.cy);
}

TEST_F(ToolBarExFrame, FlatBordersOfADockableBar)
{
    HDC hdcScreen = ::GetDC(nullptr);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(hdcScreen));
    CBitmap bitmap;
    bitmap.Attach(::CreateCompatibleBitmap(hdcScreen, 20, 10));
    ::ReleaseDC(nullptr, hdcScreen);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // An unusual colour, so that pixels the drawing has not touched can be recognised.
    dc.FillSolidRect(0, 0, 20, 10, RGB(1, 2, 3));
    bar->SetBarStyle((bar->GetBarStyle() & ~CBRS_BORDER_ANY) | CBRS_BORDER_TOP | CBRS_BORDER_3D);
    CRect rect(0, 0, 20, 10);
    bar->DrawFlatBorders(&dc, rect);
    // Each border drawn is taken off the rectangle: one line at the top moves its top from 0 to 1.
    EXPECT_EQ(rect, CRect(0, 1, 20, 10));
    EXPECT_EQ(::GetPixel(dc.m_hDC, 5, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(::GetPixel(dc.m_hDC, 0, 5), RGB(1, 2, 3));  // no left column
    // The old bitmap goes back in because bitmap is destroyed before dc, and it could not be
    // deleted while still selected.
    dc.SelectObject(pOld);
}

TEST(DockBarEx, FlatToolBarsSitEdgeToEdge)
{
    CWinApp app{ "DockBarExTests" };
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "dock", WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310)));
    // Only top and left are asked for, so there must be no dock bar at the bottom.
    FrameEnableDockingEx(frame, CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    CControlBar* pTop = frame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(pTop, nullptr);
    EXPECT_TRUE(pTop->IsKindOf(RUNTIME_CLASS(CDockBarEx)));
    EXPECT_TRUE(frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->IsKindOf(RUNTIME_CLASS(CDockBarEx)));
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM), nullptr);
    CToolBarEx flat;
    ASSERT_TRUE(flat.CreateEx(frame, TBSTYLE_FLAT));
    CToolBar plain;
    ASSERT_TRUE(plain.CreateEx(frame, 0));
    auto* pDock = static_cast<CDockBarEx*>(pTop);
    // The two bars differ in TBSTYLE_FLAT alone: the flat one does not overlap its neighbour, the
    // plain one does by 2 pixels.
    EXPECT_EQ(pDock->GetBarOverlap(&flat), 0);
    EXPECT_EQ(pDock->GetBarOverlap(&plain), 2);
    // Takes the windows of both bars with it, as they are its children, while the bar objects
    // still exist.
    frame->DestroyWindow();
}

}  // namespace
