/*
 * Works out how many bytes a paste, drop or inserted bitmap would add to a note and weighs them
 * against the note text limit. The clipboard and data object readers gather the offered formats
 * and let LargestText pick the biggest text, while pictures, files and objects go through
 * MediumBytes, which chooses a measure by storage medium. Data that cannot be opened or read
 * counts as 0 bytes. Allows makes the comparison and shows the warning itself, so its caller only
 * has to act on the answer.
 */
#include "model/PasteLimit.h"
#include "framework/TooLargeException.h"
#include "model/ModelHooks.h"
#include "model/NoteTextLimit.h"

#include <shellapi.h>
#include <string>
#include <vector>

namespace
{
BOOL IsPlainText(UINT nFormat)
{
    return nFormat == CF_TEXT || nFormat == CF_UNICODETEXT || nFormat == CF_OEMTEXT;
}

BOOL IsMarkup(UINT nFormat)
{
    // The system hands out these numbers at run time, the same one for the same name, so they
    // cannot be case labels; static keeps them after the first call.
    static const UINT kRtf = ::RegisterClipboardFormatA("Rich Text Format");
    static const UINT kHtml = ::RegisterClipboardFormatA("HTML Format");
    return nFormat == kRtf || nFormat == kHtml;
}

// The forms in which a control inserts a picture, a file or an object.
BOOL IsObjectFormat(const FORMATETC& format)
{
    switch (format.cfFormat)
    {
    case CF_HDROP:
    case CF_BITMAP:
    case CF_DIB:
    case CF_DIBV5:
    case CF_ENHMETAFILE:
    case CF_METAFILEPICT:
        return TRUE;
    default:
        // Here tymed is a bit mask of the media offered, so one storage or stream bit is enough.
        return (format.tymed & (TYMED_ISTORAGE | TYMED_ISTREAM)) != 0;
    }
}

// The formats the data object offers, without target devices.
std::vector<FORMATETC> OfferedFormats(IDataObject* pData)
{
    std::vector<FORMATETC> offered;
    IEnumFORMATETC* pEnum = NULL;
    // A null object or a failed enumeration gives an empty list, so the callers' loops never reach
    // GetData with a null pointer.
    if (!pData || FAILED(pData->EnumFormatEtc(DATADIR_GET, &pEnum)) || !pEnum)
        return offered;
    FORMATETC format = {};
    while (pEnum->Next(1, &format, NULL) == S_OK)
    {
        // The receiver of an enumerated format owns its target device block; the pointer is
        // cleared before the copy so that no list entry points at freed memory.
        if (format.ptd)
            ::CoTaskMemFree(format.ptd);
        format.ptd = NULL;
        offered.push_back(format);
    }
    pEnum->Release();
    return offered;
}

// The sizes of the files a CF_HDROP block names.
ULONGLONG DroppedFileBytes(HGLOBAL hGlobal)
{
    HDROP hDrop = static_cast<HDROP>(hGlobal);
    ULONGLONG nBytes = 0;
    const UINT nFiles = ::DragQueryFileW(hDrop, 0xFFFFFFFF, NULL, 0);
    for (UINT i = 0; i < nFiles; ++i)
    {
        // The length returned leaves out the closing NUL, which the buffer must have room for.
        std::wstring path(::DragQueryFileW(hDrop, i, NULL, 0) + 1, L'\0');
        WIN32_FILE_ATTRIBUTE_DATA data;
        // A file whose name or attributes cannot be read adds nothing; the size comes in two
        // 32-bit halves, so high 1 and low 0 make 4294967296 bytes.
        if (::DragQueryFileW(hDrop, i, &path[0], static_cast<UINT>(path.size())) &&
            ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
            nBytes += (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    return nBytes;
}

// The bytes of every stream in the storage and below it.
ULONGLONG StorageBytes(IStorage* pStorage)
{
    IEnumSTATSTG* pEnum = NULL;
    if (!pStorage || FAILED(pStorage->EnumElements(0, NULL, 0, &pEnum)) || !pEnum)
        return 0;
    ULONGLONG nBytes = 0;
    STATSTG stat = {};
    while (pEnum->Next(1, &stat, NULL) == S_OK)
    {
        if (stat.type == STGTY_STREAM)
            nBytes += stat.cbSize.QuadPart;
        IStorage* pChild = NULL;
        // A child storage must be opened for exclusive use; one that does not open is left out of
        // the sum.
        if (stat.type == STGTY_STORAGE &&
            SUCCEEDED(pStorage->OpenStorage(stat.pwcsName, NULL, STGM_READ | STGM_SHARE_EXCLUSIVE, NULL, 0, &pChild)))
        {
            nBytes += StorageBytes(pChild);
            pChild->Release();
        }
        ::CoTaskMemFree(stat.pwcsName);
    }
    pEnum->Release();
    return nBytes;
}

// The bytes of the pixel rows alone: 100 by 50 pixels at 32 bits give 400 * 50 = 20000. No bitmap
// gives 0.
ULONGLONG BitmapBits(HBITMAP hBitmap)
{
    BITMAP bm = {};
    if (!hBitmap || !::GetObjectA(hBitmap, sizeof bm, &bm))
        return 0;
    return static_cast<ULONGLONG>(bm.bmWidthBytes) * static_cast<ULONGLONG>(bm.bmHeight);
}

// The bytes of one medium: files named by a drop, a block, a bitmap, a metafile, a stream or a storage.
ULONGLONG MediumBytes(UINT nFormat, const STGMEDIUM& medium)
{
    switch (medium.tymed)
    {
    case TYMED_HGLOBAL:
        // A drop's block holds only file names, so its own size would say nothing of the files'
        // content.
        return nFormat == CF_HDROP ? DroppedFileBytes(medium.hGlobal) : ::GlobalSize(medium.hGlobal);
    case TYMED_GDI:
        return BitmapBits(medium.hBitmap);
    case TYMED_ENHMF:
        // With no buffer given, the call only returns the size it would need.
        return ::GetEnhMetaFileBits(medium.hEnhMetaFile, 0, NULL);
    case TYMED_MFPICT:
    {
        const METAFILEPICT* pPict = static_cast<const METAFILEPICT*>(::GlobalLock(medium.hMetaFilePict));
        ULONGLONG nBytes = pPict ? ::GetMetaFileBitsEx(pPict->hMF, 0, NULL) : 0;
        ::GlobalUnlock(medium.hMetaFilePict);
        return nBytes;
    }
    case TYMED_ISTREAM:
    {
        STATSTG stat = {};
        return medium.pstm && SUCCEEDED(medium.pstm->Stat(&stat, STATFLAG_NONAME)) ? stat.cbSize.QuadPart : 0;
    }
    case TYMED_ISTORAGE:
        return StorageBytes(medium.pstg);
    default:
        return 0;
    }
}

// The largest text of the formats offered, in the order offered: of the plain text
// forms only the first counts, since the system makes the others from it.
template <class Measure>
ULONGLONG LargestText(const std::vector<UINT>& offered, Measure measure)
{
    ULONGLONG nLargest = 0;
    BOOL bPlainSeen = FALSE;
    for (UINT nFormat : offered)
    {
        // Skips a second plain form and whatever is neither plain nor markup. Unicode text of 2002
        // bytes, then CF_TEXT of 1001, then rich text of 5000 measure as 1001, skipped and 5000,
        // so the result is 5000.
        if (IsPlainText(nFormat) ? bPlainSeen : !IsMarkup(nFormat))
            continue;
        bPlainSeen = bPlainSeen || IsPlainText(nFormat);
        ULONGLONG nBytes = measure(nFormat);
        nBytes = nFormat == CF_UNICODETEXT ? nBytes / sizeof(wchar_t) : nBytes;
        nLargest = nBytes > nLargest ? nBytes : nLargest;
    }
    return nLargest;
}
}

ULONGLONG CPasteLimit::ClipboardTextBytes()
{
    if (!::OpenClipboard(NULL))
        return 0;
    std::vector<UINT> offered;
    for (UINT nFormat = ::EnumClipboardFormats(0); nFormat; nFormat = ::EnumClipboardFormats(nFormat))
        offered.push_back(nFormat);
    ULONGLONG nLargest = LargestText(offered, [](UINT nFormat) -> ULONGLONG {
        // The handle stays the clipboard's property and must not be freed here, unlike the medium
        // GetData fills, which its caller releases.
        HANDLE hData = ::GetClipboardData(nFormat);
        return hData ? ::GlobalSize(hData) : 0;
    });
    ::CloseClipboard();
    return nLargest;
}

ULONGLONG CPasteLimit::DataObjectTextBytes(IDataObject* pData)
{
    std::vector<UINT> offered;
    for (const FORMATETC& format : OfferedFormats(pData))
        if (format.tymed & TYMED_HGLOBAL)
            offered.push_back(format.cfFormat);
    return LargestText(offered, [pData](UINT nFormat) -> ULONGLONG {
        FORMATETC wanted = {static_cast<CLIPFORMAT>(nFormat), NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium = {};
        if (FAILED(pData->GetData(&wanted, &medium)))
            return 0;
        ULONGLONG nBytes = medium.tymed == TYMED_HGLOBAL ? ::GlobalSize(medium.hGlobal) : 0;
        ::ReleaseStgMedium(&medium);
        return nBytes;
    });
}

ULONGLONG CPasteLimit::DataObjectObjectBytes(IDataObject* pData)
{
    ULONGLONG nLargest = 0;
    for (FORMATETC format : OfferedFormats(pData))
    {
        if (!IsObjectFormat(format))
            continue;
        STGMEDIUM medium = {};
        if (FAILED(pData->GetData(&format, &medium)))
            continue;
        // Doubled for the two hex digits a byte takes in rich text, so a file of 1000 bytes counts
        // 2000.
        ULONGLONG nBytes = 2 * MediumBytes(format.cfFormat, medium);
        ::ReleaseStgMedium(&medium);
        nLargest = nBytes > nLargest ? nBytes : nLargest;
    }
    return nLargest;
}

ULONGLONG CPasteLimit::StoredBitmapBytes(HBITMAP hBitmap)
{
    return 2 * BitmapBits(hBitmap);
}

BOOL CPasteLimit::Allows(ULONGLONG nNoteBytes, ULONGLONG nReplacedBytes, ULONGLONG nPastedBytes,
                         const char* pszWhat)
{
    const ULONGLONG nLimit = MaxNoteTextBytes();
    // The sizes are unsigned: a replaced part larger than the note must give 0, not wrap round to
    // a huge number.
    ULONGLONG nKept = nNoteBytes > nReplacedBytes ? nNoteBytes - nReplacedBytes : 0;
    // Compares by subtraction so that a huge paste cannot overflow a sum; the first test keeps
    // that subtraction from wrapping. With a limit of 100, a note of 90 and 20 replaced, 70 are
    // kept: 30 more pass and 31 are refused. A kept part already over the limit refuses even an
    // empty paste.
    if (nKept <= nLimit && nPastedBytes <= nLimit - nKept)
        return TRUE;
    CModelHooks::pfnShowWarning(CTooLargeException::Describe(pszWhat, nKept + nPastedBytes, nLimit));
    return FALSE;
}

BOOL CPasteLimit::AllowsClipboard(ULONGLONG nNoteBytes, ULONGLONG nReplacedBytes)
{
    return Allows(nNoteBytes, nReplacedBytes, ClipboardTextBytes());
}

BOOL CPasteLimit::IsPasteMessage(UINT message, WPARAM wParam)
{
    if (message != WM_KEYDOWN)
        return message == WM_PASTE;
    BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0;
    // GetKeyState is negative while a key is down, so Alt held rules out both shortcuts.
    // Ctrl+Shift+V still counts as a paste, but Ctrl+Shift+Insert does not.
    return ::GetKeyState(VK_MENU) >= 0 && ((wParam == 'V' && bCtrl) || (wParam == VK_INSERT && bShift && !bCtrl));
}
