// The rich-text view's inserts of tables, pictures and icons.
#include "richtext/RTFView.h"
#include "framework/Exception.h"
#include "framework/FileDialog.h"
#include "mainwnd/NoteImages.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/PasteLimit.h"
#include "richtext/InsertTableDlgRTF.h"
#include "richtext/PictureForm.h"
#include "richtext/TableRtf.h"
#include "richtext/TapBitmap.h"
#include "tools/NoteToolHooks.h"
#include "toolkit/EnBitmap.h"

#include <commctrl.h>
#include <olectl.h>

// EM_SETTEXTEX takes text that opens with an RTF header as RTF, so the table arrives as a table
// and not as its source. ST_SELECTION replaces just the selection instead of the whole note, and
// ST_KEEPUNDO leaves the undo stack in place.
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
// Callers must tell kTooLarge from kFailed: by then AllowsAddition has already told the user, so a
// second message would be one too many. Only kInserted counts as success.
enum class Insertion { kInserted, kFailed, kTooLarge, kUnwritable };

const char* const kUnwritableCause = "This system's rich-text control cannot write the picture into a note's text.";

// Renders the picture on white and puts it into the rich edit as a static object, unless
// the note could not hold it (the warning has told so then) or the control could not write it.
Insertion InsertPicture(CRTFView* pView, IPicture* pPicture)
{
    CEnBitmap bitmap;
    if (!bitmap.AttachPicture(pPicture, RGB(255, 255, 255)))
        return Insertion::kFailed;
    // The size is checked before the control is touched, so a refusal leaves the note as it was.
    if (!pView->AllowsAddition(CPasteLimit::StoredBitmapBytes(bitmap), "The note with the picture"))
        return Insertion::kTooLarge;
    // EM_GETOLEINTERFACE hands over a counted reference, which the Release at the end gives back.
    // The pointer starts as null so that a control that does not answer is seen as a failure.
    IRichEditOle* pRichEditOle = nullptr;
    pView->SendMessage(EM_GETOLEINTERFACE, 0, (LPARAM)&pRichEditOle);
    if (!pRichEditOle)
        return Insertion::kFailed;
    Insertion result = Insertion::kInserted;
    try
    {
        // the object owns the bitmap
        if (CPictureForm::InsertWritable(pRichEditOle, pView->m_hWnd, (HBITMAP)bitmap.Detach()))
            pView->SyncClientItems();
        else
            result = Insertion::kUnwritable;
    }
    catch (CException* e)
    {
        // The exception goes no further: it is freed here and turned into a result, so the Release
        // below still runs.
        e->Delete();
        result = Insertion::kFailed;
    }
    pRichEditOle->Release();
    return result;
}
}

// Tries the steps in order and keeps the cause of the first one that fails: no such file, no
// readable picture, no insert, no way to write it. kTooLarge sets no cause, so that case returns
// FALSE without a second warning.
BOOL CRTFView::InsertPictureFile(const CString& strPath)
{
    CTapBitmap picture;
    CString strCause;
    Insertion result = Insertion::kFailed;
    if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
        strCause = "The file cannot be found.";
    else if (!picture.Load(strPath))
        strCause = "The file is no picture that can be read, or it is cut short.";
    else if ((result = InsertPicture(this, picture.GetPicture())) == Insertion::kFailed)
        strCause = "The picture could not be put into the note.";
    else if (result == Insertion::kUnwritable)
        strCause = kUnwritableCause;
    if (strCause.IsEmpty())
        return result == Insertion::kInserted;
    CNoteTreeHooks::pfnShowWarning("Could not load image.\n" + strPath + "\n" + strCause, "Velmora");
    return FALSE;
}

void CRTFView::OnInsertPicture()
{
    // Labels and patterns alternate between the bars, and the double bar ends the list.
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "All image file|*.bmp;*.jpg;*.gif|Bitmap Files (*.bmp)|*.bmp|JPEG Files (*.jpg)|*.jpg|GIF Files "
                       "(*.gif)|*.gif||");
    if (dialog.DoModal() == IDOK)
        InsertPictureFile(dialog.GetPathName());
}

// An index without an icon gives a null handle, which ends as kFailed with its warning. As in
// InsertPictureFile, kTooLarge returns FALSE silently.
BOOL CRTFView::InsertIcon(int nIcon)
{
    // The image list makes a new icon that has to be destroyed once. The TRUE passed to
    // OleCreatePictureIndirect gives it to the picture, which destroys it on its last Release; if
    // no picture was made, DestroyIcon below does it.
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
    const Insertion result = pPicture ? InsertPicture(this, pPicture) : Insertion::kFailed;
    if (pPicture)
        pPicture->Release();
    else if (hIcon)
        ::DestroyIcon(hIcon);
    if (result == Insertion::kFailed)
        CNoteTreeHooks::pfnShowWarning("Could not load icon.", "Velmora");
    else if (result == Insertion::kUnwritable)
        CNoteTreeHooks::pfnShowWarning(CString("Could not load icon.\n") + kUnwritableCause, "Velmora");
    return result == Insertion::kInserted;
}

void CRTFView::OnInsertIcon()
{
    int nIcon = -1;
    if (CNoteToolHooks::pfnPickIcon(nIcon, nullptr))
        InsertIcon(nIcon);
}
