/*
 * Moves archive bytes to and from one open file at a time, changing volumes when one is full or
 * read to its end. Open allocates the write buffer and picks the mode, and Close resets both. For
 * an existing archive Open only notes a suggested mode, so UpdateSpanMode must settle it before
 * ChangeDisk will switch volumes. The fill of the volume being written is m_iBytesWritten, already
 * in the file, plus m_uBytesInWriteBuffer, still pending.
 */
#include "model/ZipStorage.h"
#include "model/ZipException.h"
#include "model/ZipPath.h"
#include "model/ZipBytes.h"
#include <string.h>

CZipStorage::CZipStorage()
    : m_iWriteBufferSize(65535), m_pCallbackData(NULL), m_iSpanMode(noSpan), m_pChangeDiskFunc(NULL),
      m_iTdSpanData(0), m_uBytesInWriteBuffer(0), m_uCurrentVolSize(0), m_bNewSpan(false),
      m_iBytesWritten(0), m_iCurrentDisk(-1)
{
}

void CZipStorage::ThrowError(int iErr) const
{
    AfxThrowZipException(iErr, m_szArchivePath);
}

void CZipStorage::OpenFile(LPCTSTR lpszName, UINT nOpenFlags)
{
    if (!m_file.Open(lpszName, nOpenFlags))
        CBigFile::ThrowOsError(LONG(::GetLastError()), lpszName);
}

// The quiet form swallows errors from closing, so that clean-up doesn't replace the exception
// already under way.
void CZipStorage::CloseFile(bool bQuiet)
{
    if (m_file.m_hFile == CFile::hFileNull)
        return;
    if (!bQuiet)
    {
        m_file.Close();
        return;
    }
    try
    {
        m_file.Close();
    }
    catch (CException* e)
    {
        e->Delete();
    }
}

void CZipStorage::Open(LPCTSTR lpszPathName, int iMode, int iVolumeSize)
{
    m_pWriteBuffer.Allocate(m_iWriteBufferSize);
    m_uBytesInWriteBuffer = 0;
    m_iBytesWritten = 0;
    m_bNewSpan = false;
    m_szArchivePath = lpszPathName;
    try
    {
        switch (iMode)
        {
        case 0:
        case 1:
            OpenFile(lpszPathName, (iMode == 1 ? CFile::modeRead : CFile::modeReadWrite)
                                       | CFile::shareDenyWrite);
            m_iSpanMode = iVolumeSize > 0 ? suggestedTd : suggestedAuto;
            m_iTdSpanData = iVolumeSize;
            break;
        case 2:
            m_iSpanMode = noSpan;
            OpenFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite);
            break;
        case 3:
            m_bNewSpan = true;
            if (iVolumeSize > 0)
            {
                m_iSpanMode = tdSpan;
                m_iTdSpanData = iVolumeSize;
            }
            else
            {
                m_iSpanMode = pkzipSpan;
                if (!m_pChangeDiskFunc)
                    ThrowError(ZIP_NOCALLBACK);
                if (!ZipIsDriveRemovable(lpszPathName))
                    ThrowError(ZIP_NONREMOVABLE);
            }
            m_iCurrentDisk = 0;
            // Nothing is written yet, so this creates volume 0 without raising the number. The 4
            // bytes asked for are the marker's.
            NextDisk(4);
            {
                BYTE marker[4];
                ZipPutSignature(marker, 7, 8);
                Write(marker, 4, true);
            }
            break;
        default:
            ThrowError(0); // unknown mode: generic cause
        }
    }
    catch (...)
    {
        Close(true);
        throw;
    }
    m_iCurrentDisk = 0;
}

// After an exception, pending bytes are dropped and the current volume keeps its numbered name.
int CZipStorage::Close(bool bAfterException)
{
    const int iLastDisk = m_iCurrentDisk;
    if (bAfterException)
        CloseFile(true);
    else
    {
        Flush();
        CloseFile(false);
        if (m_bNewSpan && m_iSpanMode == tdSpan)
        {
            // The last volume takes the name ending in "zip".
            CString last = GetTdVolumeName(true, 0);
            CString current = GetTdVolumeName(false, m_iCurrentDisk);
            // MoveFile doesn't replace an existing file, so that one goes first. For "a.zip" with
            // last disk 2, "a.002" becomes "a.zip", the name ChangeDisk looks for.
            if (ZipFileExists(last) == 1)
                ::DeleteFile(last);
            if (!::MoveFile(current, last))
                CBigFile::ThrowOsError(LONG(::GetLastError()), last);
        }
    }
    m_pWriteBuffer.Release();
    m_uBytesInWriteBuffer = 0;
    m_iBytesWritten = 0;
    m_iSpanMode = noSpan;
    m_bNewSpan = false;
    m_iCurrentDisk = -1;
    m_szArchivePath.Empty();
    return iLastDisk;
}

// Gives 1 while volumes are created, -1 while they are read, and 0 for a single file or a mode
// that is only suggested.
int CZipStorage::IsSpanMode() const
{
    if (m_iSpanMode == noSpan || m_iSpanMode == suggestedAuto || m_iSpanMode == suggestedTd)
        return 0;
    return m_bNewSpan ? 1 : -1;
}

DWORD CZipStorage::VolumeLeft() const
{
    const DWORD used = DWORD(m_iBytesWritten) + m_uBytesInWriteBuffer;
    // A piece larger than its volume can push the fill past the size; the test keeps the unsigned
    // subtraction from wrapping.
    return used >= m_uCurrentVolSize ? 0 : m_uCurrentVolSize - used;
}

// An offset within the current file, counting bytes not yet flushed.
DWORD CZipStorage::GetPosition() const
{
    return DWORD(m_file.GetPosition()) + m_uBytesInWriteBuffer;
}

void CZipStorage::Flush()
{
    if (!m_uBytesInWriteBuffer)
        return;
    m_file.Write(m_pWriteBuffer, m_uBytesInWriteBuffer);
    m_iBytesWritten += int(m_uBytesInWriteBuffer);
    m_uBytesInWriteBuffer = 0;
}

void CZipStorage::WriteInternalBuffer(const char* pBuf, DWORD iSize)
{
    while (iSize)
    {
        // Never 0, because a full buffer is flushed at once below. m_iWriteBufferSize must stay
        // what it was when Open allocated the buffer.
        DWORD n = DWORD(m_iWriteBufferSize) - m_uBytesInWriteBuffer;
        if (n > iSize)
            n = iSize;
        memcpy(m_pWriteBuffer.GetBuffer() + m_uBytesInWriteBuffer, pBuf, n);
        m_uBytesInWriteBuffer += n;
        pBuf += n;
        iSize -= n;
        if (m_uBytesInWriteBuffer == DWORD(m_iWriteBufferSize))
            Flush();
    }
}

// With 100-byte volumes and 90 bytes used, a 30-byte piece moves whole to the next volume. A
// 150-byte piece also gets a new volume, but is then written there despite the size, since no
// further volume would fit it either.
void CZipStorage::AssureFree(DWORD iNeeded)
{
    while (m_bNewSpan && VolumeLeft() < iNeeded)
    {
        // A fixed-size volume that is still empty takes the piece whatever its size.
        if (m_iSpanMode == tdSpan && m_iBytesWritten == 0 && m_uBytesInWriteBuffer == 0)
            break;
        NextDisk(iNeeded);
    }
}

void CZipStorage::Write(const void* pBuf, DWORD iSize, bool bAtOnce)
{
    const char* p = (const char*)pBuf;
    if (!m_bNewSpan || bAtOnce)
    {
        AssureFree(iSize);
        WriteInternalBuffer(p, iSize);
        return;
    }
    // Data that may be split fills each volume to the end: with 10 bytes left, 30 bytes become 10
    // here and 20 on the next volume.
    while (iSize)
    {
        DWORD n = VolumeLeft();
        if (!n)
        {
            NextDisk(1);
            continue;
        }
        if (n > iSize)
            n = iSize;
        WriteInternalBuffer(p, n);
        p += n;
        iSize -= n;
    }
}

void CZipStorage::NextDisk(DWORD iNeeded)
{
    Flush();
    // Only a volume that received bytes uses up its number; an empty one is replaced under the
    // same number. Flush must come first so that m_iBytesWritten counts the pending bytes.
    if (m_iBytesWritten)
    {
        m_iBytesWritten = 0;
        if (++m_iCurrentDisk > 998)
            ThrowError(ZIP_TOOMANYVOLUMES);
    }
    CloseFile(false);
    if (m_iSpanMode == pkzipSpan)
    {
        int iCode = int(iNeeded);
        // The callback first gets the bytes needed, then the reason the last try failed: -2 the
        // name is taken, -3 the label could not be set, -4 the file could not be created. The loop
        // ends on success or when CallCallback throws.
        for (;;)
        {
            CallCallback(m_iCurrentDisk, iCode);
            if (ZipFileExists(m_szArchivePath))
            {
                iCode = -2;
                continue;
            }
            CString label;
            label.Format("pkback#%.3d", m_iCurrentDisk);
            if (!::SetVolumeLabel(ZipGetDrive(m_szArchivePath) + "\\", label))
                iCode = -3;
            else if (!m_file.Open(m_szArchivePath, CFile::modeCreate | CFile::modeReadWrite))
                iCode = -4;
            else
                break;
        }
        m_uCurrentVolSize = ZipGetFreeInDrive(m_szArchivePath);
    }
    else
    {
        OpenFile(GetTdVolumeName(false, m_iCurrentDisk),
                 CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite);
        m_uCurrentVolSize = DWORD(m_iTdSpanData);
    }
}

void CZipStorage::CallCallback(int iDisk, int iCode) const
{
    if (!m_pChangeDiskFunc || !m_pChangeDiskFunc(iDisk, iCode, m_pCallbackData))
        throw new CZipException(CZipException::aborted, m_szArchivePath);
}

DWORD CZipStorage::Read(void* pBuf, DWORD iSize, bool bAtOnce)
{
    if (!iSize)
        return 0;
    char* p = (char*)pBuf;
    DWORD got = m_file.Read(p, iSize);
    if (got == iSize)
        return got;
    // Outside volume reading, a short read is passed back unless it is empty or the piece had to
    // come whole.
    if (IsSpanMode() != -1)
    {
        if (got == 0 || bAtOnce)
            ThrowError(ZIP_BADZIPFILE);
        return got;
    }
    // Write never splits a piece marked bAtOnce, so finding part of one at a volume's end means
    // damage. With nothing read, the piece may start on the next volume.
    if (bAtOnce && got)
        ThrowError(ZIP_BADZIPFILE);
    while (got < iSize)
    {
        ChangeDisk(m_iCurrentDisk + 1);
        DWORD n = m_file.Read(p + got, iSize - got);
        if (!n || (bAtOnce && n < iSize - got))
            ThrowError(ZIP_BADZIPFILE);
        got += n;
    }
    return got;
}

void CZipStorage::ChangeDisk(int iNumber)
{
    // The handle is tested too, because a failed switch leaves the old number with no file open.
    if (iNumber == m_iCurrentDisk && m_file.m_hFile != CFile::hFileNull)
        return;
    if (IsSpanMode() != -1 || iNumber < 0)
        ThrowError(ZIP_BADZIPFILE);
    CString name;
    if (m_iSpanMode == pkzipSpan)
    {
        CallCallback(iNumber, -1);
        name = m_szArchivePath;
    }
    else
    {
        if (iNumber > m_iTdSpanData)
            ThrowError(ZIP_BADZIPFILE);
        name = GetTdVolumeName(iNumber == m_iTdSpanData, iNumber);
    }
    CloseFile(false);
    OpenFile(name, CFile::modeRead | CFile::shareDenyWrite);
    m_iCurrentDisk = iNumber;
}

// The file opened first is taken as the last volume, hence the current disk. For fixed-size
// volumes m_iTdSpanData changes meaning here, from the volume size to the last disk's number,
// which ChangeDisk uses as its upper limit.
void CZipStorage::UpdateSpanMode(WORD uLastDisk)
{
    m_iCurrentDisk = uLastDisk;
    if (!uLastDisk)
    {
        m_iSpanMode = noSpan;
        return;
    }
    if (m_iSpanMode == suggestedAuto && ZipIsDriveRemovable(m_szArchivePath))
    {
        m_iSpanMode = pkzipSpan;
        if (!m_pChangeDiskFunc)
            ThrowError(ZIP_NOCALLBACK);
    }
    else
    {
        m_iSpanMode = tdSpan;
        m_iTdSpanData = uLastDisk;
    }
}

// For "a.zip", disk 1 is "a.001" and the last volume is "a.zip".
CString CZipStorage::GetTdVolumeName(bool bLast, int iDisk) const
{
    CString name = ZipGetFilePath(m_szArchivePath) + ZipGetFileTitle(m_szArchivePath);
    if (bLast)
        return name + ".zip";
    CString number;
    number.Format(".%.3d", iDisk);
    return name + number;
}
