// The rich-text options sheet, clicked through: OK writes the unit, the word selection and
// the wrap back into the options; Cancel leaves them.
#include <gtest/gtest.h>
#include "resources/RichTextIds.h"
#include "richtext/ForRTF.h"
#include "richtext/OptionSheet.h"
#include "support/DialogScript.h"
#include "support/RealInput.h"

namespace
{
const UINT kOptionsCaption = IDS_RTF_OPTIONS;

// The page's control; the sheet holds the shown page as a child dialog.
HWND PageItem(HWND hSheet, int nID)
{
    // GetDlgItem looks at direct children only, so the sheet's children are tried in turn until
    // one of them holds the control.
    for (HWND hChild = ::GetWindow(hSheet, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (HWND hItem = ::GetDlgItem(hChild, nID))
            return hItem;
    return nullptr;
}

void Click(HWND hItem)
{
    QueueClickAt(hItem, CentreOf(hItem));
}

// Starts with unit 0, word selection off and wrap 1, which differ from the values the tests choose
// and confirm with OK, so an expected result cannot be a leftover of the start.
class OptionSheetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_options.LoadUnitAbbreviations();
        m_options.SetUnits(0);
        m_options.m_bWordSel = FALSE;
        m_options.m_optionsRTF.m_nWordWrap = 1;
    }
    CForRTF m_options;
};

TEST_F(OptionSheetTest, OkTakesTheClickedUnitAndWordSelection)
{
    COptionSheet sheet(kOptionsCaption, m_options);
    bool bInchesShown = false;
    // The script is set up before DoModal, which does not return until the sheet closes; the state
    // of the unit button has to be read while the window exists.
    DialogScript script({ [&](HWND hSheet) {
        bInchesShown = ::SendMessageA(PageItem(hSheet, IDC_OPTIONS_UNITS), BM_GETCHECK, 0, 0) == BST_CHECKED;
        Click(PageItem(hSheet, 1219));  // Centimeters
        Click(PageItem(hSheet, IDC_OPTIONS_WORD_SEL));
        Click(::GetDlgItem(hSheet, IDOK));
    } });
    ASSERT_EQ(IDOK, sheet.DoModal());
    EXPECT_TRUE(bInchesShown);
    EXPECT_EQ(1, m_options.GetUnits());
    EXPECT_TRUE(m_options.m_bWordSel);
    EXPECT_EQ(1, m_options.m_optionsRTF.m_nWordWrap) << "the unseen page keeps its value";
}

TEST_F(OptionSheetTest, TheRichTextPageSetsTheWrapAndCancelChangesNothing)
{
    {
        // The last argument, 1, opens the sheet on the page with the wrap choices. The enclosing
        // block ends this sheet and its script before the second pair is made.
        COptionSheet sheet(kOptionsCaption, m_options, nullptr, 1);
        DialogScript script({ [&](HWND hSheet) {
            Click(PageItem(hSheet, 1225));  // Wrap to ruler
            Click(::GetDlgItem(hSheet, IDOK));
        } });
        ASSERT_EQ(IDOK, sheet.DoModal());
        EXPECT_EQ(2, m_options.m_optionsRTF.m_nWordWrap);
        EXPECT_EQ(0, m_options.GetUnits());
    }
    COptionSheet sheet(kOptionsCaption, m_options, nullptr, 1);
    DialogScript script({ [&](HWND hSheet) {
        Click(PageItem(hSheet, IDC_OPTIONS_WRAP));  // No wrap
        Click(::GetDlgItem(hSheet, IDCANCEL));
    } });
    ASSERT_EQ(IDCANCEL, sheet.DoModal());
    // Still 2 from the first sheet's OK, not the 1 of SetUp: Cancel drops the click on the other
    // choice.
    EXPECT_EQ(2, m_options.m_optionsRTF.m_nWordWrap);
}
}
