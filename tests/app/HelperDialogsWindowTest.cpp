/*
 * Runs the image, list, grid export and colour picker helpers against real bitmaps, windows and
 * dialogs. The list and grid tests derive from the toolkit fixture and place their control in a
 * popup owner, because a child window needs a parent. The control is destroyed before its owner.
 * The modal colour dialog is answered by a driver, as the call does not return until the dialog
 * closes.
 */
#include <gtest/gtest.h>
#include "app/GridExport.h"
#include "app/ImageHelpers.h"
#include "app/ListHelpers.h"
#include "app/PickerHelpers.h"
#include "framework/ImageList.h"
#include "framework/ListCtrl.h"
#include "support/DialogDriver.h"
#include "support/TempFile.h"
#include "support/TempFolder.h"
#include "support/ToolkitFixture.h"
#include "toolkit/GridCtrl.h"

namespace {

// A 24-bit section of 5 x 2 pixels (rows padded to 16 bytes) whose first pixel is magenta.
TEST(ImageHelpersWindow, SectionLosesItsKeyColour)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    // 5 pixels of 3 bytes take 15, rounded up to a multiple of 4: the 16 used as the row step
    // below.
    bmi.bmiHeader.biWidth = 5;
    bmi.bmiHeader.biHeight = -2;  // top-down: the first pixel in memory is the top-left one
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    void* pv = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    ASSERT_TRUE(hBitmap);
    BYTE* bits = (BYTE*)pv;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            // Pixels are stored as blue, green, red, so p[0] is blue and p[2] is red.
            BYTE* p = bits + y * 16 + x * 3;
            bool magenta = (x + y) % 2 == 0;
            p[0] = magenta ? 0xFF : 0x11;
            p[1] = magenta ? 0x00 : 0x22;
            p[2] = magenta ? 0xFF : 0x33;
        }
    EXPECT_TRUE(ReplaceBitmapBackground(hBitmap, RGB(255, 0, 255), RGB(0xAA, 0xBB, 0xCC)));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            BYTE* p = bits + y * 16 + x * 3;
            bool magenta = (x + y) % 2 == 0;
            // The new colour has blue 0xCC and red 0xAA, so a swapped byte order would show here.
            EXPECT_EQ(magenta ? 0xCC : 0x11, p[0]) << x << "," << y;
            EXPECT_EQ(magenta ? 0xAA : 0x33, p[2]) << x << "," << y;
        }
    ::DeleteObject(hBitmap);

    HBITMAP hDdb = ::CreateBitmap(4, 4, 1, 1, nullptr);  // not a section: refused
    EXPECT_FALSE(ReplaceBitmapBackground(hDdb, 0, 0));
    ::DeleteObject(hDdb);
}

TEST(ImageHelpersWindow, ImageListFromAMissingResourceStaysEmpty)
{
    CImageList list;
    // No bitmap has this id, and a failed load must not leave a half-made list behind.
    EXPECT_FALSE(CreateImageListFromBitmap(65000, list, 16, 16, ILC_COLOR24, 3, RGB(255, 0, 255), RGB(255, 255, 255)));
    EXPECT_EQ(nullptr, list.GetSafeHandle());
}

class ListWindowTest : public ToolkitFixture
{
};

TEST_F(ListWindowTest, SelectListItemClampsToTheLastItem)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 280, 180), &owner, 100));
    // With no items there is nothing to select, and the result is 0.
    EXPECT_EQ(0, SelectListItem(3, list));  // empty list
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    for (int i = 0; i < 4; ++i)
        list.InsertItem(i, "item");
    // The last of four items is index 3, so 99 selects that one.
    SelectListItem(99, list);
    EXPECT_EQ(LVIS_SELECTED | LVIS_FOCUSED, list.GetItemState(3, LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(0u, list.GetItemState(0, LVIS_SELECTED));
    // A negative index goes to the first item; in a single-selection list this also clears item 3.
    SelectListItem(-5, list);
    EXPECT_EQ((UINT)LVIS_SELECTED, list.GetItemState(0, LVIS_SELECTED));
    EXPECT_EQ(0u, list.GetItemState(3, LVIS_SELECTED));
    list.DestroyWindow();
    owner.DestroyWindow();
}

class GridExportTest : public ToolkitFixture
{
protected:
    void SetUp() override
    {
        // The base class is set up first and torn down last, around the life of the windows.
        ToolkitFixture::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(grid.Create(CRect(0, 0, 280, 180), &owner, 1012));
        grid.SetColumnCount(2);
        grid.SetRowCount(1);
        // Row 0 becomes the header, so the grid starts without data rows.
        grid.SetFixedRowCount(1);
        grid.SetItemText(0, 0, "Title");
        grid.SetItemText(0, 1, "Command");
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        owner.DestroyWindow();
        ToolkitFixture::TearDown();
    }
    CWnd owner;
    CGridCtrl grid;
    TempFolder folder;
};

TEST_F(GridExportTest, HtmlFileOfTheGridsTextsEscaped)
{
    std::string path = folder / "report.html";
    // A grid with only its header row is exported as "Empty".
    ASSERT_TRUE(ExportGridToHtml(path.c_str(), grid, "Tools", nullptr, FALSE));
    EXPECT_EQ("<center><h3>Tools</h3><p>Empty</center>", TempFolder::ReadFile(path));

    grid.SetRowCount(3);
    grid.SetItemText(1, 0, "a, \"b\" <c>");
    grid.SetItemText(1, 1, "x&y");
    grid.SetItemText(2, 1, "z");
    // The selection is held within the data rows, 1 to 2 here: 7 becomes 2, and 0, the header,
    // becomes 1.
    EXPECT_EQ(2, SelectGridRow(7, grid));
    EXPECT_EQ(1, SelectGridRow(0, grid));
    ASSERT_TRUE(ExportGridToHtml(path.c_str(), grid, "Tools", nullptr, FALSE));
    EXPECT_EQ("<center><h3>Tools</h3><p><p><table border=1 width=80%><tr><th colspan=10></th></tr>"
              "<tr><th>Title</th><th>Command</th></tr>"
              "<tr><td>a, &quot;b&quot; &lt;c&gt;</td><td>x&amp;y</td></tr>"
              "<tr><td>___________</td><td>z</td></tr></table></center>",
              TempFolder::ReadFile(path));
    // The export does not create a missing folder; it fails.
    EXPECT_FALSE(ExportGridToHtml((folder / "missing\\report.html").c_str(), grid, "Tools", nullptr, FALSE));
}

TEST(PickerWindow, CancelledColourDialogKeepsTheColour)
{
    COLORREF clr = RGB(1, 2, 3);
    // Posted rather than sent, so the dialog handles it in its own message loop after this
    // callback returns.
    DialogDriver driver([](HWND hDlg) { ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_FALSE(PickColor(clr));
    // Proves that a dialog did open, since FALSE alone could also mean that none appeared.
    EXPECT_TRUE(DialogDriver::Acted());
    EXPECT_EQ(RGB(1, 2, 3), clr);
}

}  // namespace
