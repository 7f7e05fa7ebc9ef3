/*
 * Exercises encoder lookup and ImageRender on their own, then the image worker functions against a
 * loaded page, images.htm. The page tests share ImageWorkersWindowTest, whose GdiplusSession
 * member starts GDI+ before SetUp opens the page. The page's images are reached by number, 0 and
 * 1, or by name, i0 and i<1, while number 2 is used for an image that does not exist. Getters
 * answer with a BOOL and a CString; clicks and focus changes are compared as a string of recorded
 * events.
 */
#include <gtest/gtest.h>
#include <algorithm>
using std::max;
using std::min;
#include <objidl.h>
#include <gdiplus.h>
#include <string>
#include "support/AutomationPageFixture.h"
#include "support/MessageBoxCatcher.h"
#include "support/TempFolder.h"
#include "unreferenced/ImageRender.h"
#include "unreferenced/ImageWorkers.h"
#include "support/WideText.h"

namespace
{
// GDI+ started for the test, as the program starts it.
class GdiplusSession
{
public:
    GdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    // GDI+ objects must be gone before the shutdown, so a session is declared ahead of whatever
    // uses GDI+: locals are destroyed in reverse order.
    ~GdiplusSession() { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};

class ImageWorkersWindowTest : public WorkerPageFixture
{
protected:
    // As a member it is constructed before SetUp runs and destroyed after TearDown, so GDI+ is up
    // for as long as the page is in use.
    GdiplusSession gdiplus;
    void SetUp() override
    {
        WorkerPageFixture::SetUp();
        OpenForWorkers("images.htm");
    }
};

}

TEST(ImageRender, EncodersAnswerForEveryTypeTheyDeclare)
{
    GdiplusSession gdiplus;
    // Types are matched exactly, case included: image/jpeg is found, image/JPEG is not.
    const struct
    {
        const wchar_t* pszType;
        BOOL bFound;
    } cases[] = {{L"image/bmp", TRUE},  {L"image/jpeg", TRUE}, {L"image/gif", TRUE},  {L"image/tiff", TRUE},
                 {L"image/png", TRUE},  {L"image/JPEG", FALSE}, {L"text/plain", FALSE}, {L"", FALSE}};
    for (const auto& c : cases)
    {
        CLSID clsid = {};
        EXPECT_EQ(c.bFound, GetEncoderClsid(c.pszType, &clsid)) << c.pszType;
    }
    // The loop goes one step past each end: formats 0 to 3 have an encoder, -1 and 4 must be
    // refused.
    for (int nFormat = -1; nFormat <= 4; ++nFormat)
    {
        CLSID clsid = {};
        EXPECT_EQ(nFormat >= 0 && nFormat <= 3, GetEncoderClsidOfFormat(nFormat, &clsid)) << nFormat;
    }
}

TEST(ImageRender, ADrawnBitmapIsSavedAsJpegOfItsSize)
{
    GdiplusSession gdiplus;
    TempFolder folder;
    // Default construction makes no bitmap, so there is no DC to hand out and the later Save on
    // this object fails.
    ImageRender empty;
    EXPECT_EQ(nullptr, empty.GetDC());
    ImageRender render(48, 20);
    EXPECT_FALSE(render.Create(10, 10));  // the first bitmap stays
    HDC hDC = render.GetDC();
    ASSERT_NE(nullptr, hDC);
    RECT rc = {0, 0, 24, 20};
    ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    render.ReleaseDC();
    CLSID jpeg;
    ASSERT_TRUE(GetEncoderClsid(L"image/jpeg", &jpeg));
    EXPECT_TRUE(render.Save(Wide(folder / "drawn.jpg").c_str(), jpeg));
    // Save does not create folders: the same bitmap and encoder that just succeeded fail when the
    // target folder does not exist.
    EXPECT_FALSE(render.Save(Wide(folder / "missing\\drawn.jpg").c_str(), jpeg));
    EXPECT_FALSE(empty.Save(Wide(folder / "empty.jpg").c_str(), jpeg));
    {
        // A Gdiplus::Bitmap keeps its file open while it lives. The block ends it before the
        // temporary folder and the GDI+ session go.
        Gdiplus::Bitmap loaded(Wide(folder / "drawn.jpg").c_str());
        EXPECT_EQ(48u, loaded.GetWidth());
        EXPECT_EQ(20u, loaded.GetHeight());
    }
}

TEST_F(ImageWorkersWindowTest, ImagesAreReadClickedAndFocused)
{
    // The columns are a label, the call, its expected return, the expected string and the expected
    // events. Rows whose lambda ignores s expect "-", the mark of a string left alone, while a
    // getter that fails writes "Not Found". The free function ImageClickByNumber hits the IMG, but
    // the page's own ImageClickByName takes any element of that name, here the INPUT q.
    Run({
        {"src of 0", [&](CString& s) { return ImageGetHrefByNumber(p, 0, s, nullptr); }, TRUE, "a.png", ""},
        {"src by name", [&](CString& s) { return ImageGetHrefByName(p, "i<1", s, nullptr); }, TRUE, "b.png", ""},
        {"src of 2", [&](CString& s) { return ImageGetHrefByNumber(p, 2, s, nullptr); }, FALSE, "Not Found", ""},
        {"alt of 0", [&](CString& s) { return ImageGetAltByNumber(p, 0, s, nullptr); }, TRUE, "first", ""},
        {"alt by name", [&](CString& s) { return ImageGetAltByName(p, "i<1", s, nullptr); }, TRUE, "", ""},
        {"width of 0", [&](CString& s) { return ImageGetWidthByNumber(p, 0, s, nullptr); }, TRUE, "40", ""},
        {"height by name", [&](CString& s) { return ImageGetHeightByName(p, "i0", s, nullptr); }, TRUE, "30", ""},
        {"width, no layout", [&](CString& s) { return ImageGetWidthByName(p, "i<1", s, nullptr); }, TRUE, "0", ""},
        {"height of 1", [&](CString& s) { return ImageGetHeightByNumber(p, 1, s, nullptr); }, TRUE, "0", ""},
        // the own DOM loads no image files
        {"file size", [&](CString& s) { return ImageGetFileSizeByNumber(p, 0, s, nullptr); }, FALSE, "Not Found", ""},
        {"file size by name", [&](CString& s) { return ImageGetFileSizeByName(p, "i0", s, nullptr); }, FALSE, "Not Found", ""},
        {"created", [&](CString& s) { return ImageGetFileCreateDateByNumber(p, 0, s, nullptr); }, FALSE, "Not Found", ""},
        {"created by name", [&](CString& s) { return ImageGetFileCreateDateByName(p, "i0", s, nullptr); }, FALSE, "Not Found", ""},
        {"modified", [&](CString& s) { return ImageGetFileModificationDateByNumber(p, 0, s, nullptr); }, FALSE, "Not Found", ""},
        {"modified by name", [&](CString& s) { return ImageGetFileModificationDateByName(p, "i0", s, nullptr); }, FALSE, "Not Found", ""},
        {"complete", [&](CString&) { return ImageIsCompleteByNumber(p, 0, nullptr); }, FALSE, "-", ""},
        {"complete by name", [&](CString&) { return ImageIsCompleteByName(p, "i0", nullptr); }, FALSE, "-", ""},
        {"click 1", [&](CString&) { return ImageClickByNumber(p, 1, nullptr); }, TRUE, "-", "click IMG i<1|"},
        {"member click by name: any kind", [&](CString&) { return p->ImageClickByName("q"); }, TRUE, "-", "click INPUT q|"},
        {"focus by name", [&](CString&) { return ImageSetFocusByName(p, "i0", nullptr); }, TRUE, "-", "focus IMG i0|"},
        {"focus 2", [&](CString&) { return ImageSetFocusByNumber(p, 2, nullptr); }, FALSE, "-", ""},
        {"save 2", [&](CString&) { return ImageSaveToFileByNumber(p, 2, "C:\\x.jpg", nullptr); }, FALSE, "-", ""},
    });
}

TEST_F(ImageWorkersWindowTest, AnImageTheEngineCannotDrawIsReportedAndNotSaved)
{
    TempFolder folder;
    // Must exist before the saves, since each failing save puts up a message box whose text is
    // wanted here.
    MessageBoxCatcher catcher;
    EXPECT_FALSE(ImageSaveToFileByNumber(p, 0, (folder / "i0.jpg").c_str(), nullptr));
    EXPECT_FALSE(ImageSaveToFileByName(p, "i0", (folder / "i0.jpg").c_str(), nullptr));
    // One box for each failed call, so two in all; index 1 is the box from the call by name.
    ASSERT_EQ(2u, MessageBoxCatcher::Texts().size());
    EXPECT_EQ("Unable to create render of the body element.", MessageBoxCatcher::Texts()[1]);
    // A failed save must leave no file behind, not even an empty one.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((folder / "i0.jpg").c_str()));
}

TEST_F(ImageWorkersWindowTest, TheListingLabelsTheAlternativeTextsEachTime)
{
    CString strHtml;
    // Both calls share strHtml on purpose. The listing appends to the string instead of replacing
    // it, and it also changes the page by putting a label in front of each alternative text.
    ImageListing(p, strHtml, nullptr);
    ImageListing(p, strHtml, nullptr);
    CString strOnce = "<br><br>";
    for (const char* pszImage : {"0 i0", "1 i&lt;1"})
    {
        // The leading digit is the image number used in the method calls, so "1 i&lt;1" gives "1".
        // This works for single-digit numbers only.
        const CString n = CString(pszImage).Left(1);
        strOnce += CString(pszImage) + "<br><br>";
        for (const char* pszMethod : {"get_href_by_number", "get_alt_by_number", "get_width_by_number",
                                      "get_height_by_number", "get_file_create_date_by_number",
                                      "file_modification_date_by_number", "get_file_size_by_number", "is_complete"})
            strOnce += CString("$image->") + pszMethod + "(" + n + ");<br>";
        strOnce += "$image->save_to_file_by_number(" + n + ",\"C:\\\");<br>";
    }
    // The second listing matches the first exactly: the labels added to the page do not show up in
    // the HTML.
    EXPECT_STREQ(strOnce + strOnce, strHtml);
    CString strAlt;
    EXPECT_TRUE(ImageGetAltByNumber(p, 0, strAlt, nullptr));
    // Labels pile up, one per listing: "first" becomes "0 i0first" and then "0 i00 i0first". In
    // the page the name is raw, i<1, whereas the HTML listing escapes it.
    EXPECT_STREQ("0 i00 i0first", strAlt);
    EXPECT_TRUE(ImageGetAltByNumber(p, 1, strAlt, nullptr));
    EXPECT_STREQ("1 i<11 i<1", strAlt);
}
