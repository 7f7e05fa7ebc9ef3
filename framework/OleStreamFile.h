// COleStreamFile: a CFile over an OLE stream (IStream) of a compound file.
// Failures throw CFileException* whose m_lOsError holds the status code.
#pragma once

#include <windows.h>
#include <objbase.h>
#include "framework/File.h"

#include <string>

class COleStreamFile : public CFile
{
    DECLARE_DYNAMIC(COleStreamFile)
public:
    // Takes over the caller's reference to lpStream, if any.
    explicit COleStreamFile(LPSTREAM lpStream = nullptr);
    ~COleStreamFile() override;

    // nOpenFlags are CFile's mode and share flags; streams inside a storage
    // must be opened exclusive. FALSE (with pError filled) on failure.
    BOOL OpenStream(LPSTORAGE lpStorage, const char* lpszStreamName,
                    DWORD nOpenFlags = modeReadWrite | shareExclusive, CFileException* pError = nullptr);
    // Creates the stream, replacing an existing one when modeCreate is given.
    BOOL CreateStream(LPSTORAGE lpStorage, const char* lpszStreamName,
                      DWORD nOpenFlags = modeReadWrite | shareExclusive | modeCreate,
                      CFileException* pError = nullptr);

    void Attach(LPSTREAM lpStream);
    LPSTREAM Detach();
    LPSTREAM GetStream() const { return m_lpStream; }

    void Close() override;
    void Abort() override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override;
    void Flush() override;

    // STGM_ flags for CFile's mode and share flags.
    static DWORD OpenFlagsToStgMode(DWORD nOpenFlags);
    // The file exception cause of a storage status code.
    static int StatusToFileCause(SCODE sc);

private:
    [[noreturn]] void ThrowStatus(SCODE sc) const;
    LPSTREAM m_lpStream;
};

// A name for the storage functions: the ANSI text as UTF-16, zero-terminated.
std::wstring AfxOleName(const char* lpsz);
[[noreturn]] void AfxThrowOleFileException(SCODE sc, const char* lpszName = nullptr);
