// The paragraph and tab dialogs, filled with typed keys and closed with clicks on their
// buttons, and what they hand back.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "framework/WinApp.h"
#include "resources/RichTextIds.h"
#include "richtext/ForRTF.h"
#include "richtext/FormatParaDlg.h"
#include "richtext/FormatTabDlg.h"
#include "support/DialogScript.h"
#include "support/RealInput.h"

namespace
{
class ParagraphTabDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_options.LoadUnitAbbreviations();
        // Reset before each test, because one of them switches to centimetres and the dialogs take
        // the unit without being handed m_options.
        m_options.SetUnits(0);
    }
    static PARAFORMAT2 Format()
    {
        PARAFORMAT2 pf = {};
        pf.cbSize = sizeof pf;
        pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_ALIGNMENT | PFM_SPACEBEFORE |
                    PFM_SPACEAFTER;
        // The first line starts at 720 twips and dxOffset places the later lines relative to it,
        // at 720 - 720 = 0. With 1440 twips to the inch the dialog shows that as a left indent of
        // 0" and a first-line indent of 0.5".
        pf.dxStartIndent = 720;
        pf.dxOffset = -720;
        pf.wAlignment = PFA_CENTER;
        pf.dySpaceBefore = 240;
        return pf;
    }
    // Replaces a field's text with typed keys.
    static void TypeInto(HWND hDlg, int nID, const char* pszText)
    {
        // Both selection messages are sent, one for an edit control and one for a combo box, so
        // the helper serves either kind. The selected text is deleted before typing, which also
        // leaves the field empty when pszText is empty.
        HWND hField = ::GetDlgItem(hDlg, nID);
        ::SetFocus(hField);
        ::SendMessageA(hField, EM_SETSEL, 0, -1);
        ::SendMessageA(hField, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        PressKeys({ VK_DELETE }, false);
        TypeText(pszText);
    }
    static void ClickItem(HWND hDlg, int nID) { QueueClickAt(::GetDlgItem(hDlg, nID), CentreOf(::GetDlgItem(hDlg, nID))); }

    CForRTF m_options;
};

TEST_F(ParagraphTabDlgTest, ParagraphDialogShowsAndWritesBackTheIndentsAsTheUserSeesThem)
{
    CFormatParaDlg dlg(Format());
    std::string strFirst, strLeft, strBefore, strAlign;
    DialogScript script({ [&](HWND hDlg) {
        // The texts are copied while the dialog is open, as its controls are gone once DoModal
        // returns.
        strFirst = ItemText(hDlg, IDC_PARA_FIRST);
        strLeft = ItemText(hDlg, IDC_PARA_LEFT);
        strBefore = ItemText(hDlg, IDC_PARA_BEFORE);
        strAlign = ItemText(hDlg, IDC_PARA_ALIGN);
        ClickItem(hDlg, IDOK);
    } });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("0.5\"", strFirst);
    EXPECT_EQ("0\"", strLeft);
    EXPECT_EQ("12 pt", strBefore);
    EXPECT_EQ("Center", strAlign);
    EXPECT_EQ(720, dlg.m_pf.dxStartIndent);
    EXPECT_EQ(-720, dlg.m_pf.dxOffset);
    EXPECT_EQ(240, dlg.m_pf.dySpaceBefore);
    EXPECT_EQ(PFA_CENTER, dlg.m_pf.wAlignment);
    EXPECT_TRUE(dlg.m_pf.dwMask & PFM_ALIGNMENT);
}

TEST_F(ParagraphTabDlgTest, TypedSpacingIsReadAsWholePointsAndAnUntouchedFieldKeepsItsTwips)
{
    m_options.SetUnits(1);  // 1440 twips show as 2.54 cm, which reads back as 1443
    PARAFORMAT2 pf = Format();
    // Shown as a left indent of 1440 and a first-line indent of 720. Reading 2.54 cm back for the
    // left part would give 1443 instead of 1440 and move the sum off the 2160 expected below.
    pf.dxStartIndent = 1440 + 720;
    pf.dxRightIndent = 1440;
    // Neither value equals the 240 the format starts with; 6 points are 6 * 20 = 120 twips, and
    // text without a number counts as 0 and still lets OK close the dialog.
    struct { const char* pszTyped; LONG dySpace; } cases[] = { { "6 pt", 120 }, { "abc", 0 } };
    for (auto& c : cases) {
        CFormatParaDlg dlg(pf);
        std::string strRight;
        DialogScript script({ [&](HWND hDlg) {
            strRight = ItemText(hDlg, IDC_PARA_RIGHT);
            TypeInto(hDlg, IDC_PARA_BEFORE, c.pszTyped);
            ClickItem(hDlg, IDOK);
        } });
        ASSERT_EQ(IDOK, dlg.DoModal()) << c.pszTyped;
        EXPECT_EQ(c.dySpace, dlg.m_pf.dySpaceBefore) << c.pszTyped;
        EXPECT_EQ("2.54 cm", strRight);
        EXPECT_EQ(1440, dlg.m_pf.dxRightIndent);
        EXPECT_EQ(2160, dlg.m_pf.dxStartIndent);
    }
}

// An empty indent field means "leave the indent as it is": over paragraphs with different
// indents the field opens empty, and OK takes it, as it takes a field the user emptied.
TEST_F(ParagraphTabDlgTest, AnEmptyIndentLeavesTheIndentAsItIsAndOkCloses)
{
    PARAFORMAT2 mixed = Format();
    // dxStartIndent still holds 720, so the dialog has to go by the mask and not by the value.
    mixed.dwMask &= ~PFM_STARTINDENT;  // the selected paragraphs differ in their left indent
    const struct { const char* pszCase; PARAFORMAT2 pf; bool bEmpty; } cases[] = {
        { "mixed indents", mixed, false },
        { "emptied by the user", Format(), true },
    };
    for (const auto& c : cases) {
        CFormatParaDlg dlg(c.pf);
        std::string strShown;
        DialogScript script({ [&](HWND hDlg) {
            strShown = ItemText(hDlg, IDC_PARA_LEFT);  // as the dialog opens
            if (c.bEmpty)
                TypeInto(hDlg, IDC_PARA_LEFT, "");
            ClickItem(hDlg, IDOK);
        } });
        EXPECT_EQ(IDOK, dlg.DoModal()) << c.pszCase;
        if (!c.bEmpty)
            EXPECT_EQ("", strShown) << "mixed indents open with the field empty";
        EXPECT_EQ("", DialogScript::Unexpected()) << c.pszCase;
        // A cleared bit tells the rich edit control to leave that property alone, so the
        // paragraphs keep their own indents. The first-line field is separate: its bit and the
        // -720 are still written.
        EXPECT_FALSE(dlg.m_pf.dwMask & PFM_STARTINDENT) << c.pszCase;
        EXPECT_TRUE(dlg.m_pf.dwMask & PFM_OFFSET) << c.pszCase;
        EXPECT_EQ(-720, dlg.m_pf.dxOffset) << c.pszCase;
    }
}

TEST_F(ParagraphTabDlgTest, WithoutWrappingTheAlignmentCannotChangeButIsWrittenBack)
{
    CFormatParaDlg dlg(Format());
    dlg.m_nWordWrap = 0;
    BOOL bEnabled = TRUE;
    DialogScript script({ [&](HWND hDlg) {
        bEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_PARA_ALIGN));
        ClickItem(hDlg, IDOK);
    } });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(bEnabled);
    EXPECT_EQ(PFA_CENTER, dlg.m_pf.wAlignment);
}

TEST_F(ParagraphTabDlgTest, TabDialogSetsPositionsInOrderOnceAndOkAddsTheTypedOne)
{
    PARAFORMAT2 pf = Format();
    CFormatTabDlg dlg(pf);
    DialogScript script({ [&](HWND hDlg) {
        // a click into the field, the position typed over its text, a click on Set
        HWND hCombo = ::GetDlgItem(hDlg, IDC_TAB_POSITIONS);
        // Typed out of order to test the sorting: 2, 1 and 3 inches must come back as 1440, 2880
        // and 4320 twips.
        for (const char* pszTyped : { "2", "1", "3" }) {
            ::Sleep(::GetDoubleClickTime());  // separate clicks, not a double click
            ClickAt(hCombo, POINT{ 10, 8 });
            ::SendMessageA(hCombo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
            PressKeys({ VK_DELETE });
            TypeText(pszTyped);
            PumpFor(30);
            int nButton = *pszTyped == '3' ? IDOK : IDC_TAB_SET;  // OK sets the typed position first
            ClickAt(::GetDlgItem(hDlg, nButton), CentreOf(::GetDlgItem(hDlg, nButton)));
        }
    } });
    INT_PTR nResult = dlg.DoModal();
    // Placed ahead of the ASSERT, which would end the test before this text was compared.
    EXPECT_EQ("", DialogScript::Unexpected());
    ASSERT_EQ(IDOK, nResult);
    ASSERT_EQ(3, dlg.m_pf.cTabCount);
    EXPECT_EQ(1440, dlg.m_pf.rgxTabs[0]);
    EXPECT_EQ(2880, dlg.m_pf.rgxTabs[1]);
    EXPECT_EQ(4320, dlg.m_pf.rgxTabs[2]);
    EXPECT_EQ((DWORD)PFM_TABSTOPS, dlg.m_pf.dwMask) << "only the tab stops are written";
}

TEST_F(ParagraphTabDlgTest, APositionOutOfRangeOrAThirtyThirdStopIsRefusedAndChangesNothing)
{
    PARAFORMAT2 pf = Format();
    pf.dwMask |= PFM_TABSTOPS;
    // Fills all 32 places with stops from 90 to 2880 twips. 5 inches is 7200, so the second row
    // below asks for a new position and not one already there.
    for (int i = 0; i < 32; ++i)
        pf.rgxTabs[pf.cTabCount++] = 90 * (i + 1);
    // The list is full in the first row too, yet 23 must bring the range message: the range is
    // checked before the count.
    struct { const char* pszTyped; const char* pszMessage; } cases[] = {
        { "23", "The measurement must be between 0\" and 22\"." },
        { "5", "There are too many tab stops set in this paragraph." },
    };
    for (auto& c : cases) {
        CFormatTabDlg dlg(pf);
        std::string strMessage;
        // The steps follow the windows: the tab dialog, the message box raised by Set, then the
        // tab dialog again.
        DialogScript script({
            [&](HWND hDlg) {
                TypeInto(hDlg, IDC_TAB_POSITIONS, c.pszTyped);
                ClickItem(hDlg, IDC_TAB_SET);
            },
            [&](HWND hBox) {
                strMessage = MessageTextOf(hBox);
                ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
            },
            [&](HWND hDlg) { ClickItem(hDlg, IDCANCEL); },
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal()) << c.pszTyped;
        EXPECT_EQ(c.pszMessage, strMessage) << c.pszTyped;
        EXPECT_EQ(32, dlg.m_nCount) << c.pszTyped;
    }
}
}
