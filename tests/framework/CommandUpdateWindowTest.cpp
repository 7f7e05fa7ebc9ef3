// Command updates of controls in a pane: which controls go grey for want of a handler,
// and an update handler that declines and leaves the item to the next handler of its id,
// else to the default rule.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include "framework/CmdUI.h"
#include "framework/Wnd.h"

namespace {

const UINT kHandled = 3001, kDeclined = 3002, kBaseOwn = 3003;

class CTarget : public CWnd
{
public:
    BOOL m_bDecline = TRUE;
    void OnHandled() {}
    void OnDeclined() {}
    void OnUpdateBaseOwn(CCmdUI* pCmdUI) { pCmdUI->SetText("base"); }
    void OnUpdateDeclined(CCmdUI* pCmdUI)
    {
        if (m_bDecline)
            pCmdUI->ContinueRouting();
        else
            pCmdUI->Enable(FALSE);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTarget, CWnd)
    ON_COMMAND(kHandled, OnHandled)
    ON_COMMAND(kDeclined, OnDeclined)
    ON_UPDATE_COMMAND_UI(kDeclined, OnUpdateDeclined)
    ON_UPDATE_COMMAND_UI(kBaseOwn, OnUpdateBaseOwn)
END_MESSAGE_MAP()

// A derived target whose update range covers its base's ids and takes only its own.
class CRangeTarget : public CTarget
{
public:
    void OnUpdateRange(CCmdUI* pCmdUI)
    {
        if (pCmdUI->m_nID == kHandled)
            pCmdUI->Enable(FALSE);
        else
            pCmdUI->ContinueRouting();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRangeTarget, CTarget)
    ON_UPDATE_COMMAND_UI_RANGE(3000, 3100, OnUpdateRange)
END_MESSAGE_MAP()

class CommandUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pane.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    }
    void TearDown() override { pane.DestroyWindow(); }

    HWND AddChild(const char* pszClass, DWORD dwStyle, int nId)
    {
        return ::CreateWindowExA(0, pszClass, "", WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, 80, 20, pane.m_hWnd,
                                 (HMENU)(INT_PTR)nId, nullptr, nullptr);
    }

    CWnd pane;
    CTarget target;
};

// Only push buttons without a handler go grey; a tree, an edit, a combo, a group box and
// the automatic check boxes and radio buttons keep working.
TEST_F(CommandUpdateTest, OnlyPushButtonsWithoutAHandlerAreDisabled)
{
    const struct { const char* pszClass; DWORD dwStyle; int nId; bool bEnabled; } rows[] = {
        { WC_TREEVIEWA, 0, 1002, true },
        { "Edit", 0, 1003, true },
        { "ComboBox", CBS_DROPDOWN, 1004, true },
        { "Button", BS_GROUPBOX, 1005, true },
        { "Button", BS_AUTOCHECKBOX, 1006, true },
        { "Button", BS_AUTORADIOBUTTON, 1007, true },
        { "Button", BS_AUTO3STATE, 1008, true },
        { "Button", BS_PUSHBUTTON, 1009, false },
        { "Button", BS_CHECKBOX, 1010, false },
        { "Button", BS_PUSHBUTTON, kHandled, true },
    };
    for (const auto& row : rows)
        ASSERT_NE(nullptr, AddChild(row.pszClass, row.dwStyle, row.nId)) << row.nId;
    pane.UpdateDialogControls(&target, TRUE);
    for (const auto& row : rows)
        EXPECT_EQ(row.bEnabled, ::IsWindowEnabled(::GetDlgItem(pane.m_hWnd, row.nId)) != FALSE) << row.nId;
}

// A handler that continues the routing leaves the item to the rule for items without one.
TEST_F(CommandUpdateTest, AnUpdateHandlerThatDeclinesLeavesTheDefault)
{
    HWND hButton = AddChild("Button", BS_PUSHBUTTON, kDeclined);
    HWND hTree = AddChild(WC_TREEVIEWA, 0, 1002);
    ::EnableWindow(hButton, FALSE);
    pane.UpdateDialogControls(&target, TRUE);
    EXPECT_TRUE(::IsWindowEnabled(hButton)) << "a command handler exists";
    EXPECT_TRUE(::IsWindowEnabled(hTree));

    target.m_bDecline = FALSE;
    pane.UpdateDialogControls(&target, TRUE);
    EXPECT_FALSE(::IsWindowEnabled(hButton)) << "the handler's own answer";
}

// A derived class's range that declines an id leaves it to its base class's own handler.
TEST_F(CommandUpdateTest, ARangeThatDeclinesLeavesTheItemToTheBaseClassHandler)
{
    HWND hHandled = AddChild("Button", BS_PUSHBUTTON, kHandled);
    HWND hBaseOwn = AddChild("Button", BS_PUSHBUTTON, kBaseOwn);
    HWND hDeclined = AddChild("Button", BS_PUSHBUTTON, kDeclined);
    CRangeTarget derived;
    pane.UpdateDialogControls(&derived, TRUE);
    EXPECT_FALSE(::IsWindowEnabled(hHandled)) << "the range's own answer";
    char szText[16] = "";
    ::GetWindowTextA(hBaseOwn, szText, sizeof szText);
    EXPECT_STREQ("base", szText) << "the base class's handler did not run";
    EXPECT_TRUE(::IsWindowEnabled(hBaseOwn)) << "a handler ran: no automatic disabling";
    EXPECT_TRUE(::IsWindowEnabled(hDeclined)) << "declined twice: a command handler exists";
}

}  // namespace
