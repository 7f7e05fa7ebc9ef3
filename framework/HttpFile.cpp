/*
 * Wraps one WinInet request handle that the object owns from construction until Close. Read
 * reports failure by throwing with the stored context, while the two queries return FALSE.
 */
#include "framework/HttpFile.h"

#include "framework/InternetException.h"

#include <vector>

IMPLEMENT_DYNAMIC(CHttpFile, CObject)

CHttpFile::CHttpFile(HINTERNET hFile, DWORD_PTR dwContext) : m_hFile(hFile), m_dwContext(dwContext) {}

CHttpFile::~CHttpFile()
{
    Close();
}

UINT CHttpFile::Read(void* lpBuf, UINT nCount)
{
    DWORD nRead = 0;
    if (!InternetReadFile(m_hFile, lpBuf, nCount, &nRead))
        AfxThrowInternetException(m_dwContext);
    return nRead;
}

void CHttpFile::Close()
{
    if (m_hFile)
        InternetCloseHandle(m_hFile);
    // Cleared so that a second Close, such as the destructor's, does nothing.
    m_hFile = nullptr;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const
{
    DWORD nSize = sizeof dwStatusCode;
    return HttpQueryInfoA(m_hFile, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatusCode, &nSize, nullptr);
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, CString& str) const
{
    DWORD nSize = 0;
    // Called without a buffer, this is meant to fail: it puts the bytes needed into nSize.
    HttpQueryInfoA(m_hFile, dwInfoLevel, nullptr, &nSize, nullptr);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || nSize == 0)
        return FALSE;
    std::vector<char> text(nSize + 1, '\0');
    if (!HttpQueryInfoA(m_hFile, dwInfoLevel, text.data(), &nSize, nullptr))
        return FALSE;
    // On success nSize is the length without the terminator.
    str = CString(text.data(), static_cast<int>(nSize));
    return TRUE;
}
