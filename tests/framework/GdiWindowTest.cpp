/*
 * Checks the framework's GDI wrappers by drawing on a small bitmap and reading single pixels back,
 * and by asking Windows whether a handle still exists. The Canvas tests share one memory context
 * that is set up white for each of them, so an unexpected colour points to the drawing under test.
 * The temporary map tests follow a handle through its wrappers: one made by FromHandle leaves the
 * handle alive, while an attached owner deletes it. The region and font tests need no canvas and
 * compare with plain GDI arithmetic.
 */
#include <gtest/gtest.h>
#include "framework/Bitmap.h"
#include "framework/Brush.h"
#include "framework/DC.h"
#include "framework/Font.h"
#include "framework/MemDC.h"
#include "framework/Pen.h"
#include "framework/Rgn.h"
#include "support/Colors.h"

namespace {

// A 40 x 30 screen-compatible bitmap in a memory context, filled white.
class Canvas : public ::testing::Test
{
protected:
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CDC screen;
        screen.Attach(::GetDC(nullptr));
        // The bitmap takes its format from the screen because a new memory context holds a
        // monochrome bitmap, and one compatible with that could not store red or blue. The screen
        // handle is detached afterwards, since it must be released rather than deleted.
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 40, 30));
        ::ReleaseDC(nullptr, screen.Detach());
        pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 40, 30, kWhite);
    }
    void TearDown() override
    {
        // The bitmap is destroyed before the context, being declared after it, and GDI does not
        // delete a bitmap that is still selected. Hence the old one goes back first.
        dc.SelectObject(pOld);
        // Comes after the last use of pOld, which may itself be a temporary wrapper that this call
        // destroys.
        CGdiObject::DeleteTempMap();
        CDC::DeleteTempMap();
    }
};
}

TEST_F(Canvas, MemDCDrawsOffScreenInTargetCoordinatesAndFlushesOnDestruction)
{
    // Right and bottom are exclusive, so the area is 20 x 15 pixels and (29, 24) is its last one.
    CRect area(10, 10, 30, 25);
    {
        CMemDC mem(&dc, &area);
        mem.FillSolidRect(12, 12, 4, 4, kRed);
        mem.SetPixel(29, 24, kBlue);
        EXPECT_EQ(kRed, mem.GetPixel(13, 13));
        EXPECT_EQ(kWhite, dc.GetPixel(13, 13)) << "nothing reaches the target before the end";
    }
    EXPECT_EQ(kRed, dc.GetPixel(12, 12));
    // The red square starts at 12 and is 4 wide, so it covers 12 to 15 and leaves (16, 16) white.
    EXPECT_EQ(kRed, dc.GetPixel(15, 15));
    EXPECT_EQ(kBlue, dc.GetPixel(29, 24));
    EXPECT_EQ(kWhite, dc.GetPixel(16, 16));
    dc.SetPixel(5, 5, kBlue);
    {
        // This buffer starts white instead of with the target's pixels, so copying it back wipes
        // the first block's red and blue. The blue at (5, 5) lies outside the area and survives.
        CMemDC mem(&dc, &area);
        mem.SetPixel(31, 26, kRed);  // outside the area: never copied
    }
    EXPECT_EQ(kWhite, dc.GetPixel(31, 26));
    EXPECT_EQ(kBlue, dc.GetPixel(5, 5));
    EXPECT_EQ(kWhite, dc.GetPixel(12, 12)) << "without the copy flag the area starts from the background colour";
}

TEST_F(Canvas, MemDCKeepsTheTargetContentWithTheCopyFlagAndUsesTheClipBox)
{
    dc.SetPixel(20, 20, kBlue);
    dc.IntersectClipRect(15, 15, 25, 25);
    {
        // With no rectangle given, the buffer covers the clip box, here 15 to 24 in both
        // directions. TRUE copies the target's pixels in first, which is why the blue can be read
        // from the buffer.
        CMemDC mem(&dc, nullptr, TRUE);
        EXPECT_EQ(kBlue, mem.GetPixel(20, 20));
        mem.SetPixel(21, 21, kRed);
        mem.SetPixel(10, 10, kRed);  // outside the clip box
    }
    // GetPixel fails outside the clip region, so the clip has to go before (10, 10) can be read.
    dc.SelectClipRgn(nullptr);
    EXPECT_EQ(kBlue, dc.GetPixel(20, 20));
    EXPECT_EQ(kRed, dc.GetPixel(21, 21));
    EXPECT_EQ(kWhite, dc.GetPixel(10, 10));
}

TEST_F(Canvas, MemDCDrawsStraightIntoAPrintingTargetAndLeavesItsHandle)
{
    // Setting the flag by hand makes the memory context pass for a printer; CMemDC then borrows
    // its handle instead of buffering, so the pixel shows at once.
    dc.m_bPrinting = TRUE;
    {
        CMemDC mem(&dc);
        EXPECT_EQ(dc.m_hDC, mem.m_hDC);
        EXPECT_TRUE(mem.IsPrinting());
        mem.SetPixel(3, 3, kRed);
        EXPECT_EQ(kRed, dc.GetPixel(3, 3));
    }
    dc.m_bPrinting = FALSE;
    EXPECT_EQ(OBJ_MEMDC, ::GetObjectType(dc.m_hDC)) << "the borrowed context must not be deleted";
    EXPECT_EQ(kRed, dc.GetPixel(3, 3));
}

TEST_F(Canvas, Draw3dRectPutsEachColourOnItsOwnEdges)
{
    dc.Draw3dRect(CRect(5, 5, 15, 12), kRed, kBlue);
    // The rectangle covers x 5 to 14 and y 5 to 11. The top and left lines stop one pixel short,
    // at x 13 and y 10, so the corners (14, 5) and (5, 11) belong to the second colour.
    struct { int x, y; COLORREF expected; } cases[] = {
        { 5, 5, kRed }, { 13, 5, kRed }, { 5, 10, kRed },       // top and left
        { 14, 5, kBlue }, { 14, 11, kBlue }, { 5, 11, kBlue },  // right and bottom
        { 10, 8, kWhite }, { 15, 8, kWhite }, { 10, 12, kWhite },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.expected, dc.GetPixel(c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(Canvas, SelectObjectReturnsThePreviousObjectOfItsKind)
{
    CPen red(PS_SOLID, 1, kRed);
    CPen* pOldPen = dc.SelectObject(&red);
    ASSERT_NE(nullptr, pOldPen);
    EXPECT_TRUE(pOldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    dc.MoveTo(0, 2);
    dc.LineTo(10, 2);
    EXPECT_EQ(kRed, dc.GetPixel(5, 2));
    EXPECT_EQ(&red, dc.SelectObject(pOldPen)) << "an attached handle maps back to its owner";

    CBrush blue(kBlue);
    CBrush* pOldBrush = dc.SelectObject(&blue);
    EXPECT_TRUE(pOldBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
    // Without a pen the rectangle has no outline, and the brush alone paints it.
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(20, 20, 30, 30);
    EXPECT_EQ(kBlue, dc.GetPixel(25, 25));
    // The brush and pen are destroyed at the end of the test, so both must be out of the context
    // by then.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

TEST(GdiTempMap, TemporariesNeverDeleteTheHandleAndOwnersDo)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, kRed);
    CPen* pTemp = CPen::FromHandle(hPen);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(pTemp, CPen::FromHandle(hPen)) << "one temporary per handle";
    EXPECT_EQ((HGDIOBJ)hPen, pTemp->m_hObject);
    // Destroys the wrapper but not the pen; pTemp must not be used from here on.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ((DWORD)OBJ_PEN, ::GetObjectType(hPen));

    {
        CPen owner;
        ASSERT_TRUE(owner.Attach(hPen));
        // An attached owner is found before any temporary would be made, so clearing the temporary
        // map below does not touch it.
        EXPECT_EQ(&owner, CPen::FromHandle(hPen));
        CGdiObject::DeleteTempMap();
        EXPECT_EQ((DWORD)OBJ_PEN, ::GetObjectType(hPen));
    }
    EXPECT_EQ(0u, ::GetObjectType(hPen)) << "the owner deletes its handle";

    // A temporary made before the handle got an owner is dropped without deleting it.
    CBrush owned(kBlue);
    // Detach gives up ownership without deleting, so the brush lives on with no owner until
    // Attach. In between, FromHandle picks the wrapper class from the handle's own type.
    HGDIOBJ hBrush = owned.Detach();
    CGdiObject* pBrushTemp = CGdiObject::FromHandle(hBrush);
    EXPECT_TRUE(pBrushTemp->IsKindOf(RUNTIME_CLASS(CBrush)));
    ASSERT_TRUE(owned.Attach(hBrush));
    CGdiObject::DeleteTempMap();
    EXPECT_EQ((DWORD)OBJ_BRUSH, ::GetObjectType(hBrush));
    EXPECT_TRUE(owned.DeleteObject());
    EXPECT_FALSE(owned.DeleteObject()) << "nothing left to delete";
}

TEST(GdiTempMap, TemporaryDCsLeaveTheirContextAlive)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    CDC* p = CDC::FromHandle(hDC);
    EXPECT_EQ(hDC, p->GetSafeHdc());
    EXPECT_EQ(hDC, p->m_hAttribDC);
    CDC::DeleteTempMap();
    EXPECT_EQ((DWORD)OBJ_MEMDC, ::GetObjectType(hDC));
    {
        CDC owner;
        owner.Attach(hDC);
        EXPECT_EQ(&owner, CDC::FromHandle(hDC));
    }
    EXPECT_EQ(0u, ::GetObjectType(hDC));
    EXPECT_EQ(nullptr, CDC::FromHandle(nullptr));
}

TEST(Rgn, CombinesAndHitTests)
{
    CRgn a, b, both, either, aOnly;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 15, 15));
    // CombineRgn writes into a region that already exists, so each result starts as an empty one.
    both.CreateRectRgn(0, 0, 0, 0);
    either.CreateRectRgn(0, 0, 0, 0);
    aOnly.CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(ERROR, both.CombineRgn(&a, &b, RGN_AND));
    EXPECT_NE(ERROR, either.CombineRgn(&a, &b, RGN_OR));
    EXPECT_NE(ERROR, aOnly.CombineRgn(&a, &b, RGN_DIFF));
    // The squares overlap from 5 to 9. The point (10, 10) is already past the exclusive edge of a,
    // so it counts for b alone.
    struct { int x, y; BOOL inBoth, inEither, inAOnly; } cases[] = {
        { 2, 2, FALSE, TRUE, TRUE }, { 7, 7, TRUE, TRUE, FALSE }, { 12, 12, FALSE, TRUE, FALSE },
        { 10, 10, FALSE, TRUE, FALSE }, { 20, 2, FALSE, FALSE, FALSE },
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.inBoth, both.PtInRegion(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(c.inEither, either.PtInRegion(CPoint(c.x, c.y))) << c.x << "," << c.y;
        EXPECT_EQ(c.inAOnly, aOnly.PtInRegion(c.x, c.y)) << c.x << "," << c.y;
    }
    CRgn round, triangle;
    ASSERT_TRUE(round.CreateRoundRectRgn(0, 0, 20, 20, 10, 10));
    EXPECT_FALSE(round.PtInRegion(0, 0));
    EXPECT_TRUE(round.PtInRegion(10, 10));
    // The slanted side runs along x + y = 20: (3, 3) adds up to 6 and is inside, (15, 15) to 30
    // and is outside.
    POINT pts[] = { { 0, 0 }, { 20, 0 }, { 0, 20 } };
    ASSERT_TRUE(triangle.CreatePolygonRgn(pts, 3, ALTERNATE));
    EXPECT_TRUE(triangle.PtInRegion(3, 3));
    EXPECT_FALSE(triangle.PtInRegion(15, 15));
}

TEST(Font, PointSizeBecomesAPixelHeightOfTheScreen)
{
    CFont font;
    // The size is in tenths of a point, so 120 means 12 points.
    ASSERT_TRUE(font.CreatePointFont(120, "Arial"));
    LOGFONT lf = {};
    ASSERT_EQ((int)sizeof(lf), font.GetLogFont(&lf));
    HDC hScreen = ::GetDC(nullptr);
    // At 96 dots per inch this is -(12 * 96 / 72) = -16. The minus sign makes it the height of the
    // characters rather than of the cell.
    int expected = -::MulDiv(12, ::GetDeviceCaps(hScreen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, hScreen);
    EXPECT_EQ(expected, lf.lfHeight);
    EXPECT_STREQ("Arial", lf.lfFaceName);
}

TEST_F(Canvas, TextExtentGrowsWithTheTextAndDrawTextTakesBothForms)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "Arial", &dc));
    CFont* pOldFont = dc.SelectObject(&font);
    CSize one = dc.GetTextExtent("W", 1);
    CSize three = dc.GetTextExtent(CString("WWW"));
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(one.cy, three.cy);
    EXPECT_GT(three.cx, 2 * one.cx);
    TEXTMETRIC tm = {};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, one.cy);
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT draws nothing and writes the measured size into the rectangle.
    dc.DrawText(CString("WWW"), &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(three.cx, calc.Width());
    CRect calc2(0, 0, 0, 0);
    // The count of 3 cuts the text to "WWW", so it must measure the same as the string form above.
    dc.DrawText("WWWxyz", 3, &calc2, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc, calc2);
    dc.SelectObject(pOldFont);
}
