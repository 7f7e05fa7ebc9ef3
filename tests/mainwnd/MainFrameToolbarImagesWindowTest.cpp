#include <gtest/gtest.h>
#include "support/MainFrameFixture.h"
#include <algorithm>
#include <cstdio>
#include <vector>
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "framework/ToolBarCtrl.h"
#include "mainwnd/MainFrame.h"
#include "support/MemoryCanvas.h"

namespace {

const UINT kBars[] = { 105, 287, 59392, 35009, 99, 288, 294, 293, 535, 241, 303, 265, 307, 286 };
const COLORREF kBackground = RGB(0, 128, 128);

// What one image of a list looks like drawn over a known background.
struct CImageLook
{
    int nBackground = 0, nMagenta = 0, nPicture = 0;
};

CImageLook DrawImage(HIMAGELIST hList, int nImage)
{
    int cx = 0, cy = 0;
    ImageList_GetIconSize(hList, &cx, &cy);
    MemoryCanvas canvas(cx, cy, kBackground);
    ImageList_Draw(hList, nImage, canvas.Dc(), 0, 0, ILD_NORMAL);
    ::GdiFlush();
    CImageLook look;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            COLORREF cr = canvas.Pixel(x, y);
            if (cr == kBackground)
                ++look.nBackground;
            else if (cr == RGB(255, 0, 255))
                ++look.nMagenta;
            else
                ++look.nPicture;
        }
    return look;
}

int ValueNumber(CToolBarEx* pBar)
{
    int n = -1;
    sscanf(pBar->GetRegistryValueName(), "ToolBarEx%d", &n);
    return n;
}

typedef MainFrameFixture MainFrameToolbarImagesTest;

// Every button of every bar shows a picture of its own in all three looks, with the
// magenta background made transparent: no placeholder, no magenta left.
TEST_F(MainFrameToolbarImagesTest, EveryButtonImageIsAPictureOnATransparentBackground)
{
    for (UINT id : kBars) {
        CToolBarEx* pBar = frame->GetToolBar(id);
        ASSERT_NE(nullptr, pBar) << id;
        HIMAGELIST lists[] = { (HIMAGELIST)pBar->SendMessage(TB_GETIMAGELIST),
                               (HIMAGELIST)pBar->SendMessage(TB_GETHOTIMAGELIST),
                               (HIMAGELIST)pBar->SendMessage(TB_GETDISABLEDIMAGELIST) };
        EXPECT_EQ(pBar->GetNormalImageList().GetSafeHandle(), lists[0]) << id;
        EXPECT_EQ(pBar->GetHotImageList().GetSafeHandle(), lists[1]) << id;
        EXPECT_EQ(pBar->GetDisabledImageList().GetSafeHandle(), lists[2]) << id;
        int nSize = 0, cy = 0;
        ImageList_GetIconSize(lists[0], &nSize, &cy);
        EXPECT_EQ(id == 286 ? 24 : 16, nSize) << id;
        EXPECT_EQ(nSize, cy) << id;
        for (int i = 0; i < pBar->GetCount(); ++i) {
            TBBUTTON button = {};
            pBar->SendMessage(TB_GETBUTTON, i, (LPARAM)&button);
            if (button.fsStyle & TBSTYLE_SEP)
                continue;
            for (HIMAGELIST hList : lists) {
                ASSERT_LT(button.iBitmap, ImageList_GetImageCount(hList)) << id << " " << button.idCommand;
                CImageLook look = DrawImage(hList, button.iBitmap);
                EXPECT_EQ(0, look.nMagenta) << id << " " << button.idCommand;
                EXPECT_GT(look.nBackground, 0) << id << " " << button.idCommand;
                EXPECT_GE(look.nPicture, 12) << id << " " << button.idCommand;
            }
        }
    }
}

// The buttons of one bar differ: a strip of one repeated placeholder would not.
TEST_F(MainFrameToolbarImagesTest, ButtonsOfABarShowDifferentPictures)
{
    CToolBarEx* pBar = frame->GetToolBar(105);
    ASSERT_NE(nullptr, pBar);
    HIMAGELIST hList = pBar->GetHotImageList().GetSafeHandle();
    std::vector<int> counts;
    for (int i = 0; i < ImageList_GetImageCount(hList); ++i)
        counts.push_back(DrawImage(hList, i).nPicture);
    std::sort(counts.begin(), counts.end());
    EXPECT_GT(std::unique(counts.begin(), counts.end()) - counts.begin(), 5);
}

// The bars take their stored-layout numbers in construction order, the backup bar's included;
// the finished bars record their buttons for customizing, the navigate bar does not.
TEST_F(MainFrameToolbarImagesTest, BarsAreNumberedInOrderAndFinished)
{
    int nFirst = ValueNumber(frame->GetToolBar(105));
    struct { UINT id; int nOffset; } order[] = {
        { 59392, 1 }, { 287, 3 }, { 35009, 4 }, { 99, 5 }, { 294, 6 }, { 293, 7 }, { 288, 8 },
        { 535, 9 }, { 241, 10 }, { 303, 11 }, { 265, 12 }, { 307, 13 }, { 286, 14 },
    };
    for (auto& o : order)
        EXPECT_EQ(nFirst + o.nOffset, ValueNumber(frame->GetToolBar(o.id))) << o.id;
    for (UINT id : kBars) {
        CToolBarEx* pBar = frame->GetToolBar(id);
        EXPECT_EQ(id == 286 ? 0 : pBar->GetCount(), pBar->GetButtonInfoCount()) << id;
        if (id != 286)
            EXPECT_EQ(CToolBarEx::toNoTextLabels, pBar->GetTextOptions()) << id;
    }
}

// The navigate bar's commands have no handler: they are shown disabled.
TEST_F(MainFrameToolbarImagesTest, NavigateButtonsWithoutHandlersAreDisabled)
{
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    CToolBarEx* pBar = frame->GetToolBar(286);
    for (UINT nID : { 35395u, 35396u, 35397u, 35398u })
        EXPECT_FALSE(pBar->SendMessage(TB_ISBUTTONENABLED, nID)) << nID;
    EXPECT_TRUE(frame->GetToolBar(105)->SendMessage(TB_ISBUTTONENABLED, 57600));  // File > New
}

// The support, advanced notes and insert bars draw drop-down arrows on their listed
// buttons, and only there.
TEST_F(MainFrameToolbarImagesTest, SupportAdvancedNotesAndInsertBarsHaveTheirDropDownButtons)
{
    const struct { UINT nBar; std::vector<int> dropDowns; } rows[] = {
        { 287, { 0 } }, { 303, { 0, 1, 6, 7, 8, 9, 10 } }, { 265, { 7 } },
    };
    for (const auto& row : rows) {
        CToolBarEx* pBar = frame->GetToolBar(row.nBar);
        ASSERT_NE(nullptr, pBar) << row.nBar;
        EXPECT_TRUE(pBar->GetToolBarCtrl().GetExtendedStyle() & TBSTYLE_EX_DRAWDDARROWS) << row.nBar;
        for (int i = 0; i < pBar->GetCount(); ++i) {
            bool bListed = std::find(row.dropDowns.begin(), row.dropDowns.end(), i) != row.dropDowns.end();
            EXPECT_EQ(bListed, (pBar->GetButtonStyle(i) & BTNS_DROPDOWN) != 0) << row.nBar << " " << i;
        }
    }
    EXPECT_FALSE(frame->GetToolBar(105)->GetToolBarCtrl().GetExtendedStyle() & TBSTYLE_EX_DRAWDDARROWS);
}
}

