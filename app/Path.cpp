/*
 * Splits a path text into its parts, puts them together again, and asks the system about the file
 * they name. Parse resets the object and fills the parts at once; the list of folders and the list
 * of arguments are filled only when a method first needs them. The arguments exist as a text and
 * as a list, and whichever is empty is rebuilt from the other, so a change to one must clear the
 * other. File queries go through GetPath, so they use the rebuilt path rather than the text first
 * given.
 */
#include "app/Path.h"

#include <shlwapi.h>
#include <stdlib.h>
#include <string.h>

// An empty text stays empty, since adding a slash would turn "no folder" into the root folder.
CString AddTrailingSlash(const CString& strText, BOOL bForward)
{
    if (strText.IsEmpty())
        return strText;
    char chLast = strText[strText.GetLength() - 1];
    if (chLast == '\\' || chLast == '/')
        return strText;
    return strText + (bForward ? '/' : '\\');
}

// Takes off one slash at most, so "C:\" becomes "C:" and "a\\" keeps its first backslash.
CString RemoveTrailingSlash(const CString& strText)
{
    if (strText.IsEmpty())
        return strText;
    char chLast = strText[strText.GetLength() - 1];
    if (chLast == '\\' || chLast == '/')
        return strText.Left(strText.GetLength() - 1);
    return strText;
}

// The marks are removed wherever they stand, and the prefix follows the mark found: "/out" and
// "-out" both give the name "out". A name without a mark leaves the prefix as it was.
void CPath::CArgument::SetName(const CString& strName)
{
    m_strName = strName;
    if (m_strName.Remove('/') > 0)
        m_chPrefix = '/';
    if (m_strName.Remove('-') > 0)
        m_chPrefix = '-';
    m_strName.Remove(' ');
}

// Each piece starts with a space so that the results can be strung together; GetArgument trims the
// first one. A value with a space gets quotes, which ParseArguments needs to read it back as one
// value.
CString CPath::CArgument::GetString() const
{
    CString str;
    if (!m_strName.IsEmpty())
        str = CString(" ") + m_chPrefix + m_strName;
    if (!m_strValue.IsEmpty())
        str += m_strValue.Find(' ') >= 0 ? " \"" + m_strValue + "\"" : " " + m_strValue;
    return str;
}

namespace
{
// Splits like the run-time library's _splitpath, without its limits on the parts' lengths.
void SplitPath(const CString& strPath, CString& strDrive, CString& strDir, CString& strName, CString& strExt)
{
    CString strRest = strPath;
    strDrive.Empty();
    if (strRest.GetLength() >= 2 && strRest[1] == ':')
    {
        strDrive = strRest.Left(2);
        strRest = strRest.Mid(2);
    }
    // With no slash, -1 makes the directory empty and the name the whole rest.
    int nSlash = -1;
    for (int i = 0; i < strRest.GetLength(); i++)
        if (strRest[i] == '\\' || strRest[i] == '/')
            nSlash = i;
    strDir = strRest.Left(nSlash + 1);
    strName = strRest.Mid(nSlash + 1);
    // The dot is looked for after the last slash only, so "\a.b\c" has no extension, while
    // "a.tar.gz" splits into "a.tar" and ".gz".
    int nDot = strName.ReverseFind('.');
    strExt = nDot < 0 ? CString() : strName.Mid(nDot);
    if (nDot >= 0)
        strName = strName.Left(nDot);
}
}

CPath::CPath() : m_bRelative(FALSE), m_fileInfo()
{
}

CPath::CPath(LPCSTR pszPath, BOOL bIsFolder, BOOL bHasArguments) : m_bRelative(FALSE), m_fileInfo()
{
    Parse(pszPath, bIsFolder, bHasArguments);
}

// Kind 0 takes the process's command line with its arguments, kind 1 the path of the running
// program; another value leaves the path empty.
CPath::CPath(int nKind) : m_bRelative(FALSE), m_fileInfo()
{
    if (nKind == 0)
        Parse(::GetCommandLineA(), FALSE, TRUE);
    else if (nKind == 1)
    {
        char szPath[MAX_PATH * 4];
        DWORD n = ::GetModuleFileNameA(NULL, szPath, sizeof(szPath));
        // A result equal to the buffer size means the path was cut short, so it is not parsed.
        if (n > 0 && n < sizeof(szPath))
            Parse(szPath, FALSE, FALSE);
    }
}

// m_strPathBuffer is left out on purpose of ownership: each object converts to a pointer into its
// own buffer.
CPath& CPath::operator=(const CPath& other)
{
    if (this == &other)
        return *this;
    m_strSource = other.m_strSource;
    m_strDrive = other.m_strDrive;
    m_strDriveLabel = other.m_strDriveLabel;
    m_arrDirs.Copy(other.m_arrDirs);
    m_strDirectory = other.m_strDirectory;
    m_strFileTitle = other.m_strFileTitle;
    m_strExtension = other.m_strExtension;
    m_strArguments = other.m_strArguments;
    m_arrArguments.Copy(other.m_arrArguments);
    m_bRelative = other.m_bRelative;
    m_fileInfo = other.m_fileInfo;
    return *this;
}

CPath& CPath::SetPath(LPCSTR pszPath)
{
    Parse(pszPath, FALSE, FALSE);
    return *this;
}

// Everything parsed before is cleared first, so a NULL path leaves an empty path. m_fileInfo is
// not touched here; GetFileInfo resets it.
void CPath::Parse(LPCSTR pszPath, BOOL bIsFolder, BOOL bHasArguments)
{
    m_strSource.Empty();
    m_strDriveLabel.Empty();
    m_bRelative = FALSE;
    m_arrDirs.RemoveAll();
    m_strDrive.Empty();
    m_strDirectory.Empty();
    m_strFileTitle.Empty();
    m_strExtension.Empty();
    m_strArguments.Empty();
    m_arrArguments.RemoveAll();
    if (pszPath == NULL)
        return;

    // The work buffer is as long as the text, so a long path is split whole.
    m_strSource = pszPath;
    int nSize = m_strSource.GetLength() + 1;
    CString strWork(m_strSource);
    char* pszWork = strWork.GetBuffer(nSize);
    if (bHasArguments)
    {
        // The arguments are copied before they are cut off, because PathGetArgs points into the
        // same buffer. The quotes come off last, since they show where a path with spaces ends.
        m_strArguments = ::PathGetArgsA(pszWork);
        ::PathRemoveArgsA(pszWork);
    }
    ::PathUnquoteSpacesA(pszWork);
    if (*pszWork == 0)
        return;

    CString strDrive, strDir, strName, strExt;
    SplitPath(pszWork, strDrive, strDir, strName, strExt);

    m_strDrive = strDrive;
    // From here on the directory holds backslashes only, which SplitDirectory and the test for a
    // relative path rely on.
    strDir.Replace('/', '\\');
    m_strDirectory = strDir;
    // "docs\a.txt" is relative and "\docs\a.txt" is not; with no directory part the flag stays
    // FALSE.
    if (!m_strDirectory.IsEmpty())
        m_bRelative = m_strDirectory[0] != '\\';

    // For a folder the last part belongs to the directory, dot included: "C:\a\b.c" gives the
    // directory "\a\b.c\" and no file title.
    if (bIsFolder)
        m_strDirectory = AddTrailingSlash(AddTrailingSlash(m_strDirectory) + strName + strExt);
    else
        m_strFileTitle = strName;
    if (!m_strFileTitle.IsEmpty())
    {
        m_strExtension = strExt;
        m_strExtension.Remove('.');
    }
}

CString CPath::GetExtension() const
{
    return m_strExtension.IsEmpty() ? CString() : "." + m_strExtension;
}

// Normally rebuilt from the parts, so it has backslashes and no quotes; bAsGiven starts from the
// untouched source text instead.
CString CPath::GetPath(BOOL bWithArguments, BOOL bAsGiven)
{
    CString strPath = bAsGiven ? m_strSource : GetLocation() + GetFileName();
    if (bWithArguments)
    {
        CString strArguments = GetArgument(-1);
        if (!strArguments.IsEmpty())
            strPath += " " + strArguments;
    }
    return strPath;
}

// The pointer belongs to m_strPathBuffer, so it holds only until the next conversion of this
// object or its end. Copy the text to keep it longer.
CPath::operator LPCSTR()
{
    m_strPathBuffer = GetPath();
    return m_strPathBuffer;
}

// Runs once per parsed path, as a filled list ends it early. "\a\b\" gives "a" and "b";
// "\\server\share\" gives "server" and "share".
void CPath::SplitDirectory()
{
    if (m_strDirectory.IsEmpty() || m_arrDirs.GetSize() > 0)
        return;
    // A network path begins with two backslashes; a rooted one with one.
    int nPos = 0;
    if (!m_bRelative)
        nPos = m_strDirectory.Left(2) == "\\\\" ? 2 : 1;
    // Each name is closed by a backslash, so the loop depends on the directory ending in one, as
    // Parse leaves it.
    for (int nEnd; (nEnd = m_strDirectory.Find('\\', nPos)) >= 0; nPos = nEnd + 1)
        m_arrDirs.Add(m_strDirectory.Mid(nPos, nEnd - nPos));
}

int CPath::GetDirCount()
{
    SplitDirectory();
    return (int)m_arrDirs.GetSize();
}

// A negative index gives the whole directory, one past the end an empty text.
CString CPath::GetDir(int nIndex)
{
    if (nIndex < 0)
        return m_strDirectory;
    SplitDirectory();
    return nIndex < m_arrDirs.GetSize() ? m_arrDirs[nIndex] : CString();
}

// A label once found is kept until the next Parse, while an empty one is asked for again. With
// bComputerName, a path without a drive answers with its first folder, the computer in
// "\\server\share\".
CString CPath::GetDriveLabel(BOOL bComputerName)
{
    if (!m_strDriveLabel.IsEmpty() || m_bRelative)
        return m_strDriveLabel;
    if (bComputerName && m_strDrive.IsEmpty())
    {
        m_strDriveLabel = GetDir(0);
        return m_strDriveLabel;
    }
    // The system wants the root with a closing backslash, "C:\" or "\\server\share\"; without a
    // drive or two folders it stays empty and no query is made.
    CString strRoot;
    if (!m_strDrive.IsEmpty())
        strRoot = m_strDrive + "\\";
    else if (GetDirCount() > 1)
        strRoot.Format("\\\\%s\\%s\\", GetDir(0), GetDir(1));
    char szLabel[256] = "";
    if (!strRoot.IsEmpty() &&
        ::GetVolumeInformationA(strRoot, szLabel, sizeof(szLabel), NULL, NULL, NULL, NULL, 0))
        m_strDriveLabel = szLabel;
    return m_strDriveLabel;
}

BOOL CPath::LocationExists() const
{
    return ::PathFileExistsA(GetLocation());
}

// A path without a file title gives FALSE even if its folder exists; LocationExists answers for
// folders.
BOOL CPath::Exists()
{
    return !m_strFileTitle.IsEmpty() && ::PathFileExistsA(GetPath());
}

// "..\x\a.txt" from "C:\base" gives "C:\x\a.txt". The result is empty for a path not marked
// relative, or without a base folder.
CString CPath::GetAbsolutePath(LPCSTR pszBaseFolder)
{
    if (!m_bRelative || pszBaseFolder == NULL || *pszBaseFolder == 0)
        return CString();
    CString strJoined = AddTrailingSlash(pszBaseFolder) + GetPath();
    char szResult[MAX_PATH];
    // PathCanonicalize is not told the buffer's size and expects MAX_PATH characters, so longer
    // texts are turned away first.
    if (strJoined.GetLength() >= MAX_PATH || !::PathCanonicalizeA(szResult, strJoined))
        return CString();
    return szResult;
}

// Empty when the path is already relative, too long, or shares no root with the folder, as with
// two different drives.
CString CPath::GetRelativePath(LPCSTR pszFromFolder)
{
    if (m_bRelative || pszFromFolder == NULL)
        return CString();
    CString strTo = GetPath();
    char szResult[MAX_PATH];
    if (strlen(pszFromFolder) >= MAX_PATH || strTo.GetLength() >= MAX_PATH ||
        !::PathRelativePathToA(szResult, pszFromFolder, FILE_ATTRIBUTE_DIRECTORY, strTo,
                               m_strFileTitle.IsEmpty() ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL))
        return CString();
    CString strResult(szResult);
    // ".\a.txt" is shortened to "a.txt"; "..\a.txt" does not match and keeps its dots.
    if (strResult.GetLength() > 1 && strResult.Left(2) == ".\\")
        strResult = strResult.Mid(2);
    return strResult;
}

BOOL CPath::GetFileInfo()
{
    // Zeroing first means a failed open leaves zeros, which GetFileSize and GetFileTime build on.
    ZeroMemory(&m_fileInfo, sizeof(m_fileInfo));
    HANDLE h = ::CreateFileA(GetPath(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                             FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY |
                                 FILE_ATTRIBUTE_SYSTEM,
                             NULL);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL bOk = ::GetFileInformationByHandle(h, &m_fileInfo);
    ::CloseHandle(h);
    return bOk;
}

BOOL CPath::GetFileSize(ULONGLONG& nSize)
{
    BOOL bOk = GetFileInfo();
    nSize = ((ULONGLONG)m_fileInfo.nFileSizeHigh << 32) + m_fileInfo.nFileSizeLow;
    // A file that another program holds open for writing cannot be opened here, yet its attributes
    // can still be read without opening it. The return value keeps telling whether GetFileInfo
    // succeeded.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (nSize == 0 && ::GetFileAttributesExA(GetPath(), GetFileExInfoStandard, &data))
        nSize = ((ULONGLONG)data.nFileSizeHigh << 32) + data.nFileSizeLow;
    return bOk;
}

// nWhich 0 is the creation time, 2 the last write, and other values the last access.
BOOL CPath::GetFileTime(__time64_t& t, int nWhich)
{
    BOOL bOk = GetFileInfo();
    const FILETIME& ft = nWhich == 0   ? m_fileInfo.ftCreationTime
                         : nWhich == 2 ? m_fileInfo.ftLastWriteTime
                                       : m_fileInfo.ftLastAccessTime;
    // FILETIME counts 100 ns steps since 1601; time values count seconds since 1970.
    ULONGLONG n = ((ULONGLONG)ft.dwHighDateTime << 32) + ft.dwLowDateTime;
    const ULONGLONG Epoch1970 = 116444736000000000ULL;
    // Times before 1970, and the zeros of a failed query, become 0 instead of wrapping round. A
    // value 10000000 steps past the epoch gives 1 second.
    t = n < Epoch1970 ? 0 : (__time64_t)((n - Epoch1970) / 10000000ULL);
    return bOk;
}

// Clearing the list makes the next access parse the new text.
void CPath::SetArguments(LPCSTR pszArguments)
{
    m_strArguments = pszArguments;
    m_arrArguments.RemoveAll();
}

// GetArgCount fills the list before the removal; the emptied text is then rebuilt by
// GetArgument(-1).
void CPath::RemoveArgument(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetArgCount())
        return;
    m_arrArguments.RemoveAt(nIndex);
    m_strArguments.Empty();
}

int CPath::GetArgCount()
{
    ParseArguments();
    return (int)m_arrArguments.GetSize();
}

// A negative index gives the whole argument text, joined from the list if a change has emptied it.
CString CPath::GetArgument(int nIndex, BOOL bName)
{
    if (nIndex < 0)
    {
        if (m_strArguments.IsEmpty())
        {
            for (int i = 0; i < m_arrArguments.GetSize(); i++)
                m_strArguments += m_arrArguments[i].GetString();
            m_strArguments.TrimLeft();
        }
        return m_strArguments;
    }
    if (nIndex >= GetArgCount())
        return CString();
    return bName ? m_arrArguments[nIndex].GetName() : m_arrArguments[nIndex].GetValue();
}

// The wanted name goes through SetName too, so "-Out" finds "/out". Bare values have no name and
// cannot be found this way.
int CPath::FindArgument(LPCSTR pszName)
{
    CArgument wanted;
    wanted.SetName(pszName);
    if (wanted.GetName().IsEmpty())
        return -1;
    for (int i = 0; i < GetArgCount(); i++)
        if (m_arrArguments[i].GetName().CompareNoCase(wanted.GetName()) == 0)
            return i;
    return -1;
}

// An argument already there keeps its place and prefix and only gets the new value; otherwise one
// is added at the end.
void CPath::SetArgument(LPCSTR pszName, LPCSTR pszValue)
{
    int nIndex = FindArgument(pszName);
    if (nIndex >= 0)
        m_arrArguments[nIndex].SetValue(pszValue);
    else
        AddArgument(pszName, pszValue);
    m_strArguments.Empty();
}

// Leaves m_strArguments alone, because ParseArguments calls this while that text is still the
// source; SetArgument clears it itself.
void CPath::AddArgument(const CString& strName, const CString& strValue)
{
    CArgument argument;
    argument.SetName(strName);
    argument.SetValue(strValue);
    m_arrArguments.Add(argument);
}

void CPath::ParseArguments()
{
    // A filled list is newer than or equal to the text, so parsing again would double the
    // arguments.
    if (m_strArguments.IsEmpty() || m_arrArguments.GetSize() > 0)
        return;
    CString strWork(m_strArguments);
    strWork.Trim(' ');
    // The added space closes the last word, which the loop would otherwise never see.
    strWork += ' ';
    CString strName, strValue;
    // A name waits in strName until its value comes: /o "a b" -v c gives o with "a b", then v with
    // "c". A value with no waiting name is added as a bare one.
    for (int nPos; (nPos = strWork.FindOneOf(" \"")) >= 0;)
    {
        if (strWork[nPos] == '"')
        {
            int nClose = strWork.Find('"', nPos + 1);
            // An unclosed quote ends the parsing, though a name still waiting is added below.
            if (nClose < 0)
                break;
            strValue = strWork.Mid(nPos + 1, nClose - nPos - 1);
            nPos = nClose;
        }
        else
        {
            CString strToken = strWork.Left(nPos);
            if (!strToken.IsEmpty() && (strToken[0] == '/' || strToken[0] == '-'))
            {
                // Two names in a row mean that the first has no value, so it is stored before it
                // is replaced.
                if (!strName.IsEmpty())
                    AddArgument(strName, CString());
                strName = strToken;
            }
            else
                strValue = strToken;
        }
        if (!strValue.IsEmpty())
        {
            AddArgument(strName, strValue);
            strName.Empty();
            strValue.Empty();
        }
        strWork = strWork.Mid(nPos + 1);
        strWork.TrimLeft(' ');
    }
    if (!strName.IsEmpty())
        AddArgument(strName, CString());
}
