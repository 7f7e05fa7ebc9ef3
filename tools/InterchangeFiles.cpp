/*
 * Text and file helpers for exchanging notes with other formats. Lines that look like markers are
 * guarded in text with plain line feeds, and UnguardMarkerLine undoes this for one line at a time.
 * Writing ends in WriteFileBytes, with CR LF line ends put in before when asked, and a failure
 * travels up as a cause text that WriteExportFile shows. Reading goes through OpenLocalFile, which
 * refuses paths and handles that are no plain disk files.
 */
#include "tools/InterchangeFiles.h"
#include <windows.h>
#include <string>
#include "model/DocumentHooks.h"
#include "tools/ImportLines.h"

const char* const kTruncatedCause = "The file ends inside a note";

// Gives the line that Next returned last, so it is 0 before the first call.
CString FormatLineNumber(const CImportLines& lines)
{
    CString strNumber;
    strNumber.Format("%d", lines.GetLineNumber());
    return strNumber;
}

// A CR before an LF is dropped and a lone CR becomes an LF: "a\r\nb\rc" gives "a\nb\nc".
CString ToLineFeeds(const CString& strText)
{
    CString strResult;
    const char* p = strText.GetString();
    int nLength = strText.GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        if (p[i] != '\r')
            strResult += p[i];
        else if (i + 1 >= nLength || p[i + 1] != '\n')
            strResult += '\n';
    }
    return strResult;
}

namespace
{
// The line is a marker followed by at least nBlanks blanks and nothing else.
BOOL IsMarkerWithBlanks(const CString& strLine, const char* const* ppszMarkers, int nMarkers, int nBlanks)
{
    // The markers themselves must not end in a blank, since the line is compared without its
    // trailing ones.
    CString strBare = strLine;
    strBare.TrimRight(' ');
    if (strLine.GetLength() - strBare.GetLength() < nBlanks)
        return FALSE;
    for (int i = 0; i < nMarkers; ++i)
        if (strBare == ppszMarkers[i])
            return TRUE;
    return FALSE;
}
}

// Adds one blank to each line that is a marker, even if blanks follow it already, so that taking
// one away restores the text: "END" becomes "END " and "END " becomes "END  " for a marker "END".
// The text must have plain line feeds, because a CR left at the end of a line would hide the
// marker.
CString GuardMarkerLines(const CString& strText, const char* const* ppszMarkers, int nMarkers)
{
    CString strResult;
    int nStart = 0;
    int nLength = strText.GetLength();
    while (nStart < nLength)
    {
        int nEnd = strText.Find('\n', nStart);
        CString strLine = strText.Mid(nStart, (nEnd < 0 ? nLength : nEnd) - nStart);
        strResult += strLine;
        if (IsMarkerWithBlanks(strLine, ppszMarkers, nMarkers, 0))
            strResult += ' ';
        // The last line had no line feed, so none is added; the text keeps its ending.
        if (nEnd < 0)
            break;
        strResult += '\n';
        nStart = nEnd + 1;
    }
    return strResult;
}

// Takes off exactly one blank. A marker without blanks comes back unchanged, so the caller can
// still tell a real marker from guarded text.
CString UnguardMarkerLine(const CString& strLine, const char* const* ppszMarkers, int nMarkers)
{
    return IsMarkerWithBlanks(strLine, ppszMarkers, nMarkers, 1) ? strLine.Left(strLine.GetLength() - 1) : strLine;
}

CString OneLineName(const CString& strName)
{
    // Line ends are unified first, so that a CR LF turns into one blank and not two.
    CString strResult = ToLineFeeds(strName);
    strResult.Replace('\n', ' ');
    return strResult;
}

CString NormalizeLineEnds(const CString& strText)
{
    std::string strResult;
    const char* p = strText.GetString();
    int nLength = strText.GetLength();
    strResult.reserve(nLength + nLength / 16);
    for (int i = 0; i < nLength; ++i)
    {
        // An LF that already has its CR is left alone, so a second pass changes nothing:
        // "a\nb\r\nc" gives "a\r\nb\r\nc". A lone CR stays as it is.
        if (p[i] == '\n' && (i == 0 || p[i - 1] != '\r'))
            strResult += '\r';
        strResult += p[i];
    }
    return CString(strResult);
}

CString SystemErrorText(DWORD dwError)
{
    // FormatMessage allocates the buffer itself, and it has to be released with LocalFree; the
    // pointer stays null when there is no message for the code.
    char* pszMessage = NULL;
    ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     NULL, dwError, 0, (char*)&pszMessage, 0, NULL);
    CString strText;
    if (pszMessage)
    {
        strText = pszMessage;
        ::LocalFree(pszMessage);
    }
    // System messages end in a line break, which would split the text they are put into.
    strText.TrimRight();
    if (strText.IsEmpty())
        strText.Format("System error %lu", (unsigned long)dwError);
    return strText;
}

BOOL WriteCrLfFile(const CString& strPath, const CString& strText, CString& strCause)
{
    return WriteFileBytes(strPath, NormalizeLineEnds(strText), strCause);
}

// strCause is set only on failure.
BOOL WriteFileBytes(const CString& strPath, const CString& strBytes, CString& strCause)
{
    // a read-only file is refused here too, where the system would let its owner write
    DWORD dwAttributes = ::GetFileAttributesA(strPath);
    BOOL bReadOnly = dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY);
    HANDLE hFile = bReadOnly ? INVALID_HANDLE_VALUE
                             : ::CreateFileA(strPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD dwError = 0;
    if (bReadOnly)
    {
        dwError = ERROR_ACCESS_DENIED;
    }
    else if (hFile == INVALID_HANDLE_VALUE)
    {
        dwError = ::GetLastError();
    }
    else
    {
        DWORD dwWritten = 0;
        // A short write is a failure too and may set no error code; ERROR_WRITE_FAULT then keeps
        // dwError from staying 0, which means success below. The code is fetched before
        // CloseHandle can change it.
        if (!::WriteFile(hFile, strBytes.GetString(), strBytes.GetLength(), &dwWritten, NULL) ||
            dwWritten != static_cast<DWORD>(strBytes.GetLength()))
            dwError = ::GetLastError() ? ::GetLastError() : ERROR_WRITE_FAULT;
        ::CloseHandle(hFile);
    }
    if (dwError == 0)
        return TRUE;
    strCause = SystemErrorText(dwError);
    return FALSE;
}

BOOL WriteExportFile(const CString& strPath, const CString& strText, BOOL bCrLf)
{
    CString strCause;
    if (bCrLf ? WriteCrLfFile(strPath, strText, strCause) : WriteFileBytes(strPath, strText, strCause))
        return TRUE;
    CDocumentHooks::pfnShowMessage("The file cannot be written: " + strCause + "\n" + strPath, "Error");
    return FALSE;
}

void ShowImportWarning(const CString& strCause, const CString& strPath)
{
    CDocumentHooks::pfnShowMessage(strCause + ":\n" + strPath, "Warning");
}

// Both kinds of slash count: "C:\a\b.txt" gives 5, a bare name 0, and a path ending in a slash its
// length, which makes the name empty.
int FileNameStart(const CString& strPath)
{
    for (int i = strPath.GetLength() - 1; i >= 0; --i)
        if (strPath[i] == '\\' || strPath[i] == '/')
            return i + 1;
    return 0;
}

CString GetExtensionOf(const CString& strPath)
{
    // The folder part is cut off first, so that "C:\a.b\c" has no extension instead of "b\c".
    CString strName = strPath.Mid(FileNameStart(strPath));
    int nDot = strName.ReverseFind('.');
    return nDot < 0 ? CString() : strName.Mid(nDot + 1);
}

BOOL IsReservedDeviceName(const CString& strFileName)
{
    // Windows reserves these names with an extension too, so the part before the first dot
    // decides: "nul.txt" is reserved, while "COM10" is not, being five characters long.
    CString strBase = strFileName.SpanExcluding(".");
    strBase.TrimRight(" ");
    strBase.MakeUpper();
    if (strBase == "CON" || strBase == "PRN" || strBase == "AUX" || strBase == "NUL")
        return TRUE;
    return strBase.GetLength() == 4 && (strBase.Left(3) == "COM" || strBase.Left(3) == "LPT") &&
           strBase[3] >= '1' && strBase[3] <= '9';
}

// "C:x" does not count as relative here although it depends on the drive's current folder; an
// empty path does.
BOOL IsRelativePath(const CString& strPath)
{
    if (strPath.Left(1) == "\\" || strPath.Left(1) == "/")
        return FALSE;
    return !(strPath.GetLength() >= 2 && strPath[1] == ':');
}

BOOL IsLocalFilePath(const CString& strPath)
{
    // Two slashes of either kind start a network or device path such as "\\server" or "\\.\".
    CString strStart = strPath.Left(2);
    if (strStart == "\\\\" || strStart == "//" || strStart == "\\/" || strStart == "/\\")
        return FALSE;
    // A drive letter must be followed by a root: "C:x" depends on the drive's current folder.
    if (strPath.GetLength() >= 2 && strPath[1] == ':' &&
        (strPath.GetLength() < 3 || (strPath[2] != '\\' && strPath[2] != '/')))
        return FALSE;
    return !IsReservedDeviceName(strPath.Mid(FileNameStart(strPath)));
}

// On success the caller has to close the handle; nSize is set only then.
HANDLE OpenLocalFile(const CString& strPath, ULONGLONG& nSize)
{
    if (!IsLocalFilePath(strPath))
        return INVALID_HANDLE_VALUE;
    DWORD dwAttributes = ::GetFileAttributesA(strPath);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES ||
        (dwAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return INVALID_HANDLE_VALUE;
    // Others may read the file but not write to it while the handle is open, so the size stays
    // right until the bytes are read.
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return INVALID_HANDLE_VALUE;
    LARGE_INTEGER size;
    // The attributes belong to the path; the type is asked of the handle that was actually opened.
    if (::GetFileType(hFile) != FILE_TYPE_DISK || !::GetFileSizeEx(hFile, &size))
    {
        ::CloseHandle(hFile);
        return INVALID_HANDLE_VALUE;
    }
    nSize = static_cast<ULONGLONG>(size.QuadPart);
    return hFile;
}

// strBytes changes only when the whole file was read.
BOOL ReadLocalFile(const CString& strPath, CString& strBytes)
{
    ULONGLONG nSize = 0;
    HANDLE hFile = OpenLocalFile(strPath, nSize);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL bRead = FALSE;
    // The limit of 1 GiB keeps the size well inside a DWORD and a signed 32-bit length.
    if (nSize < 0x40000000)
    {
        DWORD dwSize = static_cast<DWORD>(nSize), dwRead = 0;
        std::string bytes(dwSize, '\0');
        // An empty file is a success without a read; otherwise fewer bytes than the size count as
        // a failure.
        bRead = dwSize == 0 || (::ReadFile(hFile, &bytes[0], dwSize, &dwRead, NULL) && dwRead == dwSize);
        if (bRead)
            strBytes = CString(bytes);
    }
    ::CloseHandle(hFile);
    return bRead;
}
