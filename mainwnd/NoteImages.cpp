#include "mainwnd/NoteImages.h"
#include "app/BasedApp.h"
#include "app/FolderHelpers.h"
#include "framework/StringArray.h"

CImageList g_imgNoteIcons;

namespace
{
COLORREF TreeBackground()
{
    COLORREF clr = ::GetSysColor(COLOR_WINDOW);
    return g_pBasedApp ? (COLORREF)g_pBasedApp->GetSettingInt("Settings", "treeBckColor", (int)clr) : clr;
}

HBITMAP CreateScreenBitmap(HDC& hdc, int cx, int cy)
{
    HDC hScreen = ::GetDC(nullptr);
    hdc = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}
}

BOOL CNoteImages::AddBitmapResource(CImageList& list, UINT nID, COLORREF clrBack)
{
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nID), IMAGE_BITMAP, 0,
                                            0, LR_CREATEDIBSECTION);
    if (!hBitmap)
        return FALSE;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
    BITMAP bm = {};
    ::GetObjectA(hBitmap, sizeof(bm), &bm);
    COLORREF clrKey = ::GetPixel(hdc, 0, 0);
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x)
            if (::GetPixel(hdc, x, y) == clrKey)
                ::SetPixelV(hdc, x, y, clrBack);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ImageList_Add(list.GetSafeHandle(), hBitmap, nullptr);
    ::DeleteObject(hBitmap);
    return TRUE;
}

void CNoteImages::BuildNoteIcons()
{
    COLORREF clrBack = TreeBackground();
    g_imgNoteIcons.DeleteImageList();
    g_imgNoteIcons.Create(kSize, kSize, ILC_COLOR24, 0, 25);
    AddBitmapResource(g_imgNoteIcons, kBuiltInIcons, clrBack);
    g_imgNoteIcons.SetBkColor(clrBack);
    if (!g_pBasedApp)
        return;
    CStringArray aFiles;
    GetAllFilesInThisFolderSorted(g_pBasedApp->GetProgramFolder() + "Icons\\", aFiles, FALSE, FALSE);
    for (int i = 0; i < aFiles.GetSize(); ++i)
    {
        if (aFiles[i].Right(4) != ".ico")
            continue;
        HICON hIcon = (HICON)::LoadImageA(nullptr, aFiles[i], IMAGE_ICON, kSize, kSize,
                                          LR_LOADFROMFILE | LR_LOADTRANSPARENT | LR_VGACOLOR);
        if (!hIcon)
            continue;
        g_imgNoteIcons.Add(hIcon);
        ::DestroyIcon(hIcon);
    }
}

void CNoteImages::BuildStateImages(CImageList& list)
{
    COLORREF clrBack = TreeBackground();
    list.DeleteImageList();
    list.Create(kSize, kSize, ILC_COLOR24, 0, 3);
    if (!AddBitmapResource(list, kCheckBoxes, clrBack))
        DrawCheckBoxes(list, clrBack);
    list.SetBkColor(clrBack);
}

void CNoteImages::DrawCheckBoxes(CImageList& list, COLORREF clrBack)
{
    HDC hdc = nullptr;
    HBITMAP hBitmap = CreateScreenBitmap(hdc, kSize * 3, kSize);
    HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
    RECT rcAll = { 0, 0, kSize * 3, kSize };
    HBRUSH hBrush = ::CreateSolidBrush(clrBack);
    ::FillRect(hdc, &rcAll, hBrush);
    ::DeleteObject(hBrush);
    for (int i = 1; i <= 2; ++i)
    {
        RECT rc = { i * kSize + 2, 2, i * kSize + kSize - 2, kSize - 2 };
        ::DrawFrameControl(hdc, &rc, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (i == 2 ? DFCS_CHECKED : 0));
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ImageList_Add(list.GetSafeHandle(), hBitmap, nullptr);
    ::DeleteObject(hBitmap);
}
