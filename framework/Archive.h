// CArchive: typed, buffered reading or writing of a CFile.
// Integers are little-endian of fixed width (BYTE 1, WORD/short 2, int/LONG/DWORD/UINT 4,
// LONGLONG 8, bool 1 as 0/1). A string is a length prefix (one byte below 255; else 0xFF and a
// WORD below 0xFFFE; else 0xFF, 0xFFFF and a DWORD) and that many ANSI bytes, no terminator;
// loading also accepts the UTF-16 form (0xFF, 0xFFFE, a length prefix in characters, the text).
// Reading past the end throws CArchiveException* with cause endOfFile.
#pragma once

#include "framework/ArchiveException.h"
#include "framework/File.h"
#include "framework/String.h"

#include <memory>
#include <string>
#include <vector>

class CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }
    // Loading: the bytes still to be read, buffered ones included; kUnknownLeft
    // when the file cannot tell its length.
    ULONGLONG GetBytesLeft() const;
    static const ULONGLONG kUnknownLeft = ~0ULL;

    // Storing: writes the buffer out. Loading: puts the file back at the next unread byte.
    void Flush();
    void Close();
    // Detaches from the file without writing what is still buffered.
    void Abort();

    // Reads up to nMax bytes; fewer only at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);

    // Text lines: ReadString drops the "\n" and a "\r" before it; FALSE at the end of the file.
    BOOL ReadString(CString& rString);
    void WriteString(const char* lpsz);

    DWORD_PTR ReadCount();
    // A collection's count, refused (endOfFile) when the bytes left cannot hold that many
    // elements of at least nElementBytes each.
    DWORD_PTR ReadCountOf(UINT nElementBytes);
    void WriteCount(DWORD_PTR dwCount);

    // An object as its class name (empty for none) followed by what its Serialize writes.
    // Each object is written whole: a second pointer to it makes a second copy.
    void WriteObject(const CObject* pObject);
    // A new object of the stored class, made dynamically and read by its Serialize; NULL for
    // none. A class that is unknown, cannot be made or is no pRequested throws badClass.
    CObject* ReadObject(const CRuntimeClass* pRequested);

    CArchive& operator<<(BYTE by) { return WriteValue(by); }
    CArchive& operator<<(WORD w) { return WriteValue(w); }
    CArchive& operator<<(LONG l) { return WriteValue(l); }
    CArchive& operator<<(DWORD dw) { return WriteValue(dw); }
    CArchive& operator<<(int i) { return WriteValue(static_cast<INT32>(i)); }
    CArchive& operator<<(unsigned int u) { return WriteValue(static_cast<UINT32>(u)); }
    CArchive& operator<<(short w) { return WriteValue(w); }
    CArchive& operator<<(char ch) { return WriteValue(ch); }
    CArchive& operator<<(float f) { return WriteValue(f); }
    CArchive& operator<<(double d) { return WriteValue(d); }
    CArchive& operator<<(LONGLONG ll) { return WriteValue(ll); }
    CArchive& operator<<(ULONGLONG ull) { return WriteValue(ull); }
    CArchive& operator<<(bool b) { return WriteValue(static_cast<BYTE>(b ? 1 : 0)); }
    CArchive& operator<<(const CString& str);
    // Without this a string literal would be written as a bool.
    CArchive& operator<<(const char* lpsz) { return *this << CString(lpsz); }

    CArchive& operator>>(BYTE& by) { return ReadValue(by); }
    CArchive& operator>>(WORD& w) { return ReadValue(w); }
    CArchive& operator>>(LONG& l) { return ReadValue(l); }
    CArchive& operator>>(DWORD& dw) { return ReadValue(dw); }
    CArchive& operator>>(int& i) { return ReadValue(i); }
    CArchive& operator>>(unsigned int& u) { return ReadValue(u); }
    CArchive& operator>>(short& w) { return ReadValue(w); }
    CArchive& operator>>(char& ch) { return ReadValue(ch); }
    CArchive& operator>>(float& f) { return ReadValue(f); }
    CArchive& operator>>(double& d) { return ReadValue(d); }
    CArchive& operator>>(LONGLONG& ll) { return ReadValue(ll); }
    CArchive& operator>>(ULONGLONG& ull) { return ReadValue(ull); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(CString& str);
    // Loading: a longer string is refused (CTooLargeException) before anything is
    // allocated for it. No limit at first.
    void SetMaxStringLength(ULONGLONG nMax) { m_nMaxStringLength = nMax; }

private:
    static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(int) == 4, "archive widths");
    static_assert(sizeof(float) == 4 && sizeof(double) == 8 && sizeof(LONGLONG) == 8, "archive widths");

    // Windows runs little-endian only, so values are copied as they lie in memory.
    template <class T>
    CArchive& WriteValue(T value)
    {
        Write(&value, sizeof value);
        return *this;
    }
    template <class T>
    CArchive& ReadValue(T& value)
    {
        ReadExactly(&value, sizeof value);
        return *this;
    }

    void ReadExactly(void* lpBuf, UINT nCount);
    DWORD ReadStringLength(bool& bWide);
    void CheckStringLength(ULONGLONG nLength) const;
    void ReadBytes(std::string& bytes, ULONGLONG nCount);
    UINT FillBuffer();
    [[noreturn]] void Throw(int cause) const;

    CFile* m_pFile;
    UINT m_nMode;
    // Not zeroed: a large buffer costs only the pages its bytes pass through.
    std::unique_ptr<BYTE[]> m_pBuffer;
    size_t m_nBufSize;
    size_t m_nCur = 0; // next byte to read, or count of bytes waiting to be written
    size_t m_nEnd = 0; // end of the bytes read ahead
    ULONGLONG m_nMaxStringLength = ~0ULL;
};
