#include "model/ShareLinks.h"
#include "model/DirectoryPath.h"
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

// The path the file system resolves the entry to, below its volume ("\\S\\00001"); empty when it
// cannot tell (the function is missing before Windows Vista, where the reparse mark alone tells).
CString ResolvedPath(const CString& strEntry)
{
    typedef BOOL(WINAPI * FileInfoFn)(HANDLE, int, LPVOID, DWORD);
    static const FileInfoFn pfnFileInfo = reinterpret_cast<FileInfoFn>(reinterpret_cast<INT_PTR>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "GetFileInformationByHandleEx")));
    const int kFileNameInfo = 2;
    struct
    {
        DWORD nBytes;
        WCHAR szName[MAX_PATH * 4];
    } name = {};
    if (!pfnFileInfo)
        return CString();
    HANDLE hEntry = ::CreateFileA(strEntry, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hEntry == INVALID_HANDLE_VALUE)
        return CString();
    const BOOL bRead = pfnFileInfo(hEntry, kFileNameInfo, &name, sizeof name);
    ::CloseHandle(hEntry);
    const int nChars = static_cast<int>(name.nBytes / sizeof(WCHAR));
    if (!bRead || nChars <= 0 || nChars > MAX_PATH * 4)
        return CString();
    char szPath[MAX_PATH * 8] = {};
    const int nBytes =
        ::WideCharToMultiByte(CP_ACP, 0, name.szName, nChars, szPath, sizeof szPath - 1, nullptr, nullptr);
    return nBytes > 0 ? CString(szPath) : CString();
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
// Refuses, with the entry's attributes when its caller has them.
BOOL RefusesEntry(const CString& strGivenPath, BOOL bWriting, const DWORD* pdwKnownAttributes)
{
    // "..\" and "." parts name no link: the path is compared as the file system resolves its names
    char szFull[MAX_PATH * 4] = {};
    const DWORD nFull = ::GetFullPathNameA(strGivenPath, sizeof szFull, szFull, nullptr);
    const CString strPath = nFull > 0 && nFull < sizeof szFull ? CString(szFull) : strGivenPath;
    const Root* pRoot = FindRoot(strPath);
    if (!pRoot)
        return FALSE;
    const CString strEntry = WithoutTrailingSlash(strPath);
    DWORD dwAttributes = pdwKnownAttributes ? *pdwKnownAttributes : ::GetFileAttributesA(strEntry);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES && bWriting) {
        HANDLE hNew = ::CreateFileA(strEntry, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hNew == INVALID_HANDLE_VALUE) {
            // no file, yet its name is taken: a link to nowhere
            const DWORD dwError = ::GetLastError();
            if (dwError != ERROR_FILE_EXISTS && dwError != ERROR_ALREADY_EXISTS)
                return FALSE;  // the write fails and says so
            CShareLinks::Say(strEntry);
            return TRUE;
        }
        ::CloseHandle(hNew);
        dwAttributes = ::GetFileAttributesA(strEntry);
    }
    if (dwAttributes == INVALID_FILE_ATTRIBUTES)
        return FALSE;  // nothing there to read
    const CString strBelow = strEntry.Mid(pRoot->strRoot.GetLength());
    const CString strExpected = pRoot->strResolved.IsEmpty() ? CString() : pRoot->strResolved + strBelow;
    if (IsReparsePoint(dwAttributes) || ResolvesElsewhere(strEntry, strExpected)) {
        CShareLinks::Say(strEntry);
        return TRUE;
    }
    return FALSE;
}
}

BOOL CShareLinks::Refuses(const CString& strPath, BOOL bWriting)
{
    return RefusesEntry(strPath, bWriting, nullptr);
}

BOOL CShareLinks::RefusesRead(const CString& strPath, DWORD dwAttributes)
{
    return RefusesEntry(strPath, FALSE, &dwAttributes);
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
