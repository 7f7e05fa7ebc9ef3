#pragma once
// Message boxes with the program's fixed captions. None translates its text.
#include "framework/String.h"

class CWnd;

void ShowWarning(const CString& text, const CString& caption);
void ShowInformation(const CString& text, CWnd* pOwner = nullptr);
void ShowError(const CString& text);
int AskQuestion(const CString& text);   // IDYES or IDNO
int AskWarning(const CString& text);    // IDYES or IDNO
