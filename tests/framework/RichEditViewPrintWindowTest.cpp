// The print road of the rich-edit view: the print dialog answered by a stand-in printer
// (a metafile context: this Wine has no printer), the page loop over a layout that the
// test gives, the print preview driven by clicks.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "framework/PreviewDialog.h"
#include "framework/PrintDialog.h"
#include "framework/PrintInfo.h"
#include "framework/RichEditView.h"
#include "framework/WinApp.h"
#include "support/DialogScript.h"
#include "support/HangWatch.h"
#include "support/RealInput.h"

namespace
{
// The layouts below are measured against this: a next start of 1000 or more means that no page
// follows.
const long kTextLength = 1000;
const char* const kNoPrinter = "No printer is installed. Install a printer and try again.";
const char* const kRefused = "The document could not be printed: the printer refused it.";

// The system's print dialog as the test answers it.
struct StandInPrinter
{
    // The state is static because PrintDlg is called through a plain function pointer and has no
    // object. SetUp puts all four values back before each test.
    static bool bInstalled;  // a default printer exists
    static bool bConfirm;    // the user presses OK in the dialog
    static int nDialogs;
    static HGLOBAL hChosenNames;  // what the dialog returns as the chosen printer

    static BOOL WINAPI PrintDlg(LPPRINTDLGA pd)
    {
        // With PD_RETURNDEFAULT the system call returns the default printer without showing a
        // dialog, so such a call is not counted and does not depend on bConfirm.
        const bool bDefaults = (pd->Flags & PD_RETURNDEFAULT) != 0;
        if (!bDefaults)
            ++nDialogs;
        // A missing printer fails both kinds of call, a Cancel only the one that shows the dialog.
        if (!bInstalled || (!bDefaults && !bConfirm))
            return FALSE;
        if (hChosenNames)
            pd->hDevNames = hChosenNames;
        if (pd->Flags & PD_RETURNDC) {
            // In hundredths of a millimetre, as CreateEnhMetaFile takes it: 215.9 by 279.4 mm.
            RECT rcLetter = { 0, 0, 21590, 27940 };
            pd->hDC = ::CreateEnhMetaFileA(nullptr, nullptr, &rcLetter, nullptr);
        }
        return TRUE;
    }
};
bool StandInPrinter::bInstalled = true;
bool StandInPrinter::bConfirm = true;
int StandInPrinter::nDialogs = 0;
HGLOBAL StandInPrinter::hChosenNames = nullptr;

// A view whose page layout the test gives: the next page's start for each page start.
class PagedView : public CRichEditView
{
public:
    // The default answer of 0 does not advance, so the text ends with its first page.
    std::function<long(long)> pfnNextStart = [](long) { return 0L; };
    std::vector<long> drawnStarts;

    // Takes the place of the control's own layout. The context and the end position are ignored,
    // and only drawing calls are recorded, so measuring a page leaves no trace in drawnStarts.
    long FormatRange(CDC*, long nStart, long, BOOL bDisplay) override
    {
        if (bDisplay)
            drawnStarts.push_back(nStart);
        return pfnNextStart(nStart);
    }
};

class RichEditViewPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Leads the framework's print dialog calls to the test's function. The pointer is shared
        // by all dialogs, so TearDown sets it back to PrintDlgA.
        CPrintDialog::s_pfnPrintDlg = &StandInPrinter::PrintDlg;
        StandInPrinter::bInstalled = StandInPrinter::bConfirm = true;
        StandInPrinter::nDialogs = 0;
        StandInPrinter::hChosenNames = nullptr;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "print", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                                    nullptr));
        m_pView = new PagedView;
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 360), &parent, 1));
        m_pView->SetText(CString('x', kTextLength));
        ASSERT_EQ(kTextLength, m_pView->GetTextLength());
    }
    void TearDown() override
    {
        m_pView->DestroyWindow();
        parent.DestroyWindow();
        CPrintDialog::s_pfnPrintDlg = ::PrintDlgA;
    }
    // Runs the command with each box or dialog it shows handed to the next action.
    void Run(const std::function<void()>& command, std::vector<std::function<void(HWND)>> actions)
    {
        // The watch and the script have to stand before the command starts, since a modal box
        // keeps command from returning until an action closes it.
        HangWatch watch(kStateLimitMs);
        watch.Step("the print command");
        DialogScript script(std::move(actions));
        command();
    }
    // Stores the box's text in the caller's string, which has to live until Run returns. IDOK is
    // posted, not sent, so the action finishes before the box closes.
    static std::function<void(HWND)> Note(std::string& text)
    {
        return [&text](HWND hBox) {
            text = MessageTextOf(hBox);
            ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        };
    }
    // The cast is unchecked: hDialog has to be the preview's window, with its CPreviewDialog
    // attached.
    static CPreviewDialog* Preview(HWND hDialog)
    {
        return static_cast<CPreviewDialog*>(CWnd::FromHandlePermanent(hDialog));
    }

    CWinApp app;
    CWnd parent;
    PagedView* m_pView = nullptr;
};

TEST_F(RichEditViewPrintTest, PagesFollowTheLayoutAndEndWhereItStopsAdvancing)
{
    // A next start makes a page only if it is greater than the last one and below 1000. At 300 a
    // page, 900 gives 1200 and the fourth page is the last; in "goes back" the start 300 gives
    // 299, which ends the text after two pages.
    struct { const char* pszLayout; std::function<long(long)> pfnNext; std::vector<long> starts; } cases[] = {
        { "300 characters a page", [](long n) { return n + 300; }, { 0, 300, 600, 900 } },
        { "answers 0 (this Wine's rich edit)", [](long) { return 0L; }, { 0 } },
        { "stops advancing at 600", [](long n) { return n < 600 ? n + 300 : n; }, { 0, 300, 600 } },
        { "goes back", [](long n) { return n ? n - 1 : 300; }, { 0, 300 } },
        { "all on the first page", [](long) { return kTextLength; }, { 0 } },
    };
    for (auto& c : cases) {
        m_pView->pfnNextStart = c.pfnNext;
        m_pView->drawnStarts.clear();
        UINT nPages = 0;
        std::string strLabel;
        Run([&] { m_pView->OnFilePrintPreview(); }, { [&](HWND hDialog) {
                CPreviewDialog* pPreview = Preview(hDialog);
                EXPECT_FALSE(pPreview->ShowPage(1000)) << c.pszLayout;
                // Pages count from 1, and the first number without an image ends the loop, leaving
                // nPages at the last page.
                while (pPreview->GetPageImage(nPages + 1))
                    ++nPages;
                // The loop has had this page drawn already; showing it must not add another entry
                // to drawnStarts.
                EXPECT_TRUE(pPreview->ShowPage(nPages)) << c.pszLayout;
                char text[64] = "";
                ::GetDlgItemTextA(hDialog, CPreviewDialog::IDC_PREVIEW_PAGE, text, sizeof(text));
                strLabel = text;
                ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
            } });
        EXPECT_EQ(c.starts.size(), nPages) << c.pszLayout;
        EXPECT_EQ(c.starts, m_pView->drawnStarts) << c.pszLayout << ": each page drawn once, in order";
        EXPECT_EQ(0, m_pView->m_aPageStart.GetSize()) << c.pszLayout << ": the job ended with the preview";
        EXPECT_EQ("Page " + std::to_string(nPages) + " of " + std::to_string(nPages), strLabel) << c.pszLayout;
    }
}

TEST_F(RichEditViewPrintTest, ThePreviewTurnsItsPagesByClicks)
{
    // The 1000 characters give starts at 0, 300, 600 and 900, so four pages.
    m_pView->pfnNextStart = [](long n) { return n + 300; };
    std::vector<std::string> labels;
    std::vector<BOOL> nextEnabled;
    Run([&] { m_pView->OnFilePrintPreview(); }, { [&](HWND hDialog) {
            HWND hNext = ::GetDlgItem(hDialog, CPreviewDialog::IDC_PREVIEW_NEXT);
            HWND hPrev = ::GetDlgItem(hDialog, CPreviewDialog::IDC_PREVIEW_PREV);
            // Notes the label and the state of the Next button after each step; the two lists are
            // compared once the preview has closed.
            auto look = [&] {
                char text[64] = "";
                ::GetDlgItemTextA(hDialog, CPreviewDialog::IDC_PREVIEW_PAGE, text, sizeof(text));
                labels.push_back(text);
                nextEnabled.push_back(::IsWindowEnabled(hNext));
            };
            look();
            for (int i = 0; i < 3; ++i) {
                ClickAt(hNext, CentreOf(hNext));
                look();
            }
            ClickAt(hPrev, CentreOf(hPrev));
            look();
            HWND hClose = ::GetDlgItem(hDialog, IDCANCEL);
            ClickAt(hClose, CentreOf(hClose));
        } });
    // The total is unknown until the last page is reached, so the first three labels lack it. Once
    // found it stays, also when going back to page 3.
    EXPECT_EQ((std::vector<std::string>{ "Page 1", "Page 2", "Page 3", "Page 4 of 4", "Page 3 of 4" }), labels);
    EXPECT_EQ((std::vector<BOOL>{ TRUE, TRUE, TRUE, FALSE, TRUE }), nextEnabled);
    // The preview was the only dialog to be handled.
    EXPECT_EQ(1u, DialogScript::Done());
    EXPECT_EQ(0, m_pView->m_aPageStart.GetSize());
}

TEST_F(RichEditViewPrintTest, PrintingSaysWhyItCannotGoOn)
{
    // a metafile takes no document: the printer refuses it, the job ends
    std::string strBox;
    Run([&] { m_pView->OnFilePrint(); }, { Note(strBox) });
    EXPECT_EQ(kRefused, strBox);
    EXPECT_EQ(1, StandInPrinter::nDialogs);

    StandInPrinter::bConfirm = false;  // Cancel: nothing said
    // No action is given because no box may appear; one that did would show up in Unexpected
    // below.
    Run([&] { m_pView->OnFilePrint(); }, {});
    EXPECT_EQ(2, StandInPrinter::nDialogs);
    EXPECT_EQ("", DialogScript::Unexpected());

    StandInPrinter::bInstalled = false;  // without a printer no dialog opens
    // In order: a preview, a direct print and an ordinary print.
    struct { BOOL bPreview, bDirect; } jobs[] = { { TRUE, FALSE }, { FALSE, TRUE }, { FALSE, FALSE } };
    for (auto& job : jobs) {
        // Emptied so that the message of the job before cannot satisfy this one's check.
        strBox.clear();
        CPrintInfo info;
        info.m_bPreview = job.bPreview;
        info.m_bDirect = job.bDirect;
        // Starts as TRUE, so the FALSE checked below has to come from the call.
        BOOL bPrepared = TRUE;
        Run([&] { bPrepared = m_pView->DoPreparePrinting(&info); }, { Note(strBox) });
        EXPECT_FALSE(bPrepared);
        EXPECT_EQ(kNoPrinter, strBox);
    }
    // Still the two dialogs from before: none of the three jobs opened one.
    EXPECT_EQ(2, StandInPrinter::nDialogs);
}

TEST_F(RichEditViewPrintTest, PrintSetupKeepsThePrinterChosen)
{
    // The test compares this handle, not the contents of the block.
    HGLOBAL hNames = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + 8);
    StandInPrinter::hChosenNames = hNames;
    app.OnFilePrintSetup();
    EXPECT_EQ(hNames, app.m_hDevNames);
    PRINTDLGA pd = {};
    // Starting from an empty structure, the application has to hand over the same names it kept
    // from the setup dialog.
    EXPECT_TRUE(app.GetPrinterDeviceDefaults(&pd));
    EXPECT_EQ(hNames, pd.hDevNames);
    // The one dialog is the setup itself; asking for the defaults opened no other.
    EXPECT_EQ(1, StandInPrinter::nDialogs);
}
}
