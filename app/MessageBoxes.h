#pragma once
// Message boxes with the program's fixed captions. None translates its text.
#include "framework/String.h"

class CWnd;

void ShowWarning(const CString& text, const CString& caption, CWnd* pOwner = nullptr);
void ShowInformation(const CString& text, CWnd* pOwner = nullptr);
void ShowError(const CString& text);
int AskQuestion(const CString& text);   // IDYES or IDNO
int AskWarning(const CString& text);    // IDYES or IDNO
BOOL AskToGoOn(const CString& text);    // a warning with OK and Cancel: TRUE for OK
// IDYES at once when "Settings" holds a non-zero value under the key; otherwise asks
// Yes/No with a "Don't ask me again" box, and a ticked Yes stores 1 under the key.
int AskOnce(const CString& text, const CString& key, const CString& caption);
