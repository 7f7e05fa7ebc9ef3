#pragma once
// The note icons (one image list shared by the tree and the tabs) and the
// check-box state images of the note tree.
#include "framework/ImageList.h"

extern CImageList g_imgNoteIcons;

class CNoteImages
{
public:
    enum { kBuiltInIcons = 623, kSize = 16 };

    // The built-in icons (bitmap 152), then the ".ico" files of "Icons\" in
    // name order; an icon file that does not load is left out.
    static void BuildNoteIcons();
    // The same icons into another list, on another background.
    static void BuildIconList(CImageList& list, COLORREF clrBack);
    // Image 1 unchecked, image 2 checked (bitmap 151).
    static void BuildStateImages(CImageList& list);

private:
    // Adds the bitmap resource with its top-left colour made the background; nothing when it is missing.
    static void AddBitmapResource(CImageList& list, UINT nID, COLORREF clrBack);
};
