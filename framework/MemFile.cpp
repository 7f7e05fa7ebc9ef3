/*
 * Keeps a file's contents in one memory block, with length and position counted apart from the
 * block's size. Write and SetLength call GrowFile when the block is too small, while Read and Seek
 * never change it. m_bAutoDelete tells whether the block is ours to free; a caller's block becomes
 * ours only by being copied on growth.
 */
#include "framework/MemFile.h"
#include "framework/MemoryException.h"
#include "framework/NotSupportedException.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0),
      m_lpBuffer(nullptr), m_bAutoDelete(TRUE)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    Reset();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Reset();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    // With growth allowed, the block is only room to write in and the file starts empty; otherwise
    // all its bytes are already content.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    // Cleared first so that Reset does not free the block being handed over.
    m_lpBuffer = nullptr;
    Reset();
    return lpBuffer;
}

BOOL CMemFile::Open(const char*, UINT, CFileException*)
{
    AfxThrowNotSupportedException();
}

void CMemFile::Close()
{
    Reset();
}

void CMemFile::Abort()
{
    Reset();
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // The position may lie past the end after a Seek; that reads as 0 bytes.
    if (m_nPosition >= m_nFileSize)
        return 0;
    SIZE_T nRead = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return static_cast<UINT>(nRead);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    SIZE_T nEnd = m_nPosition + nCount;
    // The sum wrapped around, so no block could hold the data.
    if (nEnd < m_nPosition)
        AfxThrowMemoryException();
    if (nEnd > m_nBufferSize)
        GrowFile(nEnd);
    // Fills the gap left by seeking past the end: length 10, position 20 and 5 bytes written zero
    // bytes 10 to 19 and give length 25.
    if (m_nPosition > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    memmove(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    m_nFileSize = std::max(m_nFileSize, nEnd);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = nFrom == begin ? 0 : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                                        : static_cast<LONGLONG>(m_nFileSize);
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LONGLONG newPos = base + lOff;
    // A position beyond the end is allowed and takes no memory until something is written.
    if (newPos < 0 || static_cast<ULONGLONG>(newPos) > static_cast<SIZE_T>(-1))
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_nPosition = static_cast<SIZE_T>(newPos);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > static_cast<SIZE_T>(-1))
        AfxThrowMemoryException();
    SIZE_T nNewLen = static_cast<SIZE_T>(dwNewLen);
    if (nNewLen > m_nBufferSize)
        GrowFile(nNewLen);
    // Added bytes read as zero; shortening keeps the block's size.
    if (nNewLen > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    m_nFileSize = nNewLen;
    m_nPosition = std::min(m_nPosition, m_nFileSize);
}

void CMemFile::GrowFile(SIZE_T nNewSize)
{
    // A growth step of 0 marks a fixed-size file.
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    SIZE_T nSteps = (nNewSize + m_nGrowBytes - 1) / m_nGrowBytes;
    // At least half as much again, so many small writes do not each reallocate. With 1024 steps,
    // 4097 bytes needed from a 4096 block gives max(5120, 6144) = 6144.
    SIZE_T nNewBufferSize = std::max(nSteps * m_nGrowBytes, m_nBufferSize + m_nBufferSize / 2);
    BYTE* lpNew = nullptr;
    if (m_bAutoDelete) {
        lpNew = static_cast<BYTE*>(realloc(m_lpBuffer, nNewBufferSize));
    } else {
        // The caller's block must not be passed to realloc, so its contents are copied and the
        // block is left alone.
        lpNew = static_cast<BYTE*>(malloc(nNewBufferSize));
        if (lpNew && m_nFileSize)
            memcpy(lpNew, m_lpBuffer, m_nFileSize);
    }
    // The members are still unchanged here, so the file keeps its old block and contents.
    if (!lpNew)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
    m_bAutoDelete = TRUE;
}

// Keeps m_nGrowBytes, so a growing file can be written again after Close.
void CMemFile::Reset()
{
    if (m_bAutoDelete)
        free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
}
