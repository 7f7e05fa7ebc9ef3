#include "tools/DocumentFileInfo.h"
#include <windows.h>
#include <time.h>
#include "app/Path.h"
#include "app/StringHelpers.h"

namespace {

CString LocalTimeText(const FILETIME& ft)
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
    char szText[128] = {};
    strftime(szText, sizeof szText, "%x %X", &t);
    return szText;
}

}  // namespace

CDocumentFileInfo::CDocumentFileInfo(const CString& strPath)
{
    CPath path(strPath);
    m_strTitle = path.GetFileTitle();
    m_strPath = path.GetPath();
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(strPath, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    m_strSize = FormatUnsigned(((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow, TRUE);
    m_strCreated = LocalTimeText(data.ftCreationTime);
    m_strAccessed = LocalTimeText(data.ftLastAccessTime);
    m_strModified = LocalTimeText(data.ftLastWriteTime);
}
