/*
 * Keeps the notes of a shared folder as numbered directories on disk, and moves, sorts and repairs
 * them by renaming those directories. A move first checks its paths with Contains, then reads the
 * siblings or children from disk through ListNoteDirectories, which filters by name, link and
 * content. Its renames go through one local journal, so a failing step ends in Undo, whose value
 * the move returns. Directory paths carry a trailing backslash, because child names are simply
 * appended to them. The parked suffix ties the exchange and the sort to RestoreParkedDirectories,
 * which finds what an interrupted run left behind.
 */
#include "model/SharedFolderDirectory.h"
#include "app/FolderHelpers.h"
#include "app/StringHelpers.h"
#include "model/DirectoryPath.h"
#include "model/DirectoryRenameJournal.h"
#include "model/NoteDirectoryFiles.h"
#include "model/ShareLinks.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Files = NoteDirectoryFiles;

// A property without a row here has no mirror file, and FindMirrorFile gives NULL for it. The
// count is taken from the array, so a new row needs no second change.
const CSharedFolderDirectory::MirrorFile CSharedFolderDirectory::kMirrorFiles[] = {
    {"selected", Files::kSelect},        {"expand", Files::kExpand}, {"checked", Files::kCheck},
    {"hide", Files::kHide},              {"color", Files::kColor},   {"bk_color", Files::kBackColor},
    {"bold", Files::kBold},              {"italic", Files::kItalic}, {"underlined", Files::kUnderlined},
    {"strikeout", Files::kStrikeout},    {"grayed", Files::kGrayed}, {"highlighted", Files::kHighlighted},
    {"readonly", Files::kReadOnly},
};
// One character makes a six-character name, which IsNoteName refuses, so a parked directory is not
// listed as a note and cannot meet a number. RestoreParkedDirectories cuts off exactly one
// character and relies on this length.
const char* const CSharedFolderDirectory::kParkedSuffix = "_";
const int CSharedFolderDirectory::kMirrorFileCount =
    sizeof(kMirrorFiles) / sizeof(kMirrorFiles[0]);

namespace
{
// Only the directories the program makes, of exactly five digits, are notes.
BOOL IsNoteName(const CString& str)
{
    // "00012" passes, "12" and "000012" do not. The fixed length also keeps the value small enough
    // for atoi in GetNoteNumber.
    if (str.GetLength() != CSharedFolderDirectory::kDigits)
        return FALSE;
    for (int i = 0; i < str.GetLength(); ++i)
        if (str[i] < '0' || str[i] > '9')
            return FALSE;
    return TRUE;
}

// Windows reserves these names whatever their case or extension, so the part is cut at its first
// dot and trimmed before it is compared: "nul.txt" counts as NUL, "Com1 .log" as COM1. "COM10" has
// five characters and is an ordinary name.
BOOL IsDeviceName(CString strPart)
{
    int nDot = strPart.Find('.');
    if (nDot >= 0)
        strPart = strPart.Left(nDot);
    strPart.TrimRight(" ");
    strPart.MakeUpper();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* pszDevice : kDevices)
        if (strPart == pszDevice)
            return TRUE;
    return strPart.GetLength() == 4 && (strPart.Left(3) == "COM" || strPart.Left(3) == "LPT") &&
           strPart[3] >= '0' && strPart[3] <= '9';
}

// Compares whole paths without regard to case, so both sides need their trailing backslash to
// match.
int IndexOf(const CStringArray& aDirs, const CString& strDir)
{
    for (int i = 0; i < aDirs.GetSize(); ++i)
        if (aDirs[i].CompareNoCase(strDir) == 0)
            return i;
    return -1;
}

// Gives the numbered subdirectories of strParent the numbers 0, 1, 2... in their order.
BOOL CloseNumberingGaps(const CString& strParent, CDirectoryRenameJournal& journal)
{
    CStringArray aDirs;
    CSharedFolderDirectory::ListNoteDirectories(strParent, aDirs);
    int nNext = 0;
    // Going upwards, a target number is never above the directory's own, and a lower directory has
    // already left it: 00000, 00002, 00003 become 00000, 00001, 00002, where 00003 takes the name
    // 00002 has just given up. On failure the renames done stay in the journal for the caller to
    // undo.
    for (int i = 0; i < aDirs.GetSize(); ++i)
        if (!journal.Rename(aDirs[i], strParent + CSharedFolderDirectory::FormatNumber(nNext++)))
            return FALSE;
    return TRUE;
}
}

CSharedFolderDirectory::CSharedFolderDirectory(const CString& strRoot) : m_strRoot(WithTrailingSlash(strRoot))
{
}

const char* CSharedFolderDirectory::FindMirrorFile(const CString& strProperty)
{
    for (const MirrorFile& entry : kMirrorFiles)
        if (strProperty == entry.pszProperty)
            return entry.pszFile;
    return NULL;
}

int CSharedFolderDirectory::GetNoteNumber(const CString& strDir)
{
    CString strLast = LastComponent(strDir);
    return IsNoteName(strLast) ? atoi(strLast) : -1;
}

CString CSharedFolderDirectory::FormatNumber(int nNumber)
{
    CString str = FormatInteger(nNumber, FALSE);
    while (str.GetLength() < kDigits)
        str = "0" + str;
    return str;
}

BOOL CSharedFolderDirectory::IsSafeDirectory(const CString& strDir)
{
    int nLength = strDir.GetLength();
    // The length is checked first because the characters at 1 and 2 are read next. A forward slash
    // is refused since the parts below are split at backslashes alone.
    if (nLength < 3 || strDir[nLength - 1] != '\\' || strDir.Find('/') >= 0)
        return FALSE;
    int nStart;
    if (strDir[1] == ':' && strDir[2] == '\\')
        nStart = 3;
    else if (strDir[0] == '\\' && strDir[1] == '\\')
        nStart = 2;
    else
        return FALSE;
    // Searched from behind the prefix, so the drive's own colon is allowed while one further on is
    // not. A path beginning "\\?\" fails here on its question mark.
    if (strDir.Find(':', nStart) >= 0 || strDir.Find('?', nStart) >= 0 || strDir.Find('*', nStart) >= 0)
        return FALSE;
    // The closing backslash makes sure that Find succeeds for every part. For "C:\" the start
    // already equals the length, so a bare drive root passes without a turn.
    while (nStart < nLength)
    {
        int nEnd = strDir.Find('\\', nStart);
        CString strPart = strDir.Mid(nStart, nEnd - nStart);
        CString strTrimmed = strPart;
        // Trimming dots and blanks leaves nothing of ".", ".." or the empty part between two
        // backslashes, and all of these are refused. A name such as "a.b" keeps its letters and
        // goes on.
        strTrimmed.Trim(" .");
        if (strTrimmed.IsEmpty() || IsDeviceName(strPart))
            return FALSE;
        nStart = nEnd + 1;
    }
    return TRUE;
}

BOOL CSharedFolderDirectory::HoldsNoteFile(const CString& strDir)
{
    if (FileExists(strDir + Files::kName) || FileExists(strDir + Files::kType))
        return TRUE;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(strDir + Files::kAnyContent, &data);
    BOOL bFound = FALSE;
    // The body is searched by a pattern, and a subdirectory whose name happens to match it does
    // not count as a note's file.
    for (BOOL bMore = hFind != INVALID_HANDLE_VALUE; bMore && !bFound; bMore = ::FindNextFileA(hFind, &data))
        bFound = !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (hFind != INVALID_HANDLE_VALUE)
        ::FindClose(hFind);
    return bFound;
}

BOOL CSharedFolderDirectory::RemoveFile(const CString& strPath)
{
    return CShareLinks::Delete(strPath);
}

ULONGLONG CSharedFolderDirectory::GetDirectoryId(const CString& strDir)
{
    // Windows opens a directory only with FILE_FLAG_BACKUP_SEMANTICS. No access rights are asked
    // for and all sharing is granted, so the query does not get in the way of other users of the
    // directory.
    HANDLE hDir = ::CreateFileA(strDir, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hDir == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info = {};
    BOOL bRead = ::GetFileInformationByHandle(hDir, &info);
    ::CloseHandle(hDir);
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 2 give 0x100000002. Such a number tells directories apart within one volume.
    return bRead ? (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
}

void CSharedFolderDirectory::ListNoteDirectories(const CString& strDir, CStringArray& aDirs)
{
    CStringArray aFound;
    GetAllFilesInThisFolder(strDir, aFound, FALSE, TRUE);
    std::vector<CString> sorted;
    for (int i = 0; i < aFound.GetSize(); ++i) {
        // The name is tested first, then the link, then the content: HoldsNoteFile looks inside
        // the directory and would otherwise follow a link to do so.
        if (GetNoteNumber(aFound[i]) < 0)
            continue;
        if (CShareLinks::IsLink(aFound[i]))
            CShareLinks::Say(aFound[i]);  // never a note: its loops and outside files stay unread
        else if (HoldsNoteFile(aFound[i] + "\\"))
            sorted.push_back(aFound[i] + "\\");
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const CString& a, const CString& b) { return GetNoteNumber(a) < GetNoteNumber(b); });
    aDirs.RemoveAll();
    for (const CString& str : sorted)
        aDirs.Add(str);
}

BOOL CSharedFolderDirectory::Contains(const CString& strDir) const
{
    // The root itself is not contained, as the path must be longer. Because the root ends in a
    // backslash, "C:\Share2\" does not pass for "C:\Share\". The backslash required at the end
    // lets the loop below find the end of each part.
    if (!IsSafeDirectory(m_strRoot) || strDir.GetLength() <= m_strRoot.GetLength() ||
        strDir.Left(m_strRoot.GetLength()).CompareNoCase(m_strRoot) != 0 ||
        strDir[strDir.GetLength() - 1] != '\\')
        return FALSE;
    int nStart = m_strRoot.GetLength();
    while (nStart < strDir.GetLength())
    {
        int nEnd = strDir.Find('\\', nStart);
        if (!IsNoteName(strDir.Mid(nStart, nEnd - nStart)))
            return FALSE;
        nStart = nEnd + 1;
    }
    return TRUE;
}

BOOL CSharedFolderDirectory::Exchange(const CString& strNoteDir, int nOffset) const
{
    if (!Contains(strNoteDir))
        return FALSE;
    CString strParent = ParentDirectory(strNoteDir);
    CStringArray aSiblings;
    ListNoteDirectories(strParent, aSiblings);
    int nIndex = IndexOf(aSiblings, strNoteDir);
    // The neighbour is taken by position in the sorted list, not by number, so gaps do not matter:
    // with 00001 and 00004, moving the first one down exchanges these two.
    int nOther = nIndex + nOffset;
    if (nIndex < 0 || nOther < 0 || nOther >= aSiblings.GetSize())
        return FALSE;
    const CString& strOther = aSiblings[nOther];
    CString strSpare = WithoutTrailingSlash(strNoteDir) + kParkedSuffix;
    CDirectoryRenameJournal journal;
    // Three renames by way of the spare name, since neither directory can take a name still in
    // use: 00001 to 00001_, 00004 to 00001, 00001_ to 00004.
    if (!journal.Rename(strNoteDir, strSpare) || !journal.Rename(strOther, strNoteDir) ||
        !journal.Rename(strSpare, strOther))
        return journal.Undo();
    return TRUE;
}

BOOL CSharedFolderDirectory::MoveUp(const CString& strNoteDir) const
{
    return Exchange(strNoteDir, -1);
}

BOOL CSharedFolderDirectory::MoveDown(const CString& strNoteDir) const
{
    return Exchange(strNoteDir, 1);
}

BOOL CSharedFolderDirectory::ShiftNumbersUp(const CString& strDir, int nFrom, CDirectoryRenameJournal& journal)
{
    CStringArray aDirs;
    ListNoteDirectories(strDir, aDirs);
    // From the highest down, so that each target has just been vacated: with nFrom 2, 00003
    // becomes 00004 before 00002 becomes 00003, and 00002 is left free.
    for (int i = static_cast<int>(aDirs.GetSize()) - 1; i >= 0; --i)
    {
        int nNumber = GetNoteNumber(aDirs[i]);
        if (nNumber >= nFrom && !journal.Rename(aDirs[i], strDir + FormatNumber(nNumber + 1)))
            return FALSE;
    }
    return TRUE;
}

BOOL CSharedFolderDirectory::MoveLeft(const CString& strNoteDir, const CString& strParentDir) const
{
    // Contains refuses the root as parent, so a note at the top level has nowhere to move.
    if (!Contains(strNoteDir) || !Contains(strParentDir) ||
        ParentDirectory(strNoteDir).CompareNoCase(strParentDir) != 0)
        return FALSE;
    CString strGrandparent = ParentDirectory(strParentDir);
    int nParent = GetNoteNumber(strParentDir);
    CDirectoryRenameJournal journal;
    // The note lands right behind its former parent: 00002\00001 becomes 00003 after the old 00003
    // has moved to 00004. Shifting starts above the parent's own number, so strParentDir and the
    // paths below it stay valid for the next two steps.
    if (!ShiftNumbersUp(strGrandparent, nParent + 1, journal) ||
        !journal.Rename(strNoteDir, strGrandparent + FormatNumber(nParent + 1)) ||
        !CloseNumberingGaps(strParentDir, journal))
        return journal.Undo();
    return TRUE;
}

BOOL CSharedFolderDirectory::Renumber(const CStringArray& aNoteDirs) const
{
    return RenumberAll({ &aNoteDirs });
}

BOOL CSharedFolderDirectory::RenumberAll(const std::vector<const CStringArray*>& aLists) const
{
    // All lists are checked before the first rename, so a refused call leaves the disk untouched.
    // The sizes must agree because a sibling left out of the list could hold a number that the new
    // order needs.
    for (const CStringArray* pList : aLists) {
        if (pList->GetSize() == 0)
            continue;
        CStringArray aSiblings;
        ListNoteDirectories(ParentDirectory((*pList)[0]), aSiblings);
        if (aSiblings.GetSize() != pList->GetSize())
            return FALSE;
        for (int i = 0; i < pList->GetSize(); ++i)
            if (!Contains((*pList)[i]) || IndexOf(aSiblings, (*pList)[i]) < 0)
                return FALSE;
    }
    // one list after the other, each through names that are no note numbers, so that no
    // two directories meet; a failure undoes every list
    CDirectoryRenameJournal journal;
    // The paths were gathered before any rename. A list of sub-notes must therefore come before
    // its parents' list, or its paths would name directories that have already moved.
    for (const CStringArray* pList : aLists) {
        const CStringArray& aNoteDirs = *pList;
        if (aNoteDirs.GetSize() == 0)
            continue;
        CString strParent = ParentDirectory(aNoteDirs[0]);
        // Parking the whole list first frees all its numbers: for the order 00001, 00000 both get
        // the suffix, then 00001_ becomes 00000 and 00000_ becomes 00001.
        for (int i = 0; i < aNoteDirs.GetSize(); ++i)
            if (!journal.Rename(aNoteDirs[i], WithoutTrailingSlash(aNoteDirs[i]) + kParkedSuffix))
                return journal.Undo();
        for (int i = 0; i < aNoteDirs.GetSize(); ++i)
            if (!journal.Rename(WithoutTrailingSlash(aNoteDirs[i]) + kParkedSuffix, strParent + FormatNumber(i)))
                return journal.Undo();
    }
    return TRUE;
}

// Looks at the direct children of strDir, not at deeper levels. Each directory found gets a
// journal of its own, so one that cannot be renamed does not hold up the others.
void CSharedFolderDirectory::RestoreParkedDirectories(const CString& strDir)
{
    CStringArray aFound;
    GetAllFilesInThisFolder(strDir, aFound, FALSE, TRUE);
    std::vector<CString> parked;
    for (int i = 0; i < aFound.GetSize(); ++i) {
        CString strName = LastComponent(aFound[i]);
        if (strName.GetLength() == kDigits + 1 && strName.Right(1) == kParkedSuffix &&
            IsNoteName(strName.Left(kDigits)) && HoldsNoteFile(aFound[i] + "\\"))
            parked.push_back(aFound[i]);
    }
    std::sort(parked.begin(), parked.end());
    for (const CString& strParked : parked) {
        // its own number when that is free, else the first free one
        auto taken = [](const CString& strPath) { return ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES; };
        CString strTarget = strParked.Left(strParked.GetLength() - 1);
        // Anything with that name counts as taken, also a file or a directory that is no note. The
        // loop may end with its last candidate taken, which is why the target is tested once more
        // before the rename.
        for (int n = 0; taken(strTarget) && n <= kMaxNumber; ++n)
            strTarget = WithTrailingSlash(strDir) + FormatNumber(n);
        if (!taken(strTarget))
            CDirectoryRenameJournal().Rename(strParked, strTarget);
    }
}

BOOL CSharedFolderDirectory::MoveRight(const CString& strNoteDir, const CString& strPreviousDir) const
{
    CString strParent = ParentDirectory(strNoteDir);
    if (!Contains(strNoteDir) || !Contains(strPreviousDir) ||
        ParentDirectory(strPreviousDir).CompareNoCase(strParent) != 0 ||
        GetNoteNumber(strPreviousDir) >= GetNoteNumber(strNoteDir))
        return FALSE;
    CStringArray aChildren;
    ListNoteDirectories(strPreviousDir, aChildren);
    // Starting at -1 gives the first child the number 0. Otherwise the note goes behind the
    // highest number, gaps left as they are: children 00000 and 00004 make it 00005.
    int nLast = -1;
    for (int i = 0; i < aChildren.GetSize(); ++i)
        nLast = std::max(nLast, GetNoteNumber(aChildren[i]));

    CDirectoryRenameJournal journal;
    // The note moves before the gaps are closed, since closing them may rename strPreviousDir
    // itself, for instance from 00002 to 00001, and its path would no longer hold.
    if (!journal.Rename(strNoteDir, strPreviousDir + FormatNumber(nLast + 1)) ||
        !CloseNumberingGaps(strParent, journal))
        return journal.Undo();
    return TRUE;
}
