// CStdioFile: a buffered C stream over a file. In text mode (typeText, the default)
// "\r\n" on disk reads as "\n" and "\n" writes as "\r\n".
#pragma once

#include "framework/File.h"

#include <cstdio>

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Wraps a stream the caller keeps owning.
    explicit CStdioFile(FILE* pOpenStream);
    // Opens the file or throws CFileException*.
    CStdioFile(const char* lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;
    void Abort() override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override;
    void Flush() override;

    // Reads one line without its end; FALSE at the end of the file.
    BOOL ReadString(CString& rString);
    // Reads at most nMax - 1 characters of a line, keeping its "\n"; null at the end of the file.
    char* ReadString(char* lpsz, UINT nMax);
    void WriteString(const char* lpsz);

    FILE* m_pStream;

private:
    [[noreturn]] void ThrowStreamError(int cause) const;
};
