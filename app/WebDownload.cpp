/*
 * Splits the URL into host and path, opens a session, a connection and a request, each from the
 * one before, then appends the reply chunk by chunk until it ends or nLimit is reached.
 */
#include "app/WebDownload.h"
#include <windows.h>
#include <wininet.h>

namespace {

// Closes its handle on leaving scope, so every early return in DownloadUrl frees what was opened
// so far; a null handle is skipped.
struct InternetHandle
{
    HINTERNET h = nullptr;
    ~InternetHandle()
    {
        if (h)
            ::InternetCloseHandle(h);
    }
};

}  // namespace

BOOL DownloadUrl(const CString& strUrl, const CString& strAgent, const CString& strReferer, DWORD nLimit,
                 CString& strBody)
{
    strBody.Empty();
    char szHost[256] = {}, szPath[2048] = {};
    URL_COMPONENTSA parts = { sizeof(parts) };
    parts.lpszHostName = szHost;
    parts.dwHostNameLength = sizeof(szHost);
    parts.lpszUrlPath = szPath;
    parts.dwUrlPathLength = sizeof(szPath);
    if (!::InternetCrackUrlA(strUrl, 0, 0, &parts))
        return FALSE;
    // Destroyed in reverse order: the request first, then the connection, then the session they
    // hang from.
    InternetHandle session, connection, request;
    session.h = ::InternetOpenA(strAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!session.h)
        return FALSE;
    connection.h = ::InternetConnectA(session.h, szHost, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1);
    if (!connection.h)
        return FALSE;
    DWORD dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
    if (strUrl.Find("https://") >= 0)
        dwFlags |= INTERNET_FLAG_SECURE;
    request.h = ::HttpOpenRequestA(connection.h, "GET", szPath, nullptr, strReferer, nullptr, dwFlags, 1);
    if (!request.h || !::HttpSendRequestA(request.h, nullptr, 0, nullptr, 0))
        return FALSE;
    DWORD dwStatus = 0, dwSize = sizeof(dwStatus);
    if (::HttpQueryInfoA(request.h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &dwSize, nullptr) &&
        dwStatus == 404)
        return FALSE;
    char buffer[1000];
    DWORD dwRead = 0;
    while ((DWORD)strBody.GetLength() < nLimit && ::InternetReadFile(request.h, buffer, sizeof(buffer), &dwRead) &&
           dwRead > 0) {
        DWORD dwTake = dwRead;
        // With nLimit 1500 and full reads of 1000, the second pass finds 2000 > 1500 and takes
        // 500, so the length lands on the limit and the loop ends.
        if ((DWORD)strBody.GetLength() + dwTake > nLimit)
            dwTake = nLimit - (DWORD)strBody.GetLength();
        strBody += CString(buffer, (int)dwTake);
    }
    return TRUE;
}
