/*
 * Reads one archive entry as a forward-only stream, using the archive's own open-entry state for
 * the inflating. The constructor opens the entry, Read advances it, and Finish drains and closes
 * it. An object destroyed without Finish aborts the entry instead.
 */
#include "model/ZipEntryFile.h"
#include "framework/NotSupportedException.h"
#include "model/ZipArchive.h"

#include <vector>

CZipEntryFile::CZipEntryFile(CZipArchive& archive, int iIndex) : m_archive(archive), m_nLength(0)
{
    CFileHeader header;
    if (!archive.GetFileInfo(header, iIndex) || header.IsDirectory() || !archive.OpenFile(iIndex))
        archive.ThrowError(ZIP_BADZIPFILE);
    m_bOpen = true;
    m_nLength = header.m_uUncomprSize;
    m_strFileName = archive.GetArchivePath();
}

CZipEntryFile::~CZipEntryFile()
{
    if (m_bOpen)
        m_archive.AbortOpenEntry();
}

void CZipEntryFile::Finish()
{
    std::vector<char> rest(65536);
    while (Read(rest.data(), static_cast<UINT>(rest.size())) != 0)
    {
    }
    // Cleared first, so the destructor won't abort the entry even if CloseFile throws.
    m_bOpen = false;
    m_archive.CloseFile();
}

UINT CZipEntryFile::Read(void* lpBuf, UINT nCount)
{
    if (!m_bOpen || nCount == 0)
        return 0;
    UINT nRead = m_archive.ReadFile(lpBuf, nCount);
    m_nPosition += nRead;
    return nRead;
}

void CZipEntryFile::Write(const void*, UINT)
{
    AfxThrowNotSupportedException();
}

ULONGLONG CZipEntryFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // At position 100, an offset of 100 from begin or 0 from current passes; others throw.
    LONGLONG nBase = nFrom == begin ? 0 : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                                           : static_cast<LONGLONG>(m_nLength);
    if (nBase + lOff != static_cast<LONGLONG>(m_nPosition))
        AfxThrowNotSupportedException();
    return m_nPosition;
}
