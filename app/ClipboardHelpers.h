// Plain text on the clipboard (CF_TEXT). The owner is the application's main window.
#pragma once

#include <windows.h>
#include "framework/Framework.h"

BOOL CopyTextToClipboard(LPCSTR pszText, HWND hOwner);
BOOL GetClipboardText(CString& strText, HWND hOwner);
