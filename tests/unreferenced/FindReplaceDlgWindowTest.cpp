/*
 * Clicks through the find and replace dialogs with real mouse input over a Scintilla editor in the
 * main frame. Each test sets the text and the selection before opening a dialog, because the
 * dialog takes its search text from the selection as it opens. The dialog is then stored in the
 * frame's pointer, through which TearDown finds it. Results are read back from the editor, from
 * the dialog's controls and from the search strings that app remembers.
 */
#include "support/RealInput.h"
#include "support/MainFrameFixture.h"
#include "unreferenced/ReplaceDlg.h"
#include "resources/resource.h"
#include "scilexer/ScintillaMessages.h"

namespace
{
class FindReplaceDlgTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // Loading the library registers the Scintilla window class, so this must come before the
        // editor window is created.
        m_hDll = ::LoadLibraryA("scilexer.dll");
        ASSERT_TRUE(m_editor.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1078));
        m_editor.Init();
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // A dialog already closed has cleared its pointer and is passed over. The others go before
        // the editor they point to.
        for (CWnd* pDlg : { (CWnd*)frame->m_pFindDlg, (CWnd*)frame->m_pReplaceDlg })
            if (pDlg)
                pDlg->DestroyWindow();
        // The editor's window procedure lives in the library, so the window must be gone before
        // the library is freed.
        m_editor.DestroyWindow();
        MainFrameFixture::TearDown();
        ::FreeLibrary(m_hDll);
    }
    // The caller must store the result in the frame's matching pointer, or TearDown will not
    // destroy the dialog. The editor is set before the window is created, so it is in place for
    // all that follows.
    template <class TDialog>
    TDialog* Open(UINT nTemplate)
    {
        TDialog* pDlg = new TDialog(frame);
        pDlg->m_pEditor = &m_editor;
        EXPECT_TRUE(pDlg->Create(nTemplate, frame));
        pDlg->InitControls();
        pDlg->ShowWindow(SW_SHOW);
        return pDlg;
    }
    // A real click in the middle of the dialog's control.
    void Click(CWnd* pDlg, int nId)
    {
        // The control's rectangle comes in screen coordinates, while the click is given in the
        // dialog's client coordinates.
        CRect rc;
        pDlg->GetDlgItem(nId)->GetWindowRect(&rc);
        pDlg->ScreenToClient(&rc);
        // a search gives the editor the focus: the user comes back to the dialog
        FocusWindow(pDlg->GetSafeHwnd());
        ClickAt(pDlg->GetSafeHwnd(), rc.CenterPoint());
    }
    CString Text()
    {
        CString strText;
        m_editor.GetText(strText);
        return strText;
    }
    CString ItemText(CWnd* pDlg, int nId)
    {
        CString strText;
        pDlg->GetDlgItemText(nId, strText);
        return strText;
    }

    HMODULE m_hDll = nullptr;
    CScintillaWnd m_editor;
};
}

TEST_F(FindReplaceDlgTest, FindTakesTheSelectionSearchesOnAndKeepsEachTextOnce)
{
    m_editor.SetText("alpha beta alpha");
    // Selects the first "alpha"; the second starts at 5 + 1 + 4 + 1 = 11.
    m_editor.SetSel(0, 5);
    app.m_aFindStrings.Add("older");
    CFindDlg* pDlg = Open<CFindDlg>(IDD_SCINTILLA_FIND);
    frame->m_pFindDlg = pDlg;
    EXPECT_STREQ(ItemText(pDlg, IDC_FIND_TEXT), "alpha");
    EXPECT_STREQ(ItemText(pDlg, IDC_FIND_MATCH_CASE), "Match Case");
    Click(pDlg, IDC_FIND_NEXT);
    EXPECT_EQ(m_editor.GetSelectionStart(), 11);
    Click(pDlg, IDC_FIND_NEXT);  // nothing further: the selection stays
    EXPECT_EQ(m_editor.GetSelectionStart(), 11);
    Click(pDlg, IDC_FIND_PREVIOUS);
    EXPECT_EQ(m_editor.GetSelectionStart(), 0);
    // Three searches for "alpha" add it once, after "older".
    ASSERT_EQ(app.m_aFindStrings.GetSize(), 2);
    EXPECT_STREQ(app.m_aFindStrings[1], "alpha");
    EXPECT_EQ(::SendDlgItemMessageA(pDlg->GetSafeHwnd(), IDC_FIND_TEXT, CB_GETCOUNT, 0, 0), 2);
    // closing destroys it and clears the frame's reference
    Click(pDlg, IDOK);
    EXPECT_EQ(frame->m_pFindDlg, nullptr);
}

TEST_F(FindReplaceDlgTest, ASelectionOverTwoLinesIsNoSearchText)
{
    m_editor.SetText("one\ntwo");
    // Positions 1 to 6 cover "ne", the line break and "tw".
    m_editor.SetSel(1, 6);
    CReplaceDlg* pDlg = Open<CReplaceDlg>(IDD_SCINTILLA_REPLACE);
    frame->m_pReplaceDlg = pDlg;
    EXPECT_STREQ(ItemText(pDlg, IDC_FIND_TEXT), "");
    EXPECT_STREQ(ItemText(pDlg, IDC_FIND_MATCH_CASE), "Match Case");
    CString strCaption;
    pDlg->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Replace");
}

TEST_F(FindReplaceDlgTest, ReplaceGoesOnAfterTheInsertedText)
{
    m_editor.SetText("a a");
    m_editor.SetSel(0, 0);
    CReplaceDlg* pDlg = Open<CReplaceDlg>(IDD_SCINTILLA_REPLACE);
    frame->m_pReplaceDlg = pDlg;
    pDlg->SetDlgItemText(IDC_FIND_TEXT, "a");
    pDlg->SetDlgItemText(IDC_REPLACE_TEXT, "aa");
    // Selects the first "a", which the next click on Replace then exchanges.
    Click(pDlg, IDC_FIND_NEXT);
    Click(pDlg, IDC_REPLACE);
    EXPECT_STREQ(Text(), "aa a");
    // "aa" fills positions 0 and 1 and the blank 2, so the next hit is at 3.
    EXPECT_EQ(m_editor.GetSelectionStart(), 3);  // the next hit, not the inserted "a"
    Click(pDlg, IDC_REPLACE);
    EXPECT_STREQ(Text(), "aa aa");
    // Both replacements used "aa", which is remembered once.
    EXPECT_EQ(app.m_aReplaceStrings.GetSize(), 1);
}

TEST_F(FindReplaceDlgTest, InSelectionDisablesFindNextAndReplaceAndReplacesAllWithinIt)
{
    m_editor.SetText("x x x x");
    // The "x" characters stand at 0, 2, 4 and 6; the selection from 2 to 5 holds the middle two.
    m_editor.SetSel(2, 5);
    CReplaceDlg* pDlg = Open<CReplaceDlg>(IDD_SCINTILLA_REPLACE);
    frame->m_pReplaceDlg = pDlg;
    pDlg->SetDlgItemText(IDC_FIND_TEXT, "x");
    pDlg->SetDlgItemText(IDC_REPLACE_TEXT, "y");
    Click(pDlg, IDC_REPLACE_IN_SELECTION);
    EXPECT_FALSE(pDlg->GetDlgItem(IDC_FIND_NEXT)->IsWindowEnabled());
    EXPECT_FALSE(pDlg->GetDlgItem(IDC_REPLACE)->IsWindowEnabled());
    EXPECT_TRUE(pDlg->GetDlgItem(IDC_FIND_PREVIOUS)->IsWindowEnabled());
    Click(pDlg, IDC_REPLACE_ALL);
    EXPECT_STREQ(Text(), "x y y x");
    Click(pDlg, IDC_REPLACE_IN_SELECTION);
    EXPECT_TRUE(pDlg->GetDlgItem(IDC_FIND_NEXT)->IsWindowEnabled());
    // match case and regular expressions from the boxes
    m_editor.SetText("Ab ab");
    pDlg->CheckDlgButton(IDC_FIND_MATCH_CASE, BST_CHECKED);
    // Groups are written \( and \) here, so \1 stands for "b". With case matched "Ab" is passed
    // over, and "ab" becomes "<b>".
    pDlg->SetDlgItemText(IDC_FIND_TEXT, "a\\(b\\)");
    pDlg->SetDlgItemText(IDC_REPLACE_TEXT, "<\\1>");
    Click(pDlg, IDC_FIND_REGEXP);
    Click(pDlg, IDC_REPLACE_ALL);
    EXPECT_STREQ(Text(), "Ab <b>");
}
