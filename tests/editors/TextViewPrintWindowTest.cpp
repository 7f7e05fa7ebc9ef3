// The plain-text and HTML source views' print preview over a stand-in printer (a metafile
// context: this Wine has no printer): the plain-text editor lays out and draws each page.
#include "support/DialogScript.h"
#include "support/HangWatch.h"
#include "support/MetafileTexts.h"
#include "support/NoteWindowFixture.h"
#include "support/RealInput.h"
#include "editors/SourceViewEx.h"
#include "editors/TextView.h"
#include "framework/PreviewDialog.h"
#include "framework/PrintDialog.h"
#include "mainwnd/NoteViews.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Takes the place of PrintDlgA and answers as if the user had pressed OK. The metafile context is
// made just when the caller asks for a device context through PD_RETURNDC.
BOOL WINAPI MetafilePrinter(LPPRINTDLGA pd)
{
    if (pd->Flags & PD_RETURNDC)
    {
        // The frame is in hundredths of a millimetre: 215.9 by 279.4 mm, a Letter page.
        RECT rcLetter = {0, 0, 21590, 27940};
        pd->hDC = ::CreateEnhMetaFileA(nullptr, nullptr, &rcLetter, nullptr);
    }
    return TRUE;
}

class TextViewPrintTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        // The pointer is static, so TearDown has to put the real dialog back for the tests that
        // follow.
        CPrintDialog::s_pfnPrintDlg = &MetafilePrinter;
    }
    void TearDown() override
    {
        CPrintDialog::s_pfnPrintDlg = ::PrintDlgA;
        NoteWindowFixture::TearDown();
    }
    // Null if the selected note came up in another view.
    CTextView* Show(const std::string& strText)
    {
        XMLelement* pNote = AddNote("printed", 0, strText.c_str());
        m_pTree->FillTree(FALSE);
        Select(pNote);
        return g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)) ? static_cast<CTextView*>(g_pActiveView)
                                                                                 : nullptr;
    }
    // Opens the preview from the view's command, runs the action on it and closes it.
    void Preview(CView* pView, const std::function<void(CPreviewDialog*)>& action)
    {
        HangWatch watch(kStateLimitMs);
        watch.Step("print preview");
        // The script must stand ready before the command is sent: the preview is modal, and
        // SendMessage returns after the click on the close button has ended it.
        DialogScript script({[&](HWND hDialog) {
            action(static_cast<CPreviewDialog*>(CWnd::FromHandlePermanent(hDialog)));
            HWND hClose = ::GetDlgItem(hDialog, IDCANCEL);
            ClickAt(hClose, CentreOf(hClose));
        }});
        pView->SendMessage(WM_COMMAND, 57609);
        // Shows that the dialog really opened; otherwise the action's checks would have been
        // skipped silently.
        EXPECT_EQ(1u, DialogScript::Done());
    }
};
}

TEST_F(TextViewPrintTest, ThePreviewShowsTheNotesTextOnThePage)
{
    CTextView* pView = Show("first line\r\n\tindented line\r\nlast");
    ASSERT_TRUE(pView);
    std::vector<std::wstring> drawn;
    std::string strLabel;
    // Results are copied out while the dialog exists, since its page images and label belong to
    // the open preview.
    Preview(pView, [&](CPreviewDialog* pPreview) {
        drawn = DrawnTexts(pPreview->GetPageImage(1));
        strLabel = ItemText(pPreview->GetSafeHwnd(), CPreviewDialog::IDC_PREVIEW_PAGE);
    });
    std::wstring strDrawn;  // a run of the lexer's styles, between tabs, at a time
    for (const std::wstring& strRun : drawn)
        strDrawn += strRun;
    // Line breaks and the tab move the drawing position and draw no characters, so the three lines
    // join without anything between them.
    EXPECT_EQ(L"first lineindented linelast", strDrawn);
    EXPECT_EQ("Page 1 of 1", strLabel);
}

TEST_F(TextViewPrintTest, ALongNoteGoesOnOnTheNextPages)
{
    std::string strText;
    // 400 short rows are more than one page holds, while page 400 still lies far beyond the end.
    for (int i = 1; i <= 400; ++i)
        strText += "row" + std::to_string(i) + "\r\n";
    CTextView* pView = Show(strText);
    ASSERT_TRUE(pView);
    std::vector<std::wstring> first, second;
    BOOL bThird = FALSE;
    Preview(pView, [&](CPreviewDialog* pPreview) {
        pPreview->ShowPage(2);
        first = DrawnTexts(pPreview->GetPageImage(1));
        second = DrawnTexts(pPreview->GetPageImage(2));
        bThird = pPreview->ShowPage(400);
    });
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(L"row1", first.front());
    // Each row is drawn as one run, so the number of runs on page one is its number of rows. If it
    // held 50, the second page would have to begin with "row51".
    EXPECT_EQ(L"row" + std::to_wstring(first.size() + 1), second.front()) << "the second page starts where the first ended";
    EXPECT_FALSE(bThird) << "the pages end with the text";
}

TEST_F(TextViewPrintTest, TheSourceViewPreviewsThroughThePrintRoad)
{
    XMLelement* pNote = AddNote("page", 1, "<DIV>a</DIV>");
    m_pTree->FillTree(FALSE);
    Select(pNote);
    // The note first opens in its usual view; the switch brings up the source view, which the
    // assertion confirms before the preview command goes to it.
    m_pTree->SwitchView(5);
    ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CSourceViewEx)));
    std::string strLabel;
    Preview(g_pActiveView, [&](CPreviewDialog* pPreview) {
        strLabel = ItemText(pPreview->GetSafeHwnd(), CPreviewDialog::IDC_PREVIEW_PAGE);
    });
    EXPECT_EQ("Page 1 of 1", strLabel) << "this Wine's rich edit lays out no page: the preview ends after one";
}
