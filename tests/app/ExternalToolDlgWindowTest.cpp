/*
 * Runs the external tools dialog modally and works its controls from a callback that DialogDriver
 * calls with the dialog's window. What the callback sees is kept in captured locals and asserted
 * once DoModal has returned. The tools themselves live in the application's m_aExternalTools
 * array, which the dialog edits directly, so the tests fill that array beforehand or read it
 * afterwards.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "app/BasedApp.h"
#include "app/ExternalToolDlg.h"
#include "resources/AppDialogIds.h"
#include "support/DialogDriver.h"
#include "support/ToolkitFixture.h"

namespace {

class ExternalToolDlgTest : public ToolkitFixture
{
protected:
    void TearDown() override
    {
        // The array holds plain pointers made with new and is reached through m_pApp, so it is
        // emptied before the base class tears down.
        DeleteExternalTools(m_pApp->m_aExternalTools);
        ToolkitFixture::TearDown();
    }
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (int i = 0; i < m_pApp->m_aExternalTools.GetSize(); ++i)
            titles.push_back((const char*)m_pApp->m_aExternalTools[i]->m_sTitle);
        return titles;
    }
    static bool Enabled(HWND hDlg, int nId) { return ::IsWindowEnabled(::GetDlgItem(hDlg, nId)) != FALSE; }
};

TEST_F(ExternalToolDlgTest, AddEditAndMoveToolsInPlace)
{
    // Each flag starts as the opposite of what is expected, so a callback that never ran fails the
    // test.
    bool bUpOnFirst = true, bDownOnLast = true, bDeleteAllEmpty = true;
    std::string gridTitle;
    CExternalToolDlg dlg;
    DialogDriver driver([&](HWND hDlg) {
        bDeleteAllEmpty = Enabled(hDlg, IDC_TOOL_DELETE_ALL);
        ClickButton(hDlg, IDC_TOOL_ADD);
        ClickButton(hDlg, IDC_TOOL_ADD);
        // The tool added last is selected, so Down is disabled and the edits that follow go to the
        // second tool.
        bDownOnLast = Enabled(hDlg, IDC_TOOL_DOWN);
        ::SetDlgItemTextA(hDlg, IDC_TOOL_COMMAND, "notepad.exe");
        ::SendDlgItemMessageA(hDlg, IDC_TOOL_HOTKEY, HKM_SETHOTKEY, MAKEWORD(VK_F5, HOTKEYF_CONTROL | HOTKEYF_ALT), 0);
        ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_TOOL_HOTKEY, EN_CHANGE), (LPARAM)::GetDlgItem(hDlg, IDC_TOOL_HOTKEY));
        // The selection moves with the tool: the title set afterwards still lands on it, giving
        // "Editor" before "External Tool #0".
        ClickButton(hDlg, IDC_TOOL_UP);
        bUpOnFirst = Enabled(hDlg, IDC_TOOL_UP);
        ::SetDlgItemTextA(hDlg, IDC_TOOL_TITLE, "Editor");
        // Grid row 1 is the first tool, array index 0. It is read here because the grid's window
        // is gone after DoModal.
        gridTitle = (const char*)dlg.m_Grid.GetItemText(1, 0);
        ClickButton(hDlg, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_FALSE(bDeleteAllEmpty);
    EXPECT_FALSE(bDownOnLast);
    EXPECT_FALSE(bUpOnFirst);
    // The dialog was left through IDCANCEL, yet the edits remain: they are applied as they are
    // made.
    EXPECT_EQ((std::vector<std::string>{ "Editor", "External Tool #0" }), Titles());
    EXPECT_EQ("Editor", gridTitle);
    const CExternalTool* pTool = m_pApp->m_aExternalTools[0];
    EXPECT_EQ(CString("notepad.exe"), pTool->m_sCommand);
    EXPECT_EQ(VK_F5, pTool->m_wKeyCode);
    EXPECT_EQ(HOTKEYF_CONTROL | HOTKEYF_ALT, pTool->m_wModifiers);
    EXPECT_NE(-1, pTool->m_sHotKeyText.Find("F5")) << (const char*)pTool->m_sHotKeyText;
    // The stored row counts from 1, so the tool moved up from row 2 is saved as 1.
    EXPECT_EQ(1, Setting("CExternalToolDlg", "SelectedRow"));
}

TEST_F(ExternalToolDlgTest, SelectingAToolShowsItAndDeleteAllHonoursTheStoredAnswer)
{
    for (const char* title : { "One", "Two" }) {
        CExternalTool* p = new CExternalTool;
        p->m_sTitle = title;
        p->m_sArguments = CString(title) + " args";
        p->m_wKeyCode = VK_F7;
        p->m_wModifiers = HOTKEYF_SHIFT;
        m_pApp->m_aExternalTools.Add(p);
    }
    // Row 2 selects "Two", so its arguments must be in the box as soon as the dialog opens.
    WriteSetting("CExternalToolDlg", "SelectedRow", 2);
    // With this answer stored, Delete All empties the list although the callback answers no
    // question.
    WriteSetting("Settings", "ExtTools", 1);
    std::string args;
    WORD wHotKey = 0;
    DialogDriver driver([&](HWND hDlg) {
        char text[64] = {};
        ::GetDlgItemTextA(hDlg, IDC_TOOL_ARGUMENTS, text, sizeof(text));
        args = text;
        // The key is in the low byte and the modifiers in the high byte: F7 (0x76) with Shift (1)
        // gives 0x0176.
        wHotKey = (WORD)::SendDlgItemMessageA(hDlg, IDC_TOOL_HOTKEY, HKM_GETHOTKEY, 0, 0);
        ClickButton(hDlg, IDC_TOOL_DELETE_ALL);
        ClickButton(hDlg, IDCANCEL);
    });
    CExternalToolDlg dlg;
    dlg.DoModal();
    EXPECT_EQ("Two args", args);
    EXPECT_EQ(MAKEWORD(VK_F7, HOTKEYF_SHIFT), wHotKey);
    EXPECT_TRUE(Titles().empty());
}

}  // namespace
