/*
 * Wraps one Win32 file handle and reads or writes raw bytes, text, and records that begin with a
 * tag byte. Failures are mostly thrown as CString values, so callers have to catch that type. In
 * scrambled mode each byte or integer is masked by m_nPosition, so data must be read back from the
 * same positions and with the same kind of calls that wrote it. The object closes its handle when
 * destroyed.
 */
#include "app/FileHandle.h"
#include "app/StringHelpers.h"

#include <stdlib.h>

namespace
{
// Masks of the scrambled mode; nothing stored depends on them.
const UINT32 ByteMultiplier = 0x9E3779B1u;
const UINT32 IntMultiplier = 0x5BD1E995u;

// A whole file is read into memory only up to this size.
const LONGLONG MaxReadAllSize = 0x7FFFFFFE;
}

// Only stores the path; the file is opened by one of the open methods.
CFileHandle::CFileHandle(const CString& strPath)
    : m_bScrambled(false), m_nFileSize(0), m_nPosition(0), m_hFile(INVALID_HANDLE_VALUE),
      m_strPath(strPath)
{
    if (strPath.IsEmpty())
        throw CString("Empty file path");
}

// Takes over a handle that is already open, and the destructor closes it. The file size stays 0
// here, so GetPercent reports 0.
CFileHandle::CFileHandle(const CString& strPath, HANDLE hOpened)
    : m_bScrambled(false), m_nFileSize(0), m_nPosition(0), m_hFile(hOpened), m_strPath(strPath)
{
}

CFileHandle::~CFileHandle()
{
    if (IsOpen())
        ::CloseHandle(m_hFile);
}

void CFileHandle::ThrowWithPath(LPCSTR pszText) const
{
    throw CString(pszText) + m_strPath;
}

void CFileHandle::Open(DWORD dwAccess, DWORD dwShare, DWORD dwCreation, LPCSTR pszFailure)
{
    // Opening again would overwrite the stored handle and leave the first one unclosed.
    if (IsOpen())
        ThrowWithPath("Attempt to open busy file ");
    HANDLE h = ::CreateFileA(m_strPath, dwAccess, dwShare, NULL, dwCreation, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        ThrowWithPath(pszFailure);
    m_hFile = h;
}

void CFileHandle::OpenRead()
{
    Open(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, "Can't open file ");
    // Taken once at opening, as the total for GetPercent.
    m_nFileSize = (INT32)::GetFileSize(m_hFile, NULL);
}

void CFileHandle::Create()
{
    Open(GENERIC_WRITE, 0, CREATE_ALWAYS, "Can't open file ");
}

void CFileHandle::OpenWrite()
{
    // OPEN_ALWAYS keeps existing content and starts at its beginning, so after writing less than
    // before the old tail remains until Truncate is called. Create empties the file instead.
    Open(GENERIC_WRITE, 0, OPEN_ALWAYS, "Can't open file ");
}

void CFileHandle::CreateNew()
{
    Open(GENERIC_WRITE, 0, CREATE_NEW, "Can't create file ");
}

void CFileHandle::OpenAppend()
{
    Open(GENERIC_WRITE, 0, OPEN_ALWAYS, "Can't open file ");
    // Also sets m_nPosition to the end, so scrambling goes on with the masks that belong there.
    SeekToEnd();
}

void CFileHandle::Close()
{
    if (!IsOpen())
        throw CString("Attempt to close closed file");
    ::CloseHandle(m_hFile);
    // Marks the file as closed, so the destructor does not close the handle a second time and the
    // object can be opened again.
    m_hFile = INVALID_HANDLE_VALUE;
}

BOOL CFileHandle::Exists()
{
    if (IsOpen())
        return TRUE;
    HANDLE h = ::CreateFileA(m_strPath, GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    ::CloseHandle(h);
    return TRUE;
}

BOOL CFileHandle::IsEOF()
{
    LARGE_INTEGER zero = {}, pos, size;
    // A closed file or a failed query counts as the end, so a loop that reads until the end stops.
    if (!IsOpen() || !::SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT) || !::GetFileSizeEx(m_hFile, &size))
        return TRUE;
    return pos.QuadPart == size.QuadPart;
}

ULONGLONG CFileHandle::GetSize()
{
    if (!IsOpen())
        throw CString("Attempt to get size of closed file");
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(m_hFile, &size))
        throw CString("Cannot get the size of ") + m_strPath;
    return static_cast<ULONGLONG>(size.QuadPart);
}

int CFileHandle::GetPercent() const
{
    if (m_nFileSize == 0)
        return 0;
    // Widened to 64 bits before multiplying: at position 30,000,000 the product is 3,000,000,000,
    // which does not fit in 32 bits.
    return (int)((LONGLONG)m_nPosition * 100 / m_nFileSize);
}

// XOR undoes itself, so the same call scrambles and restores as long as m_nPosition is equal both
// times. At position 1 the mask is the low byte of 0xB1 + 0x79, which is 0x2A, so 's' (0x73) is
// stored as 0x59.
BYTE CFileHandle::ScrambleByte(BYTE b) const
{
    UINT32 x = (UINT32)m_nPosition * ByteMultiplier;
    return (BYTE)(b ^ (BYTE)(x + (x >> 8)));
}

// One mask covers all four bytes, so a scrambled integer must be read with ReadInt and not as four
// single bytes.
INT32 CFileHandle::ScrambleInt(INT32 n) const
{
    return (INT32)((UINT32)n ^ ((UINT32)m_nPosition * IntMultiplier));
}

void CFileHandle::CheckWritable() const
{
    if (!IsOpen())
        throw CString("Attemt to write closed file");
}

void CFileHandle::CheckReadable() const
{
    if (!IsOpen())
        throw CString("Attemt to read closed file");
}

void CFileHandle::Write(const void* pBuffer, DWORD nCount)
{
    if (!IsOpen())
        throw CString("Attempt to write closed file");
    DWORD nWritten = 0;
    // A write that stores fewer bytes than asked is treated as a failure too.
    if (!::WriteFile(m_hFile, pBuffer, nCount, &nWritten, NULL) || nWritten != nCount)
        throw CString("Error writing to file");
}

void CFileHandle::WriteByte(BYTE b)
{
    CheckWritable();
    // Advanced before scrambling, so the mask comes from the position after the byte. ReadByte
    // keeps the same order, and changing one without the other would garble the data.
    m_nPosition += 1;
    if (m_bScrambled)
        b = ScrambleByte(b);
    DWORD nWritten = 0;
    if (!::WriteFile(m_hFile, &b, 1, &nWritten, NULL) || nWritten != 1)
        throw CString("Error writing to file");
}

void CFileHandle::WriteInt(INT32 n)
{
    CheckWritable();
    m_nPosition += 4;
    if (m_bScrambled)
        n = ScrambleInt(n);
    DWORD nWritten = 0;
    if (!::WriteFile(m_hFile, &n, 4, &nWritten, NULL) || nWritten != 4)
        throw CString("Error writing to file");
}

void CFileHandle::WriteString(const CString& str)
{
    CheckWritable();
    // A string record is the tag, a four-byte length and the characters: "abc" takes 1 + 4 + 3 = 8
    // bytes.
    WriteByte('s');
    WriteInt(str.GetLength());
    WriteText(str);
}

void CFileHandle::WriteText(const CString& str)
{
    CheckWritable();
    for (int i = 0; i < str.GetLength(); i++)
        WriteByte((BYTE)str[i]);
}

void CFileHandle::WriteDate(__time64_t t)
{
    struct tm local = {};
    INT32 nDate = 0;
    // Stores the local calendar date as one decimal number, without the time of day: 5 March 2024
    // becomes 20240305. A time that cannot be converted is stored as 0.
    if (_localtime64_s(&local, &t) == 0)
        nDate = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    WriteByte('t');
    WriteInt(nDate);
}

BYTE CFileHandle::ReadByte()
{
    CheckReadable();
    BYTE b = 0;
    DWORD nRead = 0;
    if (!::ReadFile(m_hFile, &b, 1, &nRead, NULL) || nRead != 1)
        throw CString("Error reading from file");
    m_nPosition += 1;
    return m_bScrambled ? ScrambleByte(b) : b;
}

INT32 CFileHandle::ReadInt()
{
    CheckReadable();
    INT32 n = 0;
    DWORD nRead = 0;
    if (!::ReadFile(m_hFile, &n, 4, &nRead, NULL) || nRead != 4)
        throw CString("Error reading from file");
    // Moved only after a complete read, and before unscrambling, to match WriteInt.
    m_nPosition += 4;
    return m_bScrambled ? ScrambleInt(n) : n;
}

CString CFileHandle::ReadString()
{
    CheckReadable();
    if (ReadByte() != 's')
        throw CString("File corrupted or unsupported format");
    INT32 nLength = ReadInt();
    // The length comes from the file, so it is checked before a buffer of that size is requested.
    if (nLength < 0 || nLength > MaxStringRecord)
        throw CString("File corrupted or unsupported format");
    CString str;
    char* p = str.GetBuffer(nLength);
    for (INT32 i = 0; i < nLength; i++)
        p[i] = (char)ReadByte();
    // The explicit length keeps zero bytes inside the string from cutting it short.
    str.ReleaseBuffer(nLength);
    return str;
}

DWORD CFileHandle::Read(void* pBuffer, DWORD nCount)
{
    CheckReadable();
    // Unscrambling needs the position of each byte, so they are read singly, and reaching the end
    // of the file throws. The plain path below returns a smaller count instead.
    if (m_bScrambled)
    {
        BYTE* p = (BYTE*)pBuffer;
        for (DWORD i = 0; i < nCount; i++)
            p[i] = ReadByte();
        return nCount;
    }
    DWORD nRead = 0;
    if (!::ReadFile(m_hFile, pBuffer, nCount, &nRead, NULL))
        throw CString("Error reading from file");
    return nRead;
}

__time64_t CFileHandle::ReadDate()
{
    CheckReadable();
    if (ReadByte() != 't')
        ThrowWithPath("Invalid file format: ");
    INT32 nValue = ReadInt();
    // 20240305 splits into 2024, 202403 % 100 = 3 and 20240305 % 100 = 5; the time is set to
    // midnight.
    return MakeLocalTime(nValue / 10000, nValue / 100 % 100, nValue % 100, 0, 0, 0);
}

void CFileHandle::Seek(LONG nOffset, BOOL bFromEnd)
{
    if (!IsOpen())
        ThrowWithPath("Attempt to seek closed file ");
    DWORD nPos = ::SetFilePointer(m_hFile, nOffset, NULL, bFromEnd ? FILE_END : FILE_BEGIN);
    // The return value alone does not prove a failure, as it can also be the low half of a valid
    // position; the error code decides.
    if (nPos == INVALID_SET_FILE_POINTER && ::GetLastError() != NO_ERROR)
        ThrowWithPath("Error seeking file ");
    m_nPosition = (INT32)nPos;
}

// Cuts at the current file pointer, so seek or write to the wanted end first.
void CFileHandle::Truncate()
{
    if (!IsOpen() || !::SetEndOfFile(m_hFile))
        ThrowWithPath("Cannot cut the end of ");
}

LONG CFileHandle::SeekToEnd()
{
    Seek(0, TRUE);
    return m_nPosition;
}

// Works on the path, not the handle. The open methods here do not share delete access, so a file
// opened by them must be closed first.
void CFileHandle::Delete()
{
    if (!::DeleteFileA(m_strPath))
        ThrowWithPath("Can't delete file: ");
}

// Returns the whole file as stored, without unscrambling, plus a terminating zero. The caller must
// release the buffer with free().
char* CFileHandle::ReadAll()
{
    Seek(0);
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size) || size.QuadPart > MaxReadAllSize)
        throw CString("Error reading from file");
    DWORD nSize = (DWORD)size.QuadPart;
    char* pBuffer = (char*)malloc(nSize + 1);
    if (pBuffer == NULL)
        throw CString("Error reading from file");
    DWORD nRead = 0;
    if (!::ReadFile(m_hFile, pBuffer, nSize, &nRead, NULL) || nRead != nSize)
    {
        free(pBuffer);
        throw CString("Error reading from file");
    }
    m_nPosition = (INT32)nSize;
    pBuffer[nSize] = 0;
    return pBuffer;
}

CString CFileHandle::ReadAllText()
{
    char* pBuffer = ReadAll();
    // Copies up to the first zero byte, so this suits text and not binary content.
    CString str(pBuffer);
    free(pBuffer);
    return str;
}

void CFileHandle::ReadLines()
{
    m_arrLines.RemoveAll();
    CString strText = ReadAllText();
    strText.Replace("\r\n", "\n");
    int nStart = 0;
    for (int nEnd; (nEnd = strText.Find('\n', nStart)) >= 0; nStart = nEnd + 1)
        m_arrLines.Add(strText.Mid(nStart, nEnd - nStart));
    // Adds a last line that has no line end: "a\r\nb" gives "a" and "b". Text that ends with a
    // line break gets no extra empty line.
    if (nStart < strText.GetLength())
        m_arrLines.Add(strText.Mid(nStart));
}

CString CFileHandle::GetLine(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrLines.GetSize())
        return CString();
    return m_arrLines[nIndex];
}

// Returns up to nLines lines as one zero-terminated block, which the caller must free(). It reads
// up to 1000 bytes per line ahead, cuts the block and moves the file back to the cut. For
// "a\nb\nc" and two lines the result is "a\nb\n" and the next read starts at "c".
char* CFileHandle::ReadLineBlock(int nLines)
{
    CheckReadable();
    if (nLines <= 0 || nLines > MaxLineBlock)
        throw CString("Error reading from file");
    DWORD nCapacity = (DWORD)nLines * 1000;
    char* pBuffer = (char*)malloc(nCapacity + 1);
    if (pBuffer == NULL)
        throw CString("Error reading from file");
    try
    {
        // Windows is asked because a plain Read does not advance m_nPosition.
        LONG nStart = (LONG)::SetFilePointer(m_hFile, 0, NULL, FILE_CURRENT);
        DWORD nRead = Read(pBuffer, nCapacity);
        DWORD nEnd = 0;
        // Each '\r' or '\n' counts as one break. The scan also stops at a zero byte or at the end
        // of what was read.
        for (int nBreaks = 0; nEnd < nRead && pBuffer[nEnd] != 0 && nBreaks < nLines; nEnd++)
            if (pBuffer[nEnd] == '\r' || pBuffer[nEnd] == '\n')
                nBreaks++;
        pBuffer[nEnd] = 0;
        // Gives back what was read beyond the cut and brings m_nPosition into line with the file
        // pointer.
        Seek(nStart + (LONG)nEnd);
    }
    catch (...)
    {
        // Read and Seek can throw, and the caller has not received the buffer yet, so it is freed
        // here before the error is passed on.
        free(pBuffer);
        throw;
    }
    return pBuffer;
}
