// Folders and files: listing, measuring, deleting, taking paths apart and small file queries.
#pragma once

#include <windows.h>
#include <time.h>
#include "framework/File.h"
#include "framework/Framework.h"
#include "framework/StringArray.h"

// What the file system tells of one file or folder.
struct CFileStatus64
{
    CString m_strFullName;  // empty when the full path cannot be formed
    DWORD m_dwAttributes = 0;  // without FILE_ATTRIBUTE_NORMAL
    ULONGLONG m_nSize = 0;
    FILETIME m_ftCreated = {};
    FILETIME m_ftAccessed = {};
    FILETIME m_ftModified = {};
};

BOOL DeleteFolderOrFile(const CString& strPath);
BOOL GetAllFilesInThisFolder(const CString& strPath, CStringArray& arrFiles, BOOL bRecursive, BOOL bFoldersOnly);
BOOL GetAllFilesInThisFolderSorted(const CString& strPath, CStringArray& arrFiles, BOOL bRecursive,
                                   BOOL bFoldersOnly);
BOOL FileExists(const CString& strPath);
// A directory is at the path (with or without its trailing backslash).
BOOL DirectoryExists(const CString& strPath);
CString GetAppFolder();
CString GetFileNameFromPath(const CString& strPath);
CString GetFolderFromPath(const CString& strPath);
CString GetFileExtension(const CString& strFileName);
CString GetExtensionWithDot(const CString& strFileName);

ULONGLONG GetSizeFolderOrFile(const CString& strPath);
CString FormatFolderSize(const CString& strPath, BOOL bShort);
BOOL IsDriveRoot(const CString& strPath);
CString ReadTextFileLines(const CString& strPath);
CString GetTempFolderPath();
CString GetSpecialFolderPath(int nFolder);
CString GetComputerNameText();
BOOL SaveMemoryBlockToFile(HGLOBAL hBlock, const CString& strPath);
// Writes the bytes beside the file, then puts them in its place: a failed write leaves
// the old file whole. A missing file is made.
BOOL ReplaceFileBytes(const CString& strPath, const CString& strBytes);
// A file time as local time in the strftime format; empty when it does not convert.
CString FormatFileTime(const FILETIME& ft, LPCSTR pszFormat);
CString GetFileModifiedText(const CString& strPath, LPCSTR pszDateFormat);
CString GetFileCreatedText(const CString& strPath, LPCSTR pszDateFormat);
int GetFileDateNumber(const CString& strPath);
BOOL GetFileSize64(const CString& strPath, ULONGLONG& nSize);
// FALSE when the file is not found; a creation or access time the file system leaves at 0
// reads as the last-write time.
BOOL GetFileStatusByName(const CString& strPath, CFileStatus64& status);
// The open file's length and current position; a failed query throws CFileException*.
ULONGLONG GetFileLength64(const CFile& file);
ULONGLONG GetFilePosition64(const CFile& file);
void QuotesToBlanks(CString& strText);
void StripArguments(CString& strCommand);
void GetFolderOfPath(CString& strPath);
// The number after the last sub-folder's (in listing order) as five digits ("00001" for a
// folder without sub-folders); FALSE when the path is not a folder.
BOOL GetNextFolderNumber(const CString& strFolder, CString& strNumber);
