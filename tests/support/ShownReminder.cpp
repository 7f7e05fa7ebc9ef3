/*
 * Finds the popup by loading the skin bitmap from the program's executable and polling the
 * program's thread for a visible window of exactly that size. WaitFor fills the handles, and the
 * destructor releases the bitmap and the module.
 */
#include "ShownReminder.h"
#include "ProgramDriver.h"

ShownReminder::~ShownReminder()
{
    if (hSkin)
        ::DeleteObject(hSkin);
    if (hProgram)
        ::FreeLibrary(hProgram);
}

bool ShownReminder::WaitFor(const ProgramDriver& program, const std::string& strExe)
{
    // Loaded as data only: the resources can be read, but none of the program's code runs here.
    hProgram = ::LoadLibraryExA(strExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    hSkin = (HBITMAP)::LoadImageA(hProgram, MAKEINTRESOURCEA(136), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!hSkin)
        return false;
    ::GetObjectA(hSkin, sizeof bm, &bm);
    struct Search { SIZE size; HWND hFound; } search = {{bm.bmWidth, bm.bmHeight}, nullptr};
    RECT rcWork = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    return ::WaitFor([&] {
        ::EnumThreadWindows(program.m_pi.dwThreadId, [](HWND h, LPARAM l) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(l);
            RECT rc;
            ::GetWindowRect(h, &rc);
            if (::IsWindowVisible(h) && rc.right - rc.left == pSearch->size.cx &&
                rc.bottom - rc.top == pSearch->size.cy)
                pSearch->hFound = h;
            return TRUE;
        }, (LPARAM)&search);
        hPopup = search.hFound;
        // A popup still sliding in reaches below the work area, so its bottom edge must have come
        // up to it.
        return hPopup && ::GetWindowRect(hPopup, &rcPopup) && rcPopup.bottom <= rcWork.bottom;
    });
}
