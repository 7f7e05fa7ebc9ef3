// The recent files as rows of a frame's File menu: they take the place of the "Recent File"
// row when the menu opens, and a row opens its file.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "framework/FrameWnd.h"
#include "framework/WinApp.h"

namespace {

// The file rows take consecutive ids from kRecent up: the newest file has kRecent, the next
// kRecent + 1.
const UINT kOpen = 0xE101, kRecent = 0xE110, kExit = 0xE141;

class RecentFileListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument limits the list to four files.
        app.m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", 4);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "recent", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        hFile = ::CreatePopupMenu();
        ::AppendMenuA(hFile, MF_STRING, kOpen, "&Open");
        ::AppendMenuA(hFile, MF_STRING, kRecent, "Recent File");
        ::AppendMenuA(hFile, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(hFile, MF_STRING, kExit, "E&xit");
        // Once appended, the popup belongs to the bar, and the bar to the frame it is set on.
        // Destroying the frame destroys both, so TearDown frees no menu.
        HMENU hBar = ::CreateMenu();
        ::AppendMenuA(hBar, MF_POPUP, (UINT_PTR)hFile, "&File");
        ::SetMenu(frame->m_hWnd, hBar);
    }
    void TearDown() override { frame->DestroyWindow(); }

    // The rows as the opened menu shows them: text, "(grey)" for a disabled one, "-" a separator.
    std::vector<std::string> OpenMenu()
    {
        // Sends what Windows sends just before a popup shows, so the frame updates its rows
        // without a menu on screen.
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, 0);
        std::vector<std::string> rows;
        for (int i = 0; i < ::GetMenuItemCount(hFile); ++i) {
            // The separator was appended with id 0, which no command row has.
            if (::GetMenuItemID(hFile, i) == 0) {
                rows.push_back("-");
                continue;
            }
            char sz[MAX_PATH] = "";
            ::GetMenuStringA(hFile, i, sz, sizeof sz, MF_BYPOSITION);
            std::string row = sz;
            if (::GetMenuState(hFile, i, MF_BYPOSITION) & MF_GRAYED)
                row += " (grey)";
            rows.push_back(row);
        }
        return rows;
    }

    CWinApp app;
    CFrameWnd* frame = nullptr;
    HMENU hFile = nullptr;
};

TEST_F(RecentFileListTest, WithoutFilesTheRowStaysGrey)
{
    EXPECT_EQ((std::vector<std::string>{ "&Open (grey)", "Recent File (grey)", "-", "E&xit (grey)" }), OpenMenu());
}

TEST_F(RecentFileListTest, TheFilesTakeTheRowsPlaceNewestFirstEachTimeTheMenuOpens)
{
    app.AddToRecentFileList("C:\\notes\\older.vlm");
    app.AddToRecentFileList("C:\\notes\\newer.vlm");
    const std::vector<std::string> expected = { "&Open (grey)", "&1 C:\\notes\\newer.vlm", "&2 C:\\notes\\older.vlm", "-",
                                                "E&xit (grey)" };
    EXPECT_EQ(expected, OpenMenu());
    // A second opening has to replace the file rows of the first, not add to them.
    EXPECT_EQ(expected, OpenMenu());
    // Position 0 is Open and 1 the newest file, so position 2 holds the second file.
    EXPECT_EQ(kRecent + 1, ::GetMenuItemID(hFile, 2));
    // A path already in the list moves to the front.
    app.AddToRecentFileList("C:\\notes\\older.vlm");
    EXPECT_EQ("&1 C:\\notes\\older.vlm", OpenMenu()[1]);
}

TEST_F(RecentFileListTest, ARowWhoseFileDoesNotOpenLeavesTheList)
{
    app.AddToRecentFileList("C:\\notes\\gone.vlm");
    app.AddToRecentFileList("C:\\notes\\kept.vlm");
    OpenMenu();
    // kept.vlm was added last and has kRecent, so kRecent + 1 is gone.vlm. Opening it fails, which
    // takes it off the list and leaves one entry.
    frame->SendMessage(WM_COMMAND, kRecent + 1);  // no document template opens anything here
    ASSERT_EQ(1, app.m_pRecentFileList->GetSize());
    EXPECT_STREQ("C:\\notes\\kept.vlm", (*app.m_pRecentFileList)[0]);
}

}  // namespace
