#pragma once
// The tips file: one tip per line; lines that begin with a blank, a tab, a line end or ";"
// are skipped. Lines longer than 999 characters are read in pieces of 999.
#include <cstdio>
#include "framework/String.h"

class CTipsReader
{
public:
    enum Result { tipFound, noTip, trouble };

    CTipsReader() = default;
    ~CTipsReader() { Close(); }
    CTipsReader(const CTipsReader&) = delete;
    CTipsReader& operator=(const CTipsReader&) = delete;

    BOOL Open(const CString& strPath);
    void Close();
    BOOL IsOpen() const { return m_pFile != nullptr; }
    long Tell() const;
    BOOL Seek(long nOffset);
    // The next tip with its line end, going back to the start after the last one; noTip when a
    // whole pass finds none, trouble when the file cannot be rewound.
    Result ReadNextTip(CString& strTip);

    // The file's last-modification time as ctime text without its line end; empty when missing.
    static CString ModificationTimeText(const CString& strPath);

private:
    FILE* m_pFile = nullptr;
};
