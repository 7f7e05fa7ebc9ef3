/*
 * Works on path strings alone, without asking the disk whether a directory exists. The other
 * functions normalise the trailing backslash through the first two, except the last pair, which
 * take their paths as given.
 */
#include "model/DirectoryPath.h"
#include "app/FolderHelpers.h"

CString WithoutTrailingSlash(const CString& strDir)
{
    CString str = strDir;
    str.TrimRight('\\');
    return str;
}

CString WithTrailingSlash(const CString& strDir)
{
    return strDir.IsEmpty() || strDir[strDir.GetLength() - 1] == '\\' ? strDir : strDir + "\\";
}

CString LastComponent(const CString& strDir)
{
    CString str = WithoutTrailingSlash(strDir);
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and keeps the whole string.
    return str.Mid(str.ReverseFind('\\') + 1);
}

CString ParentDirectory(const CString& strDir)
{
    return GetFolderFromPath(WithoutTrailingSlash(strDir));
}

bool IsSameDirectory(const CString& strDir, const CString& strOther)
{
    return !strDir.IsEmpty() && !strOther.IsEmpty() &&
           WithTrailingSlash(strDir).CompareNoCase(WithTrailingSlash(strOther)) == 0;
}

bool IsAtOrBelow(const CString& strPath, const CString& strDir)
{
    // Compares leading characters only, so strDir needs its trailing backslash.
    return !strDir.IsEmpty() && strPath.GetLength() >= strDir.GetLength() &&
           strPath.Left(strDir.GetLength()).CompareNoCase(strDir) == 0;
}

CString MovedPath(const CString& strPath, const CString& strFrom, const CString& strTo)
{
    return IsAtOrBelow(strPath, strFrom) ? strTo + strPath.Mid(strFrom.GetLength()) : strPath;
}
