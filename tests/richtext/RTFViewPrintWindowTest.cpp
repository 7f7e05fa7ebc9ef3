// The rich-text view's print commands and preview over a stand-in printer (a metafile
// context: this Wine has none, and its rich edit lays out no page), its default-format
// test and the character formats it keeps and gives back.
#include "support/DialogScript.h"
#include "support/HangWatch.h"
#include "support/NoteWindowFixture.h"
#include "support/RealInput.h"
#include "framework/PreviewDialog.h"
#include "framework/PrintDialog.h"
#include "mainwnd/NoteViews.h"
#include "richtext/RTFView.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace
{
const char* const kPageBody = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a page of text\\par}";

int g_nPrintDialogs = 0;

// Takes the place of PrintDlgA through CPrintDialog::s_pfnPrintDlg and answers TRUE without
// showing anything. PD_RETURNDEFAULT asks for the default printer without a dialog, so just the
// calls lacking that flag add to g_nPrintDialogs.
BOOL WINAPI MetafilePrinter(LPPRINTDLGA pd)
{
    if (!(pd->Flags & PD_RETURNDEFAULT))
        ++g_nPrintDialogs;
    if (pd->Flags & PD_RETURNDC) {
        // The frame of an enhanced metafile is given in hundredths of a millimetre: 21590 by 27940
        // is 215.9 by 279.4 mm, or 8.5 by 11 inches. With no reference context passed, the
        // metafile takes the screen's resolution.
        RECT rcLetter = { 0, 0, 21590, 27940 };
        pd->hDC = ::CreateEnhMetaFileA(nullptr, nullptr, &rcLetter, nullptr);
    }
    return TRUE;
}

// The lines a metafile draws: each from its move to its line end.
struct DrawnLines
{
    std::vector<std::array<LONG, 4>> lines;  // from x, y to x, y
    std::vector<DWORD> penStyles;
    POINT ptCurrent = {};

    // Static because EnumEnhMetaFile takes a plain function; the DrawnLines object comes in
    // through lParam.
    static int CALLBACK Record(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam)
    {
        auto* pSelf = reinterpret_cast<DrawnLines*>(lParam);
        if (pRecord->iType == EMR_MOVETOEX) {
            pSelf->ptCurrent = { (LONG)pRecord->dParm[0], (LONG)pRecord->dParm[1] };
        } else if (pRecord->iType == EMR_LINETO) {
            // A line record holds its end point alone, so the start is the point kept from the
            // last move record.
            pSelf->lines.push_back({ pSelf->ptCurrent.x, pSelf->ptCurrent.y, (LONG)pRecord->dParm[0],
                                     (LONG)pRecord->dParm[1] });
        } else if (pRecord->iType == EMR_CREATEPEN) {
            pSelf->penStyles.push_back(reinterpret_cast<const EMRCREATEPEN*>(pRecord)->lopn.lopnStyle);
        } else if (pRecord->iType == EMR_EXTCREATEPEN) {
            // An extended pen packs its dash style together with end cap, join and pen type. The
            // mask leaves the dash style, which can then be compared with the lopnStyle of a plain
            // pen.
            pSelf->penStyles.push_back(reinterpret_cast<const EMREXTCREATEPEN*>(pRecord)->elp.elpPenStyle & PS_STYLE_MASK);
        }
        // Any value but zero keeps the enumeration going to the last record.
        return 1;
    }
};

class RTFViewPrintTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        Folder().DeleteAllNotes();
        m_pNote = AddNote("Printed", 2, kPageBody);
        m_pTree->FillTree(FALSE);
        // The note must be in the tree before it can be selected, and the selection is what makes
        // its view the active one; the check below guards the cast.
        Select(m_pNote);
        ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
        m_pView = static_cast<CRTFView*>(g_pActiveView);
        CPrintDialog::s_pfnPrintDlg = &MetafilePrinter;
        g_nPrintDialogs = 0;
    }
    void TearDown() override
    {
        // The pointer is static and outlives the fixture, so it is put back here or later tests
        // would print into a metafile.
        CPrintDialog::s_pfnPrintDlg = ::PrintDlgA;
        NoteWindowFixture::TearDown();
    }
    // SendMessage comes back once the view has handled the command, any modal dialog included. The
    // script that answers the dialogs therefore has to exist before the message goes out, and the
    // actions may capture the caller's locals by reference.
    void Command(UINT nID, std::vector<std::function<void(HWND)>> actions)
    {
        HangWatch watch(kStateLimitMs);
        watch.Step("command " + std::to_string(nID));
        DialogScript script(std::move(actions));
        m_pView->SendMessage(WM_COMMAND, nID);
    }
    CString Text() const
    {
        CString strText = m_pView->GetText();
        strText.TrimRight("\r\n");
        return strText;
    }
    // Reads the format by selecting the one character at nPos, so the caller's selection is lost.
    CHARFORMAT2A FormatAt(long nPos)
    {
        m_pView->SetSel(nPos, nPos + 1);
        return m_pView->GetCharFormatSelection();
    }
    // Effects named in dwMask but absent from dwEffects are switched off, and those outside the
    // mask stay as they are: a mask of bold with effects 0 removes bold and leaves italic alone.
    void SetEffect(long nFirst, long nLast, DWORD dwMask, DWORD dwEffects)
    {
        m_pView->SetSel(nFirst, nLast);
        CHARFORMAT2A cf = {};
        cf.cbSize = sizeof(cf);
        cf.dwMask = dwMask;
        cf.dwEffects = dwEffects;
        m_pView->SetCharFormat(cf);
    }

    XMLelement* m_pNote = nullptr;
    CRTFView* m_pView = nullptr;
};

TEST_F(RTFViewPrintTest, ThePreviewShowsTheMarginsAsDottedLines)
{
    DrawnLines drawn;
    std::string strLabel;
    BOOL bNext = TRUE;
    Command(57609, { [&](HWND hDialog) {
                char text[64] = "";
                ::GetDlgItemTextA(hDialog, CPreviewDialog::IDC_PREVIEW_PAGE, text, sizeof(text));
                strLabel = text;
                bNext = ::IsWindowEnabled(::GetDlgItem(hDialog, CPreviewDialog::IDC_PREVIEW_NEXT));
                // The page image is read while the dialog is still open, since the preview object
                // belongs to it; the click on the close button comes last and lets Command return.
                auto* pPreview = static_cast<CPreviewDialog*>(CWnd::FromHandlePermanent(hDialog));
                ::EnumEnhMetaFile(nullptr, pPreview->GetPageImage(1), &DrawnLines::Record, &drawn, nullptr);
                HWND hClose = ::GetDlgItem(hDialog, IDCANCEL);
                ClickAt(hClose, CentreOf(hClose));
            } });
    EXPECT_EQ(1u, DialogScript::Done());
    EXPECT_EQ("Page 1 of 1", strLabel) << "the control lays out no page here: the preview ends after one";
    EXPECT_FALSE(bNext);
    HDC hScreen = ::GetDC(nullptr);
    const int nPerInchX = ::GetDeviceCaps(hScreen, LOGPIXELSX), nPerInchY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    const CSize paper = m_pView->GetPaperSize();
    const CRect margins = m_pView->GetMargins();
    // Paper and margins are in twips, 1440 to the inch. At 96 pixels per inch a left margin of
    // 1440 lands on x = 96, and a paper 12240 wide with a right margin of 1440 gives (12240 -
    // 1440) * 96 / 1440 = 720.
    const LONG xLeft = MulDiv(margins.left, nPerInchX, 1440), xRight = MulDiv(paper.cx - margins.right, nPerInchX, 1440);
    const LONG yTop = MulDiv(margins.top, nPerInchY, 1440), yBottom = MulDiv(paper.cy - margins.bottom, nPerInchY, 1440);
    // The vectors are compared element by element, so the drawing order counts too: left, right,
    // top, bottom.
    const std::vector<std::array<LONG, 4>> expected = {
        { xLeft, 0, xLeft, 10000 }, { xRight, 0, xRight, 10000 }, { 0, yTop, 10000, yTop }, { 0, yBottom, 10000, yBottom },
    };
    EXPECT_TRUE(drawn.lines == expected) << drawn.lines.size() << " lines";
    // One pen record is expected, so the four lines share a single dotted pen.
    EXPECT_EQ(std::vector<DWORD>{ (DWORD)PS_DOT }, drawn.penStyles);
    EXPECT_EQ(0, m_pView->m_aPageStart.GetSize());
}

TEST_F(RTFViewPrintTest, PrintAsksForThePrinterAndPrintDirectDoesNot)
{
    const std::string strRefused = "The document could not be printed: the printer refused it.";
    struct { UINT nID; int nDialogs; } cases[] = { { 57608, 1 }, { 35233, 0 } };
    for (auto& c : cases) {
        // The counter adds up over calls, so it starts from zero for each command.
        g_nPrintDialogs = 0;
        std::string strBox;
        Command(c.nID, { [&](HWND hBox) {
                    strBox = MessageTextOf(hBox);
                    ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
                } });
        EXPECT_EQ(strRefused, strBox) << c.nID << ": a metafile takes no document";
        EXPECT_EQ(c.nDialogs, g_nPrintDialogs) << c.nID;
        // Checked after the direct command as well: the flag must not stay set, or a later
        // ordinary print would be taken for a direct one.
        EXPECT_FALSE(m_pView->m_bPrintDirect);
    }
}

TEST_F(RTFViewPrintTest, DefaultFormattingMeansNoFormatOfTheUsersOwn)
{
    // The bold letter at 2 and the red one at 0 both lie outside the selection 3 to 5 made before
    // the check, yet the answer expected is FALSE: the whole text is judged, not the selected
    // part.
    struct { const char* pszChange; std::function<void()> change; BOOL bDefault; } cases[] = {
        { "nothing", [] {}, TRUE },
        { "a bold letter", [&] { SetEffect(2, 3, CFM_BOLD, CFE_BOLD); }, FALSE },
        { "a red word", [&] {
              m_pView->SetSel(0, 1);
              CHARFORMAT2A cf = {};
              cf.cbSize = sizeof(cf);
              cf.dwMask = CFM_COLOR;
              cf.crTextColor = RGB(255, 0, 0);
              m_pView->SetCharFormat(cf);
          }, FALSE },
        { "an indent", [&] {
              PARAFORMAT2 pf = {};
              pf.cbSize = sizeof(pf);
              pf.dwMask = PFM_STARTINDENT;
              // In twips: 720 is half an inch.
              pf.dxStartIndent = 720;
              m_pView->SetParaFormat(pf);
          }, FALSE },
        { "centred (the alignment does not count)", [&] { m_pView->OnParaCenter(); }, TRUE },
    };
    for (auto& c : cases) {
        m_pView->SetText("some plain text");
        // Clears what the case before left behind, so that each change is judged alone.
        m_pView->ResetToDefaultFormat(TRUE);
        c.change();
        m_pView->SetSel(3, 5);
        EXPECT_EQ(c.bDefault, m_pView->IsDefaultFormatting()) << c.pszChange;
        long nStart = 0, nEnd = 0;
        m_pView->GetSel(nStart, nEnd);
        EXPECT_EQ(3, nStart) << c.pszChange << ": the selection stays";
        EXPECT_EQ(5, nEnd);
    }
}

TEST_F(RTFViewPrintTest, KeptFormatsComeBackToTheirOwnCharacters)
{
    // "a b\tc": a bold, b italic, c underlined; blanks and tabs plain
    m_pView->SetText("a b\tc");
    m_pView->ResetToDefaultFormat(TRUE);
    SetEffect(0, 1, CFM_BOLD, CFE_BOLD);
    SetEffect(2, 3, CFM_ITALIC, CFE_ITALIC);
    SetEffect(4, 5, CFM_UNDERLINE, CFE_UNDERLINE);
    for (BOOL bSkipBlanks : { FALSE, TRUE }) {
        // The range counts characters from 1 and includes its last, so 1 to 5 covers the positions
        // 0 to 4 used by SetEffect and FormatAt. The second pass expects 3 entries, not 8, so a
        // save replaces the formats kept before.
        m_pView->SaveCharFormats(1, 5, bSkipBlanks);
        // Five characters give five entries; with the blank and the tab skipped, a, b and c give
        // three. A restore needs the flag of its save, or entries and characters would no longer
        // pair up.
        EXPECT_EQ(bSkipBlanks ? 3 : 5, m_pView->m_aSavedFormats.GetSize());
        // Wipes the three effects, so whatever is found afterwards can come just from the restore.
        SetEffect(0, 5, CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE, 0);
        m_pView->RestoreCharFormats(1, 5, bSkipBlanks);
        const DWORD dwEffects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE;
        EXPECT_EQ((DWORD)CFE_BOLD, FormatAt(0).dwEffects & dwEffects) << bSkipBlanks;
        EXPECT_EQ(0u, FormatAt(1).dwEffects & dwEffects) << bSkipBlanks;
        EXPECT_EQ((DWORD)CFE_ITALIC, FormatAt(2).dwEffects & dwEffects) << bSkipBlanks << ": b takes its own, not the blank's";
        EXPECT_EQ((DWORD)CFE_UNDERLINE, FormatAt(4).dwEffects & dwEffects) << bSkipBlanks;
        EXPECT_STREQ("a b\tc", Text());
    }
    // A second restore from the same save; the kept formats last until FreeSavedFormats.
    m_pView->RestoreCharFormats(1, 5, TRUE);
    long nStart = 0, nEnd = 0;
    m_pView->GetSel(nStart, nEnd);
    EXPECT_EQ(5, nStart) << "the caret ends after the last character";
    EXPECT_EQ(5, nEnd);
    m_pView->FreeSavedFormats();
    EXPECT_EQ(0, m_pView->m_aSavedFormats.GetSize());
}
}

TEST_F(RTFViewPrintTest, WithoutAPrinterEachPrintCommandSaysSo)
{
    CPrintDialog::s_pfnPrintDlg = ::PrintDlgA;  // the system's own: this machine has no printer
    for (UINT nID : { 57608u, 57609u, 35233u }) {
        // Fresh for each command: if no box appeared, the text would stay empty and the comparison
        // would fail.
        std::string strBox;
        Command(nID, { [&](HWND hBox) {
                    strBox = MessageTextOf(hBox);
                    ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
                } });
        EXPECT_EQ("No printer is installed. Install a printer and try again.", strBox) << nID;
    }
}
