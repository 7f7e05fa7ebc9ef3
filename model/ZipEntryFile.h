#pragma once
#include "framework/File.h"

class CZipArchive;

// One entry of an open archive read as a file, inflated as it is read: nothing of
// it is written out or held whole. It reads forward only. Finish reads what is
// left and checks the entry's size and CRC (CZipException when they differ).
class CZipEntryFile : public CFile
{
public:
    // Throws CZipException when the entry cannot be opened.
    CZipEntryFile(CZipArchive& archive, int iIndex);
    ~CZipEntryFile() override;

    void Finish();

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // Only to where it is: an entry cannot be read again.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    // The size the archive gives; the inflated bytes are counted against it as they come.
    ULONGLONG GetLength() const override { return m_nLength; }
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void Close() override {}
    void Abort() override {}

private:
    CZipArchive& m_archive;
    ULONGLONG m_nLength;
    ULONGLONG m_nPosition = 0;
    bool m_bOpen = false;
};
