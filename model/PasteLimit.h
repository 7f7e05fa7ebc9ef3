// Keeps a paste from growing a note beyond what a note holds (kMaxNoteTextBytes):
// a view asks before its control takes the text, and a refusal tells the user why.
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
    // Whether a note of nNoteBytes stays within the limit with nPastedBytes in place
    // of nReplacedBytes of it; when not, the warning says so and names the size.
    static BOOL Allows(ULONGLONG nNoteBytes, ULONGLONG nReplacedBytes, ULONGLONG nPastedBytes);
    // Allows with the clipboard's text.
    static BOOL AllowsClipboard(ULONGLONG nNoteBytes, ULONGLONG nReplacedBytes);
    // Whether an edit control's message is a paste: WM_PASTE, or Ctrl+V or
    // Shift+Insert going down.
    static BOOL IsPasteMessage(UINT message, WPARAM wParam);
};
