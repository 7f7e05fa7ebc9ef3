#pragma once
// CStorage: typed reads and writes on the streams of one compound file, and whole
// disk files copied into streams and back. Every call reports failure through its
// result; no exception leaves it.
#include "unreferenced/StgFile.h"

class CStorage : public CObject
{
    DECLARE_DYNCREATE(CStorage)
public:
    CStorage() = default;
    ~CStorage() override;

    BOOL OpenStorage(const char* lpszPath);
    BOOL CreateStorage(const char* lpszPath);
    BOOL CloseStorage();
    BOOL MakeStorage(const char* lpszName);
    BOOL OpenStream(const char* lpszName, UINT nOpenFlags);
    void CloseStream();
    BOOL IsStorageOpen() const { return m_file.IsStorageOpen(); }
    int GetLastResult() const { return m_nLastResult; }

    UINT Read(void* lpBuf, UINT nCount);
    BOOL Write(const void* lpBuf, UINT nCount);
    BOOL Flush();
    ULONGLONG Seek(LONG lOff, UINT nFrom);

    CString ReadString();
    int ReadInt();
    double ReadDouble();
    char ReadChar();
    BYTE ReadByte();
    BOOL WriteString(const CString& str);
    BOOL WriteInt(int n);
    BOOL WriteDouble(double d);
    BOOL WriteByte(BYTE by);

    // A stream name "\Storage" alone takes the disk file's name inside that sub-storage.
    // The target changes only after a complete copy.
    BOOL CopyFileToStream(const char* lpszPath, const char* lpszStreamName);
    BOOL CopyStreamToFile(const char* lpszStreamName, const char* lpszPath);

private:
    // Reads exactly nCount bytes; FALSE when fewer came or the read failed.
    BOOL ReadExactly(void* lpBuf, UINT nCount);

    CStgFile m_file;
    int m_bStreamOpen = 0;
    int m_nLastResult = 0;
};
