/*
 * Keeps numbered backups of a document by working in two passes. Rotate first copies the document
 * and the existing backups to temporary names, then moves those over the numbered files, so the
 * copying itself touches no finished backup. The constructor fixes the target, the base path and
 * the count, from which GetPath derives the names. RemoveStaleCopies recognises leftovers by the
 * same name parts.
 */
#include "model/BackupCopies.h"
#include "app/FolderHelpers.h"
#include "app/Path.h"
#include "app/StringHelpers.h"
#include "framework/FileException.h"
#include "model/StaleFileException.h"

#include <windows.h>
#include <shlobj.h>
#include <vector>

namespace
{
[[noreturn]] void ThrowLastError(const CString& strPath)
{
    LONG lError = static_cast<LONG>(::GetLastError());
    AfxThrowFileException(CFileException::OsErrorToException(lError), lError, strPath);
}

// Where the file name starts: after the last "\\" or "/".
int NameStart(const CString& strPath)
{
    int nBackslash = strPath.ReverseFind('\\'), nSlash = strPath.ReverseFind('/');
    // ReverseFind gives -1 for no separator, so a bare file name starts at 0.
    return (nBackslash > nSlash ? nBackslash : nSlash) + 1;
}

// A backup is never left read-only: the next rotation must be able to replace it.
void MakeWritable(const CString& strPath)
{
    DWORD dwAttributes = ::GetFileAttributesA(strPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY))
    {
        DWORD dwWritable = dwAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
        // When read-only was the sole attribute the mask leaves 0, and FILE_ATTRIBUTE_NORMAL
        // stands for no attributes.
        if (!::SetFileAttributesA(strPath, dwWritable ? dwWritable : FILE_ATTRIBUTE_NORMAL))
            ThrowLastError(strPath);
    }
}

bool IsDigits(const CString& str)
{
    for (int i = 0; i < str.GetLength(); ++i)
        if (str[i] < '0' || str[i] > '9')
            return false;
    return !str.IsEmpty();
}
}

CBackupCopies::CBackupCopies(const CString& strTarget, const CString& strFolder, int nCopies)
    : m_strTarget(strTarget), m_nCopies(nCopies < kMaxCopies ? nCopies : kMaxCopies), m_bOwnFolder(!strFolder.IsEmpty())
{
    CString strFolderPath = strFolder.IsEmpty() ? strTarget.Left(NameStart(strTarget)) : AddTrailingSlash(strFolder);
    // Target C:\d\a.txt with folder E:\b gives the base E:\b\a.txt, whose copy 2 is
    // E:\b\a.txt.2.bak.
    m_strBase = strFolderPath + strTarget.Mid(NameStart(strTarget));
}

CString CBackupCopies::GetPath(int k) const
{
    return k == 0 ? m_strTarget : m_strBase + "." + IntToStr(k) + ".bak";
}

CString CBackupCopies::GetFolder() const
{
    return m_strBase.Left(NameStart(m_strBase));
}

void CBackupCopies::MakeFolder() const
{
    const CString strFolder = GetFolder();
    DWORD dwAttributes = ::GetFileAttributesA(strFolder);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    // ERROR_ALREADY_EXISTS is accepted because the folder may appear between the check above and
    // this call.
    int nResult = ::SHCreateDirectoryExA(nullptr, strFolder, nullptr);
    if (nResult != ERROR_SUCCESS && nResult != ERROR_ALREADY_EXISTS)
        AfxThrowFileException(CFileException::OsErrorToException(nResult), nResult, strFolder);
}

void CBackupCopies::Rotate()
{
    // Copies whose source exists, oldest first; a missing source is no failure.
    std::vector<int> made;
    try
    {
        // With 3 copies this takes 2 to 3, 1 to 2, then the document to 1; a count of 0 or less
        // copies nothing.
        for (int k = m_nCopies; k >= 1; --k)
        {
            CString strFrom = GetPath(k - 1);
            if (!FileExists(strFrom))
                continue;
            if (made.empty())
                MakeFolder();
            // Noted before the copy, so that the handler also deletes a partly written temporary
            // file.
            made.push_back(k);
            if (!::CopyFileA(strFrom, GetTempPath(GetPath(k)), FALSE))
                ThrowLastError(GetPath(k));
            MakeWritable(GetTempPath(GetPath(k)));
        }
        for (int k : made)
        {
            // MoveFileEx does not replace a read-only file.
            MakeWritable(GetPath(k));
            if (!::MoveFileExA(GetTempPath(GetPath(k)), GetPath(k), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                ThrowLastError(GetPath(k));
        }
    }
    catch (...)
    {
        for (int k : made)
            ::DeleteFileA(GetTempPath(GetPath(k)));
        throw;
    }
}

void CBackupCopies::RemoveStaleCopies() const
{
    CString strFolder = GetFolder();
    CString strPrefix = m_strBase.Mid(NameStart(m_strBase)) + ".";
    CString strSuffix = GetTempPath(".bak");
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(strFolder + strPrefix + "*" + strSuffix, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    // Paths are gathered first and the search is closed before Remove, which may throw, runs.
    std::vector<CString> stale;
    do
    {
        CString strName = data.cFileName;
        // For a.txt.12.bak.~copy the length 18 less the prefix 6 and the suffix 10 leaves 2, the
        // digits 12. The wildcard would also match a.txt.old.bak.~copy, which the digit test
        // leaves alone.
        int nMiddle = strName.GetLength() - strPrefix.GetLength() - strSuffix.GetLength();
        if (nMiddle > 0 && strName.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0 &&
            strName.Right(strSuffix.GetLength()).CompareNoCase(strSuffix) == 0 &&
            IsDigits(strName.Mid(strPrefix.GetLength(), nMiddle)))
            stale.push_back(strFolder + strName);
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    for (const CString& strPath : stale)
        CStaleFileException::Remove(strPath);
}
