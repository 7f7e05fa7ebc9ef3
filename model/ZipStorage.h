#pragma once
#include "framework/String.h"
#include "model/AutoBuffer.h"
#include "model/BigFile.h"

// Change-disk callback: volume number, code (bytes needed, or -1 a disk to
// read, -2 file exists, -3 label failed, -4 create failed), user data.
typedef BOOL (*ZIPCALLBACKFUN)(int iNumber, int iCode, void* pData);

// The archive file, or its volumes, behind a write buffer.
class CZipStorage
{
public:
    enum { noSpan, pkzipSpan, tdSpan, suggestedAuto, suggestedTd };

    CZipStorage();

    void Open(LPCTSTR lpszPathName, int iMode, int iVolumeSize);
    // Returns the number of the last volume.
    int Close(bool bAfterException);

    // bAtOnce: the piece must not be split over volumes (and must be read whole).
    void Write(const void* pBuf, DWORD iSize, bool bAtOnce);
    DWORD Read(void* pBuf, DWORD iSize, bool bAtOnce);
    // Starts new volumes until iNeeded bytes fit on the current one.
    void AssureFree(DWORD iNeeded);
    void Flush();
    DWORD GetPosition() const;

    // Makes a volume current for reading.
    void ChangeDisk(int iNumber);
    // Sets the span mode of an existing archive from its end record.
    void UpdateSpanMode(WORD uLastDisk);
    // 0 no span, 1 a span being created, -1 an existing span.
    int IsSpanMode() const;
    int GetSpanMode() const { return m_iSpanMode * IsSpanMode(); }
    DWORD VolumeLeft() const;
    bool NothingWrittenToVolume() const { return m_iBytesWritten == 0; }
    void ThrowError(int iErr) const;

    int m_iWriteBufferSize;
    void* m_pCallbackData;
    CBigFile m_file;
    int m_iSpanMode;
    ZIPCALLBACKFUN m_pChangeDiskFunc;
    int m_iTdSpanData;
    DWORD m_uBytesInWriteBuffer;
    DWORD m_uCurrentVolSize;
    CAutoBuffer m_pWriteBuffer;
    bool m_bNewSpan;
    int m_iBytesWritten;
    int m_iCurrentDisk;
    CString m_szArchivePath;

private:
    void NextDisk(DWORD iNeeded);
    void WriteInternalBuffer(const char* pBuf, DWORD iSize);
    CString GetTdVolumeName(bool bLast, int iDisk) const;
    void OpenFile(LPCTSTR lpszName, UINT nOpenFlags);
    void CloseFile(bool bQuiet);
    void CallCallback(int iDisk, int iCode) const;
};
