/*
 * Checks how CHtmlCtrlEdit differs from a plain editing view, in a real frame window. Addresses
 * that begin with "app:" are handed to OnAppLink and the navigation is cancelled, a click does not
 * make the control the frame's active view, and owner-drawn menu items are passed on to their menu
 * object. The fixture puts a recording subclass in the right half of the frame, leaving the left
 * half for a plain view to compare with.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "support/RealInput.h"
#include "unreferenced/HtmlCtrlEdit.h"

namespace
{
class RecordingCtrlEdit : public CHtmlCtrlEdit
{
public:
    // Commands in the order of the calls, copied because the pointer need not outlive the call.
    std::vector<std::string> calls;
    void OnAppLink(const char* lpszCommand) override { calls.push_back(lpszCommand); }
};

// Two controls side by side in a frame, which keeps track of the active view.
class HtmlCtrlEditWindowTest : public ::testing::Test
{
protected:
    CFrameWnd* frame = nullptr;
    RecordingCtrlEdit* ctrl = nullptr;

    void SetUp() override
    {
        // On the heap, since destroying the window deletes the object.
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "app links", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
        ctrl = new RecordingCtrlEdit;
        ASSERT_TRUE(ctrl->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(300, 10, 580, 350), frame,
                                 1622, nullptr));
    }
    void TearDown() override { frame->DestroyWindow(); }  // deletes the frame and the controls
};

// Counts the calls instead of painting, so no device context is needed.
class CDrawnMenu : public CMenu
{
public:
    int drawn = 0;
    void DrawItem(LPDRAWITEMSTRUCT) override { ++drawn; }
};
}

TEST(HtmlCtrlEdit, IsARunTimeClassThatCannotBeCreatedByName)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(CHtmlCtrlEdit);
    EXPECT_STREQ("CHtmlCtrlEdit", pClass->m_lpszClassName);
    // The class can be looked up by its name, yet creating an object from that name gives null.
    EXPECT_EQ(pClass, CRuntimeClass::FromName("CHtmlCtrlEdit"));
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CHtmlCtrlEdit"));
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CHtmlEditView)));
}

TEST_F(HtmlCtrlEditWindowTest, AppLinksCallTheLinkOperationAndAreNeverFollowed)
{
    // 4 + 9996 = 10000 characters: the command must arrive uncut.
    const std::string strLong = "app:" + std::string(9996, 'x');
    // A command starting with 0 is passed as "0" and keeps only the text after the question mark,
    // or an empty text without one. Any other command is passed whole and keeps the full address.
    // "dialog" in lower case keeps its address without a call. An address counts as a link only if
    // it starts with "app:", so one that has it further on is followed.
    const struct
    {
        std::string address;
        bool followed;
        std::vector<std::string> calls;
        const char* kept;  // null: the previous text stays
    } rows[] = {
        {"app:0?name=1", false, {"0"}, "name=1"},
        {"app:print", false, {"print"}, "app:print"},
        {"app:dialog", false, {}, "app:dialog"},
        {"app:dialog?name=value", false, {}, "app:dialog?name=value"},
        {"app:0", false, {"0"}, ""},
        {"app:0x", false, {"0"}, ""},
        {"APP:Print", false, {"Print"}, "APP:Print"},
        {"App:0?a", false, {"0"}, "a"},
        {"app:Dialog", false, {"Dialog"}, "app:Dialog"},  // only "app:" ignores case
        {"app:", false, {""}, "app:"},
        {strLong, false, {strLong.substr(4)}, strLong.c_str()},
        {"", true, {}, nullptr},
        {"app", true, {}, nullptr},
        {"apple.html", true, {}, nullptr},
        {"http://www.velmora.example/app:print", true, {}, nullptr},
    };
    for (const auto& row : rows)
    {
        // Gives each row a fresh page, whose document pointer then tells whether the address was
        // followed.
        ctrl->Navigate2("about:blank");
        CHtmlEngineDocument* pBefore = ctrl->GetEngineDocument();
        ASSERT_NE(nullptr, pBefore);
        // The kept text lasts from row to row: the first followed address must still find the long
        // one from the row before it.
        const CString strKeptBefore = ctrl->GetLastAppLink();
        ctrl->calls.clear();
        ctrl->Navigate2(row.address.c_str());
        // A followed address ends on a new document; a cancelled one keeps the page.
        EXPECT_EQ(row.followed, ctrl->GetEngineDocument() != pBefore) << row.address;
        EXPECT_EQ(row.calls, ctrl->calls) << row.address;
        EXPECT_STREQ(row.kept ? row.kept : (const char*)strKeptBefore, ctrl->GetLastAppLink()) << row.address;
    }
}

TEST_F(HtmlCtrlEditWindowTest, AClickLeavesTheActiveViewToTheWindowsDefault)
{
    // A plain editing view beside it becomes the active view when clicked; the control does not.
    CHtmlEditView* plain = new CHtmlEditView;
    ASSERT_TRUE(plain->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 280, 350), frame, 1623,
                              nullptr));
    // The click on the plain view then has to move the focus and the active view itself.
    FocusWindow(frame->GetSafeHwnd());
    ClickAt(plain->GetSafeHwnd(), CentreOf(plain->GetSafeHwnd()));
    ASSERT_EQ(plain, frame->GetActiveView());
    ClickAt(ctrl->GetSafeHwnd(), CentreOf(ctrl->GetSafeHwnd()));
    EXPECT_EQ(plain, frame->GetActiveView());
    // The message sent directly must get the answer that activates the window and lets the click
    // through, again without changing the active view.
    EXPECT_EQ((LRESULT)MA_ACTIVATE,
              ctrl->SendMessage(WM_MOUSEACTIVATE, (WPARAM)frame->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    EXPECT_EQ(plain, frame->GetActiveView());
}

TEST_F(HtmlCtrlEditWindowTest, OwnerDrawnMenuItemsAreDrawnByTheirMenu)
{
    CDrawnMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    // For a menu item this field holds the menu handle, from which the control has to find the
    // CMenu object.
    dis.hwndItem = (HWND)menu.m_hMenu;
    ctrl->SendMessage(WM_DRAWITEM, 0, (LPARAM)&dis);
    EXPECT_EQ(1, menu.drawn);
}
