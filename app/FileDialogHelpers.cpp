#include "app/FileDialogHelpers.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

namespace
{
const char FolderSection[] = "SettingsPath";
const char FileSection[] = "CMainFrame";

bool HasKey(LPCSTR pszKey)
{
    return pszKey != NULL && *pszKey != 0;
}

int CALLBACK SelectInitialFolder(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED && lpData != 0)
        ::SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, lpData);
    return 0;
}
}

CString GetInitialBrowseFolder(const CString& strFolder, LPCSTR pszKey, CProfileStore* pProfile)
{
    if (!strFolder.IsEmpty() || !HasKey(pszKey))
        return strFolder;
    return pProfile != NULL ? pProfile->GetProfileString(FolderSection, pszKey, "C:\\") : CString("C:\\");
}

BOOL BrowseForFolder(CString& strFolder, LPCSTR pszTitle, LPCSTR pszKey, CProfileStore* pProfile)
{
    CString strInitial = GetInitialBrowseFolder(strFolder, pszKey, pProfile);
    char szDisplayName[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.pszDisplayName = szDisplayName;
    info.lpszTitle = pszTitle;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = SelectInitialFolder;
    info.lParam = (LPARAM)(LPCSTR)strInitial;
    LPITEMIDLIST pidl = ::SHBrowseForFolderA(&info);
    if (pidl == NULL)
        return FALSE;
    char szPath[MAX_PATH] = "";
    BOOL bChosen = ::SHGetPathFromIDListA(pidl, szPath);
    ::CoTaskMemFree(pidl);
    if (!bChosen)
        return FALSE;
    strFolder = szPath;
    if (HasKey(pszKey) && pProfile != NULL)
        pProfile->WriteProfileString(FolderSection, pszKey, strFolder);
    return TRUE;
}

BOOL BrowseForFileWithProfile(CString& strPath, LPCSTR pszKey, CProfileStore* pProfile)
{
    CString strInitial = strPath;
    if (HasKey(pszKey) && pProfile != NULL)
        strInitial = pProfile->GetProfileString(FileSection, pszKey, "");
    char szFile[MAX_PATH * 4];
    lstrcpynA(szFile, strInitial, sizeof(szFile));
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = sizeof(szFile);
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!::GetOpenFileNameA(&ofn))
        return FALSE;
    strPath = szFile;
    if (HasKey(pszKey) && pProfile != NULL)
        pProfile->WriteProfileString(FileSection, pszKey, strPath);
    return TRUE;
}

BOOL ShowFileProperties(const CString& strPath, HWND hOwner)
{
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_INVOKEIDLIST;
    info.hwnd = hOwner;
    info.lpVerb = "properties";
    info.lpFile = strPath;
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExA(&info);
}
