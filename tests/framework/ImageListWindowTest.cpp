/*
 * Checks the image list wrapper by drawing its images on a white canvas and reading pixels back.
 * Each test starts with a list of two masked images, blue at index 0 and red at index 1, cut from
 * one painted strip. Tests that draw call Clear first, so that white shows where an image was
 * transparent.
 */
#include <gtest/gtest.h>
#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "framework/ImageList.h"
#include "support/Colors.h"

namespace {

// Two 16 x 16 images side by side on a magenta (mask) background: a blue square, then a red one.
class ImageListTest : public ::testing::Test
{
protected:
    CDC dc;  // a white 48 x 16 canvas
    CBitmap canvas, strip;
    CBitmap* pOld = nullptr;
    CImageList list;

    void SetUp() override
    {
        CDC screen;
        screen.Attach(::GetDC(nullptr));
        ASSERT_TRUE(canvas.CreateCompatibleBitmap(&screen, 48, 16));
        ASSERT_TRUE(strip.CreateCompatibleBitmap(&screen, 32, 16));
        ::ReleaseDC(nullptr, screen.Detach());
        CDC paint;
        ASSERT_TRUE(paint.CreateCompatibleDC(nullptr));
        CBitmap* pOldStrip = paint.SelectObject(&strip);
        paint.FillSolidRect(0, 0, 32, 16, kMagenta);
        paint.FillSolidRect(4, 4, 8, 8, kBlue);
        // The second image begins at x 16, so its square sits at 4 to 11 within the image, just
        // like the blue one.
        paint.FillSolidRect(20, 4, 8, 8, kRed);
        // The strip must be out of the context before the list can read it.
        paint.SelectObject(pOldStrip);

        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        pOld = dc.SelectObject(&canvas);
        ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4));
        // Add returns the index of the first new image, so 0 is right although the 32 pixel strip
        // yields two.
        ASSERT_EQ(0, list.Add(&strip, kMagenta));
    }
    void TearDown() override { dc.SelectObject(pOld); }

    void Clear() { dc.FillSolidRect(0, 0, 48, 16, kWhite); }
};
}

TEST_F(ImageListTest, MaskColourBecomesTransparentWhenDrawn)
{
    EXPECT_EQ(2, list.GetImageCount());
    Clear();
    ASSERT_TRUE(list.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT));
    ASSERT_TRUE(list.Draw(&dc, 1, CPoint(16, 0), ILD_TRANSPARENT));
    EXPECT_EQ(kWhite, dc.GetPixel(1, 1));
    EXPECT_EQ(kBlue, dc.GetPixel(8, 8));
    EXPECT_EQ(kWhite, dc.GetPixel(17, 1));
    EXPECT_EQ(kRed, dc.GetPixel(24, 8));
    EXPECT_EQ(kWhite, dc.GetPixel(40, 8));
}

TEST_F(ImageListTest, IconsComeOutAndGoBackInAndRemovalShiftsTheRest)
{
    // The icon is a copy owned by the caller, so it outlives the removal of image 0 and is
    // destroyed below.
    HICON hBlue = list.ExtractIcon(0);
    ASSERT_NE(nullptr, hBlue);
    EXPECT_EQ(2, list.Add(hBlue));
    EXPECT_EQ(3, list.GetImageCount());

    // Red moves from index 1 to 0, and the blue added from the icon from 2 to 1.
    ASSERT_TRUE(list.Remove(0));
    EXPECT_EQ(2, list.GetImageCount());
    Clear();
    list.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(kRed, dc.GetPixel(8, 8));

    EXPECT_EQ(0, list.Replace(0, hBlue));
    Clear();
    list.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(kBlue, dc.GetPixel(8, 8));
    EXPECT_EQ(kWhite, dc.GetPixel(1, 1));
    ::DestroyIcon(hBlue);

    // An index of -1 removes all images.
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(0, list.GetImageCount());
}

TEST_F(ImageListTest, CopiesAndTemporariesLeaveTheListAlone)
{
    CImageList copy;
    ASSERT_TRUE(copy.Create(&list));
    EXPECT_EQ(2, copy.GetImageCount());
    EXPECT_NE(list.GetSafeHandle(), copy.GetSafeHandle());

    EXPECT_EQ(&list, CImageList::FromHandle(list));
    // Once detached, the handle has no owner, so FromHandle has to make a temporary for it.
    HIMAGELIST h = copy.Detach();
    CImageList* pTemp = CImageList::FromHandle(h);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_NE(&copy, pTemp);
    CImageList::DeleteTempMap();
    EXPECT_EQ(2, ImageList_GetImageCount(h)) << "a temporary must not destroy the list";
    ASSERT_TRUE(copy.Attach(h));
    EXPECT_TRUE(copy.DeleteImageList());
    EXPECT_EQ(nullptr, copy.GetSafeHandle());

    // Returns the previous colour, which is CLR_NONE for a new list.
    EXPECT_EQ(CLR_NONE, list.SetBkColor(kWhite));
    EXPECT_EQ(kWhite, list.GetBkColor());
}
