// Frame commands around the shown note: the caret's column in the status bar, the single-file
// imports' first step in a plain-text note, a new reminder's record, and the context menus
// of the templates and of the help items.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "editors/TextView.h"
#include "model/Remind.h"
#include "support/DialogDriver.h"
#include "support/FrameDocumentFixture.h"
#include "resources/resource.h"  // after the frame's header, whose ids it names as macros

namespace {

class FrameCommands : public FrameWithEditorsFixture
{
protected:
    FrameCommands() : FrameWithEditorsFixture("FrameCommandsTest.ini") {}

    // A plain-text note "abc\ndef", shown.
    CTextView* ShowPlainNote()
    {
        XMLelement* pPlain = Folder().InsertNote("Plain", nullptr, nullptr, 0, 0, "abc\ndef", FALSE, FALSE, "");
        Folder().m_pCurrentNote->RemoveProperty("selected");
        pPlain->AddProperty("selected", "true");
        Tree().FillTree(FALSE);
        return dynamic_cast<CTextView*>(g_pActiveView);
    }

};

// The line pane counts the plain-text caret's column from 1, as the rich-text view's.
TEST_F(FrameCommands, ThePlainTextCaretsColumnIsCountedFrom1)
{
    CTextView* pView = ShowPlainNote();
    ASSERT_NE(nullptr, pView);
    CStatusBar& status = frame->GetStatusBar();
    for (const auto& row : { std::make_pair(0, "Ln 1/2,    Col 1"), std::make_pair(6, "Ln 2/2,    Col 3") }) {
        pView->SetSel(row.first, row.first);
        status.OnUpdateCmdUI(frame, FALSE);
        EXPECT_STREQ(row.second, status.GetPaneText(2));
    }
}

// Each single-file import first puts the keys into a shown plain-text note, its caret at the
// start, even when the file box is then cancelled.
TEST_F(FrameCommands, SingleFileImportsFirstMoveTheFocusIntoThePlainTextNote)
{
    frame->ShowWindow(SW_SHOW);
    CTextView* pView = ShowPlainNote();
    ASSERT_NE(nullptr, pView);
    CNoteTreeHooks::pfnAskOpenPath = [](CString&, const char*, const char*) { return FALSE; };
    HWND hEditor = pView->m_wndScintilla.GetSafeHwnd();
    for (UINT nId : { 33036u, 33037u, 33035u }) {  // HTML, RTF, text file
        pView->SetSel(6, 6);
        Tree().SetFocus();
        ASSERT_EQ(Tree().GetSafeHwnd(), ::GetFocus());
        frame->SendMessage(WM_COMMAND, nId);
        HWND hFocus = ::GetFocus();
        EXPECT_TRUE(hFocus == pView->GetSafeHwnd() || ::IsChild(pView->GetSafeHwnd(), hFocus)) << nId;
        EXPECT_EQ(0, ::SendMessageA(hEditor, 2008 /* SCI_GETCURRENTPOS */, 0, 0)) << nId;
        EXPECT_EQ(0, ::SendMessageA(hEditor, 2009 /* SCI_GETANCHOR */, 0, 0)) << nId;
    }
}

// Notes > Set Reminder, confirmed: the reminder names the folder and the note, and holds the
// folder's index and 0, 0 in its three numbers.
TEST_F(FrameCommands, ANewReminderHoldsTheFolderIndexAndTwoZeros)
{
    Folder().m_strName = "Work";
    DialogDriver driver([](HWND hDlg) { ClickButton(hDlg, IDOK); });
    frame->SendMessage(WM_COMMAND, 35350);
    ASSERT_TRUE(DialogDriver::Acted());
    ASSERT_EQ(1, doc->m_aReminders.GetSize());
    const CRemind& remind = *doc->m_aReminders[0];
    EXPECT_STREQ("Work", remind.m_strFolderName);
    EXPECT_STREQ("Note #1", remind.m_strNotePath);
    EXPECT_EQ(0, remind.m_iFolderIndex);
    EXPECT_EQ(0, remind.m_iReserved1);
    EXPECT_EQ(0, remind.m_iReserved2);
    EXPECT_TRUE(doc->IsModified());
}

// The rows of a menu resource's first popup, sub-menus as "name>" followed by their rows.
std::vector<std::string> PopupRows(UINT nMenu)
{
    std::vector<std::string> rows;
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nMenu));
    if (!hMenu)
        return rows;
    char szName[64] = {};
    ::GetMenuStringA(hMenu, 0, szName, sizeof szName, MF_BYPOSITION);
    rows.push_back(szName);
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    for (int i = 0; hPopup && i < ::GetMenuItemCount(hPopup); ++i) {
        char szText[64] = {};
        ::GetMenuStringA(hPopup, i, szText, sizeof szText, MF_BYPOSITION);
        if (HMENU hSub = ::GetSubMenu(hPopup, i)) {
            rows.push_back(std::string(szText) + ">");
            for (int k = 0; k < ::GetMenuItemCount(hSub); ++k)
                rows.push_back(std::to_string(::GetMenuItemID(hSub, k)));
        } else {
            rows.push_back(std::to_string(::GetMenuItemID(hPopup, i)));
        }
    }
    ::DestroyMenu(hMenu);
    return rows;
}

// The frame's template context menu (305) holds the six template rows, the help context menu
// (302) the three help rows, each in a popup "_CONTEXT_"; the import menu (260) the three
// single-file imports and the folder import in a popup "COTEXT".
TEST_F(FrameCommands, TheTemplateHelpAndImportContextMenusHoldTheirRows)
{
    EXPECT_EQ((std::vector<std::string>{ "COTEXT", "33035", "33036", "33037", "0", "35288" }),
              PopupRows(IDR_IMPORT_CONTEXT_MENU));
    EXPECT_EQ((std::vector<std::string>{ "_CONTEXT_", "Folders>", "35189", "35190", "Note>", "35191", "35192",
                                         "Selected text>", "35313", "35314" }),
              PopupRows(IDR_TEMPLATE_CONTEXT_MENU));
    EXPECT_EQ((std::vector<std::string>{ "_CONTEXT_", "32806", "32811", "32808" }), PopupRows(IDR_HELP_CONTEXT_MENU));
}

}  // namespace
