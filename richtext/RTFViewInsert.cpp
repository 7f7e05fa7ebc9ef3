// The rich-text view's inserts of tables, pictures and icons.
#include "richtext/RTFView.h"
#include "framework/Exception.h"
#include "framework/FileDialog.h"
#include "mainwnd/NoteImages.h"
#include "mainwnd/NoteTreeHooks.h"
#include "richtext/ImageDataObject.h"
#include "richtext/InsertTableDlgRTF.h"
#include "richtext/TableRtf.h"
#include "richtext/TapBitmap.h"
#include "tools/NoteToolHooks.h"
#include "toolkit/EnBitmap.h"

#include <commctrl.h>
#include <olectl.h>

void CRTFView::InsertRtf(const CString& strRtf)
{
    // The table text is plain ASCII: the ANSI code page reads it as it is.
    SETTEXTEX st = { ST_KEEPUNDO | ST_SELECTION, CP_ACP };
    SendMessage(EM_SETTEXTEX, (WPARAM)&st, (LPARAM)strRtf.GetString());
}

void CRTFView::OnInsertTable()
{
    CInsertTableDlgRTF dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    InsertRtf(TableRtf(dialog.m_nColumns, dialog.m_nRows));
}

namespace
{
// Renders the picture on white and puts it into the rich edit as a static object.
BOOL InsertPicture(CRTFView* pView, IPicture* pPicture)
{
    CEnBitmap bitmap;
    if (!bitmap.AttachPicture(pPicture, RGB(255, 255, 255)))
        return FALSE;
    IRichEditOle* pRichEditOle = nullptr;
    pView->SendMessage(EM_GETOLEINTERFACE, 0, (LPARAM)&pRichEditOle);
    if (!pRichEditOle)
        return FALSE;
    BOOL bInserted = TRUE;
    try
    {
        CImageDataObject::InsertBitmap(pRichEditOle, (HBITMAP)bitmap.Detach());  // the object owns the bitmap
    }
    catch (CException* e)
    {
        e->Delete();
        bInserted = FALSE;
    }
    pRichEditOle->Release();
    return bInserted;
}
}

BOOL CRTFView::InsertPictureFile(const CString& strPath)
{
    CTapBitmap picture;
    CString strCause;
    if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
        strCause = "The file cannot be found.";
    else if (!picture.Load(strPath))
        strCause = "The file is no picture that can be read, or it is cut short.";
    else if (!InsertPicture(this, picture.GetPicture()))
        strCause = "The picture could not be put into the note.";
    if (strCause.IsEmpty())
        return TRUE;
    CNoteTreeHooks::pfnShowWarning("Could not load image.\n" + strPath + "\n" + strCause, "Velmora");
    return FALSE;
}

void CRTFView::OnInsertPicture()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_READONLY | OFN_FILEMUSTEXIST,
                       "All image file|*.bmp;*.jpg;*.gif|Bitmap Files (*.bmp)|*.bmp|JPEG Files (*.jpg)|*.jpg|GIF Files "
                       "(*.gif)|*.gif||");
    if (dialog.DoModal() == IDOK)
        InsertPictureFile(dialog.GetPathName());
}

BOOL CRTFView::InsertIcon(int nIcon)
{
    HICON hIcon = ::ImageList_GetIcon(g_imgNoteIcons.GetSafeHandle(), nIcon, ILD_NORMAL);
    IPicture* pPicture = nullptr;
    if (hIcon)
    {
        // the icon as a picture in memory: nothing is written to disk
        PICTDESC desc = {};
        desc.cbSizeofstruct = sizeof(desc);
        desc.picType = PICTYPE_ICON;
        desc.icon.hicon = hIcon;
        ::OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, (void**)&pPicture);
    }
    const BOOL bInserted = pPicture && InsertPicture(this, pPicture);
    if (pPicture)
        pPicture->Release();
    else if (hIcon)
        ::DestroyIcon(hIcon);
    if (!bInserted)
        CNoteTreeHooks::pfnShowWarning("Could not load icon.", "Velmora");
    return bInserted;
}

void CRTFView::OnInsertIcon()
{
    int nIcon = -1;
    if (CNoteToolHooks::pfnPickIcon(nIcon, nullptr))
        InsertIcon(nIcon);
}
