// Keeps a paste, a drop or an insertion from growing a note beyond what a note holds
// (MaxNoteTextBytes): a view asks before its control takes the data, and a refusal
// tells the user why.
#pragma once

#include <windows.h>
#include <objidl.h>

class CPasteLimit
{
public:
    // The largest text the clipboard offers (plain, Unicode, rich text or HTML),
    // in bytes; a Unicode character counts one byte, as a note stores it.
    static ULONGLONG ClipboardTextBytes();
    // The same of a data object being pasted or dropped.
    static ULONGLONG DataObjectTextBytes(IDataObject* pData);
    // What the pictures, files and embedded objects of a data object add to stored rich
    // text, which writes them at two hex digits a byte: the largest of them, as a control
    // takes one. A dropped file counts with its content.
    static ULONGLONG DataObjectObjectBytes(IDataObject* pData);
    // What a bitmap adds to stored rich text: its bits, at two hex digits a byte.
    static ULONGLONG StoredBitmapBytes(HBITMAP hBitmap);
    // Whether a note of nNoteBytes stays within the limit with nPastedBytes in place
    // of nReplacedBytes of it; when not, the warning says so, naming the note as
    // pszWhat and the size.
    static BOOL Allows(ULONGLONG nNoteBytes, ULONGLONG nReplacedBytes, ULONGLONG nPastedBytes,
                       const char* pszWhat = "The note with the pasted text");
    // Allows with the clipboard's text.
    static BOOL AllowsClipboard(ULONGLONG nNoteBytes, ULONGLONG nReplacedBytes);
    // Whether an edit control's message is a paste: WM_PASTE, or Ctrl+V or
    // Shift+Insert going down.
    static BOOL IsPasteMessage(UINT message, WPARAM wParam);
};
