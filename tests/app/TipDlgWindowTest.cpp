/*
 * Drives the tip dialog through its controls and checks which tips it shows and what it leaves in
 * the settings. Show opens the dialog with a driver callback that reads the text, presses Next
 * Tip, sets the start-up box and closes it, then returns the texts in the order seen. The reading
 * position is kept in the settings between dialogs, so successive calls of Show within a test
 * build on each other.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/TipDlg.h"
#include "resources/AppDialogIds.h"
#include "support/DialogDriver.h"
#include "support/TempFolder.h"
#include "support/ToolkitFixture.h"

namespace {

std::string ItemText(HWND hDlg, int nId)
{
    char text[1200] = {};
    ::GetDlgItemTextA(hDlg, nId, text, sizeof(text));
    return text;
}

class TipDlgTest : public ToolkitFixture
{
protected:
    // Opens the dialog, reads its tip, presses Next Tip nNext times, sets the check box, closes.
    std::vector<std::string> Show(int nNext, bool bKeepShowing, bool* pNextEnabled = nullptr)
    {
        std::vector<std::string> seen;
        // The driver has to exist before DoModal, which blocks until the dialog ends; the callback
        // does its work while the dialog is open.
        DialogDriver driver([&](HWND hDlg) {
            seen.push_back(ItemText(hDlg, IDC_TIP_TEXT));
            // Read before any press, so it tells the state in which the dialog opened.
            if (pNextEnabled)
                *pNextEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_TIP_NEXT)) != FALSE;
            for (int i = 0; i < nNext; ++i) {
                ClickButton(hDlg, IDC_TIP_NEXT);
                seen.push_back(ItemText(hDlg, IDC_TIP_TEXT));
            }
            ::CheckDlgButton(hDlg, IDC_TIP_STARTUP, bKeepShowing ? BST_CHECKED : BST_UNCHECKED);
            // The dialog is left by its cancel button, and the tests still expect the check box to
            // have been stored.
            ClickButton(hDlg, IDCANCEL);
        });
        CTipDlg dlg(nullptr, path.c_str());
        dlg.DoModal();
        EXPECT_TRUE(DialogDriver::Acted());
        return seen;
    }
    TempFolder folder;
    // Has to be declared after folder, which its initializer uses, because members are initialized
    // in order of declaration.
    std::string path = folder / "tips.txt";
};

TEST_F(TipDlgTest, EachShowingContinuesAfterTheLastTipShown)
{
    TempFolder::WriteFile(path, "; tips\nFirst\nSecond\nThird\n");
    EXPECT_EQ((std::vector<std::string>{ "First\n", "Second\n" }), Show(1, true));
    // StartUp is stored inverted: 0 while the tips are to be shown, 1 once they are turned off.
    EXPECT_EQ(0, Setting("Tip", "StartUp"));
    // The dialog before ended on Second, so this one opens with Third, and one press wraps round
    // to First.
    EXPECT_EQ((std::vector<std::string>{ "Third\n", "First\n" }), Show(1, false));
    EXPECT_EQ(1, Setting("Tip", "StartUp"));
    // Constructing the dialog is enough to read the setting back: the stored 1 becomes a false
    // m_bStartup.
    CTipDlg hidden(nullptr, path.c_str());
    EXPECT_FALSE(hidden.m_bStartup);
}

TEST_F(TipDlgTest, ANewFileStartsAtItsFirstTip)
{
    TempFolder::WriteFile(path, "A\nB\n");
    Show(1, true);
    // With one LF per line, offset 2 is the start of B, so a dialog that still used the stored
    // position would show B.
    WriteSetting("Tip", "FilePos", 2);
    // Another modification time: the stored position no longer applies.
    HANDLE h = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME ft = { 0x12345678, 0x01D00000 };
    ::SetFileTime(h, nullptr, nullptr, &ft);
    ::CloseHandle(h);
    EXPECT_EQ((std::vector<std::string>{ "A\n" }), Show(0, true));
}

TEST_F(TipDlgTest, WithoutAFileItSaysSoAndCannotGoOn)
{
    bool bNextEnabled = true;
    EXPECT_EQ((std::vector<std::string>{ "Tips file does not exist in the prescribed directory!" }),
              Show(0, true, &bNextEnabled));
    EXPECT_FALSE(bNextEnabled);
    TempFolder::WriteFile(path, ";only\n  comments\n");
    // A file with comments but no tip gives an empty text, not the message for a missing file, and
    // Next gives the same again.
    EXPECT_EQ((std::vector<std::string>{ "", "" }), Show(1, true));
}

}  // namespace
