/*
 * Reads, keeps and writes the directory at the end of a zip archive. Read finds the end record,
 * checks it and loads one header per entry; OpenFile and CloseFile then bracket the reading of one
 * entry's data. Adding a file cuts the old directory off the disk, and Write appends a new one
 * after the data. m_bOnDisk links the two: Write does nothing while it is set. m_pStorage must be
 * set before these calls, since they work through it.
 */
#include "model/CentralDir.h"
#include "model/ZipBytes.h"
#include "model/ZipException.h"
#include "model/ZipStorage.h"
#include <string.h>

namespace
{
// The comment after the end record has a 16-bit length, so the record cannot start further from
// the end than this.
const DWORD kMaxEndRecordSearch = 0xFFFF + CCentralDir::END_RECORD_SIZE;
const char kMappingName[] = "ZipArchive Mapping File";
} // namespace

CCentralDir::CCentralDir() : m_pStorage(NULL), m_iBufferSize(32768)
{
    Init();
}

CCentralDir::~CCentralDir()
{
    Clear();
}

void CCentralDir::Init()
{
    ZipPutSignature(m_szSignature, 5, 6);
    m_uThisDisk = m_uDiskWithCD = m_uDiskEntriesNo = m_uEntriesNumber = 0;
    m_uSize = m_uOffset = 0;
    m_uCommentSize = 0;
    m_pszComment.Empty();
    m_pOpenedFile = NULL;
    m_uCentrDirPos = 0;
    m_uBytesBeforeZip = 0;
    m_bDataDescr = false;
    m_bOnDisk = false;
}

void CCentralDir::Clear()
{
    // The array owns its headers; m_pOpenedFile merely points at one of them.
    for (int i = 0; i < m_headers.GetSize(); i++)
        delete m_headers[i];
    m_headers.RemoveAll();
    m_pszComment.Empty();
    m_pOpenedFile = NULL;
    m_pLocalExtraField.Release();
}

void CCentralDir::ThrowError(int iErr) const
{
    m_pStorage->ThrowError(iErr);
}

DWORD CCentralDir::LocateSignature()
{
    // The end record nearest the end of the file that fits in it whole.
    const ULONGLONG uLength = m_pStorage->m_file.GetLength();
    if (uLength < END_RECORD_SIZE)
        return DWORD(-1);
    const DWORD uSpan = uLength < kMaxEndRecordSearch ? DWORD(uLength) : kMaxEndRecordSearch;
    const ULONGLONG uStart = uLength - uSpan;
    CAutoBuffer buffer(uSpan);
    m_pStorage->m_file.Seek(LONGLONG(uStart), CFile::begin);
    if (m_pStorage->m_file.Read(buffer, uSpan) != uSpan)
        return DWORD(-1);
    const BYTE* p = (const BYTE*)buffer.GetBuffer();
    // Scans backwards. When the span is just one record, i starts at 1 and the single position 0
    // is tested.
    for (DWORD i = uSpan - END_RECORD_SIZE + 1; i-- > 0;)
        if (ZipHasSignature(p + i, 5, 6))
            return DWORD(uStart + i);
    return DWORD(-1);
}

void CCentralDir::Read()
{
    const DWORD uPos = LocateSignature();
    if (uPos == DWORD(-1))
        ThrowError(ZIP_BADZIPFILE);
    m_uCentrDirPos = uPos;
    m_pStorage->m_file.Seek(uPos, CFile::begin);
    BYTE buf[END_RECORD_SIZE];
    m_pStorage->Read(buf, END_RECORD_SIZE, true);
    memcpy(m_szSignature, buf, 4);
    m_uThisDisk = ZipGetWord(buf + 4);
    m_uDiskWithCD = ZipGetWord(buf + 6);
    m_uDiskEntriesNo = ZipGetWord(buf + 8);
    m_uEntriesNumber = ZipGetWord(buf + 10);
    m_uSize = ZipGetDword(buf + 12);
    m_uOffset = ZipGetDword(buf + 16);
    m_uCommentSize = ZipGetWord(buf + 20);

    // The disk number of the end record settles the span mode, so this must come before IsSpanMode
    // is asked.
    m_pStorage->UpdateSpanMode(m_uThisDisk);
    const bool bSpan = m_pStorage->IsSpanMode() != 0;
    // The directory must end at or before the end record. The sum is made in 64 bits so that it
    // cannot wrap, and the subtraction for m_uBytesBeforeZip below relies on the check.
    if (!bSpan && ULONGLONG(uPos) < ULONGLONG(m_uOffset) + m_uSize)
        ThrowError(ZIP_BADZIPFILE);
    if (m_uCommentSize)
    {
        CAutoBuffer comment(m_uCommentSize);
        m_pStorage->Read(comment, m_uCommentSize, true);
        m_pszComment = CString(comment.GetBuffer(), m_uCommentSize);
    }
    // An end record at 1300 with offset 1000 and size 200 means 100 foreign bytes stand before the
    // archive.
    m_uBytesBeforeZip = bSpan ? 0 : uPos - m_uOffset - m_uSize;
    if ((!m_uSize && m_uEntriesNumber) || (!m_uEntriesNumber && m_uSize))
        ThrowError(ZIP_BADZIPFILE);

    m_bOnDisk = true;
    m_pStorage->ChangeDisk(m_uDiskWithCD);
    if (m_uSize)
        ReadHeaders();
}

void CCentralDir::ReadHeaders()
{
    m_pStorage->m_file.Seek(LONGLONG(m_uOffset) + m_uBytesBeforeZip, CFile::begin);
    for (int i = 0; i < m_uEntriesNumber; i++)
    {
        CFileHeader* pHeader = new CFileHeader;
        // Added before it is read, so that Clear frees it even when reading throws.
        m_headers.Add(pHeader);
        if (!pHeader->Read(m_pStorage))
            ThrowError(ZIP_BADZIPFILE);
    }
}

void CCentralDir::RemoveFromDisk()
{
    if (!m_bOnDisk)
        return;
    // Cuts the file where the directory starts, so that new data follows the last entry. Clearing
    // the flag makes a second call harmless and lets Write work.
    m_pStorage->m_file.SetLength(ULONGLONG(m_uBytesBeforeZip) + m_uOffset);
    m_bOnDisk = false;
}

CFileHeader* CCentralDir::AddNewFile(const CFileHeader& header)
{
    CFileHeader* pHeader = new CFileHeader(header);
    m_headers.Add(pHeader);
    m_pOpenedFile = pHeader;
    RemoveFromDisk();
    return pHeader;
}

// Drops the header in memory alone. The directory on disk stays, and Write skips its work, unless
// RemoveFromDisk has been called.
void CCentralDir::RemoveFile(int iIndex)
{
    delete m_headers[iIndex];
    m_headers.RemoveAt(iIndex);
}

void CCentralDir::OpenFile(int iIndex)
{
    CFileHeader* pHeader = m_headers[iIndex];
    m_pStorage->ChangeDisk(pHeader->m_uDiskStart);
    m_pStorage->m_file.Seek(GetLocalOffset(pHeader), CFile::begin);
    const int iDisk = m_pStorage->m_iCurrentDisk;
    // A local header that runs over onto another disk is refused as a bad archive.
    if (!pHeader->ReadLocal(m_pStorage, m_pLocalExtraField, m_bDataDescr)
        || m_pStorage->m_iCurrentDisk != iDisk)
        ThrowError(ZIP_BADZIPFILE);
    m_pOpenedFile = pHeader;
}

void CCentralDir::CloseFile()
{
    if (m_bDataDescr)
    {
        // The file must stand just after the entry's compressed data. The descriptor's signature
        // is optional: if the first 4 bytes are not it, they already belong to the CRC and sizes,
        // and the seek steps back over them.
        BYTE buf[12];
        m_pStorage->Read(buf, 4, false);
        if (!ZipHasSignature(buf, 7, 8))
            m_pStorage->m_file.Seek(-4, CFile::current);
        m_pStorage->Read(buf, 12, true);
        if (!m_pOpenedFile->CheckCrcAndSizes(buf))
            ThrowError(ZIP_BADZIPFILE);
    }
    m_pOpenedFile = NULL;
    m_pLocalExtraField.Release();
}

DWORD CCentralDir::GetTotalSize() const
{
    DWORD uSize = END_RECORD_SIZE + DWORD(m_pszComment.GetLength());
    for (int i = 0; i < m_headers.GetSize(); i++)
        uSize += m_headers[i]->GetSize();
    return uSize;
}

void CCentralDir::Write()
{
    if (m_bOnDisk)
        return;
    if (!m_pStorage->IsSpanMode())
    {
        // Buffered entry data has to reach the file before its end is sought.
        m_pStorage->Flush();
        m_pStorage->m_file.SeekToEnd();
    }
    if (m_pszComment.GetLength() > 0xFFFF)
        m_pszComment = m_pszComment.Left(0xFFFF);
    m_uCommentSize = WORD(m_pszComment.GetLength());
    m_uEntriesNumber = WORD(m_headers.GetSize());
    m_uSize = 0;

    bool bSingleVolume = false;
    // Done before any header is written, because it changes their flags and offsets.
    if (m_pStorage->IsSpanMode() == 1)
        bSingleVolume = RemoveDataDescr();

    if (m_headers.GetSize())
        m_pStorage->AssureFree(m_headers[0]->GetSize());
    m_uDiskEntriesNo = 0;
    m_uDiskWithCD = WORD(m_pStorage->m_iCurrentDisk);
    // The offset counts from the start of the archive, as Read expects, without the foreign bytes
    // before it.
    m_uOffset = m_pStorage->GetPosition() - m_uBytesBeforeZip;
    for (int i = 0; i < m_headers.GetSize(); i++)
    {
        const int iDisk = m_pStorage->m_iCurrentDisk;
        m_uSize += m_headers[i]->Write(m_pStorage);
        // Counts the entries on the current volume. If the fourth of five headers moves to a new
        // one, the count restarts and ends at 2.
        if (m_pStorage->m_iCurrentDisk != iDisk)
            m_uDiskEntriesNo = 0;
        m_uDiskEntriesNo++;
    }

    const DWORD uRecord = END_RECORD_SIZE + m_uCommentSize;
    const int iDisk = m_pStorage->m_iCurrentDisk;
    // Keeps the end record and its comment together on one volume; if that is a new one, no
    // entries stand on it.
    m_pStorage->AssureFree(uRecord);
    if (m_pStorage->m_iCurrentDisk != iDisk)
        m_uDiskEntriesNo = 0;
    m_uThisDisk = WORD(m_pStorage->m_iCurrentDisk);
    CAutoBuffer record(uRecord);
    BYTE* buf = (BYTE*)record.GetBuffer();
    memcpy(buf, m_szSignature, 4);
    ZipPutWord(buf + 4, m_uThisDisk);
    ZipPutWord(buf + 6, m_uDiskWithCD);
    ZipPutWord(buf + 8, m_uDiskEntriesNo);
    ZipPutWord(buf + 10, m_uEntriesNumber);
    ZipPutDword(buf + 12, m_uSize);
    ZipPutDword(buf + 16, m_uOffset);
    ZipPutWord(buf + 20, m_uCommentSize);
    memcpy(buf + END_RECORD_SIZE, (LPCTSTR)m_pszComment, m_uCommentSize);
    m_pStorage->Write(buf, uRecord, true);

    // The archive was converted to a single volume, so its directory must not have spilled onto
    // another.
    if (bSingleVolume && m_pStorage->m_iCurrentDisk != 0)
        ThrowError(ZIP_BADZIPFILE);
}

bool CCentralDir::RemoveDataDescr()
{
    // A span that fits on its first volume becomes an ordinary archive:
    // no span marker, no data descriptors, real values in the local headers.
    const DWORD uSaved = 16 * DWORD(m_headers.GetSize()) + 4;
    const DWORD uTotal = GetTotalSize();
    // Three entries save 3 * 16 + 4 = 52 bytes, so a total of 300 needs 248. The test keeps the
    // unsigned subtraction from wrapping.
    const DWORD uNeeded = uTotal > uSaved ? uTotal - uSaved : 0;
    if (m_pStorage->m_iCurrentDisk != 0 || m_pStorage->VolumeLeft() < uNeeded)
        return false;

    // With nothing yet on the volume, header offsets are also offsets into the write buffer, and
    // the conversion can be done there without a mapping.
    if (m_pStorage->NothingWrittenToVolume()
        && m_pStorage->m_uBytesInWriteBuffer + uTotal <= DWORD(m_pStorage->m_iWriteBufferSize))
    {
        ConvertDescriptors((BYTE*)m_pStorage->m_pWriteBuffer.GetBuffer());
        m_pStorage->m_uBytesInWriteBuffer -= uSaved;
        return true;
    }

    // The mapping and the length below must cover the data still in the buffers.
    m_pStorage->Flush();
    m_pStorage->m_file.Flush();
    const DWORD uLength = DWORD(m_pStorage->m_file.GetLength());
    ::SetLastError(NO_ERROR);
    HANDLE hMapping = ::CreateFileMapping(m_pStorage->m_file.m_hFile, NULL, PAGE_READWRITE, 0, 0, kMappingName);
    // Giving up here leaves the data unconverted, and Write goes on with the span as it is.
    if (!hMapping)
        return false;
    // Another mapping of that name would be some other file's.
    if (::GetLastError() == ERROR_ALREADY_EXISTS)
    {
        ::CloseHandle(hMapping);
        return false;
    }
    BYTE* pFile = (BYTE*)::MapViewOfFile(hMapping, FILE_MAP_WRITE, 0, 0, 0);
    if (!pFile)
    {
        ::CloseHandle(hMapping);
        return false;
    }
    ConvertDescriptors(pFile);
    ::UnmapViewOfFile(pFile);
    ::CloseHandle(hMapping);
    // Windows refuses to shorten a file while a view of it is mapped, hence after the unmapping.
    m_pStorage->m_file.SetLength(uLength - uSaved);
    m_pStorage->m_file.SeekToEnd();
    m_pStorage->m_iBytesWritten = int(uLength - uSaved);
    return true;
}

// Closes the gaps in place. The first entry moves back 4 bytes over the span marker, the second
// 20, the third 36, as each descriptor passed adds 16. The headers must be in file order, so that
// an entry lands on space already given up.
void CCentralDir::ConvertDescriptors(BYTE* pFile)
{
    DWORD uShift = 4;
    for (int i = 0; i < m_headers.GetSize(); i++)
    {
        CFileHeader* pHeader = m_headers[i];
        BYTE* pLocal = pFile + pHeader->m_uOffset;
        // Bit 3 of the flags announces a data descriptor, which the entry no longer has.
        pHeader->m_uFlag &= ~8;
        ZipPutWord(pLocal + 6, pHeader->m_uFlag);
        pHeader->GetCrcAndSizes(pLocal + 14);
        // The length covers the local header, name, extra field and data but not the descriptor,
        // which is thus left behind.
        const DWORD uLength = CFileHeader::LOCAL_SIZE + ZipGetWord(pLocal + 26) + ZipGetWord(pLocal + 28)
                              + pHeader->m_uComprSize;
        // Source and target usually overlap, which memcpy does not allow.
        memmove(pLocal - uShift, pLocal, uLength);
        pHeader->m_uOffset -= uShift;
        uShift += CFileHeader::DESCRIPTOR_SIZE;
    }
}
