/*
 * Converts a ZIP entry between the object's fields and the records that describe it in the
 * archive: the central directory record, the local header and the data descriptor. For reading,
 * Read must come first, since ReadLocal checks the local header against the fields it filled. For
 * writing, PrepareData must come first, since it sets the length fields from which the buffers are
 * sized. Each writer puts out what the fields hold at that moment, so the CRC, sizes and offset
 * have to be final before the central record is written.
 */
#include "model/FileHeader.h"
#include "model/ZipBytes.h"
#include "model/ZipStorage.h"
#include <string.h>

// Version 20 stands for ZIP 2.0 and method 8 for deflate. The lengths stay 0 until Read or
// PrepareData sets them, whatever the strings hold.
CFileHeader::CFileHeader()
    : m_uVersionMadeBy(20), m_uVersionNeeded(20), m_uFlag(0), m_uMethod(8), m_uModTime(0),
      m_uModDate(0), m_uCrc32(0), m_uComprSize(0), m_uUncomprSize(0), m_uFileNameSize(0),
      m_uExtraFieldSize(0), m_uCommentSize(0), m_uDiskStart(0), m_uInternalAttr(0),
      m_uExternalAttr(FILE_ATTRIBUTE_ARCHIVE), m_uOffset(0)
{
    ZipPutSignature(m_szSignature, 1, 2);
}

DWORD CFileHeader::GetSize() const
{
    return CENTRAL_SIZE + m_uFileNameSize + m_uExtraFieldSize + m_uCommentSize;
}

bool CFileHeader::Read(CZipStorage* pStorage)
{
    // The fixed part is read alone, because its three length fields tell how many bytes follow.
    BYTE buf[CENTRAL_SIZE];
    pStorage->Read(buf, CENTRAL_SIZE, true);
    if (!ZipHasSignature(buf, 1, 2))
        return false;
    memcpy(m_szSignature, buf, 4);
    m_uVersionMadeBy = ZipGetWord(buf + 4);
    m_uVersionNeeded = ZipGetWord(buf + 6);
    m_uFlag = ZipGetWord(buf + 8);
    m_uMethod = ZipGetWord(buf + 10);
    m_uModTime = ZipGetWord(buf + 12);
    m_uModDate = ZipGetWord(buf + 14);
    m_uCrc32 = ZipGetDword(buf + 16);
    m_uComprSize = ZipGetDword(buf + 20);
    m_uUncomprSize = ZipGetDword(buf + 24);
    m_uFileNameSize = ZipGetWord(buf + 28);
    m_uExtraFieldSize = ZipGetWord(buf + 30);
    m_uCommentSize = ZipGetWord(buf + 32);
    m_uDiskStart = ZipGetWord(buf + 34);
    m_uInternalAttr = ZipGetWord(buf + 36);
    m_uExternalAttr = ZipGetDword(buf + 38);
    m_uOffset = ZipGetDword(buf + 42);

    // Name, extra field and comment in one piece, on the volume of the fixed part.
    const int iDisk = pStorage->m_iCurrentDisk;
    // Three lengths of up to 65535 give at most 196605 bytes, more than a WORD holds.
    const DWORD uRest = DWORD(m_uFileNameSize) + m_uExtraFieldSize + m_uCommentSize;
    CAutoBuffer rest(uRest);
    if (uRest)
        pStorage->Read(rest, uRest, true);
    // On this failure the fixed fields are already overwritten, while name, extra field and
    // comment keep their former values.
    if (pStorage->m_iCurrentDisk != iDisk)
        return false;
    const char* p = rest.GetBuffer();
    // The length is passed because the name in the buffer runs straight into the extra field
    // without a closing zero.
    m_szFileName = CString(p, m_uFileNameSize);
    m_pExtraField.Allocate(m_uExtraFieldSize);
    if (m_uExtraFieldSize)
        memcpy(m_pExtraField.GetBuffer(), p + m_uFileNameSize, m_uExtraFieldSize);
    m_szComment = CString(p + m_uFileNameSize + m_uExtraFieldSize, m_uCommentSize);
    return true;
}

// Accepts only method 0, stored, and 8, deflate, and compares the name by its length alone. The
// storage must stand at the local header; on success the reading has passed the name and extra
// field, where the entry's data begins.
bool CFileHeader::ReadLocal(CZipStorage* pStorage, CAutoBuffer& localExtra, bool& bDataDescr)
{
    BYTE buf[LOCAL_SIZE];
    pStorage->Read(buf, LOCAL_SIZE, true);
    const WORD uFlag = ZipGetWord(buf + 6);
    const WORD uMethod = ZipGetWord(buf + 8);
    if (!ZipHasSignature(buf, 3, 4) || uMethod != m_uMethod || (uMethod != 0 && uMethod != 8)
        || ZipGetWord(buf + 26) != m_uFileNameSize)
        return false;
    bDataDescr = (uFlag & 8) != 0;
    // With flag bit 3 set the CRC and sizes come in a descriptor after the data, and the local
    // header usually has zeros there, so comparing them would refuse good entries.
    if (!bDataDescr && !CheckCrcAndSizes(buf + 14))
        return false;

    // Name and extra field in one piece; only the extra field is kept.
    const WORD uExtra = ZipGetWord(buf + 28);
    // The local extra field can differ in length from the central one, so its own length counts
    // here and m_uExtraFieldSize stays unchanged.
    const DWORD uRest = DWORD(m_uFileNameSize) + uExtra;
    CAutoBuffer rest(uRest);
    if (uRest)
        pStorage->Read(rest, uRest, true);
    localExtra.Allocate(uExtra);
    if (uExtra)
        memcpy(localExtra.GetBuffer(), rest.GetBuffer() + m_uFileNameSize, uExtra);
    return true;
}

// Builds the record in one buffer and returns its size. The length fields must not exceed what the
// strings and the extra field hold, as the copying goes by them.
DWORD CFileHeader::Write(CZipStorage* pStorage)
{
    const DWORD uSize = GetSize();
    CAutoBuffer buffer(uSize);
    BYTE* buf = (BYTE*)buffer.GetBuffer();
    memcpy(buf, m_szSignature, 4);
    ZipPutWord(buf + 4, m_uVersionMadeBy);
    ZipPutWord(buf + 6, m_uVersionNeeded);
    ZipPutWord(buf + 8, m_uFlag);
    ZipPutWord(buf + 10, m_uMethod);
    ZipPutWord(buf + 12, m_uModTime);
    ZipPutWord(buf + 14, m_uModDate);
    GetCrcAndSizes(buf + 16);
    ZipPutWord(buf + 28, m_uFileNameSize);
    ZipPutWord(buf + 30, m_uExtraFieldSize);
    ZipPutWord(buf + 32, m_uCommentSize);
    ZipPutWord(buf + 34, m_uDiskStart);
    ZipPutWord(buf + 36, m_uInternalAttr);
    ZipPutDword(buf + 38, m_uExternalAttr);
    ZipPutDword(buf + 42, m_uOffset);
    BYTE* p = buf + CENTRAL_SIZE;
    memcpy(p, (LPCTSTR)m_szFileName, m_uFileNameSize);
    p += m_uFileNameSize;
    if (m_uExtraFieldSize)
        memcpy(p, m_pExtraField.GetBuffer(), m_uExtraFieldSize);
    p += m_uExtraFieldSize;
    memcpy(p, (LPCTSTR)m_szComment, m_uCommentSize);
    pStorage->Write(buf, uSize, true);
    return uSize;
}

// The local header has no comment and takes the same extra field as the central record.
void CFileHeader::WriteLocal(CZipStorage* pStorage)
{
    const DWORD uSize = GetLocalSize();
    CAutoBuffer buffer(uSize);
    BYTE* buf = (BYTE*)buffer.GetBuffer();
    ZipPutSignature(buf, 3, 4);
    ZipPutWord(buf + 4, m_uVersionNeeded);
    ZipPutWord(buf + 6, m_uFlag);
    ZipPutWord(buf + 8, m_uMethod);
    ZipPutWord(buf + 10, m_uModTime);
    ZipPutWord(buf + 12, m_uModDate);
    GetCrcAndSizes(buf + 14);
    ZipPutWord(buf + 26, m_uFileNameSize);
    ZipPutWord(buf + 28, m_uExtraFieldSize);
    memcpy(buf + LOCAL_SIZE, (LPCTSTR)m_szFileName, m_uFileNameSize);
    if (m_uExtraFieldSize)
        memcpy(buf + LOCAL_SIZE + m_uFileNameSize, m_pExtraField.GetBuffer(), m_uExtraFieldSize);
    pStorage->Write(buf, uSize, true);
}

// The signature and the 12 bytes of CRC and sizes make 16. The fields must be final by now, since
// a reader takes them from here when flag bit 3 is set.
void CFileHeader::WriteDataDescriptor(CZipStorage* pStorage)
{
    BYTE buf[DESCRIPTOR_SIZE];
    ZipPutSignature(buf, 7, 8);
    GetCrcAndSizes(buf + 4);
    pStorage->Write(buf, DESCRIPTOR_SIZE, true);
}

void CFileHeader::GetCrcAndSizes(BYTE* pDest) const
{
    ZipPutDword(pDest, m_uCrc32);
    ZipPutDword(pDest + 4, m_uComprSize);
    ZipPutDword(pDest + 8, m_uUncomprSize);
}

bool CFileHeader::CheckCrcAndSizes(const BYTE* pSource) const
{
    return ZipGetDword(pSource) == m_uCrc32 && ZipGetDword(pSource + 4) == m_uComprSize
           && ZipGetDword(pSource + 8) == m_uUncomprSize;
}

void CFileHeader::PrepareData(int iLevel, bool bSpan)
{
    ZipPutSignature(m_szSignature, 1, 2);
    m_uVersionMadeBy = 20;
    m_uVersionNeeded = 20;
    if (m_uMethod != 0 && m_uMethod != 8)
        m_uMethod = 8;
    m_uFlag = 0;
    // Bits 1 and 2 note how deflate was run: level 1 gives 6, super fast; 2 gives 4, fast; 8 and 9
    // give 2, maximum; other levels leave 0, normal.
    if (m_uMethod == 8)
    {
        if (iLevel == 1)
            m_uFlag = 6;
        else if (iLevel == 2)
            m_uFlag = 4;
        else if (iLevel == 8 || iLevel == 9)
            m_uFlag = 2;
    }
    if (bSpan)
        m_uFlag |= 8;
    // These are known only after the data has been packed, so values left from an earlier use must
    // not reach the local header.
    m_uCrc32 = m_uComprSize = m_uUncomprSize = 0;
    m_uFileNameSize = WORD(m_szFileName.GetLength());
    DWORD uExtra = m_pExtraField.GetSize();
    // Of an extra field longer than 65535 bytes only the first 65535 are counted, and so written.
    m_uExtraFieldSize = WORD(uExtra > 0xFFFF ? 0xFFFF : uExtra);
    if (m_szComment.GetLength() > 0xFFFF)
        m_szComment = m_szComment.Left(0xFFFF);
    m_uCommentSize = WORD(m_szComment.GetLength());
}

void CFileHeader::SetTime(const FILETIME& fileTime)
{
    FILETIME local;
    SYSTEMTIME st;
    if (!::FileTimeToLocalFileTime(&fileTime, &local) || !::FileTimeToSystemTime(&local, &st))
        return;
    // DOS dates count years from 1980; an earlier year is stored as 1980. A failed conversion
    // above leaves the old date and time.
    const int years = st.wYear > 1980 ? st.wYear - 1980 : 0;
    // 15 March 2024 gives 15 + 96 + 22528 = 22639. The time 13:45:31 gives 15 + 1440 + 26624 =
    // 28079, which GetTime reads back as 13:45:30, since seconds are kept in steps of two.
    m_uModDate = WORD(st.wDay + (st.wMonth << 5) + (years << 9));
    m_uModTime = WORD(st.wSecond / 2 + (st.wMinute << 5) + (st.wHour << 11));
}

bool CFileHeader::GetTime(FILETIME& fileTime) const
{
    SYSTEMTIME st = {};
    st.wYear = WORD((m_uModDate >> 9) + 1980);
    st.wMonth = WORD((m_uModDate >> 5) & 0x0F);
    st.wDay = WORD(m_uModDate & 0x1F);
    st.wHour = WORD(m_uModTime >> 11);
    st.wMinute = WORD((m_uModTime >> 5) & 0x3F);
    st.wSecond = WORD((m_uModTime & 0x1F) * 2);
    FILETIME local;
    // A date field of 0 gives month 0 and day 0, which SystemTimeToFileTime refuses, so the result
    // is false.
    return ::SystemTimeToFileTime(&st, &local) && ::LocalFileTimeToFileTime(&local, &fileTime);
}
