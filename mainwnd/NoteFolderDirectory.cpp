/*
 * Maps a shared folder's notes to numbered directories on disk, reaching a note's own directory
 * through its "share_path" value. Creation takes the number after the last listed directory and
 * deletion shifts the later ones down, so both rely on the listing being in ascending order.
 */
#include "mainwnd/NoteFolderDirectory.h"
#include "app/FolderHelpers.h"
#include "framework/StringArray.h"
#include "model/ModelHooks.h"
#include "model/XMLelement.h"

#include <cstdlib>

namespace
{
CString NumberedName(int n)
{
    CString strName;
    strName.Format("%05d", n);
    return strName;
}

int NumberOf(const CString& strDir)
{
    return atoi(strDir.Right(5));
}
}

CString CNoteFolderDirectory::DirectoryOf(const CString& strPath)
{
    int nSlash = strPath.ReverseFind('\\');
    return nSlash >= 0 ? strPath.Left(nSlash + 1) : CString();
}

void CNoteFolderDirectory::WriteFile(const XMLelement* pNote, const char* pszFile, const CString& strText)
{
    CString strDir = pNote->GetValue("share_path");
    if (strDir != NOT_FOUND_VALUE && !strDir.IsEmpty())
        CModelHooks::WriteTextFile(strDir + pszFile, strText);
}

CString CNoteFolderDirectory::CreateNoteDirectory(const CString& strBaseDir, const CString& strName)
{
    CStringArray aDirs;
    GetAllFilesInThisFolderSorted(strBaseDir, aDirs, FALSE, TRUE);
    // An empty base gives -1, so the first note gets "00000"; after "00004" the next is "00005".
    int nLast = aDirs.GetSize() > 0 ? NumberOf(aDirs[aDirs.GetSize() - 1]) : -1;
    CString strDir = strBaseDir + NumberedName(nLast + 1) + "\\";
    ::CreateDirectoryA(strDir, nullptr);
    static const struct
    {
        const char* pszFile;
        const char* pszText;
    } kFiles[] = {
        {"Content.rtf", ""}, {"Type.txt", "2"}, {"Icon.txt", "0"}, {"Describtion.txt", ""},
        {"Expand.txt", "false"}, {"PasswordProtect.txt", ""},
    };
    CModelHooks::WriteTextFile(strDir + "Name.txt", strName);
    for (const auto& file : kFiles)
        CModelHooks::WriteTextFile(strDir + file.pszFile, file.pszText);
    return strDir;
}

void CNoteFolderDirectory::DeleteNoteDirectory(const XMLelement* pNote)
{
    CString strDir = pNote->GetValue("share_path");
    if (strDir == NOT_FOUND_VALUE || strDir.GetLength() < 2)
        return;
    strDir = strDir.Left(strDir.GetLength() - 1);  // without the final "\"
    // With the final "\" still there, DirectoryOf would return the note's own directory instead of
    // its parent.
    CString strParent = DirectoryOf(strDir);
    CStringArray aDirs;
    // Listed before the deletion, so the loop can find the deleted entry and start behind it.
    // Ascending order frees each target name in time: with 00002 gone, 00003 becomes 00002, then
    // 00004 becomes 00003.
    GetAllFilesInThisFolderSorted(strParent, aDirs, FALSE, TRUE);
    DeleteFolderOrFile(strDir);
    BOOL bAfter = FALSE;
    for (int i = 0; i < aDirs.GetSize(); ++i)
    {
        if (bAfter)
            ::MoveFileA(aDirs[i], strParent + NumberedName(NumberOf(aDirs[i]) - 1));
        else if (aDirs[i].CompareNoCase(strDir) == 0)
            bAfter = TRUE;
    }
}
