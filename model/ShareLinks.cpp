#include "model/ShareLinks.h"
#include "model/DirectoryPath.h"
#include "model/FileHeldAMoment.h"
#include "model/ModelHooks.h"

#include <windows.h>
#include <map>
#include <set>
#include <string>

namespace
{
struct Root
{
    CString strRoot;      // as the folder names it, with its trailing backslash
    CString strResolved;  // as ResolvedPath gives it, with its trailing backslash; empty when unknown
};
std::map<const void*, Root> s_roots;
std::set<std::string> s_said;

typedef BOOL(WINAPI* FileInfoFn)(HANDLE, int, LPVOID, DWORD);

// A kernel32 function missing before Windows Vista; null there.
FileInfoFn Kernel32Function(const char* pszName)
{
    return reinterpret_cast<FileInfoFn>(
        reinterpret_cast<INT_PTR>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), pszName)));
}

// The path the file system resolves an opened entry to, below its volume ("\\S\\00001"); empty
// when it cannot tell (before Windows Vista, where the reparse mark alone tells).
CString ResolvedPathOf(HANDLE hEntry)
{
    static const FileInfoFn pfnFileInfo = Kernel32Function("GetFileInformationByHandleEx");
    const int kFileNameInfo = 2;
    struct
    {
        DWORD nBytes;
        WCHAR szName[MAX_PATH * 4];
    } name = {};
    if (!pfnFileInfo || !pfnFileInfo(hEntry, kFileNameInfo, &name, sizeof name))
        return CString();
    const int nChars = static_cast<int>(name.nBytes / sizeof(WCHAR));
    if (nChars <= 0 || nChars > MAX_PATH * 4)
        return CString();
    char szPath[MAX_PATH * 8] = {};
    const int nBytes =
        ::WideCharToMultiByte(CP_ACP, 0, name.szName, nChars, szPath, sizeof szPath - 1, nullptr, nullptr);
    return nBytes > 0 ? CString(szPath) : CString();
}

CString ResolvedPath(const CString& strEntry)
{
    HANDLE hEntry = ::CreateFileA(strEntry, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hEntry == INVALID_HANDLE_VALUE)
        return CString();
    const CString strResolved = ResolvedPathOf(hEntry);
    ::CloseHandle(hEntry);
    return strResolved;
}

BOOL IsReparsePoint(DWORD dwAttributes)
{
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The entry resolves elsewhere than to strExpected (as ResolvedPath gives it); unknown resolutions
// tell nothing.
BOOL ResolvesElsewhere(const CString& strEntry, const CString& strExpected)
{
    const CString strResolved = ResolvedPath(strEntry);
    return !strResolved.IsEmpty() && !strExpected.IsEmpty() && strResolved.CompareNoCase(strExpected) != 0;
}

const Root* FindRoot(const CString& strPath)
{
    for (const auto& entry : s_roots)
        if (strPath.GetLength() > entry.second.strRoot.GetLength() && IsAtOrBelow(strPath, entry.second.strRoot))
            return &entry.second;
    return nullptr;
}
}

BOOL CShareLinks::IsLink(const CString& strEntry)
{
    const CString strPath = WithoutTrailingSlash(strEntry);
    if (IsReparsePoint(::GetFileAttributesA(strPath)))
        return TRUE;
    const CString strParent = ResolvedPath(ParentDirectory(strPath));
    return !strParent.IsEmpty() && ResolvesElsewhere(strPath, WithTrailingSlash(strParent) + LastComponent(strPath));
}

void CShareLinks::OpenRoot(const void* pFolder, const CString& strRoot)
{
    s_roots[pFolder] = Root{ WithTrailingSlash(strRoot), WithTrailingSlash(ResolvedPath(strRoot)) };
}

void CShareLinks::CloseRoot(const void* pFolder)
{
    s_roots.erase(pFolder);
}

namespace
{
// The path as the file system resolves its names: "..\\" and "." parts name no link.
CString FullPath(const CString& strPath)
{
    char szFull[MAX_PATH * 4] = {};
    const DWORD nFull = ::GetFullPathNameA(strPath, sizeof szFull, szFull, nullptr);
    return nFull > 0 && nFull < sizeof szFull ? CString(szFull) : strPath;
}

// The opened entry of the root is a reparse point, or resolves elsewhere than to its own place
// below the root (through a link in any part of its path).
BOOL LeadsElsewhere(HANDLE hEntry, const Root& root, const CString& strEntry)
{
    BY_HANDLE_FILE_INFORMATION info = {};
    if (::GetFileInformationByHandle(hEntry, &info) && IsReparsePoint(info.dwFileAttributes))
        return TRUE;
    if (root.strResolved.IsEmpty())
        return FALSE;
    const CString strResolved = ResolvedPathOf(hEntry);
    return !strResolved.IsEmpty() &&
           strResolved.CompareNoCase(root.strResolved + strEntry.Mid(root.strRoot.GetLength())) != 0;
}

BOOL IsSameFile(HANDLE hOne, HANDLE hOther)
{
    BY_HANDLE_FILE_INFORMATION one = {}, other = {};
    return ::GetFileInformationByHandle(hOne, &one) && ::GetFileInformationByHandle(hOther, &other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber && one.nFileIndexHigh == other.nFileIndexHigh &&
           one.nFileIndexLow == other.nFileIndexLow;
}

// The opened entry is the root's own file at its own place. Wine names a handle a moment after
// it opened the file, so a link made and taken away meanwhile can leave a name that is not the
// file's: the path opened once more must lead to the same file, named as its own too.
BOOL LiesInPlace(HANDLE hEntry, const Root& root, const CString& strEntry, DWORD dwFlags)
{
    if (LeadsElsewhere(hEntry, root, strEntry))
        return FALSE;
    HANDLE hAgain = ::CreateFileA(strEntry, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, dwFlags, nullptr);
    if (hAgain == INVALID_HANDLE_VALUE)
        return FALSE;
    const BOOL bInPlace = IsSameFile(hEntry, hAgain) && !LeadsElsewhere(hAgain, root, strEntry);
    ::CloseHandle(hAgain);
    return bInPlace;
}

// Deletes the opened file when its handle is closed; FALSE when the system cannot.
BOOL DeleteWhenClosed(HANDLE hFile)
{
    static const FileInfoFn pfnSetInfo = Kernel32Function("SetFileInformationByHandle");
    const int kFileDispositionInfo = 4;
    BOOLEAN bDelete = TRUE;
    return pfnSetInfo && pfnSetInfo(hFile, kFileDispositionInfo, &bDelete, sizeof bDelete);
}

HANDLE Refuse(HANDLE hFile, BOOL bMade, const CString& strEntry)
{
    if (bMade)
        DeleteWhenClosed(hFile);
    ::CloseHandle(hFile);
    CShareLinks::Say(strEntry);
    ::SetLastError(ERROR_CANT_ACCESS_FILE);
    return INVALID_HANDLE_VALUE;
}
}

HANDLE CShareLinks::Open(const CString& strPath, EUse use)
{
    const CString strEntry = WithoutTrailingSlash(FullPath(strPath));
    const Root* pRoot = FindRoot(strEntry);
    // the attributes are read for the check
    const DWORD dwAccess = FILE_READ_ATTRIBUTES | (use == kRead ? GENERIC_READ : use == kWrite ? GENERIC_WRITE : DELETE);
    const DWORD dwShare =
        use == kRead ? FILE_SHARE_READ : use == kWrite ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // below a share a link is opened itself where the system can, not what it leads to
    const DWORD dwFlags = FILE_ATTRIBUTE_NORMAL | (pRoot ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE hFile = CFileHeldAMoment::Open(strEntry, dwAccess, dwShare, OPEN_EXISTING, dwFlags);
    BOOL bMade = FALSE;
    if (hFile == INVALID_HANDLE_VALUE && use == kWrite && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        // a made file is deleted again through its handle when it proves to lie elsewhere
        hFile = ::CreateFileA(strEntry, dwAccess | DELETE, dwShare, nullptr, CREATE_NEW, dwFlags, nullptr);
        bMade = hFile != INVALID_HANDLE_VALUE;
        const DWORD dwError = ::GetLastError();
        if (!bMade && (dwError == ERROR_FILE_EXISTS || dwError == ERROR_ALREADY_EXISTS)) {
            // made by another program a moment ago, or a name taken by a link to nowhere
            hFile = CFileHeldAMoment::Open(strEntry, dwAccess, dwShare, OPEN_EXISTING, dwFlags);
            if (hFile == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND && pRoot) {
                Say(strEntry);
                ::SetLastError(ERROR_CANT_ACCESS_FILE);
                return INVALID_HANDLE_VALUE;
            }
        }
    }
    if (hFile == INVALID_HANDLE_VALUE || !pRoot || LiesInPlace(hFile, *pRoot, strEntry, dwFlags))
        return hFile;
    return Refuse(hFile, bMade, strEntry);
}

BOOL CShareLinks::Delete(const CString& strPath)
{
    HANDLE hFile = Open(strPath, kDelete);
    if (hFile == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_NOT_FOUND || ::GetLastError() == ERROR_PATH_NOT_FOUND;
    DeleteWhenClosed(hFile);
    ::CloseHandle(hFile);
    // a delete can report success and leave the file (a read-only disk): what counts is that it is gone
    return ::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES;
}

BOOL CShareLinks::HoldsLink(const CString& strDir, CString& strLink)
{
    const CString strPath = WithoutTrailingSlash(strDir);
    if (IsLink(strPath)) {
        strLink = strPath;
        return TRUE;
    }
    const DWORD dwAttributes = ::GetFileAttributesA(strPath);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(strPath + "\\*", &data);
    BOOL bFound = FALSE;
    for (BOOL bMore = hFind != INVALID_HANDLE_VALUE; bMore && !bFound; bMore = ::FindNextFileA(hFind, &data)) {
        const CString strName = data.cFileName;
        if (strName != "." && strName != "..")
            bFound = HoldsLink(strPath + "\\" + strName, strLink);
    }
    if (hFind != INVALID_HANDLE_VALUE)
        ::FindClose(hFind);
    return bFound;
}

CString CShareLinks::LinkText(const CString& strEntry)
{
    return "\"" + WithoutTrailingSlash(strEntry) +
           "\" is a link to another place. The shared folder does not read, write or delete through it.";
}

void CShareLinks::Say(const CString& strEntry)
{
    CString strKey = WithoutTrailingSlash(strEntry);
    strKey.MakeLower();
    if (!s_said.insert(std::string(strKey)).second)
        return;
    CModelHooks::pfnShowWarning(LinkText(strEntry));
}
