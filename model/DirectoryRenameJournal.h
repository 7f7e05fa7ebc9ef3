// The directory renames of one step on a shared folder's disk: each rename tells the
// held notes where their directories went, and a step that fails undoes them all,
// the last first.
#pragma once

#include "framework/String.h"

#include <utility>
#include <vector>

class CDirectoryRenameJournal
{
public:
    // Renames strFrom to strTo (trailing backslashes aside; a name kept but for its case is
    // no rename); FALSE when the file system refuses it.
    BOOL Rename(const CString& strFrom, const CString& strTo);
    // Undoes the renames done so far, the last first, and forgets them; FALSE, the result
    // of the step that failed.
    BOOL Undo();

private:
    std::vector<std::pair<CString, CString>> m_aDone;
};
