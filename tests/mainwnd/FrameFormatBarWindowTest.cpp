/*
 * Checks how the main frame creates, shows and hides its format bar and ruler. The stored setting
 * m_wndRulerBar links the tests: the show hook and the ruler command both go by it. Visibility is
 * read after RecalcLayout wherever a test has changed it.
 */
#include <gtest/gtest.h>
#include "support/MainFrameFixture.h"
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "support/CmdUIProbe.h"

namespace {

class FrameFormatBarTest : public MainFrameFixture
{
protected:
    // Reads the bar's own style bit. IsWindowVisible would also depend on the parent windows being
    // visible.
    static bool Shown(CWnd& bar) { return (::GetWindowLongA(bar.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0; }
};

TEST_F(FrameFormatBarTest, FormatBarHoldsItsCombosInTheFirstSlotsAndTheRulerIsMadeHidden)
{
    CFormatBar& bar = frame->GetFormatBar();
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    EXPECT_EQ(35009, bar.GetDlgCtrlID());
    EXPECT_EQ(33, bar.GetCount());
    struct { CComboBox* pCombo; int nSlot; UINT nID; } slots[] = {
        { &bar.GetFontNameCombo(), 0, CFormatBar::kFontName },
        { &bar.GetFontSizeCombo(), 2, CFormatBar::kFontSize },
        { &bar.GetZoomCombo(), 4, CFormatBar::kZoom },
    };
    for (auto& s : slots) {
        EXPECT_EQ(s.nID, bar.GetItemID(s.nSlot)) << s.nSlot;
        CRect rcSlot, rcCombo;
        bar.GetItemRect(s.nSlot, &rcSlot);
        s.pCombo->GetWindowRect(&rcCombo);
        // GetWindowRect gives screen coordinates and GetItemRect client ones, so the combo's
        // rectangle is converted before the two are compared.
        bar.ScreenToClient(&rcCombo);
        EXPECT_EQ(rcSlot.left, rcCombo.left) << s.nSlot;
        EXPECT_EQ(rcSlot.Width(), rcCombo.Width()) << s.nSlot;
    }
    EXPECT_EQ(33026u, bar.GetItemID(6));
    // Slot 32 is the last of the 33.
    EXPECT_EQ(35253u, bar.GetItemID(32));
    for (UINT nID : { 57721u, 57722u })
        EXPECT_TRUE(bar.GetButtonStyle(bar.CommandToIndex(nID)) & TBSTYLE_DROPDOWN) << nID;
    EXPECT_FALSE(Shown(bar));

    CRulerBar& ruler = frame->GetRulerBar();
    ASSERT_NE(nullptr, ruler.GetSafeHwnd());
    EXPECT_EQ(59397, ruler.GetDlgCtrlID());
    EXPECT_FALSE(Shown(ruler));
}

TEST_F(FrameFormatBarTest, ShownRichTextNoteShowsTheBarAndTheRulerPerItsSetting)
{
    // The ruler needs both: a setting of 1 does not show it when the bars are hidden.
    struct { int nRulerSetting; BOOL bShow; bool bBar, bRuler; } cases[] = {
        { 1, TRUE, true, true }, { 0, TRUE, true, false }, { 1, FALSE, false, false },
    };
    for (auto& c : cases) {
        // Stored before the hook runs, since the hook takes the ruler's state from it.
        settings->WriteInt("CMainFrame", "m_wndRulerBar", c.nRulerSetting);
        CNoteTreeHooks::pfnShowFormatBars(c.bShow);
        frame->RecalcLayout();
        EXPECT_EQ(c.bBar, Shown(frame->GetFormatBar())) << c.nRulerSetting << c.bShow;
        EXPECT_EQ(c.bRuler, Shown(frame->GetRulerBar())) << c.nRulerSetting << c.bShow;
    }
}

// What the frame's update handler makes of one command.
TEST_F(FrameFormatBarTest, RulerCommandStoresTheNewStateFirstAndIsEnabledOnlyInRichTextMode)
{
    const UINT kRuler = 59397;
    // Sets the view mode, runs the frame's update handler for the ruler command and returns what
    // the handler made of it.
    auto update = [&](int nViewMode) {
        settings->m_iCurrentView = nViewMode;
        CmdUIProbe probe;
        probe.m_nID = kRuler;
        probe.DoUpdate(frame, TRUE);
        return probe;
    };
    // Mode 2 is the rich-text one; these others must leave the command disabled.
    for (int nMode : { -1, 0, 1, 5, 6 })
        EXPECT_FALSE(update(nMode).Enabled()) << nMode;
    CmdUIProbe probe = update(2);
    EXPECT_TRUE(probe.Enabled());
    EXPECT_EQ(0, probe.nCheck);

    // each toggle writes the state it is about to show, then shows it
    for (int nExpected : { 1, 0, 1 }) {
        frame->SendMessage(WM_COMMAND, kRuler);
        // The default of -1 tells a setting that was never written from a stored 0.
        EXPECT_EQ(nExpected, settings->GetInt("CMainFrame", "m_wndRulerBar", -1));
        frame->RecalcLayout();
        EXPECT_EQ(nExpected == 1, Shown(frame->GetRulerBar()));
        EXPECT_EQ(nExpected, update(2).nCheck);
    }
}
}

