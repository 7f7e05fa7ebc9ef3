/*
 * Lists the browser's visited pages by walking the COM URL history enumerator and converting each
 * address to the ANSI code page. COM must already be initialized on the calling thread, or
 * creating the store fails.
 */
#include "mainwnd/UrlHistory.h"
#include <urlhist.h>

namespace
{
const CLSID kUrlHistoryClass = { 0x3C374A40, 0xBAE4, 0x11CF, { 0xBF, 0x7D, 0x00, 0xAA, 0x00, 0x69, 0x46, 0xEE } };
const IID kUrlHistoryStg2 = { 0xAFA0DC11, 0xC313, 0x11D0, { 0x83, 0x1A, 0x00, 0xC0, 0x4F, 0xD5, 0xAE, 0x38 } };

CString Narrow(const wchar_t* psz)
{
    // The count includes the terminating zero: "abc" gives 4 and an empty string 1, hence the test
    // for more than 1.
    int n = ::WideCharToMultiByte(CP_ACP, 0, psz, -1, nullptr, 0, nullptr, nullptr);
    CString str;
    if (n > 1) {
        ::WideCharToMultiByte(CP_ACP, 0, psz, -1, str.GetBuffer(n), n, nullptr, nullptr);
        str.ReleaseBuffer();
    }
    return str;
}
}

BOOL GetUrlHistory(CStringArray& aUrls)
{
    IUrlHistoryStg2* pHistory = nullptr;
    if (FAILED(::CoCreateInstance(kUrlHistoryClass, nullptr, CLSCTX_INPROC_SERVER, kUrlHistoryStg2,
                                  reinterpret_cast<void**>(&pHistory))))
        return FALSE;
    IEnumSTATURL* pEnum = nullptr;
    BOOL bListed = SUCCEEDED(pHistory->EnumUrls(&pEnum)) && pEnum;
    if (bListed) {
        STATURL entry = {};
        entry.cbSize = sizeof entry;
        ULONG nFetched = 0;
        while (pEnum->Next(1, &entry, &nFetched) == S_OK && nFetched == 1) {
            if (entry.pwcsUrl)
                aUrls.Add(Narrow(entry.pwcsUrl));
            ::CoTaskMemFree(entry.pwcsUrl);
            ::CoTaskMemFree(entry.pwcsTitle);
            // Clears the pointers just freed, so the next round cannot meet them again.
            entry = {};
            entry.cbSize = sizeof entry;
        }
        pEnum->Release();
    }
    pHistory->Release();
    // An empty history still counts as listed.
    return bListed;
}
