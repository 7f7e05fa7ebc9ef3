// What the screen shows in a window's area, read back as pixels: colours at points, the
// grid lines of a list, and whether a text is drawn there whole.
#pragma once

#include <windows.h>
#include <string>
#include <vector>

class ScreenPixels
{
public:
    // The pixels of the client rectangle rc of the window as the screen shows them now.
    ScreenPixels(HWND hWnd, const RECT& rc);

    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    COLORREF At(int x, int y) const { return m_pixels[(size_t)y * m_cx + x]; }
    // The columns x of the area whose pixels are all the colour from row y0 to row y1.
    std::vector<int> ColumnsOfColour(COLORREF clr, int y0, int y1) const;
    // Whether the text, drawn in the font, shows whole somewhere in the area: its glyphs
    // stand out from the area's background at one place in the same shape.
    bool ShowsText(const std::string& text, const LOGFONTA& font) const;

private:
    COLORREF Background() const;
    int m_cx, m_cy;
    std::vector<COLORREF> m_pixels;
};

// The dialog font the program's templates name, as this machine makes it.
LOGFONTA DialogFont();
