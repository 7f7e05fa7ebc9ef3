#include "model/PasteLimit.h"
#include "framework/TooLargeException.h"
#include "model/ModelHooks.h"
#include "model/NoteTextLimit.h"

#include <vector>

namespace
{
BOOL IsPlainText(UINT nFormat)
{
    return nFormat == CF_TEXT || nFormat == CF_UNICODETEXT || nFormat == CF_OEMTEXT;
}

BOOL IsMarkup(UINT nFormat)
{
    static const UINT kRtf = ::RegisterClipboardFormatA("Rich Text Format");
    static const UINT kHtml = ::RegisterClipboardFormatA("HTML Format");
    return nFormat == kRtf || nFormat == kHtml;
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
        HANDLE hData = ::GetClipboardData(nFormat);
        return hData ? ::GlobalSize(hData) : 0;
    });
    ::CloseClipboard();
    return nLargest;
}

ULONGLONG CPasteLimit::DataObjectTextBytes(IDataObject* pData)
{
    IEnumFORMATETC* pEnum = NULL;
    if (!pData || FAILED(pData->EnumFormatEtc(DATADIR_GET, &pEnum)) || !pEnum)
        return 0;
    std::vector<UINT> offered;
    FORMATETC format = {};
    while (pEnum->Next(1, &format, NULL) == S_OK)
    {
        if (format.ptd)
            ::CoTaskMemFree(format.ptd);
        if (format.tymed & TYMED_HGLOBAL)
            offered.push_back(format.cfFormat);
    }
    pEnum->Release();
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

BOOL CPasteLimit::Allows(ULONGLONG nNoteBytes, ULONGLONG nReplacedBytes, ULONGLONG nPastedBytes)
{
    ULONGLONG nKept = nNoteBytes > nReplacedBytes ? nNoteBytes - nReplacedBytes : 0;
    if (nKept <= kMaxNoteTextBytes && nPastedBytes <= kMaxNoteTextBytes - nKept)
        return TRUE;
    CModelHooks::pfnShowWarning(
        CTooLargeException::Describe("The note with the pasted text", nKept + nPastedBytes, kMaxNoteTextBytes));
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
    return ::GetKeyState(VK_MENU) >= 0 && ((wParam == 'V' && bCtrl) || (wParam == VK_INSERT && bShift && !bCtrl));
}
