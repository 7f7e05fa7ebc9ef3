/*
 * Runs a real format bar beside a rich-text note and checks both directions: the editor's
 * selection and zoom shown in the combos, and combo input applied to the editor. The note is
 * selected before the bar is created, since the view is taken from g_pActiveView. Typed text takes
 * effect through the notification sent when a combo loses the focus, and refused text shows up as
 * an entry in s_messages. The global g_bZoomChangedByWheel tells the bar's next update to fetch
 * the zoom from the view.
 */
#include "support/NoteWindowFixture.h"
#include "mainwnd/NoteViews.h"
#include "richtext/FormatBar.h"
#include "richtext/ForRTF.h"
#include "richtext/RTFView.h"

namespace
{
// RTF gives \fs in half points: 21 is 10.5 points or 210 twips, 32 is 16 points. The first run
// fills characters 0 to 11, so the second begins at 12; the tests' selections rely on these
// positions.
const char* const kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0\\fs21 small words "
                         "\\f1\\fs32 big words\\par}";

// A rich-text note shown in the frame, with a format bar in the same frame.
class FormatBarTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        m_pNote = AddNote("R", 2, kRtf);
        // The tree is filled after the note is added, so that the note can be selected in it.
        m_pTree->FillTree(FALSE);
        Select(m_pNote);
        // The cast gives null if the active view is of another kind, which stops the set-up at the
        // next line.
        m_pView = dynamic_cast<CRTFView*>(g_pActiveView);
        ASSERT_NE(nullptr, m_pView);
        m_bar.reset(new CFormatBar);
        ASSERT_TRUE(m_bar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRTFView::kFormatBarId));
        // An id of 0 makes a separator in an MFC toolbar. LayoutCombos follows SetButtons, so the
        // items are in place when the combos are laid out.
        static const UINT kButtons[] = { 0, 0, 0, 0, 0, 0, 33026, 33027 };
        m_bar->SetButtons(kButtons, 8);
        m_bar->LayoutCombos();
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion ended SetUp early, so the bar or its window may not
        // exist. The window has to go before the base fixture takes down the frame.
        if (m_bar && m_bar->GetSafeHwnd())
            m_bar->DestroyWindow();
        m_bar.reset();
        NoteWindowFixture::TearDown();
    }
    // The combo's text as the user leaves it: typed, then the focus goes elsewhere.
    void Leave(CComboBox& combo, const char* pszText, UINT nKillFocusCode = CBN_KILLFOCUS)
    {
        combo.SetCurSel(-1);  // typing leaves no row selected
        combo.SetWindowText(pszText);
        // SendMessage returns only after the bar has handled the notification, so tests can check
        // the result right away without moving the real focus.
        m_bar->SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), nKillFocusCode), (LPARAM)combo.GetSafeHwnd());
    }
    CHARFORMAT2A Selection() { return m_pView->GetCharFormatSelection(); }
    // The first row of a TrueType face.
    int TrueTypeRow()
    {
        CFontComboBox& names = m_bar->GetFontNameCombo();
        for (int i = 0; i < names.GetCount(); ++i) {
            if (names.EntryOf(i)->m_dwFlags & FontListEntry::kTrueType)
                return i;
        }
        return CB_ERR;
    }

    XMLelement* m_pNote = nullptr;
    CRTFView* m_pView = nullptr;
    std::unique_ptr<CFormatBar> m_bar;
};

TEST_F(FormatBarTest, CombosShowTheFaceAndSizeOfTheSelection)
{
    // The last row is a bare caret: with no characters selected, the format at that position is
    // shown.
    struct { long nStart, nEnd; const char* pszFace; const char* pszSize; } cases[] = {
        { 0, 5, "Arial", "10.5" }, { 12, 15, "Courier New", "16" }, { 2, 2, "Arial", "10.5" },
    };
    for (auto& c : cases) {
        m_pView->SetSel(c.nStart, c.nEnd);
        m_bar->SyncWithSelection();
        EXPECT_STREQ(c.pszFace, m_bar->GetFontNameCombo().GetCurrentText()) << c.nStart;
        EXPECT_STREQ(c.pszSize, m_bar->GetFontSizeCombo().GetCurrentText()) << c.nStart;
    }
    // a selection of two faces and sizes reports neither: the combos keep their texts
    m_pView->SetSel(0, 20);
    // The kept texts are those of the last row above, the caret at position 2.
    m_bar->SyncWithSelection();
    EXPECT_STREQ("Arial", m_bar->GetFontNameCombo().GetCurrentText());
    EXPECT_STREQ("10.5", m_bar->GetFontSizeCombo().GetCurrentText());
}

TEST_F(FormatBarTest, ChosenSizeIsAppliedAndRefusedSizesShowTheirMessage)
{
    struct { const char* pszText; int nTwips; const char* pszMessage; } cases[] = {
        { "14", 280, nullptr }, { "10.5", 210, nullptr }, { " 9 ", 180, nullptr },
        { "abc", 280, "This is not a valid number." },
        { "0", 280, "The number must be between 1 and 1638." },
        { "-3", 280, "The number must be between 1 and 1638." },
        { "2000", 280, "The number must be between 1 and 1638." },
        { "", 280, nullptr },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        m_pView->SetSel(0, 5);
        // Rows that expect 280 apply 14 points first. A refused text then shows as an unchanged
        // 280, whatever size the row before left behind.
        if (c.nTwips == 280)
            Leave(m_bar->GetFontSizeCombo(), "14");
        // Cleared after the preparing entry, so that only messages from the tested text are
        // counted.
        s_messages.clear();
        Leave(m_bar->GetFontSizeCombo(), c.pszText);
        EXPECT_EQ(c.nTwips, Selection().yHeight);
        if (c.pszMessage) {
            ASSERT_EQ(1u, s_messages.size());
            EXPECT_EQ(c.pszMessage, s_messages[0]);
        } else {
            EXPECT_TRUE(s_messages.empty());
        }
    }
    EXPECT_STREQ("Arial", Selection().szFaceName) << "a size leaves the face alone";
}

TEST_F(FormatBarTest, ChosenFaceIsAppliedWithItsCharacterSet)
{
    CFontComboBox& names = m_bar->GetFontNameCombo();
    int nFace = TrueTypeRow();
    ASSERT_NE(CB_ERR, nFace) << "the screen has TrueType fonts";
    CString strFace = names.EntryOf(nFace)->m_strName;
    CString strStart = strFace.Left(strFace.GetLength() - 1);
    // FindString returns the first row that begins with the text, which may be a different face
    // from nFace. The expectations therefore use nFirst.
    int nFirst = names.FindString(-1, strStart);
    m_pView->SetSel(0, 5);
    Leave(names, strStart);  // the beginning of a face selects the first face beginning with it
    CHARFORMAT2A cf = Selection();
    EXPECT_STREQ(names.EntryOf(nFirst)->m_strName, cf.szFaceName);
    EXPECT_EQ(names.EntryOf(nFirst)->m_nCharSet, cf.bCharSet);
    EXPECT_EQ(210, cf.yHeight) << "a face leaves the size alone";

    Leave(names, "Nosuchface Sans");  // no face begins with it: applied as typed
    EXPECT_STREQ("Nosuchface Sans", Selection().szFaceName);
}

TEST_F(FormatBarTest, FontRowsNameTheScriptOnlyForFacesListedMoreThanOnce)
{
    CFontComboBox& names = m_bar->GetFontNameCombo();
    ASSERT_GT(names.GetCount(), 0);
    for (int i = 0; i < names.GetCount(); ++i) {
        CString strRow;
        names.GetLBText(i, strRow);
        FontListEntry* pEntry = names.EntryOf(i);
        ASSERT_NE(nullptr, pEntry) << strRow;
        int nSame = 0;
        // The entry counts itself, so 1 means that the face is listed once.
        for (int j = 0; j < names.GetCount(); ++j)
            nSame += names.EntryOf(j)->m_strName == pEntry->m_strName;
        if (nSame > 1 && !pEntry->m_strScript.IsEmpty())
            EXPECT_EQ(pEntry->m_strName + " (" + pEntry->m_strScript + ")", strRow);
        else
            EXPECT_EQ(pEntry->m_strName, strRow);
    }
}

TEST_F(FormatBarTest, SizeListOfATrueTypeFaceHasTheSixteenStandardSizes)
{
    int nFace = TrueTypeRow();
    ASSERT_NE(CB_ERR, nFace);
    m_bar->GetFontNameCombo().SetCurSel(nFace);
    CSizeComboBox& sizes = m_bar->GetFontSizeCombo();
    // An invalid text and a remembered size are planted before the list drops down. The bar must
    // refuse the text with one message and show 240 / 20 = 12 instead.
    sizes.SetWindowText("abc");
    sizes.m_nTwipsLast = 240;
    m_bar->SendMessage(WM_COMMAND, MAKEWPARAM(CFormatBar::kFontSize, CBN_DROPDOWN), (LPARAM)sizes.GetSafeHwnd());
    ASSERT_EQ(16, sizes.GetCount());
    CString strFirst, strLast;
    sizes.GetLBText(0, strFirst);
    sizes.GetLBText(15, strLast);
    EXPECT_STREQ("8", strFirst);
    EXPECT_STREQ("72", strLast);
    EXPECT_STREQ("12", sizes.GetCurrentText()) << "a refused text gives way to the remembered size";
    EXPECT_EQ(1u, s_messages.size());
}

TEST_F(FormatBarTest, EscapeInTheSizeComboRestoresTheSelectionsSize)
{
    m_pView->SetSel(0, 5);
    m_bar->SyncWithSelection();
    CSizeComboBox& sizes = m_bar->GetFontSizeCombo();
    sizes.SetWindowText("30");
    // No message loop runs here, so the key goes straight to PreTranslateMessage; TRUE means that
    // the combo has used it up.
    MSG msg = { sizes.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0 };
    EXPECT_TRUE(sizes.PreTranslateMessage(&msg));
    EXPECT_STREQ("10.5", sizes.GetCurrentText());
    EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetFocus()) << "the focus goes back to the editor";
    // The typed 30 was never applied to the text.
    EXPECT_EQ(210, Selection().yHeight);
}

TEST_F(FormatBarTest, TabMovesThroughTheCombosAndEnterReturnsToTheEditor)
{
    m_pFrame->ShowWindow(SW_SHOW);
    CFontComboBox& names = m_bar->GetFontNameCombo();
    names.SetFocus();
    MSG tab = { names.GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0 };
    EXPECT_TRUE(names.PreTranslateMessage(&tab));
    HWND hFocus = ::GetFocus();
    HWND hSize = m_bar->GetFontSizeCombo().GetSafeHwnd();
    // The focus may land on the edit control inside the combo instead of the combo itself.
    EXPECT_TRUE(hFocus == hSize || ::IsChild(hSize, hFocus));

    MSG enter = { hFocus, WM_KEYDOWN, VK_RETURN, 0 };
    EXPECT_TRUE(m_bar->GetFontSizeCombo().PreTranslateMessage(&enter));
    EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetFocus());
    // Other keys must be passed on, or nothing could be typed into the combo.
    MSG other = { hFocus, WM_KEYDOWN, 'A', 0 };
    EXPECT_FALSE(m_bar->GetFontSizeCombo().PreTranslateMessage(&other));
}

TEST_F(FormatBarTest, FocusInTheBarIsTrackedByTheView)
{
    m_bar->NotifyOwner(NM_SETFOCUS);
    EXPECT_TRUE(m_pView->m_bFocusOnFormatBar);
    m_bar->NotifyOwner(NM_KILLFOCUS);
    EXPECT_FALSE(m_pView->m_bFocusOnFormatBar);
}

TEST_F(FormatBarTest, ZoomComboSetsTheRatioAndFollowsAWheelZoom)
{
    CLocalComboBox& zoom = m_bar->GetZoomCombo();
    EXPECT_STREQ("100%", zoom.GetCurrentText()) << "no saved setting";
    zoom.SetCurSel(zoom.FindStringExact(-1, "125%"));
    // SetCurSel sends no selection notification, so the zoom has to be applied by an explicit
    // call.
    m_bar->ApplyZoom();
    int nNum = 0, nDen = 0;
    m_pView->SendMessage(EM_GETZOOM, (WPARAM)&nNum, (LPARAM)&nDen);
    EXPECT_EQ(25, nNum);
    EXPECT_EQ(20, nDen);

    // Changes the zoom behind the bar's back, as a wheel turn would, but leaves the flag unset.
    m_pView->SendMessage(EM_SETZOOM, 3, 2);
    m_bar->OnUpdateCmdUI(m_pFrame, FALSE);
    EXPECT_STREQ("125%", zoom.GetCurrentText()) << "without the wheel flag the combo stays";
    // With the flag set, the update reads 3/2 from the view, shows 150% and resets the flag, so
    // one wheel turn is taken over once.
    g_bZoomChangedByWheel = 1;
    m_bar->OnUpdateCmdUI(m_pFrame, FALSE);
    EXPECT_STREQ("150%", zoom.GetCurrentText());
    EXPECT_EQ(0, g_bZoomChangedByWheel);

    // 13/7 matches no entry of the list, so the combo falls back to 100%.
    m_pView->SendMessage(EM_SETZOOM, 13, 7);
    g_bZoomChangedByWheel = 1;
    m_bar->OnUpdateCmdUI(m_pFrame, FALSE);
    EXPECT_STREQ("100%", zoom.GetCurrentText());
}

TEST_F(FormatBarTest, CtrlWheelInTheViewSetsTheWheelFlag)
{
    g_bZoomChangedByWheel = 0;
    // The wheel with Shift alone must not count as zooming; only Ctrl sets the flag.
    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, WHEEL_DELTA), 0);
    EXPECT_EQ(0, g_bZoomChangedByWheel);
    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), 0);
    EXPECT_EQ(1, g_bZoomChangedByWheel);
    // The flag is global, so it is reset for the tests that follow.
    g_bZoomChangedByWheel = 0;
}

TEST_F(FormatBarTest, ZoomIndexIsKeptInTheSettings)
{
    CLocalComboBox& zoom = m_bar->GetZoomCombo();
    zoom.SetCurSel(zoom.FindStringExact(-1, "250%"));
    // Nothing has announced the new selection, so the index must be saved while the old bar goes
    // away, before the new one is created and reads it.
    m_bar->DestroyWindow();
    m_bar.reset(new CFormatBar);
    ASSERT_TRUE(m_bar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRTFView::kFormatBarId));
    EXPECT_STREQ("250%", m_bar->GetZoomCombo().GetCurrentText());
    // TearDown destroys this bar too. Index 43, the 100% entry, is selected first so that 250%
    // isn't left in the settings for later tests.
    m_bar->GetZoomCombo().SetCurSel(43);
}
}
