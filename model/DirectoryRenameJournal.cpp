/*
 * Records each successful rename so that Undo can reverse it and tell the held notes again.
 */
#include "model/DirectoryRenameJournal.h"
#include "model/DirectoryPath.h"
#include "model/HeldNote.h"

#include <windows.h>

BOOL CDirectoryRenameJournal::Rename(const CString& strFrom, const CString& strTo)
{
    CString strSource = WithoutTrailingSlash(strFrom);
    CString strTarget = WithoutTrailingSlash(strTo);
    if (strSource.CompareNoCase(strTarget) == 0)
        return TRUE;
    if (!::MoveFileA(strSource, strTarget))
        return FALSE;
    CHeldNote::OnDirectoryMoved(strSource, strTarget);
    m_aDone.push_back(std::make_pair(strSource, strTarget));
    return TRUE;
}

BOOL CDirectoryRenameJournal::Undo()
{
    // After 2 to 3 and then 1 to 2, name 2 must be vacated first. A refused move is skipped and
    // the rest continue.
    for (auto it = m_aDone.rbegin(); it != m_aDone.rend(); ++it)
        if (::MoveFileA(it->second, it->first))
            CHeldNote::OnDirectoryMoved(it->second, it->first);
    m_aDone.clear();
    return FALSE;
}
