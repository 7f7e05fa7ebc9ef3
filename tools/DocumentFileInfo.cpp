/*
 * Reads a file's name parts from its path and its size and times from the file system, all as
 * display text; a directory is treated like an unreadable file.
 */
#include "tools/DocumentFileInfo.h"
#include <windows.h>
#include "app/FolderHelpers.h"
#include "app/Path.h"
#include "app/StringHelpers.h"

CDocumentFileInfo::CDocumentFileInfo(const CString& strPath)
{
    CPath path(strPath);
    m_strTitle = path.GetFileTitle();
    m_strPath = path.GetPath();
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(strPath, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    // The size comes in two 32-bit halves: high 1 and low 0 make 4,294,967,296 bytes.
    m_strSize = FormatUnsigned(((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow, TRUE);
    m_strCreated = FormatFileTime(data.ftCreationTime, "%x %X");
    m_strAccessed = FormatFileTime(data.ftLastAccessTime, "%x %X");
    m_strModified = FormatFileTime(data.ftLastWriteTime, "%x %X");
}
