// The rich-text view's formatting commands, read back from the control as the user
// would see them, and the view's own keys and context menu driven with real input.
#include "support/DialogDriver.h"
#include "support/NoteWindowFixture.h"
#include "support/RealInput.h"
#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "mainwnd/NoteViews.h"
#include "richtext/ColorMenu.h"
#include "richtext/ForRTF.h"
#include "richtext/RTFView.h"

#include <string>
#include "support/CmdUIProbe.h"

namespace
{
// Sends the rich-text view its menu commands by number, then reads the outcome from the control's
// own character and paragraph formats and from the check state the update handlers give. Every
// test starts with a folder holding one rich-text note, selected so that its view is the active
// one. Command, CharFormat, ParaFormat and Check work on whatever is selected at that moment, so a
// test sets the selection first. In this text "alpha" is the range 0 to 5 and "beta" 6 to 10.
const char* const kTwoWords = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 alpha beta\\par second line\\par}";

// What an update handler makes of one command.
class RTFViewFormatTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        Folder().DeleteAllNotes();
        m_pNote = AddNote("Words", 2, kTwoWords);
        m_pTree->FillTree(FALSE);
        Select(m_pNote);
        // The cast on the next line rests on this check. A fatal failure in SetUp also keeps the
        // test body from running with a null m_pView.
        ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
        m_pView = static_cast<CRTFView*>(g_pActiveView);
    }
    // SendMessage returns only when the handler has finished, so a test can read the format on its
    // next line.
    void Command(UINT nID) { m_pView->SendMessage(WM_COMMAND, nID); }
    CHARFORMAT2A CharFormat()
    {
        CHARFORMAT2A cf = {};
        // The size tells the control which version of the structure to fill; the background colour
        // exists only in the larger one.
        cf.cbSize = sizeof cf;
        m_pView->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
        return cf;
    }
    PARAFORMAT2 ParaFormat() { return m_pView->GetParaFormatSelection(); }
    // Runs the view's update handler for one command without opening a menu. The result is 0 for
    // unchecked, 1 for checked and 2 for indeterminate.
    int Check(UINT nID)
    {
        CmdUIProbe probe;
        probe.m_nID = nID;
        probe.DoUpdate(m_pView, FALSE);
        return probe.nCheck;
    }

    XMLelement* m_pNote = nullptr;
    CRTFView* m_pView = nullptr;
};

TEST_F(RTFViewFormatTest, CharacterCommandsToggleTheirEffectOnTheSelectionAndCheckTheirRows)
{
    // the control under test reports capitals and disabled text uniform even when mixed
    struct { UINT nID; DWORD dwEffect; bool bMixedShown; } cases[] = {
        { 33026, CFE_BOLD, true }, { 33027, CFE_ITALIC, true }, { 33029, CFE_UNDERLINE, true },
        { 33051, CFE_STRIKEOUT, true }, { 35218, CFE_SUBSCRIPT, true }, { 35219, CFE_SUPERSCRIPT, true },
        { 35258, CFE_ALLCAPS, false }, { 35259, CFE_SMALLCAPS, false }, { 35221, CFE_DISABLED, false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.nID);
        m_pView->SetSel(0, 5);
        EXPECT_EQ(0, Check(c.nID));
        Command(c.nID);
        EXPECT_TRUE(CharFormat().dwEffects & c.dwEffect);
        EXPECT_EQ(1, Check(c.nID));
        m_pView->SetSel(0, 10);
        if (c.bMixedShown)
            EXPECT_EQ(2, Check(c.nID)) << "mixed selection is indeterminate";
        // Back to "alpha" alone, so that the second toggle starts from a uniform selection and
        // leaves plain text for the next case.
        m_pView->SetSel(0, 5);
        Command(c.nID);
        EXPECT_FALSE(CharFormat().dwEffects & c.dwEffect) << "applied twice, the effect is gone";
    }
    EXPECT_STREQ("alpha beta", m_pView->GetSelText() + CString(" beta")) << "the characters stay as typed";
}

TEST_F(RTFViewFormatTest, EffectAtACaretChangesTheWordAroundIt)
{
    m_pView->SetSel(8, 8);  // inside "beta"
    Command(33026);
    m_pView->SetSel(6, 10);
    EXPECT_TRUE(CharFormat().dwEffects & CFE_BOLD);
    // The neighbouring word must stay plain, which shows that the effect stopped at the word's
    // edge.
    m_pView->SetSel(0, 5);
    EXPECT_FALSE(CharFormat().dwEffects & CFE_BOLD);
}

TEST_F(RTFViewFormatTest, SuperscriptOnSubscriptedTextKeepsBothBitsInTheMask)
{
    m_pView->SetSel(0, 5);
    Command(35218);
    Command(35219);
    // Comparing both bits at once proves that superscript is on and also that subscript went off.
    EXPECT_EQ(CFE_SUPERSCRIPT, CharFormat().dwEffects & (CFE_SUPERSCRIPT | CFE_SUBSCRIPT));
}

TEST_F(RTFViewFormatTest, ParagraphCommandsSetAlignmentListsIndentsAndSpacing)
{
    m_pView->SetSel(0, 3);
    // Left comes last because a paragraph starts out left-aligned: each row then differs from the
    // state before it and cannot pass by changing nothing.
    struct { UINT nID; WORD wAlign; } aligns[] = { { 33031, PFA_CENTER }, { 33032, PFA_RIGHT }, { 33012, PFA_JUSTIFY },
                                                  { 33030, PFA_LEFT } };
    for (auto& a : aligns) {
        Command(a.nID);
        EXPECT_EQ(a.wAlign, ParaFormat().wAlignment) << a.nID;
        EXPECT_EQ(1, Check(a.nID)) << a.nID;
    }

    Command(32950);
    EXPECT_EQ(PFN_BULLET, ParaFormat().wNumbering);
    EXPECT_EQ(1, Check(32950));
    Command(32950);
    EXPECT_EQ(0, ParaFormat().wNumbering);

    Command(33112);
    PARAFORMAT2 pf = ParaFormat();
    EXPECT_EQ(PFN_ARABIC, pf.wNumbering);
    EXPECT_EQ(1, pf.wNumberingStart);
    EXPECT_NE(0, pf.dxOffset) << "a list without an offset gets the bullet indent";
    EXPECT_EQ(1, Check(33112));
    Command(33112);
    pf = ParaFormat();
    EXPECT_EQ(0, pf.wNumbering);
    EXPECT_EQ(0, pf.dxStartIndent);

    // Each step is 100 twips, counted from the 0 that removing the list left: two up give 200, one
    // down 100.
    Command(33054);
    Command(33054);
    EXPECT_EQ(200, ParaFormat().dxStartIndent);
    Command(33055);
    EXPECT_EQ(100, ParaFormat().dxStartIndent);
    // From 100, 110 steps would reach 11100 without the limit. On the way down 104 steps already
    // reach 0, and the other six must leave it there.
    for (int i = 0; i < 110; ++i)
        Command(33054);
    EXPECT_EQ(10400, ParaFormat().dxStartIndent) << "the increase stops at 10400 twips";
    for (int i = 0; i < 110; ++i)
        Command(33055);
    EXPECT_EQ(0, ParaFormat().dxStartIndent) << "the decrease never goes below 0";

    struct { UINT nID; BYTE bRule; } spacings[] = { { 35273, 1 }, { 35274, 2 }, { 35272, 0 } };
    for (auto& s : spacings) {
        Command(s.nID);
        EXPECT_EQ(s.bRule, ParaFormat().bLineSpacingRule) << s.nID;
    }
}

TEST_F(RTFViewFormatTest, CustomLineSpacingReadsADecimalRatioAndIgnoresText)
{
    m_pView->SetSel(0, 3);
    // Rule 5 counts in twentieths of a line, so 1.5 becomes 30 and 2.5 becomes 50. The last three
    // rows expect the 40 that "2" set, so the order of the rows matters.
    struct { const char* pszTyped; BYTE bRule; LONG dySpacing; } cases[] = {
        { "1.5", 5, 30 }, { "2.5", 5, 50 }, { "2", 5, 40 }, { "abc", 5, 40 }, { "-1", 5, 40 }, { "0", 5, 40 },
    };
    for (auto& c : cases) {
        s_typedTexts.push_back(c.pszTyped);
        Command(35275);
        PARAFORMAT2 pf = ParaFormat();
        EXPECT_EQ(c.bRule, pf.bLineSpacingRule) << c.pszTyped;
        EXPECT_EQ(c.dySpacing, pf.dyLineSpacing) << c.pszTyped << ": no number changes nothing";
    }
}

TEST_F(RTFViewFormatTest, ColoursFromTheButtonsAndTheColourMenu)
{
    // A COLORREF holds red in its low byte: 255 is red, 0xFF0000 blue and 0x00FFFF yellow.
    g_pBasedApp->WriteSettingInt("Settings", "ClickTextColor", 255);
    g_pBasedApp->WriteSettingInt("Settings", "ClickTextBckColor", 0xFF0000);
    m_pView->SetSel(0, 5);
    Command(57721);
    EXPECT_EQ(0x0000FFu, CharFormat().crTextColor) << "Text Color applies the remembered red";

    g_pSettings->m_bTextColorPending = 1;
    Command(33205);  // Purple after the Text Color drop-down
    EXPECT_EQ(0x800080u, CharFormat().crTextColor);
    EXPECT_EQ(0x800080u, GetClickTextColor());
    EXPECT_EQ(0, g_pSettings->m_bTextColorPending);

    Command(33218);
    EXPECT_TRUE(CharFormat().dwEffects & CFE_AUTOCOLOR);

    Command(57722);  // an unfilled selection takes the remembered blue fill
    CHARFORMAT2A cf = CharFormat();
    EXPECT_FALSE(cf.dwEffects & CFE_AUTOBACKCOLOR);
    EXPECT_EQ(0xFF0000u, cf.crBackColor);
    Command(57722);
    EXPECT_TRUE(CharFormat().dwEffects & CFE_AUTOBACKCOLOR) << "a filled selection loses its fill";

    // The pending flag decides where a colour command lands: here the fill, with
    // m_bTextColorPending above the text. The command also remembers the colour and clears the
    // flag.
    g_pSettings->m_bTextFillPending = 1;
    Command(33211);  // Yellow after the Text Fill drop-down
    cf = CharFormat();
    EXPECT_EQ(0x00FFFFu, cf.crBackColor);
    EXPECT_FALSE(cf.dwEffects & CFE_AUTOBACKCOLOR);
    EXPECT_EQ(0x00FFFFu, GetClickFillColor());
    EXPECT_EQ(0, g_pSettings->m_bTextFillPending);
}

TEST_F(RTFViewFormatTest, ClearFormatLeavesTheSelectedTextPlain)
{
    m_pView->SetSel(6, 10);
    Command(33026);
    Command(33027);
    m_pView->SetSel(0, 10);
    Command(35287);
    m_pView->SetSel(0, 10);
    CHARFORMAT2A cf = CharFormat();
    // An effect bit speaks for the whole selection only where its mask bit is set, so the mask is
    // checked before the effects.
    EXPECT_EQ(CFM_BOLD | CFM_ITALIC, cf.dwMask & (CFM_BOLD | CFM_ITALIC)) << "one format throughout";
    EXPECT_FALSE(cf.dwEffects & (CFE_BOLD | CFE_ITALIC));
    CString strText = m_pView->GetText();
    EXPECT_EQ(0, strText.Find("alpha beta"));
}

TEST_F(RTFViewFormatTest, WrapCommandsSwitchTheRichTextWrapAndCheckIt)
{
    // A local object, yet its m_optionsRTF is the state the view's commands read and change.
    CForRTF options;
    CWnd ruler;  // Wrap To Ruler works while the ruler is shown
    Command(33053);
    EXPECT_EQ(1, options.m_optionsRTF.m_nWordWrap) << "no ruler, no wrap to it";
    ASSERT_TRUE(ruler.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame, 59397));
    // A child window counts as visible only while its parents are, so the frame has to be shown as
    // well.
    m_pFrame->ShowWindow(SW_SHOW);
    options.m_optionsRTF.m_nWordWrap = 1;
    Command(33052);
    EXPECT_EQ(0, options.m_optionsRTF.m_nWordWrap);
    EXPECT_EQ(0, Check(33052));
    Command(33052);
    EXPECT_EQ(1, options.m_optionsRTF.m_nWordWrap);
    EXPECT_EQ(1, Check(33052));
    // Wrap To Ruler goes from 1 straight to 2, and a second use ends at 0, not at the earlier 1.
    Command(33053);
    EXPECT_EQ(2, options.m_optionsRTF.m_nWordWrap);
    EXPECT_EQ(1, Check(33053));
    Command(33053);
    EXPECT_EQ(0, options.m_optionsRTF.m_nWordWrap);
}

TEST_F(RTFViewFormatTest, CtrlShiftNTypedIntoTheViewNumbersTheParagraph)
{
    m_pFrame->ShowWindow(SW_SHOW);
    // Real key presses go to the window with the focus, so the view must have it before the keys
    // are pressed.
    FocusWindow(m_pView->GetSafeHwnd());
    m_pView->SetSel(0, 0);
    PressKeys({ VK_CONTROL, VK_SHIFT, 'N' });
    EXPECT_EQ(PFN_ARABIC, ParaFormat().wNumbering);
    PressKeys({ VK_CONTROL, VK_SHIFT, 'N' });
    EXPECT_EQ(0, ParaFormat().wNumbering);
}
}
