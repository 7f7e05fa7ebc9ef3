#pragma once
// The version resource of a file: its string values and its fixed version numbers.
#include <windows.h>
#include "framework/String.h"

class CVersionInfoBlock
{
public:
    CVersionInfoBlock();
    ~CVersionInfoBlock();
    CVersionInfoBlock(const CVersionInfoBlock&) = delete;
    CVersionInfoBlock& operator=(const CVersionInfoBlock&) = delete;

    // Loads the file's version resource and its first listed translation; FALSE, holding
    // nothing, on any failure, a resource that lists no translation included.
    BOOL Create(const CString& strPath);
    // Loads the file's version resource, with translation 0 when it lists none; FALSE,
    // holding nothing, when the file has no version resource.
    BOOL Load(const CString& strPath);
    void Release();
    // A value of "\StringFileInfo"; the stored translation when dwTranslation is 0.
    CString GetValue(const CString& strName, DWORD dwTranslation = 0) const;
    CString GetFileVersion() const;
    CString GetProductVersion() const;
    BOOL GetFixedInfo(VS_FIXEDFILEINFO& info) const;
    // The first translation the block lists; FALSE when it lists none or no block is held.
    BOOL FindTranslation(DWORD& dwTranslation) const;

private:
    const VS_FIXEDFILEINFO* FixedInfo() const;

    BYTE* m_pBlock;
    DWORD m_dwTranslation;  // language in the high word, code page in the low word
};

CString GetExecutablePath();
// "Velmora version 1.3.27" from the program's own version resource; with bNumbersOnly "1.3.27".
CString GetVersionString(BOOL bNumbersOnly = FALSE);
// The same for any file; "Application" when it has no version resource, and no product
// name when the resource lists no translation.
CString GetVersionStringOf(const CString& strPath, BOOL bNumbersOnly);
CString FormatVersionString(const CString& strName, WORD wMajor, WORD wMinor, WORD wBuild, WORD wRevision,
                            BOOL bNumbersOnly);
// A readable name of the running Windows version; FALSE when the version cannot be queried.
BOOL GetWindowsVersionText(CString& strText);
