// CHttpFile: the resource of an opened http(s) URL, read like a file.
#pragma once

#include <windows.h>
#include <wininet.h>
#include "framework/Object.h"
#include "framework/String.h"

class CHttpFile : public CObject
{
    DECLARE_DYNAMIC(CHttpFile)
public:
    CHttpFile(HINTERNET hFile, DWORD_PTR dwContext);
    ~CHttpFile() override;

    // The bytes read, 0 at the end; throws CInternetException.
    UINT Read(void* lpBuf, UINT nCount);
    void Close();

    BOOL QueryInfoStatusCode(DWORD& dwStatusCode) const;
    // A header (HTTP_QUERY_ constant) as text.
    BOOL QueryInfo(DWORD dwInfoLevel, CString& str) const;

private:
    HINTERNET m_hFile;
    DWORD_PTR m_dwContext;
};
