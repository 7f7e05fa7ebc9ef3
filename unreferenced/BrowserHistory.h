#pragma once
// Wiping what Internet Explorer keeps about the user's browsing: the URL history, the
// typed addresses, the temporary-files cache and the cookies. With bDeleteIndex the
// browser's index file under the user's profile is deleted first (a file in use
// stays); without bUseInterface the operation then ends there with success.
#include <windows.h>
#include <wininet.h>
#include <functional>
#include "framework/String.h"

HRESULT ClearBrowserHistory(BOOL bUseInterface, BOOL bDeleteIndex);
// Deletes "url1", "url2", ... of the typed addresses up to the first missing number;
// the result of closing the key, or why it could not be opened.
LONG ClearTypedUrls();
BOOL ClearBrowserCache(BOOL bUseInterface, BOOL bDeleteIndex);
// Only the cookies whose address contains the filter (all of them for an empty one).
BOOL DeleteBrowserCookies(BOOL bUseInterface, BOOL bDeleteIndex, const char* lpszFilter);

// The index file's path: the user's profile folder followed by the name.
CString ProfileFilePath(const char* lpszName);

// The four cache calls of WinInet that the cache walks make, replaceable for tests.
struct CacheCalls
{
    std::function<HANDLE(LPCSTR pszPattern, INTERNET_CACHE_ENTRY_INFOA* pEntry, DWORD* pdwSize)> findFirst;
    std::function<BOOL(HANDLE hFind, INTERNET_CACHE_ENTRY_INFOA* pEntry, DWORD* pdwSize)> findNext;
    std::function<BOOL(LPCSTR pszUrl)> deleteEntry;
    std::function<BOOL(HANDLE hFind)> close;
    static CacheCalls WinInet();
};
// Every cache entry but the cookies is deleted; TRUE when the walk reached the end.
BOOL ClearCacheEntries(const CacheCalls& calls);
// Every cookie entry whose address contains the filter; TRUE when the walk reached the end.
BOOL DeleteCookieEntries(const CacheCalls& calls, const char* lpszFilter);
