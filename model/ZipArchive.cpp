/*
 * Reads and writes ZIP archives: m_storage does the file access, m_centralDir holds the entry
 * headers, and m_info carries the zlib stream, buffer and running counts of the one entry that may
 * be open. m_iFileOpened tells whether that entry is being written (compress) or read (extract).
 * Writing goes through OpenNewFile, WriteNewFile and CloseNewFile; reading through OpenFile,
 * ReadFile and CloseFile. AddFile and ExtractFile run these sequences for a whole disk file and
 * call AbortOpenEntry when a step throws. Close writes the directory, so changes to an archive are
 * complete only after it.
 */
#include "model/ZipArchive.h"
#include "model/ZipPath.h"
#include "framework/DamagedFileException.h"
#include <algorithm>
#include <vector>

namespace
{
// The zlib version text and stream size the archive code was written for;
// zlib checks only the major version and the structure size of this build.
const char kZlibVersion[] = "1.2.1";
const ULONGLONG kMiB = 1 << 20;
#ifndef _WIN64
// The init calls pass sizeof(z_stream) to zlib, which refuses a stream whose size differs from its
// own; a changed packing or type size thus stops the build here instead of failing at run time.
static_assert(sizeof(z_stream) == 56, "zlib stream of the 32-bit build");
#endif

// Fills the header's time and attributes from the disk; on failure the header stays as it was and
// the caller decides what that means.
bool ReadFileStatus(LPCTSTR lpszPath, CFileHeader& header)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesEx(lpszPath, GetFileExInfoStandard, &data))
        return false;
    header.SetTime(data.ftLastWriteTime);
    header.m_uExternalAttr = data.dwFileAttributes;
    return true;
}
} // namespace

// The directory works through this object's own m_storage. By default an entry may inflate to
// 1,024 MiB, and by at most about 1,000 times once it has passed 64 MiB.
CZipArchive::CZipArchive()
    : m_bSlashChange(true), m_bOemConversion(true), m_bDetectZlibMemoryLeaks(true), m_iFileOpened(nothing),
      m_nMaxInflated(1024 * kMiB), m_nMaxRatio(1000), m_nRatioFrom(64 * kMiB), m_nInflated(0)
{
    m_info.m_stream.zalloc = (alloc_func)_zliballoc;
    m_info.m_stream.zfree = (free_func)_zlibfree;
    m_centralDir.m_pStorage = &m_storage;
}

// Does not write the directory: an archive with changes needs Close first.
CZipArchive::~CZipArchive()
{
    EmptyPtrList();
    m_centralDir.Clear();
}

// Called by zlib for its working memory. When the stream's opaque pointer names a list, the block
// is noted there, so that EmptyPtrList can free what zlib has not given back.
void* CZipArchive::_zliballoc(void* opaque, UINT items, UINT size)
{
    void* p = new char[size_t(items) * size];
    if (opaque)
        ((CPtrArray*)opaque)->Add(p);
    return p;
}

void CZipArchive::_zlibfree(void* opaque, void* address)
{
    if (opaque)
    {
        CPtrArray* list = (CPtrArray*)opaque;
        for (INT_PTR i = list->GetSize() - 1; i >= 0; i--)
            if (list->GetAt(i) == address)
            {
                // The block must leave the list before it is deleted, or EmptyPtrList would delete
                // it a second time.
                list->RemoveAt(i);
                break;
            }
    }
    delete[] (char*)address;
}

void CZipArchive::EmptyPtrList()
{
    for (INT_PTR i = 0; i < m_list.GetSize(); i++)
        delete[] (char*)m_list[i];
    m_list.RemoveAll();
}

void CZipArchive::ThrowError(int iErr) const
{
    m_storage.ThrowError(iErr);
}

// Z_STREAM_END counts as an error here, so code that expects the end of a stream has to test for
// it before calling.
void CZipArchive::CheckForError(int iErr) const
{
    if (iErr != Z_OK && iErr != Z_NEED_DICT)
        ThrowError(iErr);
}

// Both sizes are in bytes. nMaxRatio must not be 0, since CheckInflated divides by it.
void CZipArchive::SetInflateLimits(ULONGLONG nMaxBytes, DWORD nMaxRatio, ULONGLONG nRatioFrom)
{
    m_nMaxInflated = nMaxBytes;
    m_nMaxRatio = nMaxRatio;
    m_nRatioFrom = nRatioFrom;
}

// Throws when the output passes the size limit or, beyond m_nRatioFrom, the ratio limit; exactly
// the limit still passes. Dividing instead of multiplying avoids overflow. With the defaults, 100
// MiB is 104,857,600 bytes, and divided by 1,000 gives 104,857: an entry that used 100,000 bytes
// for it is refused, one that used 104,857 passes.
void CZipArchive::CheckInflated(ULONGLONG nProduced, ULONGLONG nConsumed) const
{
    CString strCause;
    if (nProduced > m_nMaxInflated)
        strCause.Format("its compressed data inflates past %llu MiB", m_nMaxInflated / kMiB);
    else if (nProduced > m_nRatioFrom && nProduced / m_nMaxRatio > nConsumed)
        strCause.Format("its compressed data inflates more than %lu times past %llu MiB",
                        static_cast<unsigned long>(m_nMaxRatio), m_nRatioFrom / kMiB);
    if (!strCause.IsEmpty())
        AfxThrowDamagedFileException(GetArchivePath(), strCause);
}

// With bArchive true the current disk number decides, -1 meaning closed; with false the file
// handle does.
bool CZipArchive::IsClosed(bool bArchive) const
{
    return bArchive ? m_storage.m_iCurrentDisk == -1 : m_storage.m_file.m_hFile == CFile::hFileNull;
}

CString CZipArchive::GetArchivePath() const
{
    return m_storage.m_szArchivePath;
}

// Does nothing when an archive is already open, which then stays the current one. Only the two
// modes for existing archives read a directory; the others start with the empty one that Init
// leaves.
void CZipArchive::Open(LPCTSTR szPathName, int iMode, int iVolumeSize)
{
    if (!IsClosed())
        return;
    m_iFileOpened = nothing;
    m_storage.Open(szPathName, iMode, iVolumeSize);
    m_centralDir.Init();
    if (iMode == zipOpen || iMode == zipOpenReadOnly)
    {
        // A damaged archive leaves the object closed and the file untouched.
        try
        {
            m_centralDir.Read();
        }
        catch (...)
        {
            m_centralDir.Clear();
            m_storage.Close(true);
            throw;
        }
    }
}

// Returns -1 when no archive is open. After an exception the directory is not written, as its
// state may not match the file.
int CZipArchive::Close(bool bAfterException)
{
    if (IsClosed())
        return -1;
    if (bAfterException)
        AbortOpenEntry();
    else
    {
        // An entry being written must be finished before the directory is, because CloseNewFile
        // fills in its sizes and CRC. An entry being read changes nothing in the file, so it is
        // just dropped, without the CRC check of CloseFile.
        if (m_iFileOpened == compress)
            CloseNewFile();
        else if (m_iFileOpened == extract)
            AbortOpenEntry();
        m_centralDir.Write();
    }
    m_centralDir.Clear();
    m_iFileOpened = nothing;
    return m_storage.Close(bAfterException);
}

// Turns a Windows name into the form kept in the archive, such as "docs\a.txt" into "docs/a.txt",
// then into the OEM character set. ConvertNameFromStored undoes the two steps in the opposite
// order, so a change to one needs its counterpart in the other.
void CZipArchive::ConvertNameToStored(CString& szName) const
{
    if (m_bSlashChange)
        szName.Replace('\\', '/');
    if (m_bOemConversion && !szName.IsEmpty())
    {
        CString converted(szName);
        ::CharToOem(szName, converted.GetBuffer(szName.GetLength()));
        converted.ReleaseBuffer(szName.GetLength());
        szName = converted;
    }
}

void CZipArchive::ConvertNameFromStored(CString& szName) const
{
    if (m_bOemConversion && !szName.IsEmpty())
    {
        CString converted(szName);
        ::OemToChar(szName, converted.GetBuffer(szName.GetLength()));
        converted.ReleaseBuffer(szName.GetLength());
        szName = converted;
    }
    if (m_bSlashChange)
        szName.Replace('/', '\\');
}

// Adds a file or a folder under its path without the drive. A file whose status could not be read
// is still added if it can be opened, so FALSE does not always mean that the archive is unchanged.
BOOL CZipArchive::AddFile(LPCTSTR lpszFilePath, int iLevel, DWORD nBufSize)
{
    if (!nBufSize)
        return FALSE;
    CFileHeader header;
    header.m_szFileName = ZipGetFilePathNoDrive(lpszFilePath);
    if (header.m_szFileName.IsEmpty())
        return FALSE;
    const bool bStatus = ReadFileStatus(lpszFilePath, header);
    const bool bFolder = header.IsDirectory();

    // The source is opened before the entry, so that a file that cannot be
    // read adds nothing.
    CFile file;
    if (!bFolder && !file.Open(lpszFilePath, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    if (!OpenNewFile(header, iLevel, bFolder))
        return FALSE;
    try
    {
        if (!bFolder)
        {
            CAutoBuffer buffer(nBufSize);
            for (;;)
            {
                const DWORD uRead = file.Read(buffer, nBufSize);
                if (uRead)
                    WriteNewFile(buffer, uRead);
                // A short read marks the end of the file. With a 4,096-byte buffer, a 10,000-byte
                // file takes reads of 4,096, 4,096 and 1,808; one of 8,192 bytes ends with a read
                // of 0.
                if (uRead < nBufSize)
                    break;
            }
            file.Close();
        }
        CloseNewFile();
    }
    catch (...)
    {
        // Without this the half-written entry would stay open, block the next one and be listed by
        // Close.
        AbortOpenEntry();
        throw;
    }
    return bStatus;
}

// Starts an entry and leaves it open for WriteNewFile. It refuses while another entry is open, and
// at 65,535 entries, the most that the 16-bit count of the ZIP directory can hold. The caller's
// header is changed: its name takes the stored form.
bool CZipArchive::OpenNewFile(CFileHeader& header, int iLevel, bool bFolder)
{
    if (IsClosed() || m_iFileOpened != nothing || m_storage.IsSpanMode() == -1
        || GetNoEntries() >= 0xFFFF)
        return false;

    CString szName = header.m_szFileName;
    ConvertNameToStored(szName);
    // A nameless entry is named after its index: the fourth entry becomes "file3".
    if (szName.IsEmpty())
        szName.Format("file%i", GetNoEntries());
    // Checked after the conversion, on the name as it will be stored; the ZIP format keeps its
    // length in 16 bits.
    if (szName.GetLength() > 0xFFFF)
        ThrowError(ZIP_TOOLONGFILENAME);
    header.m_szFileName = szName;
    // A folder has no data, but with method 8 CloseNewFile would still write the few bytes of an
    // empty deflate stream.
    if (bFolder)
        header.m_uMethod = 0;
    header.PrepareData(iLevel, m_storage.IsSpanMode() == 1);

    m_info.Init();
    CFileHeader* pHeader = m_centralDir.AddNewFile(header);
    // Reading an entry may have left the file position anywhere; the new entry belongs at the end.
    if (!m_storage.IsSpanMode())
        m_storage.m_file.SeekToEnd();

    // Room is made before the disk number and offset are noted, so that both describe the place
    // where the local header really goes.
    m_storage.AssureFree(pHeader->GetLocalSize());
    pHeader->m_uDiskStart = WORD(m_storage.m_iCurrentDisk);
    // Offsets count from the start of the archive, not of the file: with 1,000 bytes in front of
    // it, position 1,500 is stored as 500.
    pHeader->m_uOffset = m_storage.GetPosition() - m_centralDir.m_uBytesBeforeZip;
    pHeader->WriteLocal(&m_storage);
    // This extra field belonged to the local header, now written. The directory's record starts
    // without one and gets its own through SetExtraField.
    pHeader->m_pExtraField.Release();
    pHeader->m_uExtraFieldSize = 0;

    // While writing, m_uComprLeft counts the bytes waiting in m_pBuffer; while reading, it counts
    // the compressed bytes not yet fetched from the archive.
    m_info.m_uComprLeft = 0;
    m_info.m_uCrc32 = 0;
    z_stream& stream = m_info.m_stream;
    stream.avail_in = 0;
    stream.next_in = NULL;
    stream.avail_out = m_info.m_pBuffer.GetSize();
    stream.next_out = (Bytef*)m_info.m_pBuffer.GetBuffer();
    stream.total_in = stream.total_out = 0;
    stream.opaque = m_bDetectZlibMemoryLeaks ? &m_list : NULL;
    m_iFileOpened = compress;
    if (pHeader->m_uMethod == 8)
    {
        // The negative window size makes zlib write raw deflate data without its own header and
        // checksum, as ZIP requires; the CRC is kept in m_uCrc32 instead.
        const int iErr = deflateInit2_(&stream, iLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                       kZlibVersion, int(sizeof(z_stream)));
        if (iErr != Z_OK)
        {
            m_iFileOpened = nothing;
            m_centralDir.m_pOpenedFile = NULL;
            CheckForError(iErr);
        }
    }
    return true;
}

// Needs an entry opened by OpenNewFile. All the input is consumed, but the output may stay in
// m_pBuffer until a later call or CloseNewFile writes it. The CRC covers the data before
// compression.
void CZipArchive::WriteNewFile(const void* pBuf, DWORD iSize)
{
    z_stream& stream = m_info.m_stream;
    m_info.m_uCrc32 = crc32(m_info.m_uCrc32, (const Bytef*)pBuf, iSize);
    stream.next_in = (Bytef*)pBuf;
    stream.avail_in = iSize;
    const bool bDeflate = m_centralDir.m_pOpenedFile->m_uMethod == 8;
    while (stream.avail_in > 0)
    {
        // The buffer is emptied only when it is full and more input waits, so storage gets whole
        // buffers. CloseNewFile writes the rest.
        if (stream.avail_out == 0)
        {
            m_storage.Write(m_info.m_pBuffer, m_info.m_uComprLeft, false);
            m_info.m_uComprLeft = 0;
            stream.next_out = (Bytef*)m_info.m_pBuffer.GetBuffer();
            stream.avail_out = m_info.m_pBuffer.GetSize();
        }
        if (bDeflate)
        {
            const uLong uBefore = stream.total_out;
            CheckForError(deflate(&stream, Z_NO_FLUSH));
            m_info.m_uComprLeft += DWORD(stream.total_out - uBefore);
        }
        else
        {
            // Stored data moves the stream's pointers and totals by hand, just as deflate would,
            // so that CloseNewFile can take the sizes from total_in and total_out for both
            // methods.
            const DWORD n = std::min(stream.avail_in, stream.avail_out);
            memcpy(stream.next_out, stream.next_in, n);
            stream.next_in += n;
            stream.avail_in -= n;
            stream.next_out += n;
            stream.avail_out -= n;
            stream.total_in += n;
            stream.total_out += n;
            m_info.m_uComprLeft += n;
        }
    }
}

// Completes the open entry: drains the compressor, writes what is left in the buffer, then records
// the sizes and CRC, which were unknown when the local header was written.
void CZipArchive::CloseNewFile()
{
    z_stream& stream = m_info.m_stream;
    CFileHeader* pHeader = m_centralDir.m_pOpenedFile;
    const bool bDeflate = pHeader->m_uMethod == 8;
    if (bDeflate)
    {
        stream.avail_in = 0;
        for (;;)
        {
            if (stream.avail_out == 0)
            {
                m_storage.Write(m_info.m_pBuffer, m_info.m_uComprLeft, false);
                m_info.m_uComprLeft = 0;
                stream.next_out = (Bytef*)m_info.m_pBuffer.GetBuffer();
                stream.avail_out = m_info.m_pBuffer.GetSize();
            }
            // deflate returns Z_OK as long as it has more output than room, so the loop empties
            // the buffer and calls again until Z_STREAM_END. Emptying first means that each call
            // has room to make progress.
            const uLong uBefore = stream.total_out;
            const int iErr = deflate(&stream, Z_FINISH);
            m_info.m_uComprLeft += DWORD(stream.total_out - uBefore);
            if (iErr == Z_STREAM_END)
                break;
            CheckForError(iErr);
        }
    }
    if (m_info.m_uComprLeft)
        m_storage.Write(m_info.m_pBuffer, m_info.m_uComprLeft, false);
    m_info.m_uComprLeft = 0;
    if (bDeflate)
        CheckForError(deflateEnd(&stream));

    pHeader->m_uComprSize = DWORD(stream.total_out);
    pHeader->m_uUncomprSize = DWORD(stream.total_in);
    pHeader->m_uCrc32 = m_info.m_uCrc32;
    // In a single file the local header can be reached again and gets the real values. With
    // volumes it may lie on an earlier one, so the values follow the data in a descriptor.
    if (m_storage.IsSpanMode() == 0)
    {
        // The same handle writes and seeks: nothing needs to reach the disk first.
        m_storage.Flush();
        BYTE values[12];
        pHeader->GetCrcAndSizes(values);
        // In a ZIP local header the CRC, compressed size and uncompressed size, 4 bytes each,
        // start at byte 14. The flush above has to come first: the header itself may still be in
        // the write buffer, and this seek moves the position where buffered data would land.
        m_storage.m_file.Seek(LONGLONG(m_centralDir.GetLocalOffset(pHeader)) + 14, CFile::begin);
        m_storage.m_file.Write(values, sizeof(values));
        m_storage.m_file.SeekToEnd();
    }
    else
        pHeader->WriteDataDescriptor(&m_storage);
    m_centralDir.m_pOpenedFile = NULL;
    m_iFileOpened = nothing;
    m_info.ReleaseBuf();
}

// Drops the open entry without any check and frees its zlib stream. With nothing open it only
// resets state, so error paths can call it even when the entry was already closed. An entry being
// written is the last in the directory, hence the index used for its removal.
void CZipArchive::AbortOpenEntry()
{
    if (m_iFileOpened == compress && m_centralDir.m_pOpenedFile)
    {
        if (m_centralDir.m_pOpenedFile->m_uMethod == 8)
            deflateEnd(&m_info.m_stream);
        // The unfinished entry leaves the directory.
        m_centralDir.RemoveFile(GetNoEntries() - 1);
    }
    else if (m_iFileOpened == extract && m_centralDir.m_pOpenedFile
             && m_centralDir.m_pOpenedFile->m_uMethod == 8)
        inflateEnd(&m_info.m_stream);
    m_centralDir.m_pOpenedFile = NULL;
    m_centralDir.m_pLocalExtraField.Release();
    m_iFileOpened = nothing;
    m_info.ReleaseBuf();
}

// Starts reading an entry; ReadFile and CloseFile follow. The sizes stated in the directory are
// checked before any data is read: with the default limits an entry that claims 2 GiB is refused
// here. ReadFile repeats the check on the real amounts, since the stated ones may be wrong.
bool CZipArchive::OpenFile(int iIndex)
{
    if (!m_centralDir.IsValidIndex(iIndex) || m_storage.IsSpanMode() == 1 || m_iFileOpened != nothing)
        return false;
    const CFileHeader* pListed = m_centralDir.m_headers[iIndex];
    CheckInflated(pListed->m_uUncomprSize, pListed->m_uComprSize);
    m_info.Init();
    m_centralDir.OpenFile(iIndex);
    CFileHeader* pHeader = m_centralDir.m_pOpenedFile;
    m_nInflated = 0;
    z_stream& stream = m_info.m_stream;
    stream.avail_in = 0;
    stream.next_in = NULL;
    stream.total_in = stream.total_out = 0;
    stream.opaque = m_bDetectZlibMemoryLeaks ? &m_list : NULL;
    if (pHeader->m_uMethod == 8)
    {
        const int iErr = inflateInit2_(&stream, -MAX_WBITS, kZlibVersion, int(sizeof(z_stream)));
        if (iErr != Z_OK)
        {
            m_centralDir.m_pOpenedFile = NULL;
            CheckForError(iErr);
        }
    }
    m_info.m_uComprLeft = pHeader->m_uComprSize;
    m_info.m_uUncomprLeft = pHeader->m_uUncomprSize;
    m_info.m_uCrc32 = 0;
    m_iFileOpened = extract;
    return true;
}

// Reads on from the open entry and returns fewer than iSize bytes only when the data is at its
// end, which ExtractFile's loop relies on. Input left in m_pBuffer serves the next call, so
// nothing else may use that buffer in between.
DWORD CZipArchive::ReadFile(void* pBuf, DWORD iSize)
{
    z_stream& stream = m_info.m_stream;
    const CFileHeader* pHeader = m_centralDir.m_pOpenedFile;
    const bool bInflate = pHeader->m_uMethod == 8;
    stream.next_out = (Bytef*)pBuf;
    // The output is capped at what remains of the stated size, so an entry cannot deliver more
    // than its header says.
    stream.avail_out = std::min(iSize, m_info.m_uUncomprLeft);
    DWORD uProduced = 0;
    bool bEnd = false;
    while (stream.avail_out > 0 && !bEnd)
    {
        if (stream.avail_in == 0 && m_info.m_uComprLeft > 0)
        {
            const DWORD uWant = std::min(m_info.m_uComprLeft, m_info.m_pBuffer.GetSize());
            const DWORD uGot = m_storage.Read(m_info.m_pBuffer, uWant, false);
            m_info.m_uComprLeft -= uGot;
            stream.next_in = (Bytef*)m_info.m_pBuffer.GetBuffer();
            stream.avail_in = uGot;
        }
        const Bytef* pOut = stream.next_out;
        DWORD uNow;
        if (bInflate)
        {
            const uLong uBefore = stream.total_out;
            // When the input runs out before the stream's end, inflate makes no progress and
            // returns Z_BUF_ERROR, which CheckForError throws; cut-off data therefore cannot loop
            // here.
            const int iErr = inflate(&stream, Z_SYNC_FLUSH);
            uNow = DWORD(stream.total_out - uBefore);
            if (iErr == Z_STREAM_END)
                bEnd = true;
            else
                CheckForError(iErr);
        }
        else
        {
            uNow = std::min(stream.avail_in, stream.avail_out);
            if (!uNow)
                ThrowError(ZIP_BADZIPFILE); // stored data shorter than its size
            memcpy(stream.next_out, stream.next_in, uNow);
            stream.next_in += uNow;
            stream.avail_in -= uNow;
            stream.next_out += uNow;
            stream.avail_out -= uNow;
        }
        m_info.m_uCrc32 = crc32(m_info.m_uCrc32, pOut, uNow);
        m_info.m_uUncomprLeft -= uNow;
        uProduced += uNow;
        m_nInflated += uNow;
        // The bytes used so far are the compressed size less those not fetched and those still
        // waiting in the buffer: of 1,000 bytes with 300 not fetched and 100 waiting, 600 are
        // used.
        CheckInflated(m_nInflated, ULONGLONG(pHeader->m_uComprSize - m_info.m_uComprLeft - stream.avail_in));
    }
    return uProduced;
}

// To be called once the whole entry has been read; closing it earlier throws. When a check throws,
// the entry is still open and the caller has to call AbortOpenEntry.
void CZipArchive::CloseFile()
{
    CFileHeader* pHeader = m_centralDir.m_pOpenedFile;
    // Data that ends before its stated size is as damaged as a bad CRC.
    if (m_info.m_uUncomprLeft != 0)
        ThrowError(ZIP_BADZIPFILE);
    if (m_info.m_uCrc32 != pHeader->m_uCrc32)
        ThrowError(ZIP_BADCRC);
    if (pHeader->m_uMethod == 8)
        inflateEnd(&m_info.m_stream);
    m_centralDir.CloseFile();
    m_iFileOpened = nothing;
    m_info.ReleaseBuf();
}

// lpszPath is the full target name, not a folder to extract into. FALSE means that the entry was
// not opened; failures after that throw.
BOOL CZipArchive::ExtractFile(int iIndex, LPCTSTR lpszPath, DWORD nBufSize)
{
    if (!nBufSize)
        return FALSE;
    CFileHeader header;
    if (!GetFileInfo(header, iIndex))
        return FALSE;
    CString szTarget(lpszPath);
    szTarget.TrimRight('\\');

    if (header.IsDirectory())
    {
        ZipForceDirectory(szTarget);
        ::SetFileAttributes(szTarget, header.m_uExternalAttr);
        return TRUE;
    }
    if (!OpenFile(iIndex))
        return FALSE;

    // The entry goes to the target's name + ".part", which replaces the
    // target only when the whole entry has been read and checked.
    CString szFolder = ZipGetFilePath(szTarget);
    ZipForceDirectory(szFolder);
    const CString szTemp = szTarget + ".part";
    try
    {
        // The file object lives inside the try block, so it is closed before the handler deletes
        // the temporary file, which Windows would refuse while this handle is open.
        CFile file;
        if (!file.Open(szTemp, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite))
            CBigFile::ThrowOsError(LONG(::GetLastError()), szTarget);
        CAutoBuffer buffer(nBufSize);
        for (;;)
        {
            const DWORD uRead = ReadFile(buffer, nBufSize);
            if (uRead)
                file.Write(buffer, uRead);
            if (uRead < nBufSize)
                break;
        }
        // The order matters: the file is closed so that it can be moved, and CloseFile checks size
        // and CRC before the old target is replaced.
        file.Close();
        CloseFile();
        if (!::MoveFileEx(szTemp, szTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
            CBigFile::ThrowOsError(LONG(::GetLastError()), szTarget);
    }
    catch (...)
    {
        ::DeleteFile(szTemp);
        AbortOpenEntry();
        throw;
    }

    // The entry's time becomes the modification time; creation and access get the current time.
    // The contents are already in place, so a failure from here on is ignored.
    FILETIME modified, now;
    ::GetSystemTimeAsFileTime(&now);
    HANDLE hFile = ::CreateFile(szTarget, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile != INVALID_HANDLE_VALUE)
    {
        if (header.GetTime(modified))
            ::SetFileTime(hFile, &now, &now, &modified);
        ::CloseHandle(hFile);
    }
    ::SetFileAttributes(szTarget, header.m_uExternalAttr);
    return TRUE;
}

// The copy's name is in the caller's form, with backslashes when m_bSlashChange is set; the
// directory keeps the stored form.
BOOL CZipArchive::GetFileInfo(CFileHeader& header, int iIndex) const
{
    if (IsClosed() || !m_centralDir.IsValidIndex(iIndex))
        return FALSE;
    header = *m_centralDir.m_headers[iIndex];
    ConvertNameFromStored(header.m_szFileName);
    return TRUE;
}

BOOL CZipArchive::IsFileDirectory(int iIndex) const
{
    if (IsClosed() || !m_centralDir.IsValidIndex(iIndex))
        return FALSE;
    return m_centralDir.m_headers[iIndex]->IsDirectory();
}

// Returns the first match, or -1. lpszFileName is compared with names converted from the stored
// form, and each call converts them one by one, so its cost grows with the number of entries.
int CZipArchive::FindFile(LPCTSTR lpszFileName, bool bCaseSensitive) const
{
    if (IsClosed())
        return -1;
    for (int i = 0; i < GetNoEntries(); i++)
    {
        CString szName = m_centralDir.m_headers[i]->m_szFileName;
        ConvertNameFromStored(szName);
        const int iCompare = bCaseSensitive ? ::lstrcmp(szName, lpszFileName) : ::lstrcmpi(szName, lpszFileName);
        if (iCompare == 0)
            return i;
    }
    return -1;
}

BOOL CZipArchive::SetGlobalComment(const CString& szComment)
{
    if (IsClosed() || m_storage.IsSpanMode() == -1)
        return FALSE;
    m_centralDir.m_pszComment = szComment;
    // The directory in the file is outdated now; Close writes the new one with the comment.
    m_centralDir.RemoveFromDisk();
    return TRUE;
}

CString CZipArchive::GetGlobalComment() const
{
    return IsClosed() ? CString() : m_centralDir.m_pszComment;
}

BOOL CZipArchive::SetFileComment(int iIndex, const CString& szComment)
{
    if (IsClosed() || m_storage.IsSpanMode() == -1 || !m_centralDir.IsValidIndex(iIndex))
        return FALSE;
    CFileHeader* pHeader = m_centralDir.m_headers[iIndex];
    // The length is kept in 16 bits: 70,000 characters are cut to 65,535, where the bare cast
    // would have stored 4,464.
    pHeader->m_szComment = szComment.GetLength() > 0xFFFF ? szComment.Left(0xFFFF) : szComment;
    pHeader->m_uCommentSize = WORD(pHeader->m_szComment.GetLength());
    m_centralDir.RemoveFromDisk();
    return TRUE;
}

// Meaningful only while an entry is open for reading, else -1 (0 for a closed archive). A null
// pBuf asks for the length; otherwise at most iSize bytes are copied and their number returned.
int CZipArchive::GetLocalExtraField(char* pBuf, int iSize) const
{
    if (IsClosed())
        return 0;
    if (m_iFileOpened != extract)
        return -1;
    const CAutoBuffer& extra = m_centralDir.m_pLocalExtraField;
    const int iLength = int(extra.GetSize());
    if (!pBuf)
        return iLength;
    const int iCount = std::min(iSize, iLength);
    if (iCount > 0)
        memcpy(pBuf, extra.GetBuffer(), iCount);
    return iCount;
}

// Works only between OpenNewFile and CloseNewFile. The local header is already written by then, so
// this field goes into the directory's record alone.
void CZipArchive::SetExtraField(const char* pBuf, WORD iSize)
{
    if (m_iFileOpened != compress || !pBuf || !iSize)
        return;
    CFileHeader* pHeader = m_centralDir.m_pOpenedFile;
    pHeader->m_pExtraField.Allocate(iSize);
    memcpy(pHeader->m_pExtraField.GetBuffer(), pBuf, iSize);
    pHeader->m_uExtraFieldSize = iSize;
}

int CZipArchive::SetAdvanced(int iWriteBuffer, int iExtractBuffer, int iSearchBuffer)
{
    if (!IsClosed())
        return m_storage.m_iCurrentDisk;
    // Sizes below 1,024 are raised to it, so a buffer size of 0 cannot stall the copying loops.
    m_storage.m_iWriteBufferSize = std::max(iWriteBuffer, 1024);
    m_info.m_iBufferSize = std::max(iExtractBuffer, 1024);
    m_centralDir.m_iBufferSize = std::max(iSearchBuffer, 1024);
    return 0;
}

void CZipArchive::SetSpanCallback(ZIPCALLBACKFUN pFunc, void* pData)
{
    m_storage.m_pChangeDiskFunc = pFunc;
    m_storage.m_pCallbackData = pData;
}

// Tests the same conditions as DeleteFiles, which returns silently, so that the caller learns of a
// refusal.
BOOL CZipArchive::DeleteFile(int iIndex)
{
    if (IsClosed() || m_storage.IsSpanMode() || m_iFileOpened != nothing
        || !m_centralDir.IsValidIndex(iIndex))
        return FALSE;
    CWordArray indexes;
    indexes.Add(WORD(iIndex));
    DeleteFiles(indexes);
    return TRUE;
}

// Names are matched without regard to case; those not found are skipped.
void CZipArchive::DeleteFiles(const CStringArray& aNames)
{
    CWordArray indexes;
    for (INT_PTR i = 0; i < aNames.GetSize(); i++)
    {
        const int iIndex = FindFile(aNames[i], false);
        if (iIndex != -1)
            indexes.Add(WORD(iIndex));
    }
    DeleteFiles(indexes);
}

// DeleteFiles takes the distance between two neighbouring offsets as an entry's length, which
// holds only if the offsets rise strictly: 0, 500, 500 fails. The sum is made in 64 bits, since
// offset 4,294,967,000 plus 1,000 would wrap to 704 in 32.
bool CZipArchive::HasValidLayout() const
{
    // Local headers in archive order, all before the directory.
    DWORD uPrevious = 0;
    for (int i = 0; i < GetNoEntries(); i++)
    {
        const CFileHeader* pHeader = m_centralDir.m_headers[i];
        if ((i > 0 && pHeader->m_uOffset <= uPrevious) || pHeader->m_uOffset >= m_centralDir.m_uOffset
            || ULONGLONG(pHeader->m_uOffset) + pHeader->m_uComprSize > m_centralDir.m_uOffset)
            return false;
        uPrevious = pHeader->m_uOffset;
    }
    return true;
}

// Moves the bytes from uFrom up to uEnd down to uTo. The ranges may overlap because it works front
// to back, which needs uTo below uFrom; moving up would overwrite data not yet read.
void CZipArchive::MoveData(DWORD uFrom, DWORD uTo, DWORD uEnd)
{
    CAutoBuffer buffer(m_info.m_iBufferSize);
    CBigFile& file = m_storage.m_file;
    while (uFrom < uEnd)
    {
        const DWORD uChunk = std::min(uEnd - uFrom, buffer.GetSize());
        file.Seek(uFrom, CFile::begin);
        if (file.Read(buffer, uChunk) != uChunk)
            ThrowError(ZIP_BADZIPFILE);
        file.Seek(uTo, CFile::begin);
        file.Write(buffer, uChunk);
        uFrom += uChunk;
        uTo += uChunk;
    }
}

// Removes entries in place by moving the later data down over each gap. The directory is taken out
// of the file first and comes back with Close.
void CZipArchive::DeleteFiles(const CWordArray& aIndexes)
{
    if (IsClosed() || m_storage.IsSpanMode() || m_iFileOpened != nothing)
        return;
    std::vector<int> indexes;
    for (INT_PTR i = 0; i < aIndexes.GetSize(); i++)
        if (m_centralDir.IsValidIndex(aIndexes[i]))
            indexes.push_back(aIndexes[i]);
    if (indexes.empty())
        return;
    // Duplicates must go: once entry 2 is removed, a second 2 would delete the entry that followed
    // it.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());

    m_storage.Flush();
    // Checked before the file is changed, so that a bad layout throws with the entries still in
    // place.
    if (m_centralDir.m_bOnDisk && !HasValidLayout())
        ThrowError(ZIP_BADZIPFILE);
    m_centralDir.RemoveFromDisk();

    CBigFile& file = m_storage.m_file;
    // From the last index to the first, so that a removal does not shift the indexes still to
    // come.
    for (size_t k = indexes.size(); k-- > 0;)
    {
        const int iIndex = indexes[k];
        const DWORD uStart = m_centralDir.GetLocalOffset(m_centralDir.m_headers[iIndex]);
        const DWORD uEnd = DWORD(file.GetLength());
        if (iIndex == GetNoEntries() - 1)
            file.SetLength(uStart);
        else
        {
            // With entries at 0, 500 and 800 in 1,000 bytes, deleting the second gives a shift of
            // 300: bytes 800 to 999 move to 500, the file shrinks to 700, and the third entry's
            // offset becomes 500.
            const DWORD uNext = m_centralDir.GetLocalOffset(m_centralDir.m_headers[iIndex + 1]);
            const DWORD uShift = uNext - uStart;
            MoveData(uNext, uStart, uEnd);
            file.SetLength(uEnd - uShift);
            for (int j = iIndex + 1; j < GetNoEntries(); j++)
                m_centralDir.m_headers[j]->m_uOffset -= uShift;
        }
        m_centralDir.RemoveFile(iIndex);
    }
    file.SeekToEnd();
}
