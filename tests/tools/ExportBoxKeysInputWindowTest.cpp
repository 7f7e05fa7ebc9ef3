// File > Advanced Export worked by the keyboard in Velmora.exe: Tab stops once in each group of
// choices, and the arrows choose within the group.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <map>
#include <set>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "support/ProgramFixture.h"

namespace {

class ExportBoxKeysInput : public ProgramFixture
{
protected:
    ExportBoxKeysInput() : ProgramFixture("ExportBoxKeys") {}
};

// Maps the control id of each radio button in Advanced Export to a group number from 0 to 4. The
// tests use count() to tell a choice from other controls, and must do so before at(), which throws
// for an id that is not in the map.
const std::map<int, int>& GroupOfChoice()
{
    static const std::map<int, int> groupOf = {
        { IDC_AE_ONE_FILE, 0 },    { IDC_AE_FEW_FILES, 0 },   { IDC_AE_TREE, 0 },
        { IDC_AE_AS_TEXT, 1 },     { IDC_AE_AS_RTF, 1 },      { IDC_AE_AS_HTML, 1 },
        { IDC_SCOPE_FOLDER, 2 },   { IDC_SCOPE_NOTE, 2 },     { IDC_SCOPE_ALL, 2 },
        { IDC_AE_CHECKED, 3 },     { IDC_AE_NOT_CHECKED, 3 }, { IDC_AE_ANY_CHECK, 3 },
        { IDC_AE_ONLY_TEXT, 4 },   { IDC_AE_ONLY_HTML, 4 },   { IDC_AE_ONLY_RTF, 4 },
        { IDC_AE_ANY_TYPE, 4 },
    };
    return groupOf;
}

TEST_F(ExportBoxKeysInput, AdvancedExportTabStopsOnceInEachGroupAndTheArrowsChooseInIt)
{
    OneFolder("Work", [](CXMLTree& work) {
        work.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 Alpha text}", FALSE, FALSE, "")->SetValue("selected", "true");
    });
    ASSERT_NO_FATAL_FAILURE(StartOnSaved());
    ASSERT_TRUE(program.OpenMenu('F'));
    UserInput::Key('D');  // Advanced Export...
    HWND hBox = nullptr;
    // Waits for the focus to be inside the box as well as for its title, since a Tab sent earlier
    // would go to another window.
    ASSERT_TRUE(WaitFor([&] {
        hBox = program.TopWindow("#32770");
        return hBox && TextOf(hBox) == "Advanced Export" && ::IsChild(hBox, program.Focus());
    })) << program.Seen();

    const std::map<int, int>& groupOf = GroupOfChoice();
    // one round of Tab, back to where it started: each stop once
    const HWND hStart = program.Focus();
    // The multiset counts every stop on a choice, the set only the different groups. Two stops in
    // one group would give 6 and 5, so both sizes being 5 means one stop in each group.
    std::multiset<int> radioStops;
    std::set<int> groups;
    // The start is counted here because the loop below breaks off when the focus returns to it,
    // before counting.
    if (groupOf.count(::GetDlgCtrlID(hStart))) {
        radioStops.insert(::GetDlgCtrlID(hStart));
        groups.insert(groupOf.at(::GetDlgCtrlID(hStart)));
    }
    // The limit of 40 ends the walk if the focus never comes back to the start; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 40; ++i) {
        const HWND hBefore = program.Focus();
        UserInput::Key(VK_TAB);
        // The program handles the key in its own time, so the next stop can be read only once the
        // focus has moved.
        ASSERT_TRUE(WaitFor([&] { return program.Focus() != hBefore; })) << "Tab stays on " << TextOf(hBefore);
        if (program.Focus() == hStart)
            break;
        const int nId = ::GetDlgCtrlID(program.Focus());
        if (groupOf.count(nId)) {
            radioStops.insert(nId);
            groups.insert(groupOf.at(nId));
        }
    }
    ASSERT_EQ(hStart, program.Focus()) << "the walk does not come round";
    EXPECT_EQ(5u, radioStops.size()) << "one stop for each group of choices";
    EXPECT_EQ(5u, groups.size());

    // in a group, Down chooses the next choice and Tab leaves the group from it
    while (groupOf.count(::GetDlgCtrlID(program.Focus())) == 0) {
        // The walk may have started on a control that is no choice, so Tab on until the focus is
        // in one of the groups.
        const HWND hBefore = program.Focus();
        UserInput::Key(VK_TAB);
        ASSERT_TRUE(WaitFor([&] { return program.Focus() != hBefore; }));
    }
    const int nFirst = ::GetDlgCtrlID(program.Focus());
    UserInput::Key(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return ::GetDlgCtrlID(program.Focus()) != nFirst; }));
    const HWND hChosen = program.Focus();
    EXPECT_EQ(groupOf.at(nFirst), groupOf.at(::GetDlgCtrlID(hChosen)));
    // The check mark is waited for separately, as the focus having moved does not prove that the
    // button is already checked.
    EXPECT_TRUE(WaitFor([&] { return ::SendMessageA(hChosen, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    UserInput::Key(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() != hChosen; }));
    // A control outside the groups counts as -1, which equals no group number, so leaving for a
    // button or an edit field passes as well.
    EXPECT_NE(groupOf.count(::GetDlgCtrlID(program.Focus())) ? groupOf.at(::GetDlgCtrlID(program.Focus())) : -1,
              groupOf.at(nFirst))
        << "Tab left the group";
    UserInput::Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == nullptr; })) << program.BoxText();
}

// In each box of choices, as it opens, one Tab round stops once in each group, on its checked
// choice; and Down from a group's last choice goes round to its first, never onto a frame, a
// label or another group.
TEST_F(ExportBoxKeysInput, EachGroupOfChoicesIsOneTabStopAndTheArrowsGoRoundIt)
{
    OneFolder("Work", [](CXMLTree& work) {
        work.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 Alpha text}", FALSE, FALSE, "")->SetValue("selected", "true");
    });
    ASSERT_NO_FATAL_FAILURE(StartOnSaved());
    // These three ids are group 2 in Advanced Export, but here they are the only group and get
    // number 0.
    const std::map<int, int> publicToWeb = { { IDC_SCOPE_FOLDER, 0 }, { IDC_SCOPE_NOTE, 0 }, { IDC_SCOPE_ALL, 0 } };
    const struct {
        char chMenuKey;  // in the File menu
        const char* pszBox;
        // A reference, not a copy: one map is a static and the other a local declared before this
        // array, so both outlive it.
        const std::map<int, int>& groupOf;
    } boxes[] = {
        { 'D', "Advanced Export", GroupOfChoice() },
        { 'U', "Public to Web", publicToWeb },
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.pszBox);
        ASSERT_TRUE(program.OpenMenu('F'));
        UserInput::Key(box.chMenuKey);
        ASSERT_TRUE(WaitFor([&] {
            const HWND hBox = program.TopWindow("#32770");
            return hBox && TextOf(hBox) == box.pszBox && ::IsChild(hBox, program.Focus());
        })) << program.Seen();

        // Number of choices in each group, such as 4 for group 4 of Advanced Export. It is also
        // the number of Down presses that goes once round the group.
        std::map<int, int> sizeOf;
        for (const auto& choice : box.groupOf)
            ++sizeOf[choice.second];
        const HWND hStart = program.Focus();
        // Tab from the start round to it again, atStop() at each stop on the way
        const auto tabRound = [&](const std::function<void(HWND)>& atStop) {
            for (int nTabs = 0; nTabs < 40; ++nTabs) {
                const HWND hStop = program.Focus();
                atStop(hStop);
                // A failed ASSERT in atStop returns from atStop alone; without this check the walk
                // would go on tabbing after it.
                if (::testing::Test::HasFatalFailure())
                    return;
                // The wait after this key compares with hStop, so atStop has to bring the focus
                // back to where it found it.
                UserInput::Key(VK_TAB);
                ASSERT_TRUE(WaitFor([&] { return program.Focus() != hStop; })) << "Tab stays on " << TextOf(hStop);
                if (program.Focus() == hStart)
                    return;
            }
        };

        // before any arrow: the stops as the box opens
        std::map<int, int> stopsIn;
        // This round comes first because the arrows of the second one change which choice is
        // checked, and the state to test is the one the box opens with.
        ASSERT_NO_FATAL_FAILURE(tabRound([&](HWND hStop) {
            const int nStop = ::GetDlgCtrlID(hStop);
            if (!box.groupOf.count(nStop))
                return;
            ++stopsIn[box.groupOf.at(nStop)];
            EXPECT_EQ(BST_CHECKED, ::SendMessageA(hStop, BM_GETCHECK, 0, 0))
                << "Tab stops on the unchecked \"" << TextOf(hStop) << "\"";
        }));
        ASSERT_EQ(hStart, program.Focus()) << "the Tab walk does not come round";
        // Goes through sizeOf rather than stopsIn, so that a group Tab never reached is reported
        // with a count of 0 instead of being passed over.
        for (const auto& group : sizeOf)
            EXPECT_EQ(1, stopsIn[group.first]) << "Tab stops in group " << group.first;

        // the arrows go round each group
        std::set<int> groupsWalked;
        ASSERT_NO_FATAL_FAILURE(tabRound([&](HWND hStop) {
            const int nStop = ::GetDlgCtrlID(hStop);
            // insert().second is false for a group already walked, so the arrows go round each
            // group once even if Tab stops in it again.
            if (!box.groupOf.count(nStop) || !groupsWalked.insert(box.groupOf.at(nStop)).second)
                return;
            const int nGroup = box.groupOf.at(nStop);
            // One press for each choice: in a group of 4 the fourth Down has to land on the choice
            // the walk began with, whichever that was.
            for (int i = 0; i < sizeOf.at(nGroup); ++i) {
                const HWND hBefore = program.Focus();
                UserInput::Key(VK_DOWN);
                ASSERT_TRUE(WaitFor([&] { return program.Focus() != hBefore; })) << "Down stays on " << TextOf(hBefore);
                const int nNow = ::GetDlgCtrlID(program.Focus());
                ASSERT_TRUE(box.groupOf.count(nNow) && box.groupOf.at(nNow) == nGroup)
                    << "Down from " << TextOf(hBefore) << " went to \"" << TextOf(program.Focus()) << "\"";
            }
            EXPECT_EQ(hStop, program.Focus()) << "the group's choices go round to " << TextOf(hStop);
        }));
        ASSERT_EQ(hStart, program.Focus()) << "the Tab walk does not come round";
        // Catches a group that Tab did not reach in this second round, whose arrows would
        // otherwise go untested without a word.
        EXPECT_EQ(sizeOf.size(), groupsWalked.size());
        UserInput::Key(VK_ESCAPE);
        // The box must be gone before the next pass, which opens the File menu and looks for a
        // window of the same class.
        ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == nullptr; })) << program.BoxText();
    }
}

}  // namespace
