/*
 * Inserts a picture only after a trial: the bitmap, then an enhanced metafile drawn from it, goes
 * into a hidden rich edit whose written RTF is checked for being whole, and the first form that
 * passes goes into the real control. The trials work on copies, so the handle itself is still
 * there for the real insertion or for deletion.
 */
#include "richtext/PictureForm.h"
#include "framework/Exception.h"
#include "framework/RichEditCtrl.h"
#include "richtext/ImageDataObject.h"
#include "richtext/WrittenRtf.h"

#include <vector>

namespace
{
// A rich edit out of sight, with its OLE interface, for as long as it is tried.
class HiddenRichEdit
{
public:
    // Either step can fail and then leaves its member null; m_pRichEditOle is asked for only when
    // the window exists, so testing it alone covers both.
    explicit HiddenRichEdit(HWND hParent)
    {
        if (AfxInitRichEdit5())
            m_hWnd = ::CreateWindowExA(0, "RICHEDIT50W", "", WS_CHILD | ES_MULTILINE, 0, 0, 0, 0, hParent, nullptr,
                                       nullptr, nullptr);
        if (m_hWnd)
            ::SendMessageA(m_hWnd, EM_GETOLEINTERFACE, 0, (LPARAM)&m_pRichEditOle);
    }
    ~HiddenRichEdit()
    {
        if (m_pRichEditOle)
            m_pRichEditOle->Release();
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    HiddenRichEdit(const HiddenRichEdit&) = delete;
    HiddenRichEdit& operator=(const HiddenRichEdit&) = delete;

    HWND m_hWnd = nullptr;
    IRichEditOle* m_pRichEditOle = nullptr;
};
}

BOOL CPictureForm::IsWritten(HWND hParent, const std::function<void(IRichEditOle*)>& insert)
{
    HiddenRichEdit edit(hParent);
    if (!edit.m_pRichEditOle)
        return FALSE;
    try
    {
        insert(edit.m_pRichEditOle);
    }
    catch (CException* e)
    {
        // A picture that cannot even be inserted counts as not written, so InsertWritable goes on
        // to the next form; the real insertion lets its exception through.
        e->Delete();
        return FALSE;
    }
    return CWrittenRtf(edit.m_hWnd).IsWhole();
}

BOOL CPictureForm::InsertWritable(IRichEditOle* pRichEditOle, HWND hParent, HBITMAP hBitmap)
{
    if (IsWritten(hParent, [hBitmap](IRichEditOle* pOle) {
            CImageDataObject::InsertBitmap(pOle, (HBITMAP)::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, 0));
        }))
    {
        CImageDataObject::InsertBitmap(pRichEditOle, hBitmap);
        return TRUE;
    }
    // The metafile is drawn while the bitmap still exists; after that the bitmap is not needed,
    // whatever the second trial gives.
    HENHMETAFILE hMetafile = MetafileOf(hBitmap);
    ::DeleteObject(hBitmap);
    if (hMetafile && IsWritten(hParent, [hMetafile](IRichEditOle* pOle) {
            CImageDataObject::InsertMetafile(pOle, ::CopyEnhMetaFile(hMetafile, nullptr));
        }))
    {
        CImageDataObject::InsertMetafile(pRichEditOle, hMetafile);
        return TRUE;
    }
    if (hMetafile)
        ::DeleteEnhMetaFile(hMetafile);
    return FALSE;
}

HENHMETAFILE CPictureForm::MetafileOf(HBITMAP hBitmap)
{
    BITMAP bm = {};
    if (!::GetObjectA(hBitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, and the cast makes the whole product a size_t: 100 by
    // 50 pixels take 20000 bytes.
    std::vector<BYTE> bits(static_cast<size_t>(bm.bmWidth) * bm.bmHeight * 4);
    HDC hScreen = ::GetDC(nullptr);
    HENHMETAFILE hDrawn = nullptr;
    if (::GetDIBits(hScreen, hBitmap, 0, bm.bmHeight, bits.data(), &info, DIB_RGB_COLORS) == bm.bmHeight)
    {
        // the frame in hundredths of a millimetre, its right and bottom edges included
        const RECT frame = { 0, 0, ::MulDiv(bm.bmWidth, 2540, ::GetDeviceCaps(hScreen, LOGPIXELSX)) - 1,
                             ::MulDiv(bm.bmHeight, 2540, ::GetDeviceCaps(hScreen, LOGPIXELSY)) - 1 };
        // At 96 pixels to the inch, a bitmap 96 pixels wide gets a right edge of 2539, so the
        // frame is 2540 units or one inch wide.
        if (HDC hMetafile = ::CreateEnhMetaFileA(hScreen, nullptr, &frame, nullptr))
        {
            ::StretchDIBits(hMetafile, 0, 0, bm.bmWidth, bm.bmHeight, 0, 0, bm.bmWidth, bm.bmHeight, bits.data(),
                            &info, DIB_RGB_COLORS, SRCCOPY);
            hDrawn = ::CloseEnhMetaFile(hMetafile);
        }
    }
    ::ReleaseDC(nullptr, hScreen);
    return hDrawn;
}
