// Letting the user pick a folder or a file that the program remembers per purpose.
#pragma once

#include <windows.h>
#include "framework/Framework.h"

// The application's registry profile, where the chosen folders and files are remembered.
class CProfileStore
{
public:
    virtual ~CProfileStore() {}
    virtual CString GetProfileString(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault) = 0;
    virtual BOOL WriteProfileString(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue) = 0;
};

// Returns TRUE when a folder was chosen; an empty folder starts at the one remembered
// under the key in "SettingsPath" (default "C:\"). Without a profile nothing is remembered.
BOOL BrowseForFolder(CString& strFolder, LPCSTR pszTitle, LPCSTR pszKey, CProfileStore* pProfile);

// Returns TRUE when a file was chosen; with a key the file is remembered in "CMainFrame".
BOOL BrowseForFileWithProfile(CString& strPath, LPCSTR pszKey, CProfileStore* pProfile);

// Opens the shell's properties sheet of a file; FALSE when the shell refused.
BOOL ShowFileProperties(const CString& strPath, HWND hOwner);

// The first folder BrowseForFolder offers.
CString GetInitialBrowseFolder(const CString& strFolder, LPCSTR pszKey, CProfileStore* pProfile);
