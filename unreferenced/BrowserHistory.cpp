/*
 * Clears what Internet Explorer has stored through three channels: COM for the history, the
 * registry for typed addresses and WinInet for cache and cookies. The history, cache and cookie
 * functions first pass through DeletedIndexAlone, which may remove an index file and end the
 * operation there. Cache and cookies then share WalkCache, which enumerates entries through a
 * CacheCalls table while a predicate picks the ones to delete.
 */
#include "unreferenced/BrowserHistory.h"
#include <urlhist.h>
#include <vector>

EXTERN_C const CLSID CLSID_CUrlHistory;

namespace
{
const char kHistoryIndex[] = "\\Local Settings\\History\\History.IE5\\index.dat";
const char kCacheIndex[] = "\\Local Settings\\Temporary Internet Files\\Content.IE5\\index.dat";
const char kCookieIndex[] = "\\Cookies\\index.dat";
const DWORD kFirstBufferSize = 4096;

// Deletes the index file; TRUE when the interface is not to be used after it.
bool DeletedIndexAlone(BOOL bUseInterface, BOOL bDeleteIndex, const char* lpszIndex)
{
    // Without bDeleteIndex the answer is false whatever bUseInterface says, so with both flags
    // FALSE the caller still goes on to the interface.
    if (!bDeleteIndex)
        return false;
    ::DeleteFileA(ProfileFilePath(lpszIndex));
    return !bUseInterface;
}

// A cache entry record in a buffer that grows when the cache asks for more.
class CEntryBuffer
{
public:
    CEntryBuffer() : m_bytes(kFirstBufferSize) {}
    INTERNET_CACHE_ENTRY_INFOA* Entry()
    {
        // The record and the strings its pointers refer to share these bytes, so nothing read from
        // an entry may be used after the next find or after Grow. The structure size is written
        // anew each time because the find calls fill the same memory.
        INTERNET_CACHE_ENTRY_INFOA* pEntry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(m_bytes.data());
        pEntry->dwStructSize = static_cast<DWORD>(m_bytes.size());
        return pEntry;
    }
    DWORD* Size()
    {
        // Reset to the full capacity before each call, because WinInet overwrites it with the size
        // used or needed.
        m_dwSize = static_cast<DWORD>(m_bytes.size());
        return &m_dwSize;
    }
    // Takes the size WinInet asked for when it is larger, and doubles otherwise, so a retry always
    // has more room: from 4096 bytes a request for 6000 gives 6000, while a reported 4096 gives
    // 8192.
    void Grow() { m_bytes.resize(m_dwSize > m_bytes.size() ? m_dwSize : m_bytes.size() * 2); }

private:
    std::vector<BYTE> m_bytes;
    DWORD m_dwSize = 0;
};

BOOL WalkCache(const CacheCalls& calls, LPCSTR pszPattern,
               const std::function<bool(const INTERNET_CACHE_ENTRY_INFOA&)>& shouldDelete)
{
    CEntryBuffer buffer;
    HANDLE hFind = calls.findFirst(pszPattern, buffer.Entry(), buffer.Size());
    if (!hFind && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER)
    {
        buffer.Grow();
        hFind = calls.findFirst(pszPattern, buffer.Entry(), buffer.Size());
    }
    // No handle exists yet, so close is skipped; the result is FALSE whatever the error was.
    if (!hFind)
        return FALSE;
    // Stays 0 when the loop ends through the failed retry, which makes the final comparison give
    // FALSE.
    DWORD dwEnd = 0;
    for (;;)
    {
        const INTERNET_CACHE_ENTRY_INFOA* pEntry = buffer.Entry();
        // Entries without an address are skipped before the predicate runs, so predicates may use
        // lpszSourceUrlName unchecked.
        if (pEntry->lpszSourceUrlName && shouldDelete(*pEntry))
            calls.deleteEntry(pEntry->lpszSourceUrlName);
        BOOL bNext = calls.findNext(hFind, buffer.Entry(), buffer.Size());
        if (!bNext && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER)
        {
            buffer.Grow();
            if (!calls.findNext(hFind, buffer.Entry(), buffer.Size()))
                break;  // a second failure ends the walk short
            bNext = TRUE;
        }
        if (!bNext)
        {
            // Saved before close, which may change the thread's last error.
            dwEnd = ::GetLastError();
            break;
        }
    }
    calls.close(hFind);
    return dwEnd == ERROR_NO_MORE_ITEMS;
}
}

CString ProfileFilePath(const char* lpszName)
{
    // As long as the profile folder is: no fixed buffer to run over.
    const DWORD nLength = ::ExpandEnvironmentStringsA("%userprofile%", nullptr, 0);
    // The length includes the terminating null. A length of 0 means failure, and one byte is kept
    // so that data() is still a valid empty string.
    std::vector<char> folder(nLength ? nLength : 1, '\0');
    if (!nLength || ::ExpandEnvironmentStringsA("%userprofile%", folder.data(), nLength) > nLength)
        folder.assign(1, '\0');
    return CString(folder.data()) + lpszName;
}

HRESULT ClearBrowserHistory(BOOL bUseInterface, BOOL bDeleteIndex)
{
    if (DeletedIndexAlone(bUseInterface, bDeleteIndex, kHistoryIndex))
        return S_OK;
    // Only an initialisation that succeeded is undone: a thread of another apartment keeps its own.
    const HRESULT hrInitialised = ::CoInitialize(nullptr);
    IUrlHistoryStg2* pHistory = nullptr;
    HRESULT hr = ::CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                                    IID_IUrlHistoryStg2, reinterpret_cast<void**>(&pHistory));
    if (SUCCEEDED(hr))
    {
        hr = pHistory->ClearHistory();
        pHistory->Release();
    }
    // S_FALSE, for a thread already initialised, also counts as success and needs its matching
    // call. This has to come after Release, while the COM library is still loaded.
    if (SUCCEEDED(hrInitialised))
        ::CoUninitialize();
    return hr;
}

LONG ClearTypedUrls()
{
    HKEY hKey = nullptr;
    const LONG nOpened = ::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\TypedURLs", 0,
                                         KEY_SET_VALUE, &hKey);
    if (nOpened != ERROR_SUCCESS)
        return nOpened;
    CString strName;
    // Deleting does not renumber the remaining values, so the counter simply goes on. With url1,
    // url2 and url4 present, the failure at url3 ends the loop and url4 stays.
    for (int n = 1;; ++n)
    {
        strName.Format("url%d", n);
        if (::RegDeleteValueA(hKey, strName) != ERROR_SUCCESS)
            break;
    }
    return ::RegCloseKey(hKey);
}

CacheCalls CacheCalls::WinInet()
{
    CacheCalls calls;
    calls.findFirst = [](LPCSTR pszPattern, INTERNET_CACHE_ENTRY_INFOA* pEntry, DWORD* pdwSize) {
        return ::FindFirstUrlCacheEntryA(pszPattern, pEntry, pdwSize);
    };
    calls.findNext = [](HANDLE hFind, INTERNET_CACHE_ENTRY_INFOA* pEntry, DWORD* pdwSize) {
        return ::FindNextUrlCacheEntryA(hFind, pEntry, pdwSize);
    };
    calls.deleteEntry = [](LPCSTR pszUrl) { return ::DeleteUrlCacheEntryA(pszUrl); };
    calls.close = [](HANDLE hFind) { return ::FindCloseUrlCache(hFind); };
    return calls;
}

BOOL ClearCacheEntries(const CacheCalls& calls)
{
    // The null pattern does not leave cookies out, so the predicate has to. CacheEntryType is a
    // set of bits, hence the mask instead of a comparison.
    return WalkCache(calls, nullptr, [](const INTERNET_CACHE_ENTRY_INFOA& entry) {
        return (entry.CacheEntryType & COOKIE_CACHE_ENTRY) == 0;
    });
}

BOOL DeleteCookieEntries(const CacheCalls& calls, const char* lpszFilter)
{
    // A null filter becomes an empty one, which selects every entry of the walk.
    const CString strFilter = lpszFilter ? lpszFilter : "";
    return WalkCache(calls, "cookie:", [&](const INTERNET_CACHE_ENTRY_INFOA& entry) {
        return strFilter.IsEmpty() || CString(entry.lpszSourceUrlName).Find(strFilter) != -1;
    });
}

BOOL ClearBrowserCache(BOOL bUseInterface, BOOL bDeleteIndex)
{
    return DeletedIndexAlone(bUseInterface, bDeleteIndex, kCacheIndex) || ClearCacheEntries(CacheCalls::WinInet());
}

BOOL DeleteBrowserCookies(BOOL bUseInterface, BOOL bDeleteIndex, const char* lpszFilter)
{
    // When the index file alone is deleted, the right side is not evaluated and the filter plays
    // no part.
    return DeletedIndexAlone(bUseInterface, bDeleteIndex, kCookieIndex) ||
           DeleteCookieEntries(CacheCalls::WinInet(), lpszFilter);
}
