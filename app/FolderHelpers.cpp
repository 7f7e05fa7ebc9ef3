#include "app/FolderHelpers.h"
#include "framework/Dialog.h"
#include "app/Path.h"

#include <shlobj.h>
#include <stdio.h>
#include <algorithm>
#include <vector>

namespace
{
// A junction or symbolic link to a folder; walks never follow it out of the folder.
bool IsFolderLink(const CString& strPath)
{
    DWORD dwAttributes = ::GetFileAttributesA(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The names in a folder (given with its trailing backslash), without "." and "..".
void ListFolderNames(const CString& strFolder, CStringArray& arrNames)
{
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(strFolder + "*.*", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if (strcmp(data.cFileName, ".") != 0 && strcmp(data.cFileName, "..") != 0)
            arrNames.Add(data.cFileName);
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
}

void ReportWalkError(LPCSTR pszText)
{
    ::MessageBoxA(AfxGetModalOwner(NULL), pszText, "catch", MB_OK | MB_ICONERROR);
}

void DeleteRecursively(const CString& strPath)
{
    if (!DirectoryExists(strPath))
    {
        ::DeleteFileA(strPath);
        return;
    }
    if (!IsFolderLink(strPath))
    {
        CString strFolder = AddTrailingSlash(strPath);
        CStringArray arrNames;
        ListFolderNames(strFolder, arrNames);
        for (int i = 0; i < arrNames.GetSize(); i++)
            DeleteRecursively(strFolder + arrNames[i]);
    }
    ::RemoveDirectoryA(strPath);
}

ULONGLONG SizeRecursively(const CString& strPath)
{
    if (!DirectoryExists(strPath))
    {
        ULONGLONG nSize = 0;
        CPath(strPath).GetFileSize(nSize);
        return nSize;
    }
    if (IsFolderLink(strPath))
        return 0;
    CString strFolder = AddTrailingSlash(strPath);
    CStringArray arrNames;
    ListFolderNames(strFolder, arrNames);
    ULONGLONG nTotal = 0;
    for (int i = 0; i < arrNames.GetSize(); i++)
        nTotal += SizeRecursively(strFolder + arrNames[i]);
    return nTotal;
}
}

BOOL DeleteFolderOrFile(const CString& strPath)
{
    // An empty path would otherwise walk the root of the current drive.
    if (strPath.IsEmpty())
        return TRUE;
    try
    {
        DeleteRecursively(strPath);
    }
    catch (...)
    {
        ReportWalkError("Error in DeleteFolderOrFile");
    }
    return ::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES;
}

BOOL GetAllFilesInThisFolder(const CString& strPath, CStringArray& arrFiles, BOOL bRecursive, BOOL bFoldersOnly)
{
    if (strPath.IsEmpty())
        return TRUE;
    try
    {
        if (!DirectoryExists(strPath))
        {
            if (!bFoldersOnly && ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES)
                arrFiles.Add(strPath);
            return TRUE;
        }
        CString strFolder = AddTrailingSlash(strPath);
        CStringArray arrNames;
        ListFolderNames(strFolder, arrNames);
        for (int i = 0; i < arrNames.GetSize(); i++)
        {
            CString strFull = strFolder + arrNames[i];
            if (DirectoryExists(strFull))
            {
                if (bRecursive && !IsFolderLink(strFull))
                    GetAllFilesInThisFolder(strFull, arrFiles, bRecursive, bFoldersOnly);
                arrFiles.Add(strFull);
            }
            else if (!bFoldersOnly)
                arrFiles.Add(strFull);
        }
    }
    catch (...)
    {
        ReportWalkError("Error in GetAllFilesInThisFolder");
    }
    return TRUE;
}

BOOL GetAllFilesInThisFolderSorted(const CString& strPath, CStringArray& arrFiles, BOOL bRecursive,
                                   BOOL bFoldersOnly)
{
    BOOL bResult = GetAllFilesInThisFolder(strPath, arrFiles, bRecursive, bFoldersOnly);
    std::vector<CString> sorted(arrFiles.GetData(), arrFiles.GetData() + arrFiles.GetSize());
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return strcmp(a, b) < 0; });
    for (size_t i = 0; i < sorted.size(); i++)
        arrFiles[(INT_PTR)i] = sorted[i];
    return bResult;
}

BOOL FileExists(const CString& strPath)
{
    if (strPath.IsEmpty())
        return FALSE;
    DWORD dwAttributes = ::GetFileAttributesA(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL DirectoryExists(const CString& strPath)
{
    // a missing path is none: its attribute query gives all bits
    const DWORD dwAttributes = ::GetFileAttributesA(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString GetAppFolder()
{
    char szPath[MAX_PATH * 4];
    DWORD n = ::GetModuleFileNameA(NULL, szPath, sizeof(szPath));
    if (n == 0 || n >= sizeof(szPath))
        return CString();
    return GetFolderFromPath(szPath);
}

CString GetFileNameFromPath(const CString& strPath)
{
    int nSlash = strPath.ReverseFind('\\');
    if (nSlash < 0 || nSlash == strPath.GetLength() - 1)
        return strPath;
    return strPath.Mid(nSlash + 1);
}

CString GetFolderFromPath(const CString& strPath)
{
    return strPath.Left(strPath.ReverseFind('\\') + 1);
}

CString GetFileExtension(const CString& strFileName)
{
    int nDot = strFileName.ReverseFind('.');
    return nDot < 0 ? CString() : strFileName.Mid(nDot + 1);
}

CString GetExtensionWithDot(const CString& strFileName)
{
    int nDot = strFileName.ReverseFind('.');
    return nDot < 0 ? CString() : strFileName.Mid(nDot);
}

ULONGLONG GetSizeFolderOrFile(const CString& strPath)
{
    if (strPath.IsEmpty())
        return 0;
    try
    {
        return SizeRecursively(strPath);
    }
    catch (...)
    {
        ReportWalkError("Error in GetSizeFolderOrFile");
    }
    return 0;
}

CString FormatFolderSize(const CString& strPath, BOOL bShort)
{
    ULONGLONG nSize = GetSizeFolderOrFile(strPath);
    CString str;
    if (nSize <= 1023)
    {
        str.Format("%u bytes", (unsigned)nSize);
        return str;
    }
    double dKb = nSize / 1024.0;
    double dMb = dKb / 1024.0;
    bool bMb = nSize > 1048575;
    if (bShort)
        str.Format(bMb ? "%.3f Mb" : "%.3f Kb", bMb ? dMb : dKb);
    else
        str.Format(bMb ? "%.3f Mb (%I64u bytes)" : "%.3f Kb (%I64u bytes)", bMb ? dMb : dKb, nSize);
    return str;
}

BOOL IsDriveRoot(const CString& strPath)
{
    if (strPath.GetLength() < 3 || strPath[0] < 'A' || strPath[0] > 'Z' || strPath[1] != ':')
        return FALSE;
    CString strRest = strPath.Mid(2);
    return strRest == "\\" || strRest == "\\\\";
}

CString ReadTextFileLines(const CString& strPath)
{
    FILE* pFile = fopen(strPath, "rt");
    if (pFile == NULL)
        return "No file";
    CString strText, strLine;
    char szChunk[1024];
    while (fgets(szChunk, sizeof(szChunk), pFile) != NULL)
    {
        strLine += szChunk;
        if (strLine[strLine.GetLength() - 1] != '\n')
            continue;
        strText += strLine.Left(strLine.GetLength() - 1) + "\r\n";
        strLine.Empty();
    }
    if (!strLine.IsEmpty())
        strText += strLine + "\r\n";
    fclose(pFile);
    return strText;
}

CString GetTempFolderPath()
{
    char szPath[MAX_PATH + 1];
    DWORD n = ::GetTempPathA(sizeof(szPath), szPath);
    return n == 0 || n >= sizeof(szPath) ? CString() : CString(szPath);
}

CString GetSpecialFolderPath(int nFolder)
{
    LPITEMIDLIST pidl = NULL;
    if (FAILED(::SHGetSpecialFolderLocation(NULL, nFolder, &pidl)) || pidl == NULL)
        return CString();
    char szPath[MAX_PATH] = "";
    BOOL bOk = ::SHGetPathFromIDListA(pidl, szPath);
    ::CoTaskMemFree(pidl);
    return bOk ? CString(szPath) : CString();
}

CString GetComputerNameText()
{
    char szName[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD nSize = sizeof(szName);
    return ::GetComputerNameA(szName, &nSize) ? CString(szName) : CString("Unknown");
}

BOOL SaveMemoryBlockToFile(HGLOBAL hBlock, const CString& strPath)
{
    if (hBlock == NULL)
        return FALSE;
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        ::MessageBoxA(AfxGetModalOwner(NULL), "Unable to create file", "Error", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    SIZE_T nSize = ::GlobalSize(hBlock);
    const void* pData = ::GlobalLock(hBlock);
    DWORD nWritten = 0;
    BOOL bOk = pData != NULL && nSize <= MAXDWORD && ::WriteFile(hFile, pData, (DWORD)nSize, &nWritten, NULL) &&
               nWritten == nSize;
    if (pData != NULL)
        ::GlobalUnlock(hBlock);
    ::CloseHandle(hFile);
    if (!bOk)
        ::MessageBoxA(AfxGetModalOwner(NULL), "Unable to write file", "Error", MB_OK | MB_ICONERROR);
    return bOk;
}

BOOL ReplaceFileBytes(const CString& strPath, const CString& strBytes)
{
    // this process's own temporary beside it: two programs saving at once never share one
    CString strTemp;
    strTemp.Format("%s.%lu.new", (const char*)strPath, (unsigned long)::GetCurrentProcessId());
    CFile file;
    if (!file.Open(strTemp, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        file.Write((const char*)strBytes, (UINT)strBytes.GetLength());
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
        ::DeleteFileA(strTemp);
        return FALSE;
    }
    if (::MoveFileExA(strTemp, strPath, MOVEFILE_REPLACE_EXISTING))
        return TRUE;
    ::DeleteFileA(strTemp);
    return FALSE;
}

namespace
{
bool GetFileTimes(const CString& strPath, WIN32_FILE_ATTRIBUTE_DATA& data)
{
    return !strPath.IsEmpty() && ::GetFileAttributesExA(strPath, GetFileExInfoStandard, &data);
}
}

CString FormatFileTime(const FILETIME& ft, LPCSTR pszFormat)
{
    FILETIME local;
    SYSTEMTIME st;
    if (!::FileTimeToLocalFileTime(&ft, &local) || !::FileTimeToSystemTime(&local, &st))
        return CString();
    struct tm t = {};
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    t.tm_wday = st.wDayOfWeek;
    t.tm_isdst = -1;
    char sz[256];
    return strftime(sz, sizeof(sz), pszFormat, &t) == 0 ? CString() : CString(sz);
}

CString GetFileModifiedText(const CString& strPath, LPCSTR pszDateFormat)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileTimes(strPath, data) ? FormatFileTime(data.ftLastWriteTime, pszDateFormat) : CString();
}

CString GetFileCreatedText(const CString& strPath, LPCSTR pszDateFormat)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileTimes(strPath, data) ? FormatFileTime(data.ftCreationTime, pszDateFormat) : CString();
}

int GetFileDateNumber(const CString& strPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    FILETIME local;
    SYSTEMTIME st;
    if (!GetFileTimes(strPath, data) || !::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
        !::FileTimeToSystemTime(&local, &st))
        return 0;
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

BOOL GetFileSize64(const CString& strPath, ULONGLONG& nSize)
{
    CFileStatus64 status;
    if (!GetFileStatusByName(strPath, status))
        return FALSE;
    nSize = status.m_nSize;
    return TRUE;
}

BOOL GetFileStatusByName(const CString& strPath, CFileStatus64& status)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileTimes(strPath, data))
        return FALSE;
    char szFull[MAX_PATH];
    DWORD nLength = ::GetFullPathNameA(strPath, sizeof(szFull), szFull, nullptr);
    status.m_strFullName = nLength > 0 && nLength < sizeof(szFull) ? szFull : "";
    status.m_dwAttributes = data.dwFileAttributes & ~FILE_ATTRIBUTE_NORMAL;
    status.m_nSize = ((ULONGLONG)data.nFileSizeHigh << 32) + data.nFileSizeLow;
    auto orModified = [&](const FILETIME& ft) {
        return ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0 ? data.ftLastWriteTime : ft;
    };
    status.m_ftCreated = orModified(data.ftCreationTime);
    status.m_ftAccessed = orModified(data.ftLastAccessTime);
    status.m_ftModified = data.ftLastWriteTime;
    return TRUE;
}

ULONGLONG GetFileLength64(const CFile& file)
{
    return file.GetLength();
}

ULONGLONG GetFilePosition64(const CFile& file)
{
    return file.GetPosition();
}

void QuotesToBlanks(CString& strText)
{
    strText.Replace('"', ' ');
    strText.Trim(' ');
}

void StripArguments(CString& strCommand)
{
    strCommand.Trim(' ');
    if (strCommand.IsEmpty())
        return;
    bool bQuoted = strCommand[0] == '"';
    int nPos = strCommand.ReverseFind('\\');
    if (nPos < 0)
        nPos = bQuoted ? 1 : 0;
    for (; nPos < strCommand.GetLength(); nPos++)
        if (strCommand[nPos] == '"' || (!bQuoted && strCommand[nPos] == ' '))
            break;
    strCommand = strCommand.Left(nPos + 1);
    strCommand.TrimRight(' ');
}

void GetFolderOfPath(CString& strPath)
{
    DWORD dwAttributes = ::GetFileAttributesA(strPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES)
    {
        strPath.TrimRight('\\');
        if (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)
            strPath += '\\';
        else
            strPath = GetFolderFromPath(strPath);
        return;
    }
    if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] == '\\')
        return;
    strPath.TrimRight('\\');
    strPath = GetFolderFromPath(strPath);
}

BOOL GetNextFolderNumber(const CString& strFolder, CString& strNumber)
{
    DWORD dwAttributes = ::GetFileAttributesA(strFolder);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    CString strPattern = strFolder;
    if (strPattern.Right(1) != "\\")
        strPattern += "\\";
    strPattern += "*.*";
    CString strLast;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA(strPattern, &fd);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && strcmp(fd.cFileName, ".") != 0 &&
                strcmp(fd.cFileName, "..") != 0)
                strLast = fd.cFileName;
        } while (::FindNextFileA(hFind, &fd));
        ::FindClose(hFind);
    }
    strNumber.Format("%05d", strLast.IsEmpty() ? 1 : atoi(strLast) + 1);
    return TRUE;
}
