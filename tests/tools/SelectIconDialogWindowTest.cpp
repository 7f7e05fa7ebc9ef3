// The icon picker: what OK returns and records, the favourites, and the custom icon files
// that Add, Remove and Up change on disk, each acting on the icon the user selected.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>
#include "app/BasedApp.h"
#include "mainwnd/NoteImages.h"
#include "resources/ToolDialogIds.h"
#include "support/DialogDriver.h"
#include "support/RealInput.h"
#include "support/MessageBoxCatcher.h"
#include "support/TempFolder.h"
#include "support/ToolkitFixture.h"
#include "tools/BasePageIcon.h"
#include "tools/IconFile.h"
#include "tools/SelectIconDialog.h"

namespace {

// PickStub is called through a plain function pointer and cannot capture anything, so a test
// leaves its pick here before it clicks Add.
std::string g_pickedFile;
int g_nPickedIndex = 0;
int PickStub(CWnd*, char* pszPath, UINT nChars, int& nIndex)
{
    // Copies at most nChars characters with the terminator counted in, so a long path is cut to
    // the caller's buffer. The return value 1 stands for a pick that was made.
    lstrcpynA(pszPath, g_pickedFile.c_str(), (int)nChars);
    nIndex = g_nPickedIndex;
    return 1;
}

class SelectIconDialogTest : public ToolkitFixture
{
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        // The application keeps the bare pointer from c_str(), so the string is a member and must
        // stay unchanged until TearDown clears the pointer. The custom icons are looked for in the
        // "Icons" folder beside this path.
        m_helpPath = m_folder / "Velmora.HLP";
        m_pApp->m_pszHelpFilePath = m_helpPath.c_str();
        // Built after the path is set, so that the icon images belong to the temporary folder and
        // not to whatever was there before.
        CNoteImages::BuildNoteIcons();
        g_pfnPickIconDialog = PickStub;
    }
    void TearDown() override
    {
        g_pfnPickIconDialog = nullptr;
        m_pApp->m_pszHelpFilePath = nullptr;
        // Built once more with the path cleared, so that later tests do not start with images from
        // this test's folder.
        CNoteImages::BuildNoteIcons();
        ToolkitFixture::TearDown();
    }
    // Runs the picker on nInitial; the action gets it once it shows. The dialog's result.
    int Run(int nInitial, const std::function<void(CSelectIconDialog&)>& action, int* pChosen = nullptr)
    {
        CSelectIconDialog dlg(nInitial);
        // The driver has to exist before DoModal, which does not return until the action has
        // closed the dialog.
        DialogDriver driver([&](HWND) { action(dlg); });
        int nResult = (int)dlg.DoModal();
        // Read from the dialog object, which outlives its window, and handed out whatever the
        // result was.
        if (pChosen)
            *pChosen = dlg.m_nSelectedIcon;
        return nResult;
    }
    static std::vector<int> Icons(CBasePageIcon* pPage)
    {
        CIconIndexArray aIcons;
        pPage->GetShownIcons(aIcons);
        return std::vector<int>(aIcons.GetData(), aIcons.GetData() + aIcons.GetSize());
    }
    // Reads the stored settings, not the dialog, so it shows what was really recorded. A missing
    // entry reads as -1 and ends the list. The bound of 60 lies above the fifty that are kept, so
    // a list that grew too long would be noticed.
    static std::vector<int> Recent()
    {
        std::vector<int> icons;
        for (int i = 0; i < 60; ++i) {
            int n = Setting("CSelectIconDialog", ("m_aRecentsIcons" + std::to_string(i)).c_str(), -1);
            if (n == -1)
                break;
            icons.push_back(n);
        }
        return icons;
    }
    // A click on the item as the user makes it.
    static void ClickIcon(CBasePageIcon* pPage, int nItem)
    {
        RECT rc;
        // The rectangle is in client coordinates of the list, and the click goes to its centre. A
        // failed ASSERT leaves this helper only, and the test goes on without the click.
        ASSERT_TRUE(pPage->m_list.GetItemRect(nItem, &rc, LVIR_ICON));
        ClickAt(pPage->m_list.m_hWnd, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
    }
    // A custom icon file of one colour.
    std::string WriteIcon(const std::string& path, COLORREF clr)
    {
        HDC hScreen = ::GetDC(nullptr);
        // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap
        // compatible with that would have no colour.
        HBITMAP hColour = ::CreateCompatibleBitmap(hScreen, 16, 16);
        HDC hdc = ::CreateCompatibleDC(hScreen);
        // The old bitmap is selected back before the DC is deleted, which frees hColour for use in
        // the icon and for its own deletion.
        HGDIOBJ hOld = ::SelectObject(hdc, hColour);
        HBRUSH hBrush = ::CreateSolidBrush(clr);
        RECT rc = { 0, 0, 16, 16 };
        ::FillRect(hdc, &rc, hBrush);
        ::SelectObject(hdc, hOld);
        ::DeleteObject(hBrush);
        ::DeleteDC(hdc);
        ::ReleaseDC(nullptr, hScreen);
        HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, nullptr);
        ICONINFO ii = { TRUE, 0, 0, hMask, hColour };
        // CreateIconIndirect copies both bitmaps, so the icon and the two originals are each
        // released here.
        HICON hIcon = ::CreateIconIndirect(&ii);
        EXPECT_TRUE(WriteIconFile(hIcon, path.c_str(), TRUE));
        ::DestroyIcon(hIcon);
        ::DeleteObject(hColour);
        ::DeleteObject(hMask);
        // The bytes identify the icon later on, when its file may carry another name.
        return TempFolder::ReadFile(path);
    }

    TempFolder m_folder;
    std::string m_helpPath;
};

TEST_F(SelectIconDialogTest, OkReturnsTheChoiceAndRecordsItAtTheFrontOfTheRecentIcons)
{
    WriteSetting("CSelectIconDialog", "CurrentTab", 99);  // beyond the tabs: the first tab
    int nTab = -1, nChosen = -1;
    EXPECT_EQ(IDOK, Run(40, [&](CSelectIconDialog& dlg) {
                  nTab = dlg.m_tabs.GetCurrentPage();
                  ClickButton(dlg.m_hWnd, IDOK);
              }, &nChosen));
    EXPECT_EQ(0, nTab);
    EXPECT_EQ(40, nChosen);
    EXPECT_TRUE(Recent().empty());  // OK on the Recent page records nothing

    // Tab 5 is not the Recent page, so the same OK on the unchanged icon 40 is now recorded.
    WriteSetting("CSelectIconDialog", "CurrentTab", 5);
    EXPECT_EQ(IDOK, Run(40, [&](CSelectIconDialog& dlg) { ClickButton(dlg.m_hWnd, IDOK); }, &nChosen));
    EXPECT_EQ(40, nChosen);
    EXPECT_EQ(std::vector<int>{ 40 }, Recent());

    // a click on the third icon of "Folders" (icons 1-15), then OK, twice
    for (int nRun = 0; nRun < 2; ++nRun) {
        // The page starts at icon 1, so the item with index 2 is icon 3.
        EXPECT_EQ(IDOK, Run(40, [&](CSelectIconDialog& dlg) {
                      dlg.m_tabs.SelectPage(2);
                      ClickIcon(dlg.GetPage(2), 2);
                      ClickButton(dlg.m_hWnd, IDOK);
                  }, &nChosen));
        EXPECT_EQ(3, nChosen);
    }
    // The newest comes first and a repeated choice is not merged: choosing 3 twice puts it there
    // twice, ahead of 40.
    EXPECT_EQ((std::vector<int>{ 3, 3, 40 }), Recent());
    EXPECT_EQ(2, Setting("CSelectIconDialog", "CurrentTab"));

    // choosing on the Recent page leaves the list as it is; a double click chooses
    std::vector<int> shown;
    // No OK button is clicked in this run, so IDOK can only come from the double click. Item 2 of
    // 3, 3, 40 is icon 40.
    EXPECT_EQ(IDOK, Run(1, [&](CSelectIconDialog& dlg) {
                  dlg.m_tabs.SelectPage(0);
                  shown = Icons(dlg.GetPage(0));
                  ClickIcon(dlg.GetPage(0), 2);  // two clicks: a double click
                  ClickIcon(dlg.GetPage(0), 2);
              }, &nChosen));
    EXPECT_EQ((std::vector<int>{ 3, 3, 40 }), shown);
    EXPECT_EQ(40, nChosen);
    EXPECT_EQ((std::vector<int>{ 3, 3, 40 }), Recent());
}

TEST_F(SelectIconDialogTest, RecentIconsKeepFiftyInTheFileAndBadValuesAreSkipped)
{
    // Fills all fifty places with 100 to 149, except that place 3 gets the invalid -7.
    for (int i = 0; i < 50; ++i)
        WriteSetting("CSelectIconDialog", ("m_aRecentsIcons" + std::to_string(i)).c_str(), i == 3 ? -7 : 100 + i);
    // The stored size claims two billion favourites while a single entry exists. Reading has to
    // stop at what is there, and the size is expected to be 1 afterwards.
    WriteSetting("CSelectIconDialog", "iSizeFavoritesIcons", 2000000000);
    WriteSetting("CSelectIconDialog", "m_aFavoritesIcons0", 99999);
    std::vector<int> recentShown, favouritesShown;
    Run(5, [&](CSelectIconDialog& dlg) {
        recentShown = Icons(dlg.GetPage(0));
        favouritesShown = Icons(dlg.GetPage(1));
        ClickButton(dlg.m_hWnd, IDOK);
    });
    EXPECT_EQ(49u, recentShown.size());
    EXPECT_EQ(std::vector<int>{ 99999 }, favouritesShown);  // shown without an image
    std::vector<int> recent = Recent();
    // The 49 valid icons plus the newly chosen 5 make fifty again, with 5 in front and 100 moved
    // to second place.
    ASSERT_EQ(50u, recent.size());
    EXPECT_EQ(5, recent[0]);
    EXPECT_EQ(100, recent[1]);
    EXPECT_EQ(1, Setting("CSelectIconDialog", "iSizeFavoritesIcons"));
}

TEST_F(SelectIconDialogTest, FavouritesAreAddedRemovedAndKeptWhenCancelled)
{
    std::vector<int> afterAdd, afterRemove;
    // GetNextItem returns -1 when nothing is selected, so -2 would show that the action never got
    // that far.
    int nMarkAfterRemove = -2;
    EXPECT_EQ(IDCANCEL, Run(0, [&](CSelectIconDialog& dlg) {
                  dlg.m_tabs.SelectPage(3);  // "Documents", icons 16-77
                  // The page starts at icon 16, so items 0, 4 and 9 are the icons 16, 20 and 25.
                  for (int nItem : { 0, 4, 9 }) {
                      ClickIcon(dlg.GetPage(3), nItem);
                      ClickButton(dlg.GetPage(3)->m_hWnd, IDC_ICON_ADD_TO_FAVORITES);
                  }
                  afterAdd = Icons(dlg.GetPage(1));
                  dlg.m_tabs.SelectPage(1);
                  // Item 2 is icon 25. With it gone, item 1 is the last and has to carry the
                  // selection.
                  ClickIcon(dlg.GetPage(1), 2);
                  ClickButton(dlg.GetPage(1)->m_hWnd, IDC_ICON_REMOVE);  // the last: the mark goes to the new last
                  afterRemove = Icons(dlg.GetPage(1));
                  nMarkAfterRemove = dlg.GetPage(1)->m_list.GetNextItem(-1, LVNI_SELECTED);
                  ClickButton(dlg.m_hWnd, IDCANCEL);
              }));
    EXPECT_EQ((std::vector<int>{ 16, 20, 25 }), afterAdd);
    EXPECT_EQ((std::vector<int>{ 16, 20 }), afterRemove);
    EXPECT_EQ(1, nMarkAfterRemove);
    // The favourites are stored even though the dialog was cancelled, unlike the recent icons.
    EXPECT_EQ(2, Setting("CSelectIconDialog", "iSizeFavoritesIcons"));
    EXPECT_EQ(20, Setting("CSelectIconDialog", "m_aFavoritesIcons1"));
    EXPECT_TRUE(Recent().empty());  // Cancel records nothing

    // without a selection: the message, and nothing else
    MessageBoxCatcher boxes;
    Run(0, [&](CSelectIconDialog& dlg) {
        dlg.m_tabs.SelectPage(1);
        // Index -1 applies the state to all the items, so Remove finds nothing selected.
        dlg.GetPage(1)->m_list.SetItemState(-1, 0, LVIS_SELECTED);
        ClickButton(dlg.GetPage(1)->m_hWnd, IDC_ICON_REMOVE);
        afterRemove = Icons(dlg.GetPage(1));
        ClickButton(dlg.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(std::vector<std::string>{ "Please select a icon" }, MessageBoxCatcher::Texts());
    // This run loaded the favourites from the settings, so the list also shows that the two
    // survived the first dialog.
    EXPECT_EQ((std::vector<int>{ 16, 20 }), afterRemove);
}

TEST_F(SelectIconDialogTest, CustomIconsChangeOnDiskThroughTheSelectedIconsOwnFile)
{
    std::string icons = m_folder / "Icons\\";
    ::CreateDirectoryA(icons.c_str(), nullptr);
    std::string red = WriteIcon(icons + "00000.ico", RGB(255, 0, 0));
    // Leaves a gap between the two real icons, so that an icon's place in the list and the number
    // in its file name differ.
    TempFolder::WriteFile(icons + "00001.ico", "not an icon");  // skipped by the list
    std::string blue = WriteIcon(icons + "00002.ico", RGB(0, 0, 255));
    WriteIcon(m_folder / "green.ico", RGB(0, 255, 0));
    TempFolder::WriteFile(m_folder / "notes.txt", "no icon");
    // SetUp built the images while the folder was still empty, so they are built again now that
    // the files exist.
    CNoteImages::BuildNoteIcons();

    std::vector<int> shown, afterAdd, afterUp, afterBadAdd;
    std::vector<std::string> filesAfterAdd;
    MessageBoxCatcher boxes;
    Run(0, [&](CSelectIconDialog& dlg) {
        CBasePageIcon* pCustom = dlg.GetPage(CSelectIconDialog::kCustomPage);
        dlg.m_tabs.SelectPage(CSelectIconDialog::kCustomPage);
        shown = Icons(pCustom);
        g_pickedFile = m_folder / "green.ico";
        ClickButton(pCustom->m_hWnd, IDC_ICON_ADD);
        afterAdd = Icons(pCustom);
        filesAfterAdd = TempFolder::FilesIn(icons);
        // The numbers follow the list without gaps: red is 623 and blue is 624, although blue lies
        // in 00002.ico.
        ClickIcon(pCustom, 1);  // blue, the second icon shown, in the third file
        ClickButton(pCustom->m_hWnd, IDC_ICON_UP);
        afterUp = Icons(pCustom);
        g_pickedFile = m_folder / "notes.txt";
        ClickButton(pCustom->m_hWnd, IDC_ICON_ADD);
        afterBadAdd = Icons(pCustom);
        // Up exchanged the two icons before it, so green is still item 2 and lies in 00003.ico,
        // the file that Add created.
        ClickIcon(pCustom, 2);  // green
        ClickButton(pCustom->m_hWnd, IDC_ICON_REMOVE);
        // The changes to the files were made by the buttons themselves, so the checks below expect
        // them to remain after Cancel.
        ClickButton(dlg.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ((std::vector<int>{ 623, 624 }), shown);
    EXPECT_EQ((std::vector<int>{ 623, 624, 625 }), afterAdd);
    EXPECT_EQ((std::vector<std::string>{ "00000.ico", "00001.ico", "00002.ico", "00003.ico" }), filesAfterAdd);
    // The numbers go by position, so a swap leaves the list as it was; only the bytes of the files
    // below can show that Up worked.
    EXPECT_EQ(afterAdd, afterUp);
    EXPECT_EQ(afterAdd, afterBadAdd);
    // Up swapped blue with red; the file that is no icon kept its name
    EXPECT_TRUE(blue == TempFolder::ReadFile(icons + "00000.ico"));
    EXPECT_TRUE(red == TempFolder::ReadFile(icons + "00002.ico"));
    EXPECT_EQ("not an icon", TempFolder::ReadFile(icons + "00001.ico"));
    // the bad pick wrote nothing and said so; Remove deleted green's own file
    EXPECT_EQ((std::vector<std::string>{ "00000.ico", "00001.ico", "00002.ico" }), TempFolder::FilesIn(icons));
    // One message in the whole run: Add with the green icon, Up and Remove have to pass without
    // any, and the failed Add has to name the file picked.
    ASSERT_EQ(1u, MessageBoxCatcher::Texts().size());
    EXPECT_NE(std::string::npos, MessageBoxCatcher::Texts()[0].find("notes.txt")) << MessageBoxCatcher::Texts()[0];
}

}  // namespace
