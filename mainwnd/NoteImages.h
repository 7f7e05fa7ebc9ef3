#pragma once
// The note icons (one image list shared by the tree and the tabs) and the
// check-box state images of the note tree.
#include "framework/ImageList.h"

extern CImageList g_imgNoteIcons;

class CNoteImages
{
public:
    enum { kBuiltInIcons = 152, kCheckBoxes = 151, kSize = 16 };

    // The built-in icons (bitmap 152), then the ".ico" files of "Icons\" in
    // name order; an icon file that does not load is left out.
    static void BuildNoteIcons();
    // Image 1 unchecked, image 2 checked (bitmap 151, or drawn when it is missing).
    static void BuildStateImages(CImageList& list);

private:
    // Adds the bitmap resource with its top-left colour made the background; FALSE when it is missing.
    static BOOL AddBitmapResource(CImageList& list, UINT nID, COLORREF clrBack);
    static void DrawCheckBoxes(CImageList& list, COLORREF clrBack);
};
