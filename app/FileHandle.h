// A thin wrapper over one Win32 file handle; every failure throws a CString.
#pragma once

#include <windows.h>
#include <time.h>
#include "framework/Framework.h"

class CFileHandle
{
public:
    explicit CFileHandle(const CString& strPath);
    // Takes a handle opened already (INVALID_HANDLE_VALUE: not open), closed with the object.
    CFileHandle(const CString& strPath, HANDLE hOpened);
    virtual ~CFileHandle();

    void OpenRead();
    void Create();
    void OpenWrite();
    void CreateNew();
    void OpenAppend();
    void Close();
    BOOL IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    BOOL Exists();
    BOOL IsEOF();
    ULONGLONG GetSize();
    int GetPercent() const;

    void Write(const void* pBuffer, DWORD nCount);
    void WriteByte(BYTE b);
    void WriteInt(INT32 n);
    void WriteString(const CString& str);
    void WriteText(const CString& str);
    void WriteDate(__time64_t t);

    BYTE ReadByte();
    INT32 ReadInt();
    CString ReadString();
    DWORD Read(void* pBuffer, DWORD nCount);
    __time64_t ReadDate();

    void Seek(LONG nOffset, BOOL bFromEnd = FALSE);
    // Ends the file at the position.
    void Truncate();
    LONG SeekToEnd();
    void Delete();

    char* ReadAll();
    CString ReadAllText();
    void ReadLines();
    int GetLineCount() const { return (int)m_arrLines.GetSize(); }
    CString GetLine(int nIndex) const;
    char* ReadLineBlock(int nLines);

    BYTE ScrambleByte(BYTE b) const;
    INT32 ScrambleInt(INT32 n) const;

    enum { MaxStringRecord = 10000, MaxLineBlock = 100000 };

private:
    CFileHandle(const CFileHandle&);
    CFileHandle& operator=(const CFileHandle&);

    void Open(DWORD dwAccess, DWORD dwShare, DWORD dwCreation, LPCSTR pszFailure);
    void CheckWritable() const;
    void CheckReadable() const;
    void ThrowWithPath(LPCSTR pszText) const;

    bool m_bScrambled;
    INT32 m_nFileSize;
    INT32 m_nPosition;
    HANDLE m_hFile;
    CString m_strPath;
    CStringArray m_arrLines;
};
