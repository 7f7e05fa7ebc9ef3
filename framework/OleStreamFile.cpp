/*
 * Lets code written for CFile read and write an OLE stream inside a storage. A stream is opened,
 * created or attached, and the object then owns one reference to it until Close, Abort, Detach or
 * destruction. Opening reports failure by return value and an optional CFileException; the later
 * operations throw one, with the stream's name and the status mapped to a file cause. Those
 * operations use the stream pointer directly, so a stream must be held before they are called.
 */
#include "framework/OleStreamFile.h"

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {

void FillError(CFileException* pError, SCODE sc, const char* lpszName)
{
    if (!pError)
        return;
    pError->m_cause = COleStreamFile::StatusToFileCause(sc);
    pError->m_lOsError = sc;
    pError->m_strFileName = lpszName;
}

} // namespace

std::wstring AfxOleName(const char* lpsz)
{
    // A length of -1 makes the count include the terminator: "abc" gives 4, so the string holds an
    // extra null and should be used through c_str(), not by its size. A failed conversion yields
    // an empty name.
    int n = ::MultiByteToWideChar(CP_ACP, 0, lpsz, -1, nullptr, 0);
    std::wstring text(n > 0 ? static_cast<size_t>(n) : 1, L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, lpsz, -1, &text[0], n);
    return text;
}

void AfxThrowOleFileException(SCODE sc, const char* lpszName)
{
    AfxThrowFileException(COleStreamFile::StatusToFileCause(sc), sc, lpszName);
}

// Takes over the caller's reference without adding one; the destructor releases it.
COleStreamFile::COleStreamFile(LPSTREAM lpStream) : m_lpStream(lpStream) {}

COleStreamFile::~COleStreamFile()
{
    Abort();
}

DWORD COleStreamFile::OpenFlagsToStgMode(DWORD nOpenFlags)
{
    DWORD mode = 0;
    switch (nOpenFlags & 3) {
    case modeRead: mode = STGM_READ; break;
    case modeWrite: mode = STGM_WRITE; break;
    default: mode = STGM_READWRITE; break;
    }
    // Any sharing flag not listed, or none, becomes exclusive access.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: mode |= STGM_SHARE_DENY_WRITE; break;
    case shareDenyRead: mode |= STGM_SHARE_DENY_READ; break;
    case shareDenyNone: mode |= STGM_SHARE_DENY_NONE; break;
    default: mode |= STGM_SHARE_EXCLUSIVE; break;
    }
    if (nOpenFlags & modeCreate)
        mode |= STGM_CREATE;
    return mode;
}

// For example, STG_E_FILENOTFOUND is 0x80030002: its facility is storage and its low word is 2,
// the Win32 file-not-found error. Codes of other facilities have no such meaning in their low word
// and become the generic cause.
int COleStreamFile::StatusToFileCause(SCODE sc)
{
    if (SUCCEEDED(sc))
        return CFileException::none;
    // Storage codes carry the Win32 error in their low word.
    if (HRESULT_FACILITY(sc) == FACILITY_STORAGE || HRESULT_FACILITY(sc) == FACILITY_WIN32)
        return CFileException::OsErrorToException(HRESULT_CODE(sc));
    return CFileException::genericException;
}

void COleStreamFile::ThrowStatus(SCODE sc) const
{
    AfxThrowOleFileException(sc, m_strFileName);
}

BOOL COleStreamFile::OpenStream(LPSTORAGE lpStorage, const char* lpszStreamName, DWORD nOpenFlags,
                                CFileException* pError)
{
    // The previous stream is released first, so after a failed open the object holds none.
    Abort();
    m_strFileName = lpszStreamName;
    LPSTREAM lpStream = nullptr;
    // modeCreate is masked out because STGM_CREATE applies to creating a stream, not to opening
    // one.
    SCODE sc = lpStorage->OpenStream(AfxOleName(lpszStreamName).c_str(), nullptr,
                                     OpenFlagsToStgMode(nOpenFlags & ~modeCreate), 0, &lpStream);
    if (FAILED(sc)) {
        FillError(pError, sc, lpszStreamName);
        return FALSE;
    }
    m_lpStream = lpStream;
    return TRUE;
}

BOOL COleStreamFile::CreateStream(LPSTORAGE lpStorage, const char* lpszStreamName, DWORD nOpenFlags,
                                  CFileException* pError)
{
    Abort();
    m_strFileName = lpszStreamName;
    LPSTREAM lpStream = nullptr;
    // With modeCreate an existing stream of that name is replaced; without it the call fails.
    SCODE sc = lpStorage->CreateStream(AfxOleName(lpszStreamName).c_str(), OpenFlagsToStgMode(nOpenFlags), 0, 0, &lpStream);
    if (FAILED(sc)) {
        FillError(pError, sc, lpszStreamName);
        return FALSE;
    }
    m_lpStream = lpStream;
    return TRUE;
}

void COleStreamFile::Attach(LPSTREAM lpStream)
{
    Abort();
    m_lpStream = lpStream;
}

LPSTREAM COleStreamFile::Detach()
{
    // The reference passes to the caller, who must release it.
    LPSTREAM lpStream = m_lpStream;
    m_lpStream = nullptr;
    return lpStream;
}

void COleStreamFile::Close()
{
    if (m_lpStream) {
        m_lpStream->Release();
        m_lpStream = nullptr;
    }
}

void COleStreamFile::Abort()
{
    Close();
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount)
{
    ULONG nRead = 0;
    SCODE sc = m_lpStream->Read(lpBuf, nCount, &nRead);
    if (FAILED(sc))
        ThrowStatus(sc);
    // Fewer bytes than asked for means the end of the stream, not an error, so callers must check
    // the count.
    return nRead;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount)
{
    ULONG nWritten = 0;
    SCODE sc = m_lpStream->Write(lpBuf, nCount, &nWritten);
    if (FAILED(sc))
        ThrowStatus(sc);
    // A stream may report success after a partial write: 60 of 100 bytes written ends as a
    // medium-full exception.
    if (nWritten != nCount)
        ThrowStatus(STG_E_MEDIUMFULL);
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER move;
    move.QuadPart = lOff;
    ULARGE_INTEGER pos = {};
    // nFrom goes through unchanged, so its values must match STREAM_SEEK_SET, STREAM_SEEK_CUR and
    // STREAM_SEEK_END.
    SCODE sc = m_lpStream->Seek(move, nFrom, &pos);
    if (FAILED(sc))
        ThrowStatus(sc);
    return pos.QuadPart;
}

ULONGLONG COleStreamFile::GetLength() const
{
    STATSTG stat = {};
    // STATFLAG_NONAME leaves out the name, which would otherwise have to be freed.
    SCODE sc = m_lpStream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(sc))
        ThrowStatus(sc);
    return stat.cbSize.QuadPart;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen)
{
    ULARGE_INTEGER size;
    size.QuadPart = dwNewLen;
    SCODE sc = m_lpStream->SetSize(size);
    if (FAILED(sc))
        ThrowStatus(sc);
}

ULONGLONG COleStreamFile::GetPosition() const
{
    LARGE_INTEGER zero = {};
    ULARGE_INTEGER pos = {};
    // A move of zero from the current place reports the position without changing it.
    SCODE sc = m_lpStream->Seek(zero, STREAM_SEEK_CUR, &pos);
    if (FAILED(sc))
        ThrowStatus(sc);
    return pos.QuadPart;
}

void COleStreamFile::Flush()
{
    SCODE sc = m_lpStream->Commit(STGC_DEFAULT);
    if (FAILED(sc))
        ThrowStatus(sc);
}
