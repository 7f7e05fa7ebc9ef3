/*
 * Works on numbered icon files straight through the file system and keeps no list in memory, so a
 * new name comes from a fresh look at the folder. A failure comes back as FALSE with a text that
 * joins the path to the system's message. Swapping names goes through a replaceable move function,
 * so its undo steps can be made to run.
 */
#include "tools/CustomIconFolder.h"
#include <algorithm>
#include "app/FolderHelpers.h"
#include "tools/IconFile.h"

namespace {

BOOL MoveOneFile(const char* pszFrom, const char* pszTo)
{
    return ::MoveFileA(pszFrom, pszTo);
}

CString LastErrorText()
{
    // Read first, since the calls below may set another error code.
    DWORD dwError = ::GetLastError();
    char* pszMessage = nullptr;
    ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, dwError, 0, (char*)&pszMessage, 0, nullptr);
    CString strText = pszMessage ? pszMessage : "";
    if (pszMessage)
        ::LocalFree(pszMessage);
    strText.TrimRight();
    if (strText.IsEmpty())
        strText.Format("system error %lu", dwError);
    return strText;
}

}  // namespace

BOOL (*CCustomIconFolder::s_pfnMoveFile)(const char*, const char*) = MoveOneFile;

int CCustomIconFolder::NumberOf(const CString& strFileName)
{
    CString strName = GetFileNameFromPath(strFileName);
    // Nine digits at most keep the number, and the one after it, within an int; "00012.ico" has 9
    // - 4 = 5 digits and gives 12.
    int nDigits = strName.GetLength() - 4;
    if (nDigits <= 0 || nDigits > 9 || strName.Right(4) != ".ico")
        return -1;
    int nNumber = 0;
    for (int i = 0; i < nDigits; ++i) {
        char c = strName[i];
        if (c < '0' || c > '9')
            return -1;
        nNumber = nNumber * 10 + (c - '0');
    }
    return nNumber;
}

CString CCustomIconFolder::NextFilePath() const
{
    CStringArray aFiles;
    GetAllFilesInThisFolderSorted(m_strFolder, aFiles, FALSE, FALSE);
    // Names without a number count as -1 and so change nothing: 3 and 7 lead to "00008.ico", an
    // empty folder to "00000.ico".
    int nLast = -1;
    for (int i = 0; i < aFiles.GetSize(); ++i)
        nLast = std::max(nLast, NumberOf(aFiles[i]));
    CString strName;
    strName.Format("%05d.ico", nLast + 1);
    return m_strFolder + strName;
}

BOOL CCustomIconFolder::Add(HICON hIcon, CString& strError) const
{
    ::CreateDirectoryA(m_strFolder, nullptr);
    CString strPath = NextFilePath();
    if (WriteIconFile(hIcon, strPath, FALSE))
        return TRUE;
    strError = "Cannot write the icon file \"" + strPath + "\": " + LastErrorText();
    return FALSE;
}

BOOL CCustomIconFolder::Replace(const CString& strFile, HICON hIcon, CString& strError) const
{
    if (WriteIconFile(hIcon, strFile, TRUE))
        return TRUE;
    strError = "Cannot write the icon file \"" + strFile + "\": " + LastErrorText();
    return FALSE;
}

BOOL CCustomIconFolder::Remove(const CString& strFile, CString& strError) const
{
    if (::DeleteFileA(strFile))
        return TRUE;
    strError = "Cannot delete the icon file \"" + strFile + "\": " + LastErrorText();
    return FALSE;
}

BOOL CCustomIconFolder::SwapNames(const CString& strA, const CString& strB, CString& strError) const
{
    // A's file is parked under a third name, which frees its own name for B's file.
    CString strParked = strA + "_";
    if (!s_pfnMoveFile(strA, strParked)) {
        strError = "Cannot rename the icon file \"" + strA + "\": " + LastErrorText();
        return FALSE;
    }
    if (!s_pfnMoveFile(strB, strA)) {
        // The message is built before the undo, whose move could replace the last error.
        strError = "Cannot rename the icon file \"" + strB + "\": " + LastErrorText();
        s_pfnMoveFile(strParked, strA);
        return FALSE;
    }
    if (!s_pfnMoveFile(strParked, strB)) {
        strError = "Cannot rename the icon file \"" + strParked + "\": " + LastErrorText();
        // Undone in reverse: B's file goes back first, so that A's name is free for the parked
        // file.
        s_pfnMoveFile(strA, strB);
        s_pfnMoveFile(strParked, strA);
        return FALSE;
    }
    return TRUE;
}
