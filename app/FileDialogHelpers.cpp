/*
 * Lets the user pick a folder or a file and remembers the choice in the profile under the caller's
 * key. For folders a path passed in wins over the remembered one; for files the remembered one
 * replaces it. Cancelling leaves both the caller's path and the profile unchanged.
 */
#include "app/FileDialogHelpers.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include "toolkit/FileDialogST.h"

namespace
{
const char FolderSection[] = "SettingsPath";
const char FileSection[] = "CMainFrame";

bool HasKey(LPCSTR pszKey)
{
    return pszKey != NULL && *pszKey != 0;
}

}

CString GetInitialBrowseFolder(const CString& strFolder, LPCSTR pszKey, CProfileStore* pProfile)
{
    // Without a key there is nothing to look up, so even an empty folder is returned as it is.
    if (!strFolder.IsEmpty() || !HasKey(pszKey))
        return strFolder;
    return pProfile != NULL ? pProfile->GetProfileString(FolderSection, pszKey, "C:\\") : CString("C:\\");
}

BOOL BrowseForFolder(CString& strFolder, LPCSTR pszTitle, LPCSTR pszKey, CProfileStore* pProfile)
{
    CString strInitial = GetInitialBrowseFolder(strFolder, pszKey, pProfile);
    CFileDialogST dlg;
    if (dlg.SelectFolder(pszTitle, strInitial, BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE) != IDOK)
        return FALSE;
    strFolder = dlg.GetSelectedFolder();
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
    // The dialog takes its initial name from this buffer and returns the choice in it. The copy is
    // cut to fit and stays zero-terminated.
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
    // The "properties" verb comes from the item's shortcut-menu handler, and ShellExecuteEx
    // reaches it only with this flag.
    info.fMask = SEE_MASK_INVOKEIDLIST;
    info.hwnd = hOwner;
    info.lpVerb = "properties";
    info.lpFile = strPath;
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExA(&info);
}
