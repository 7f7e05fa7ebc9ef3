#pragma once
// A picture goes into a note's rich text in a form that the platform's rich edit writes into
// the stored text: the bitmap where it writes a bitmap object (Windows' does), else an enhanced
// metafile drawing the bitmap (Wine's writes only those). Each form is tried first in a hidden
// rich edit, so that a picture no form of which is written never reaches the note.
#include <windows.h>
#include <richole.h>
#include <functional>

class CPictureForm
{
public:
    // Puts the picture of the bitmap (which it takes) at the selection of the rich edit behind
    // pRichEditOle, a child of hParent, in the first form written whole; FALSE, with nothing put
    // in, when neither is. A failing OLE call of the insertion throws COleException.
    static BOOL InsertWritable(IRichEditOle* pRichEditOle, HWND hParent, HBITMAP hBitmap);
    // An enhanced metafile that draws the bitmap at its size on the screen; NULL on failure.
    static HENHMETAFILE MetafileOf(HBITMAP hBitmap);

private:
    // Whether a hidden rich edit below hParent writes all it shows once insert put a picture into it.
    static BOOL IsWritten(HWND hParent, const std::function<void(IRichEditOle*)>& insert);
};
