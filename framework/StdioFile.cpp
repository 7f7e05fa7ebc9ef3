/*
 * Runs buffered C stream calls over a Win32 file handle that the base class opens. Open wraps the
 * handle in a descriptor and then in m_pStream, and later reads, writes and seeks go through that
 * stream. The stream then owns the handle, so one fclose ends both. Failed reads, writes and seeks
 * end in ThrowStreamError, which adds the system error and the file name.
 */
#include "framework/StdioFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(nullptr) {}

CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream)
{
    // m_hFile is taken from the stream so that base class calls working on the handle, as in
    // GetLength, reach the same file.
    if (pOpenStream)
        m_hFile = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(pOpenStream)));
}

// The delegated constructor finishes first, so the object counts as built and its destructor runs
// if this body throws.
CStdioFile::CStdioFile(const char* lpszFileName, UINT nOpenFlags) : CStdioFile()
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    if (m_pStream && m_bCloseOnDelete)
        Abort();
}

BOOL CStdioFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_pStream)
        Abort();
    // The handle carries the sharing, creation and truncation rules; the stream adds buffering.
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError))
        return FALSE;

    const bool bBinary = (nOpenFlags & typeBinary) != 0;
    int nFlags = bBinary ? _O_BINARY : _O_TEXT;
    const char* pszMode = nullptr;
    switch (nOpenFlags & 3) {
    case modeRead: nFlags |= _O_RDONLY; pszMode = bBinary ? "rb" : "rt"; break;
    case modeWrite: nFlags |= _O_WRONLY; pszMode = bBinary ? "wb" : "wt"; break;
    default: nFlags |= _O_RDWR; pszMode = bBinary ? "r+b" : "r+t"; break;
    }
    // Once this succeeds the descriptor owns the handle, so the failure path calls _close alone;
    // CloseHandle is for the case where no descriptor was made.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), nFlags);
    FILE* pStream = fd == -1 ? nullptr : _fdopen(fd, pszMode);
    if (!pStream) {
        if (fd != -1)
            _close(fd);
        else
            CloseHandle(m_hFile);
        m_hFile = hFileNull;
        m_bCloseOnDelete = FALSE;
        if (pError) {
            pError->m_cause = CFileException::tooManyOpenFiles;
            pError->m_lOsError = -1;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_pStream = pStream;
    return TRUE;
}

void CStdioFile::Close()
{
    int nResult = m_pStream ? fclose(m_pStream) : 0;
    // The members are reset before the throw, so the destructor can't close the stream a second
    // time.
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (nResult != 0)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CStdioFile::Abort()
{
    if (m_pStream && m_bCloseOnDelete)
        fclose(m_pStream);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    // A zero count would make fread return 0, which an old error flag would turn into a throw.
    if (nCount == 0)
        return 0;
    size_t nRead = fread(lpBuf, 1, nCount, m_pStream);
    // An error after some bytes still returns those bytes; it throws only when nothing was read.
    if (nRead == 0 && ferror(m_pStream)) {
        clearerr(m_pStream);
        ThrowStreamError(CFileException::genericException);
    }
    return static_cast<UINT>(nRead);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        ThrowStreamError(CFileException::diskFull);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (nFrom > end)
        AfxThrowInvalidArgException();
    if (_fseeki64(m_pStream, lOff, origins[nFrom]) != 0)
        ThrowStreamError(CFileException::badSeek);
    return GetPosition();
}

ULONGLONG CStdioFile::GetLength() const
{
    // Bytes still in the stream's buffer are not in the file yet and would be missing from the
    // length.
    if (fflush(m_pStream) != 0)
        ThrowStreamError(CFileException::diskFull);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    // Buffered bytes go out first, or a later flush could write them past the new end.
    Flush();
    if (_chsize_s(_fileno(m_pStream), static_cast<LONGLONG>(dwNewLen)) != 0)
        ThrowStreamError(CFileException::diskFull);
}

ULONGLONG CStdioFile::GetPosition() const
{
    LONGLONG pos = _ftelli64(m_pStream);
    if (pos < 0)
        ThrowStreamError(CFileException::badSeek);
    return static_cast<ULONGLONG>(pos);
}

void CStdioFile::Flush()
{
    if (m_pStream && fflush(m_pStream) != 0)
        ThrowStreamError(CFileException::diskFull);
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    char buffer[256];
    bool bAny = false;
    // A piece holds up to 255 characters: a line of 300 arrives as 255 without "\n", then 45 with
    // it. A last line with no end still returns TRUE through bAny.
    while (fgets(buffer, sizeof buffer, m_pStream)) {
        bAny = true;
        size_t n = strlen(buffer);
        if (n > 0 && buffer[n - 1] == '\n') {
            buffer[n - 1] = '\0';
            rString += buffer;
            return TRUE;
        }
        rString += buffer;
    }
    if (ferror(m_pStream)) {
        clearerr(m_pStream);
        ThrowStreamError(CFileException::genericException);
    }
    return bAny;
}

char* CStdioFile::ReadString(char* lpsz, UINT nMax)
{
    char* pResult = fgets(lpsz, static_cast<int>(nMax), m_pStream);
    if (!pResult && ferror(m_pStream)) {
        clearerr(m_pStream);
        ThrowStreamError(CFileException::genericException);
    }
    return pResult;
}

void CStdioFile::WriteString(const char* lpsz)
{
    if (!lpsz)
        AfxThrowInvalidArgException();
    if (fputs(lpsz, m_pStream) < 0)
        ThrowStreamError(CFileException::diskFull);
}

void CStdioFile::ThrowStreamError(int cause) const
{
    AfxThrowFileException(cause, static_cast<LONG>(_doserrno), m_strFileName);
}
