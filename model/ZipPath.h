#pragma once
#include "framework/String.h"

// Path helpers of the archive code. Paths use "\" between components.

CString ZipGetDrive(LPCTSTR lpszPath);          // "C:" or "\\server\share"
CString ZipGetFilePath(LPCTSTR lpszPath);       // drive and directory, with its final "\"
CString ZipGetFilePathNoDrive(LPCTSTR lpszPath); // the name an added file is stored under
CString ZipGetFileTitle(LPCTSTR lpszPath);
CString ZipGetFileName(LPCTSTR lpszPath);       // title and extension
CString ZipGetFileExt(LPCTSTR lpszPath);

int ZipFileExists(LPCTSTR lpszPath); // 1 a file, -1 a folder, 0 nothing
bool ZipDirectoryExists(LPCTSTR lpszPath);
bool ZipForceDirectory(LPCTSTR lpszPath); // creates every missing folder
bool ZipIsDriveRemovable(LPCTSTR lpszPath);
DWORD ZipGetFreeInDrive(LPCTSTR lpszPath);
