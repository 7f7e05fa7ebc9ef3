#include "framework/Archive.h"
#include "framework/Object.h"
#include "framework/TooLargeException.h"

#include <algorithm>
#include <cstring>

namespace {

const BYTE kLongLength = 0xFF;
const WORD kWideMarker = 0xFFFE;
const WORD kDwordLength = 0xFFFF;

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_pBuffer(new BYTE[std::max(nBufSize, 128)]), m_nBufSize(std::max(nBufSize, 128))
{
    if (!pFile)
        AfxThrowInvalidArgException();
}

CArchive::~CArchive()
{
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring()) {
        size_t nPending = m_nCur;
        m_nCur = 0;
        m_pFile->Write(m_pBuffer.get(), static_cast<UINT>(nPending));
    } else if (m_nEnd > m_nCur) {
        m_pFile->Seek(-static_cast<LONGLONG>(m_nEnd - m_nCur), CFile::current);
        m_nCur = m_nEnd = 0;
    }
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_nCur = m_nEnd = 0;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!m_pFile || IsStoring())
        Throw(CArchiveException::writeOnly);
    BYTE* pOut = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax) {
        if (m_nCur == m_nEnd) {
            if (nMax - nDone >= m_nBufSize) {
                UINT nRead = m_pFile->Read(pOut + nDone, nMax - nDone);
                nDone += nRead;
                if (nRead == 0)
                    break;
                continue;
            }
            if (FillBuffer() == 0)
                break;
        }
        size_t n = std::min<size_t>(nMax - nDone, m_nEnd - m_nCur);
        memcpy(pOut + nDone, m_pBuffer.get() + m_nCur, n);
        m_nCur += n;
        nDone += static_cast<UINT>(n);
    }
    return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (!m_pFile || IsLoading())
        Throw(CArchiveException::readOnly);
    const BYTE* pIn = static_cast<const BYTE*>(lpBuf);
    if (m_nCur + nMax > m_nBufSize) {
        Flush();
        if (nMax >= m_nBufSize) {
            m_pFile->Write(pIn, nMax);
            return;
        }
    }
    memcpy(m_pBuffer.get() + m_nCur, pIn, nMax);
    m_nCur += nMax;
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    std::string line;
    char ch;
    bool bAny = false;
    while (Read(&ch, 1) == 1) {
        bAny = true;
        if (ch == '\n')
            break;
        line += ch;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(line);
    return bAny;
}

void CArchive::WriteString(const char* lpsz)
{
    if (lpsz)
        Write(lpsz, static_cast<UINT>(strlen(lpsz)));
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

DWORD_PTR CArchive::ReadCountOf(UINT nElementBytes)
{
    DWORD_PTR nCount = ReadCount();
    ULONGLONG nLeft = GetBytesLeft();
    if (nLeft != kUnknownLeft && static_cast<ULONGLONG>(nCount) * nElementBytes > nLeft)
        Throw(CArchiveException::endOfFile);
    return nCount;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        if (dwCount > 0xFFFFFFFFu)
            Throw(CArchiveException::badIndex);
        *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(dwCount);
    }
}

CArchive& CArchive::operator<<(const CString& str)
{
    const DWORD nLength = static_cast<DWORD>(str.GetLength());
    if (nLength < kLongLength) {
        *this << static_cast<BYTE>(nLength);
    } else if (nLength < kWideMarker) {
        *this << kLongLength << static_cast<WORD>(nLength);
    } else {
        *this << kLongLength << kDwordLength << nLength;
    }
    Write(str.GetString(), nLength);
    return *this;
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by;
    *this >> by;
    b = by != 0;
    return *this;
}

CArchive& CArchive::operator>>(CString& str)
{
    bool bWide = false;
    DWORD nLength = ReadStringLength(bWide);
    if (!bWide) {
        // The text is copied once, straight into the string, and only when the file holds it.
        if (nLength <= m_nEnd - m_nCur) {
            if (nLength)
                memcpy(str.GetBufferSetLength(static_cast<int>(nLength)), m_pBuffer.get() + m_nCur, nLength);
            else
                str.Empty();
            m_nCur += nLength;
        } else if (GetBytesLeft() != kUnknownLeft) {
            if (nLength > GetBytesLeft())
                Throw(CArchiveException::endOfFile);
            CheckStringLength(nLength);
            ReadExactly(str.GetBufferSetLength(static_cast<int>(nLength)), nLength);
        } else {
            CheckStringLength(nLength);
            std::string bytes;
            ReadBytes(bytes, nLength);
            str = CString(bytes);
        }
        return *this;
    }
    nLength = ReadStringLength(bWide);
    if (bWide)
        Throw(CArchiveException::genericException);
    if (static_cast<ULONGLONG>(nLength) * 2 <= GetBytesLeft())
        CheckStringLength(nLength);
    std::string bytes;
    ReadBytes(bytes, static_cast<ULONGLONG>(nLength) * 2);
    CString result;
    if (nLength) {
        const wchar_t* pWide = reinterpret_cast<const wchar_t*>(bytes.data());
        int nBytes = WideCharToMultiByte(CP_ACP, 0, pWide, static_cast<int>(nLength), nullptr, 0,
                                         nullptr, nullptr);
        if (nBytes <= 0)
            Throw(CArchiveException::genericException);
        WideCharToMultiByte(CP_ACP, 0, pWide, static_cast<int>(nLength), result.GetBufferSetLength(nBytes),
                            nBytes, nullptr, nullptr);
    }
    str = result;
    return *this;
}

void CArchive::CheckStringLength(ULONGLONG nLength) const
{
    if (nLength > m_nMaxStringLength)
        AfxThrowTooLargeException(m_pFile->GetFilePath(), nLength, m_nMaxStringLength);
}

DWORD CArchive::ReadStringLength(bool& bWide)
{
    bWide = false;
    BYTE byLength;
    *this >> byLength;
    if (byLength < kLongLength)
        return byLength;
    WORD wLength;
    *this >> wLength;
    if (wLength == kWideMarker) {
        bWide = true;
        return 0;
    }
    if (wLength < kDwordLength)
        return wLength;
    DWORD dwLength;
    *this >> dwLength;
    return dwLength;
}

void CArchive::ReadExactly(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        Throw(CArchiveException::endOfFile);
}

ULONGLONG CArchive::GetBytesLeft() const
{
    try {
        ULONGLONG nLength = m_pFile->GetLength(), nPosition = m_pFile->GetPosition();
        return (m_nEnd - m_nCur) + (nLength > nPosition ? nLength - nPosition : 0);
    } catch (CException* e) {
        e->Delete();
        return kUnknownLeft;
    }
}

// A stored length the file cannot hold means a damaged file, not a request for memory:
// it fails before anything is allocated when the file can tell its size, and otherwise
// the bytes are taken in chunks so that only what is really there is allocated.
void CArchive::ReadBytes(std::string& bytes, ULONGLONG nCount)
{
    ULONGLONG nLeft = nCount > m_nEnd - m_nCur ? GetBytesLeft() : nCount;
    if (nLeft != kUnknownLeft && nCount > nLeft)
        Throw(CArchiveException::endOfFile);
    const ULONGLONG nChunk = nLeft == kUnknownLeft ? 1 << 20 : 1 << 30;
    bytes.clear();
    while (bytes.size() < nCount) {
        size_t nOld = bytes.size();
        size_t nPart = static_cast<size_t>(std::min(nChunk, nCount - nOld));
        bytes.resize(nOld + nPart);
        ReadExactly(&bytes[nOld], static_cast<UINT>(nPart));
    }
}

UINT CArchive::FillBuffer()
{
    m_nCur = 0;
    m_nEnd = m_pFile->Read(m_pBuffer.get(), static_cast<UINT>(m_nBufSize));
    return static_cast<UINT>(m_nEnd);
}

void CArchive::Throw(int cause) const
{
    AfxThrowArchiveException(cause, m_pFile ? m_pFile->GetFilePath().GetString() : nullptr);
}

void CArchive::WriteObject(const CObject* pObject)
{
    if (!pObject) {
        *this << CString();
        return;
    }
    *this << CString(pObject->GetRuntimeClass()->m_lpszClassName);
    const_cast<CObject*>(pObject)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pRequested)
{
    CString strClass;
    *this >> strClass;
    if (strClass.IsEmpty())
        return nullptr;
    CRuntimeClass* pClass = CRuntimeClass::FromName(strClass);
    if (!pClass || !pClass->m_pfnCreateObject || (pRequested && !pClass->IsDerivedFrom(pRequested)))
        Throw(CArchiveException::badClass);
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    if (!pObject)
        Throw(CArchiveException::badClass);
    pObject->Serialize(*this);
    return pObject.release();
}
