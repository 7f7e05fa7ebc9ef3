#pragma once
// The font dialogs of the settings pages and the byte blocks their fonts are stored in.
#include <windows.h>
#include <commdlg.h>
#include <richedit.h>

class CSettingsFontDialogs
{
public:
    enum { kBlockSize = 60 };  // LOGFONTA and CHARFORMATA both take 60 bytes

    // The system's font dialog started from the font; TRUE with the choice. Tests replace them.
    static BOOL (*pfnPickLogFont)(LOGFONTA& lf, COLORREF& clr, DWORD dwFlags);
    static BOOL (*pfnPickCharFormat)(CHARFORMATA& cf, DWORD dwFlags);

    // A stored block of exactly the size of the structure into it; FALSE (it unchanged) otherwise.
    static BOOL ReadBlock(const char* pszKey, void* pData, UINT nSize);
    static void WriteBlock(const char* pszKey, const void* pData, UINT nSize);
};
