#pragma once
// The note icons (one image list shared by the tree and the tabs) and the
// check-box state images of the note tree.
#include "framework/ImageList.h"
#include "framework/StringArray.h"

extern CImageList g_imgNoteIcons;

class CNoteImages
{
public:
    enum { kBuiltInIcons = 623, kSize = 16 };

    // The built-in icons (bitmap 152), then the ".ico" files of "Icons\" in
    // name order; an icon file that does not load is left out.
    static void BuildNoteIcons();
    // The same icons into another list, on another background; pFiles gets the icon files
    // that loaded, in list order.
    static void BuildIconList(CImageList& list, COLORREF clrBack, CStringArray* pFiles = nullptr);
    // The file of a custom icon of g_imgNoteIcons, or "" for a built-in or unknown index.
    static CString IconFile(int nIcon);
    // Image 1 unchecked, image 2 checked (bitmap 151).
    static void BuildStateImages(CImageList& list);

private:
    static CStringArray s_aIconFiles;  // the files of g_imgNoteIcons' custom icons
    // Adds the bitmap resource with its top-left colour made the background; nothing when it is missing.
    static void AddBitmapResource(CImageList& list, UINT nID, COLORREF clrBack);
};
