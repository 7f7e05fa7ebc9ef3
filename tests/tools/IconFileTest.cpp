// The icon writer: an icon handle becomes an ".ico" file that loads back and draws the same
// pixels, transparent where the source is; the icon folder numbers and moves files safely.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "support/MemoryCanvas.h"
#include "support/TempFolder.h"
#include "tools/CustomIconFolder.h"
#include "tools/IconFile.h"

namespace {

// A square icon of four coloured quarters with a transparent ring one pixel wide at the edge
// and a transparent pixel in the middle.
HICON MakeIcon(int nSize)
{
    // Colour and mask are built side by side, one DWORD per pixel and one mask bit per pixel, both
    // with the top row first.
    std::vector<DWORD> colour(nSize * nSize);
    // CreateBitmap expects every mask row padded to whole 16-bit words, so a row takes 2 bytes for
    // 16 pixels and 4 bytes for 32.
    std::vector<BYTE> mask(((nSize + 15) / 16) * 2 * nSize, 0);
    int nMaskStride = ((nSize + 15) / 16) * 2;
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x) {
            bool bLeft = x < nSize / 2, bTop = y < nSize / 2;
            // A 32-bit DIB pixel is laid out as 0x00RRGGBB, the reverse of a COLORREF, so 0xFF0000
            // is red here and reads back as RGB(255, 0, 0).
            DWORD rgb = bTop ? (bLeft ? 0xFF0000 : 0x00FF00) : (bLeft ? 0x0000FF : 0x808000);
            bool bClear = x == 0 || y == 0 || x == nSize - 1 || y == nSize - 1 || (x == nSize / 2 && y == nSize / 2);
            // A clear pixel must be black as well as masked: the mask keeps the screen pixel and
            // the colour is then XORed onto it, so another value would change what shows through.
            // The top byte is 0 in every pixel, so Windows finds no alpha channel and goes by the
            // mask.
            colour[y * nSize + x] = bClear ? 0 : rgb;
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1 of the
            // row.
            if (bClear)
                mask[y * nMaskStride + x / 8] |= (BYTE)(0x80 >> (x % 8));
        }
    HDC hScreen = ::GetDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nSize;
    // A negative height makes the DIB top-down, matching the order in which the loop filled the
    // rows.
    info.bmiHeader.biHeight = -nSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HBITMAP hColour = ::CreateDIBitmap(hScreen, &info.bmiHeader, CBM_INIT, colour.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    HBITMAP hMask = ::CreateBitmap(nSize, nSize, 1, 1, mask.data());
    ICONINFO ii = { TRUE, 0, 0, hMask, hColour };
    // CreateIconIndirect copies both bitmaps, so they are deleted here; the icon itself passes to
    // the caller, who must destroy it.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hColour);
    ::DeleteObject(hMask);
    return hIcon;
}

// The pixels an icon leaves on a grey canvas.
std::vector<COLORREF> Drawn(HICON hIcon, int nSize)
{
    // The grey occurs in none of the icon's quarters, so a pixel that still has it was left
    // untouched by the drawing.
    MemoryCanvas canvas(nSize, nSize, RGB(90, 91, 92));
    ::DrawIconEx(canvas.Dc(), 0, 0, hIcon, nSize, nSize, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    // Pixels are collected row by row, so (x, y) is found at y * nSize + x.
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x)
            pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

}  // namespace

TEST(IconFileTest, WrittenIconsLoadBackWithTheSourcesPixelsAndTransparency)
{
    TempFolder folder;
    for (int nSize : { 16, 32 }) {
        SCOPED_TRACE(nSize);
        HICON hSource = MakeIcon(nSize);
        ASSERT_TRUE(hSource);
        std::string path = folder / ("icon" + std::to_string(nSize) + ".ico");
        ASSERT_TRUE(WriteIconFile(hSource, path.c_str(), FALSE));
        HICON hLoaded = (HICON)::LoadImageA(nullptr, path.c_str(), IMAGE_ICON, nSize, nSize, LR_LOADFROMFILE);
        ASSERT_TRUE(hLoaded) << ::GetLastError();
        std::vector<COLORREF> source = Drawn(hSource, nSize), loaded = Drawn(hLoaded, nSize);
        EXPECT_EQ(source, loaded);
        EXPECT_EQ(RGB(90, 91, 92), loaded[0]);                                   // the ring shows the canvas
        EXPECT_EQ(RGB(90, 91, 92), loaded[(nSize / 2) * nSize + nSize / 2]);     // and so does the middle
        // Index nSize + 1 is pixel (1, 1), the first one inside the ring and so in the red
        // quarter; swapped colour channels would show up here as blue.
        EXPECT_EQ(RGB(255, 0, 0), loaded[1 * nSize + 1]) << std::hex << loaded[nSize + 1];
        ::DestroyIcon(hLoaded);
        ::DestroyIcon(hSource);
    }
}

TEST(IconFileTest, NothingIsWrittenForANonIconAndNoFileIsReplacedUnasked)
{
    TempFolder folder;
    EXPECT_TRUE(IconToIcoBytes(nullptr).empty());
    std::string path = folder / "00001.ico";
    // Even with replacing allowed, a null icon must fail before the file is created, or an empty
    // "00001.ico" would be left behind.
    EXPECT_FALSE(WriteIconFile(nullptr, path.c_str(), TRUE));
    EXPECT_EQ(std::vector<std::string>{}, TempFolder::FilesIn(folder.Path()));

    TempFolder::WriteFile(path, "kept");
    HICON hIcon = MakeIcon(16);
    // The last argument decides about an existing file: FALSE refuses and leaves its contents
    // alone, TRUE replaces them.
    EXPECT_FALSE(WriteIconFile(hIcon, path.c_str(), FALSE));
    EXPECT_EQ("kept", TempFolder::ReadFile(path));
    EXPECT_EQ(std::vector<std::string>{ "00001.ico" }, TempFolder::FilesIn(folder.Path()));
    EXPECT_TRUE(WriteIconFile(hIcon, path.c_str(), TRUE));
    EXPECT_NE("kept", TempFolder::ReadFile(path));
    ::DestroyIcon(hIcon);
}

TEST(IconFileTest, AFileWithoutAnIconGivesNone)
{
    TempFolder folder;
    std::string path = folder / "notes.txt";
    TempFolder::WriteFile(path, "no icon here");
    EXPECT_EQ(nullptr, ExtractIconFromFile(path.c_str(), 0));
    EXPECT_EQ(nullptr, ExtractIconFromFile((folder / "missing.ico").c_str(), 0));
}

// Each case fills a fresh folder and asks for the next path. "00010.ico_" and "12a.ico" do not
// count, so 3 is the largest number there and 4 follows; five digits are a minimum width, so
// 123456 is followed by 123457.
TEST(CustomIconFolderTest, NewFilesAreNumberedPastTheLargestNumber)
{
    struct Case
    {
        std::vector<std::string> files;
        const char* pszNext;
    } cases[] = {
        { {}, "00000.ico" },
        { { "00000.ico", "00007.ico" }, "00008.ico" },
        { { "00001.ico", "zz.ico" }, "00002.ico" },              // a name without digits is no number
        { { "00003.ico", "00010.ico_", "12a.ico" }, "00004.ico" },
        { { "00005.ico", "123456.ico" }, "123457.ico" },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        for (const std::string& name : c.files)
            TempFolder::WriteFile(folder / name, "x");
        EXPECT_EQ(folder / c.pszNext, (const char*)CCustomIconFolder(folder.Path().c_str()).NextFilePath())
            << c.files.size();
    }
}

TEST(CustomIconFolderTest, AddNeverOverwritesAndMakesTheFolder)
{
    TempFolder folder;
    // This subfolder does not exist yet; the first Add has to create it.
    std::string icons = folder / "Icons\\";
    CCustomIconFolder custom(icons.c_str());
    HICON hIcon = MakeIcon(16);
    CString strError;
    ASSERT_TRUE(custom.Add(hIcon, strError)) << (const char*)strError;
    // A foreign file that sorts last must not disturb the numbering, so the second Add still gives
    // "00001.ico".
    TempFolder::WriteFile(icons + "zz.ico", "not an icon");
    ASSERT_TRUE(custom.Add(hIcon, strError)) << (const char*)strError;
    std::string first = TempFolder::ReadFile(icons + "00000.ico");
    EXPECT_EQ(first, TempFolder::ReadFile(icons + "00001.ico"));
    EXPECT_EQ((std::vector<std::string>{ "00000.ico", "00001.ico", "zz.ico" }), TempFolder::FilesIn(icons));

    // The failed Add names the file it would have written, 00002 after 00000 and 00001, and leaves
    // no trace of it in the folder.
    EXPECT_FALSE(custom.Add(nullptr, strError));
    EXPECT_NE(-1, strError.Find("00002.ico")) << (const char*)strError;
    EXPECT_EQ(3u, TempFolder::FilesIn(icons).size());
    ::DestroyIcon(hIcon);
}

namespace {
// The count is raised before it is compared, so the first move is number 1 and a failing number of
// 0 lets every move through.
int g_nMoves = 0, g_nFailingMove = 0;
BOOL CountedMove(const char* pszFrom, const char* pszTo)
{
    return ++g_nMoves == g_nFailingMove ? FALSE : ::MoveFileA(pszFrom, pszTo);
}
}  // namespace

TEST(CustomIconFolderTest, ASwapThatFailsHalfWayLeavesBothFilesAsTheyWere)
{
    // Failing at 3 must still make the swap fail, so a swap takes at least three moves. Moves made
    // afterwards to undo it have higher numbers and go through.
    for (int nFailing : { 0, 1, 2, 3 }) {
        SCOPED_TRACE(nFailing);
        TempFolder folder;
        std::string a = folder / "00000.ico", b = folder / "00001.ico";
        TempFolder::WriteFile(a, "A");
        TempFolder::WriteFile(b, "B");
        g_nMoves = 0;
        g_nFailingMove = nFailing;
        CCustomIconFolder::s_pfnMoveFile = CountedMove;
        CString strError;
        BOOL bSwapped = CCustomIconFolder(folder.Path().c_str()).SwapNames(a.c_str(), b.c_str(), strError);
        // The hook is static and outlives this test, so the real move is put back before the
        // checks.
        CCustomIconFolder::s_pfnMoveFile = [](const char* f, const char* t) -> BOOL { return ::MoveFileA(f, t); };
        EXPECT_EQ(nFailing == 0, !!bSwapped);
        EXPECT_EQ(nFailing == 0 ? "B" : "A", TempFolder::ReadFile(a));
        EXPECT_EQ(nFailing == 0 ? "A" : "B", TempFolder::ReadFile(b));
        EXPECT_EQ((std::vector<std::string>{ "00000.ico", "00001.ico" }), TempFolder::FilesIn(folder.Path()));
        if (nFailing) {
            EXPECT_NE(-1, strError.Find("Cannot rename")) << (const char*)strError;
        }
    }
}
