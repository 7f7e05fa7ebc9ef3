/*
 * Fills the image lists for note icons and tree check boxes, matching their bitmaps to a
 * background colour. A note icon index covers two ranges: the bitmap's images, then one image per
 * loaded icon file, whose path is kept in the same order for IconFile. The lists have no mask, so
 * the background is painted into the bitmap's pixels and a new colour needs a rebuild.
 */
#include "mainwnd/NoteImages.h"
#include "app/BasedApp.h"
#include "app/FolderHelpers.h"
#include "framework/StringArray.h"
#include "resources/resource.h"

#include <cstring>

CImageList g_imgNoteIcons;
CStringArray CNoteImages::s_aIconFiles;

namespace
{
COLORREF TreeBackground()
{
    COLORREF clr = ::GetSysColor(COLOR_WINDOW);
    return g_pBasedApp ? (COLORREF)g_pBasedApp->GetSettingInt("Settings", "treeBckColor", (int)clr) : clr;
}
}

void CNoteImages::AddBitmapResource(CImageList& list, UINT nID, COLORREF clrBack)
{
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nID), IMAGE_BITMAP, 0,
                                            0, LR_CREATEDIBSECTION);
    if (!hBitmap)
        return;
    // every pixel of the top-left pixel's colour becomes the background, straight in the 24-bit bits
    DIBSECTION dib = {};
    // GetObject fills the whole DIBSECTION only for a DIB section; a bitmap of another depth is
    // added with its colours unchanged.
    if (::GetObjectA(hBitmap, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBitsPixel == 24 && dib.dsBm.bmBits)
    {
        BYTE* pBits = static_cast<BYTE*>(dib.dsBm.bmBits);
        int nHeight = dib.dsBm.bmHeight;
        BYTE* pTopLeft = pBits + (nHeight - 1) * dib.dsBm.bmWidthBytes;  // rows run bottom-up
        // Copied out first, because the loop recolours the top-left pixel too. The bytes of a
        // pixel run blue, green, red, hence the order in back.
        const BYTE key[3] = { pTopLeft[0], pTopLeft[1], pTopLeft[2] };
        const BYTE back[3] = { GetBValue(clrBack), GetGValue(clrBack), GetRValue(clrBack) };
        for (int y = 0; y < nHeight; ++y)
        {
            // Rows are padded to four bytes, so the step is bmWidthBytes: 3 pixels fill 9 bytes of
            // a 12-byte row.
            BYTE* p = pBits + y * dib.dsBm.bmWidthBytes;
            for (int x = 0; x < dib.dsBm.bmWidth; ++x, p += 3)
                if (p[0] == key[0] && p[1] == key[1] && p[2] == key[2])
                    memcpy(p, back, 3);
        }
    }
    ImageList_Add(list.GetSafeHandle(), hBitmap, nullptr);
    ::DeleteObject(hBitmap);
}

void CNoteImages::BuildNoteIcons()
{
    BuildIconList(g_imgNoteIcons, TreeBackground(), &s_aIconFiles);
}

CString CNoteImages::IconFile(int nIcon)
{
    // With 623 built-in icons, index 625 gives entry 2, while 622 gives -1 and so an empty string.
    int nFile = nIcon - kBuiltInIcons;
    return nFile >= 0 && nFile < s_aIconFiles.GetSize() ? s_aIconFiles[nFile] : CString();
}

void CNoteImages::BuildIconList(CImageList& list, COLORREF clrBack, CStringArray* pFiles)
{
    if (pFiles)
        pFiles->RemoveAll();
    list.DeleteImageList();
    list.Create(kSize, kSize, ILC_COLOR24, 0, 25);
    AddBitmapResource(list, IDB_NOTE_ICONS, clrBack);
    list.SetBkColor(clrBack);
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
        list.Add(hIcon);
        ::DestroyIcon(hIcon);
        // Added only once the icon has loaded; a path kept for a skipped file would shift every
        // later one against its image.
        if (pFiles)
            pFiles->Add(aFiles[i]);
    }
}

void CNoteImages::BuildStateImages(CImageList& list)
{
    COLORREF clrBack = TreeBackground();
    list.DeleteImageList();
    list.Create(kSize, kSize, ILC_COLOR24, 0, 3);
    AddBitmapResource(list, IDB_TREE_CHECKBOXES, clrBack);
    list.SetBkColor(clrBack);
}
