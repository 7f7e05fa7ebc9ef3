#include "model/ModelHooks.h"

namespace
{
void NoModifiedFlag() {}
CString NoDocumentPath() { return CString(); }
int FirstIcon() { return 0; }
BOOL OwnIcons() { return FALSE; }
}

void (*CModelHooks::pfnSetModified)() = NoModifiedFlag;
CString (*CModelHooks::pfnGetDocumentPath)() = NoDocumentPath;
int (*CModelHooks::pfnGetDefaultIcon)() = FirstIcon;
BOOL (*CModelHooks::pfnUseStandardTreeIcons)() = OwnIcons;

void CModelHooks::ResetToDefaults()
{
    pfnSetModified = NoModifiedFlag;
    pfnGetDocumentPath = NoDocumentPath;
    pfnGetDefaultIcon = FirstIcon;
    pfnUseStandardTreeIcons = OwnIcons;
}

CString CModelHooks::ReadTextFile(const CString& strPath)
{
    HANDLE hFile = CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return CString();
    CString strText;
    DWORD dwSizeHigh = 0;
    DWORD dwSize = GetFileSize(hFile, &dwSizeHigh);
    if (dwSize != INVALID_FILE_SIZE && dwSizeHigh == 0 && dwSize < 0x7FFFFFFF)
    {
        char* pBuffer = strText.GetBufferSetLength(static_cast<int>(dwSize));
        DWORD dwRead = 0;
        if (!ReadFile(hFile, pBuffer, dwSize, &dwRead, NULL))
            dwRead = 0;
        strText.ReleaseBuffer(static_cast<int>(dwRead));
    }
    CloseHandle(hFile);
    return strText;
}

BOOL CModelHooks::WriteTextFile(const CString& strPath, const CString& strText)
{
    HANDLE hFile = CreateFileA(strPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD dwWritten = 0;
    BOOL bOk = WriteFile(hFile, strText.GetString(), strText.GetLength(), &dwWritten, NULL)
               && dwWritten == static_cast<DWORD>(strText.GetLength());
    CloseHandle(hFile);
    return bOk;
}
