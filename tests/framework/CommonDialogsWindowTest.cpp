/*
 * Drives the real file, colour and font dialogs and compares what their wrapper classes report
 * before and after. DoModal blocks until the dialog closes, so each test sets up a DialogDriver
 * first, whose callback gets the dialog's window and posts the button that ends it. The structures
 * handed to the platform are checked before DoModal, the results after it.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "framework/ColorDialog.h"
#include "framework/FileDialog.h"
#include "framework/FontDialog.h"
#include "support/CurrentFolderKeeper.h"
#include "support/DialogDriver.h"
#include "support/TempFolder.h"

namespace {

// Posted, not sent: the call returns at once and the dialog handles the button in its own message
// loop. With a small id the high word of wParam is 0, BN_CLICKED, so the message reads as a click.
void Press(HWND hDlg, int nID)
{
    ::PostMessageA(hDlg, WM_COMMAND, nID, 0);
}

TEST(CommonDialogs, FileDialogTakesItsFlagsAndFilter)
{
    CFileDialog dlg(TRUE, "txt", "start.txt", OFN_HIDEREADONLY, "Text files (*.txt)|*.txt|All files|*.*||");
    EXPECT_EQ(DWORD(OFN_HIDEREADONLY | OFN_EXPLORER), dlg.m_ofn.Flags);
    // Each bar becomes a zero. sizeof also takes in the literal's own closing zero, so the end of
    // the list is compared too.
    const char expected[] = "Text files (*.txt)\0*.txt\0All files\0*.*\0\0";
    EXPECT_EQ(0, memcmp(expected, dlg.m_ofn.lpstrFilter, sizeof expected));
    EXPECT_STREQ("start.txt", dlg.GetPathName());
    EXPECT_STREQ("txt", dlg.GetFileExt());
    EXPECT_STREQ("start", dlg.GetFileTitle());

    DialogDriver driver([](HWND hDlg) { Press(hDlg, IDCANCEL); });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(DialogDriver::Acted());
    EXPECT_STREQ("start.txt", dlg.GetPathName());
}


TEST(CommonDialogs, SaveDialogReturnsTheTypedPath)
{
    CurrentFolderKeeper keeper;
    TempFolder folder;
    // Two dots in the name show that only the last extension is cut off for the title.
    std::string path = folder / "notes.backup.vlm";
    CFileDialog dlg(FALSE, "vlm", path.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Velmora|*.vlm||");
    DialogDriver driver([](HWND hDlg) { Press(hDlg, IDOK); });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_STRCASEEQ(path.c_str(), dlg.GetPathName());
    EXPECT_STREQ("notes.backup.vlm", dlg.GetFileName());
    EXPECT_STREQ("notes.backup", dlg.GetFileTitle());
    EXPECT_STREQ("vlm", dlg.GetFileExt());
}

TEST(CommonDialogs, ColorDialogOpensOnTheInitialColour)
{
    // CC_RGBINIT is expected for a colour other than 0 and not for 0; black still has to come back
    // as the result.
    const struct { COLORREF initial; DWORD flags; int button; INT_PTR expected; DWORD expectedFlags; } cases[] = {
        { RGB(10, 20, 30), CC_FULLOPEN, IDOK, IDOK, CC_FULLOPEN | CC_RGBINIT },
        { RGB(10, 20, 30), 0, IDCANCEL, IDCANCEL, CC_RGBINIT },
        { 0, 0, IDOK, IDOK, 0 },
    };
    for (const auto& c : cases) {
        CColorDialog dlg(c.initial, c.flags);
        EXPECT_EQ(c.expectedFlags, dlg.m_cc.Flags);
        EXPECT_EQ(CColorDialog::GetSavedCustomColors(), dlg.m_cc.lpCustColors);
        DialogDriver driver([&](HWND hDlg) { Press(hDlg, c.button); });
        EXPECT_EQ(c.expected, dlg.DoModal());
        EXPECT_EQ(c.initial, dlg.GetColor());
    }
}

TEST(CommonDialogs, FontDialogStartsFromACharacterFormatAndGivesOneBack)
{
    CHARFORMATA start = {};
    start.cbSize = sizeof(start);
    start.dwMask = CFM_SIZE | CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_COLOR;
    start.dwEffects = CFE_BOLD;
    start.yHeight = 240;  // 12 pt
    start.crTextColor = RGB(0, 0, 128);
    lstrcpyA(start.szFaceName, "Tahoma");
    CFontDialog dlg(start, CF_SCREENFONTS | CF_EFFECTS);
    EXPECT_TRUE(dlg.m_cf.Flags & CF_INITTOLOGFONTSTRUCT);
    EXPECT_EQ(FW_BOLD, dlg.m_lf.lfWeight);
    // A negative height asks for a character height rather than a cell height.
    EXPECT_LT(dlg.m_lf.lfHeight, 0);
    EXPECT_EQ(RGB(0, 0, 128), dlg.m_cf.rgbColors);

    // what the dialog settles on depends on the fonts installed; the format must say the same
    DialogDriver driver([](HWND hDlg) { Press(hDlg, IDOK); });
    ASSERT_EQ(IDOK, dlg.DoModal());
    CHARFORMATA chosen;
    dlg.GetCharFormat(chosen);
    // GetSize counts tenths of a point and yHeight twentieths: 12 points are 120 and 240.
    EXPECT_EQ(dlg.GetSize() * 2, chosen.yHeight);
    EXPECT_STREQ(dlg.GetFaceName(), chosen.szFaceName);
    EXPECT_EQ(dlg.IsBold(), (chosen.dwEffects & CFE_BOLD) != 0);
    EXPECT_EQ(dlg.IsItalic(), (chosen.dwEffects & CFE_ITALIC) != 0);
    EXPECT_TRUE(chosen.dwMask & CFM_COLOR);  // the dialog offered effects
    EXPECT_EQ(dlg.GetColor(), chosen.crTextColor);
}

TEST(CommonDialogs, CancelledFontDialogKeepsTheStartingFont)
{
    LOGFONTA lf = {};
    lf.lfHeight = -13;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    CFontDialog dlg(&lf);
    EXPECT_EQ(DWORD(CF_EFFECTS | CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT), dlg.m_cf.Flags);
    DialogDriver driver([](HWND hDlg) { Press(hDlg, IDCANCEL); });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    LOGFONTA after;
    dlg.GetCurrentFont(&after);
    EXPECT_STREQ("Tahoma", after.lfFaceName);
    EXPECT_EQ(-13, after.lfHeight);
}

}  // namespace
