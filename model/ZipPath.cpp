/*
 * Splits paths into drive, folder, name and extension, and asks Windows about files, folders and
 * drives. The splitting functions work on text alone and rest on NameStart and ZipGetDrive, while
 * the later functions query or change the file system.
 */
#include "model/ZipPath.h"

namespace
{
bool IsSeparator(TCHAR c)
{
    return c == '\\' || c == '/';
}

// Index just after the last separator or colon, so "C:a.txt" gives 2; a path ending in a separator
// has an empty name.
int NameStart(const CString& path)
{
    int i = path.GetLength();
    while (i > 0 && !IsSeparator(path[i - 1]) && path[i - 1] != ':')
        i--;
    return i;
}
} // namespace

CString ZipGetDrive(LPCTSTR lpszPath)
{
    CString path(lpszPath);
    if (path.GetLength() >= 2 && path[1] == ':')
        return path.Left(2);
    if (path.GetLength() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
    {
        // \\server\share
        int separators = 0;
        for (int i = 2; i < path.GetLength(); i++)
            if (IsSeparator(path[i]) && ++separators == 2)
                return path.Left(i);
        return path;
    }
    return CString();
}

CString ZipGetFilePath(LPCTSTR lpszPath)
{
    CString path(lpszPath);
    return path.Left(NameStart(path));
}

CString ZipGetFilePathNoDrive(LPCTSTR lpszPath)
{
    CString path(lpszPath);
    path = path.Mid(ZipGetDrive(lpszPath).GetLength());
    // Keep only real components: no leading separators, no "." or "..",
    // so that a stored name never points outside the folder it is put in.
    CString result, part;
    // Runs one step past the end so that the last component is added too. "C:\a\..\b" gives "a\b":
    // ".." is dropped, not resolved against "a".
    for (int i = 0; i <= path.GetLength(); i++)
    {
        if (i < path.GetLength() && !IsSeparator(path[i]))
        {
            part += path[i];
            continue;
        }
        if (!part.IsEmpty() && part != "." && part != "..")
        {
            if (!result.IsEmpty())
                result += '\\';
            result += part;
        }
        part.Empty();
    }
    return result;
}

CString ZipGetFileName(LPCTSTR lpszPath)
{
    CString path(lpszPath);
    return path.Mid(NameStart(path));
}

CString ZipGetFileTitle(LPCTSTR lpszPath)
{
    CString name = ZipGetFileName(lpszPath);
    // Only the last dot counts: "a.tar.gz" has the title "a.tar" and the extension "gz".
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString ZipGetFileExt(LPCTSTR lpszPath)
{
    CString name = ZipGetFileName(lpszPath);
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

int ZipFileExists(LPCTSTR lpszPath)
{
    DWORD attributes = ::GetFileAttributes(lpszPath);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return 0;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? -1 : 1;
}

bool ZipDirectoryExists(LPCTSTR lpszPath)
{
    return ZipFileExists(lpszPath) == -1;
}

bool ZipForceDirectory(LPCTSTR lpszPath)
{
    CString path(lpszPath);
    while (!path.IsEmpty() && IsSeparator(path[path.GetLength() - 1]))
        path = path.Left(path.GetLength() - 1);
    if (path.IsEmpty() || path == ZipGetDrive(path) || ZipDirectoryExists(path))
        return true;
    CString parent = ZipGetFilePath(path);
    // Parents are created first, by recursion. The length test stops it for a path that is its own
    // parent, such as one ending in a colon.
    if (!parent.IsEmpty() && parent.GetLength() < path.GetLength() && !ZipForceDirectory(parent))
        return false;
    // The second check accepts a folder that came into being since the first one.
    return ::CreateDirectory(path, NULL) || ZipDirectoryExists(path);
}

bool ZipIsDriveRemovable(LPCTSTR lpszPath)
{
    CString root = ZipGetDrive(lpszPath) + "\\";
    return ::GetDriveType(root) == DRIVE_REMOVABLE;
}

DWORD ZipGetFreeInDrive(LPCTSTR lpszPath)
{
    CString root = ZipGetDrive(lpszPath) + "\\";
    DWORD sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
    if (!::GetDiskFreeSpace(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters))
        return 0;
    ULONGLONG free = ULONGLONG(sectorsPerCluster) * bytesPerSector * freeClusters;
    // Capped instead of cut to 32 bits: 4 GiB free would otherwise be reported as 0, the same as a
    // failed query.
    return free > 0xFFFFFFFF ? 0xFFFFFFFF : DWORD(free);
}
