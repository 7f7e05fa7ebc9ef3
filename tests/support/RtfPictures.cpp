/*
 * Builds a small bitmap in memory, header first and then its rows, and writes the bytes as hex
 * digits into an RTF picture group.
 */
#include "support/RtfPictures.h"

#include <windows.h>
#include <cstdio>

std::string DibPictureRtf()
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = 2;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = 16;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    // Each row is padded to a multiple of four bytes: 2 * 3 + 2 = 8, twice 8 being biSizeImage.
    const std::string row = std::string("\x00\x00\xFF\x00\x00\xFF", 6) + std::string(2, '\0');
    bytes += row + row;
    std::string hex;
    char digits[3];
    for (unsigned char c : bytes)
    {
        snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return "{\\pict\\dibitmap0\\picw2\\pich2\\picwgoal300\\pichgoal300 " + hex + "}";
}
