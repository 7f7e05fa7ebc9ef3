// Settings > Styles in Velmora.exe: the Style Manager's effect buttons show the pictures of the
// format bar's buttons of the same effects, read from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>
#include "resources/RichTextIds.h"
#include "support/ProgramFixture.h"
#include "support/ScreenPixels.h"

namespace
{
// Marks the background in the bitmap. A button shows its own face in those places, so they are
// left out of the comparison.
const COLORREF kTransparent = RGB(255, 0, 255);

class StyleManagerProgramTest : public ProgramFixture
{
protected:
    StyleManagerProgramTest() : ProgramFixture("StyleManager") {}
};

// Picture nImage of the format bar's bitmap, 16 by 16, row by row.
std::vector<COLORREF> FormatBarPicture(int nImage)
{
    // Under Wine, Z: stands for the Unix root, so the absolute source path can follow it directly.
    const std::string path = std::string("Z:") + VELMORA_SOURCE_DIR + "/resources/FormatBar.bmp";
    std::vector<COLORREF> picture;
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    // The empty result reaches the caller's check for 256 pixels, which reports the failure.
    if (!hBitmap)
        return picture;
    HDC hDC = ::CreateCompatibleDC(nullptr);
    // The former object is kept so that it can be selected back before the clean-up; GDI does not
    // delete a bitmap that is still selected into a device context.
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    // The pictures stand side by side, so picture 10 covers columns 160 to 175.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.push_back(::GetPixel(hDC, nImage * 16 + x, y));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hBitmap);
    return picture;
}

// The picture's opaque pixels stand somewhere in the shot, every one in its colour.
bool ShowsPicture(const ScreenPixels& shot, const std::vector<COLORREF>& picture)
{
    // Tries each position at which 16 by 16 pixels fit, since the place of the picture on the
    // button is not fixed. A shot smaller than that gives no position and so no match.
    for (int oy = 0; oy + 16 <= shot.Height(); ++oy)
        for (int ox = 0; ox + 16 <= shot.Width(); ++ox) {
            bool bMatch = true;
            // The index runs row by row like the picture: 35 is column 3 of row 2. The loop ends
            // at the first wrong pixel.
            for (int i = 0; i < 256 && bMatch; ++i)
                bMatch = picture[i] == kTransparent || shot.At(ox + i % 16, oy + i / 16) == picture[i];
            if (bMatch)
                return true;
        }
    return false;
}
}

TEST_F(StyleManagerProgramTest, TheSixEffectButtonsShowTheirPictures)
{
    ASSERT_TRUE(program.Start(m_folder->Path(), "")) << program.BoxText();
    program.Activate();
    ::PostMessageA(program.Frame(), WM_COMMAND, 35322, 0);  // Settings > Styles...
    // The command was posted rather than sent, so the test gets here while the program is busy
    // with its dialog.
    HWND hManager = program.WaitForWindow("Style Manager");
    ASSERT_TRUE(hManager) << program.BoxText();
    const struct { int nId; int nImage; const char* pszEffect; } buttons[] = {
        { IDC_STYLE_BOLD, 0, "Bold" },          { IDC_STYLE_ITALIC, 1, "Italic" },
        { IDC_STYLE_UNDERLINE, 2, "Underline" }, { IDC_STYLE_STRIKEOUT, 3, "Strikeout" },
        { IDC_STYLE_BULLETED, 10, "Bulleted" }, { IDC_STYLE_NUMBERED, 11, "Numbered" },
    };
    for (const auto& b : buttons) {
        const std::vector<COLORREF> picture = FormatBarPicture(b.nImage);
        ASSERT_EQ(256u, picture.size()) << "the format bar's bitmap";
        const int nOpaque = (int)std::count_if(picture.begin(), picture.end(), [](COLORREF c) { return c != kTransparent; });
        // A wholly transparent picture would match any shot, so a minimum of opaque pixels is
        // required before the screen is read.
        ASSERT_GT(nOpaque, 16) << b.pszEffect << ": the bitmap's picture is blank, " << std::hex << picture[0];
        HWND hButton = ::GetDlgItem(hManager, b.nId);
        ASSERT_TRUE(hButton) << b.pszEffect;
        RECT rc;
        ::GetClientRect(hButton, &rc);
        // Takes a new shot on each try, because the button may not have been painted yet.
        EXPECT_TRUE(WaitFor([&] { return ShowsPicture(ScreenPixels(hButton, rc), picture); }))
            << b.pszEffect << " shows no picture of its effect";
    }
    // Escape closes the dialog; a destroyed window and a hidden one both count as closed.
    UserInput::Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hManager) || !::IsWindowVisible(hManager); })) << program.BoxText();
}
