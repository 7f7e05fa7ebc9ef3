#include "FailureScreenshot.h"
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The whole screen as a 24-bit bottom-up bitmap file.
bool WriteScreen(const std::string& strPath)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    BITMAPINFOHEADER info = { sizeof(info), cx, cy, 1, 24, BI_RGB };
    const uint32_t nStride = ((uint32_t)cx * 3 + 3) & ~3u;
    std::vector<BYTE> bits((size_t)nStride * cy);
    const bool bRead = ::GetDIBits(hMem, hBitmap, 0, cy, bits.data(), (BITMAPINFO*)&info, DIB_RGB_COLORS) == cy;
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    if (!bRead)
        return false;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + (DWORD)bits.size();
    FILE* f = fopen(strPath.c_str(), "wb");
    if (!f)
        return false;
    const bool bWritten = fwrite(&file, sizeof(file), 1, f) == 1 && fwrite(&info, sizeof(info), 1, f) == 1 &&
                          fwrite(bits.data(), bits.size(), 1, f) == 1;
    return fclose(f) == 0 && bWritten;
}
}

void FailureScreenshot::OnTestPartResult(const ::testing::TestPartResult& result)
{
    const ::testing::TestInfo* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!result.failed() || m_bTaken || !pTest)
        return;
    m_bTaken = true;
    ::CreateDirectoryA("failure-shots", nullptr);
    std::string strName = std::string(pTest->test_suite_name()) + "." + pTest->name();
    for (char& c : strName)
        if (c == '/' || c == '\\' || c == ':')
            c = '_';
    const std::string strPath = "failure-shots\\" + strName + ".bmp";
    if (WriteScreen(strPath))
        fprintf(stderr, "The screen at the first failure: %s\n", strPath.c_str());
}
