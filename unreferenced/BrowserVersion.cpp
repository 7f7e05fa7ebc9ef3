/*
 * Reads the version of Internet Explorer from its library, turns it into text, and writes the
 * proxy settings of a WinInet connection. GetIEVersionName feeds the numbers of GetIEVersion to
 * IEVersionName, which looks them up in a table. The proxy functions describe their settings as
 * option records built by Flags and Text, and SetPerConnectionOptions hands these over as one list
 * and announces the change. The two halves share no state.
 */
#include "unreferenced/BrowserVersion.h"
#include <shlwapi.h>
#include <wininet.h>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>

HRESULT GetIEVersion(DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild)
{
    // All three pointers are checked before the first write, so a rejected call changes none of
    // the numbers. After that they are zeroed, and each later failure leaves them at 0.
    if (!pdwMajor || !pdwMinor || !pdwBuild)
        return E_INVALIDARG;
    *pdwMajor = *pdwMinor = *pdwBuild = 0;
    HMODULE hLibrary = ::LoadLibraryA("shdocvw.dll");
    if (!hLibrary)
        return E_FAIL;
    // This value is returned when the library has no DllGetVersion; otherwise the result of that
    // call replaces it, so callers can also see other failure codes.
    HRESULT hr = E_FAIL;
    if (DLLGETVERSIONPROC pfnVersion =
            reinterpret_cast<DLLGETVERSIONPROC>(::GetProcAddress(hLibrary, "DllGetVersion")))
    {
        DLLVERSIONINFO version = {};
        // DllGetVersion uses the size to recognise the structure it is given, so it must be set
        // before the call.
        version.cbSize = sizeof version;
        hr = pfnVersion(&version);
        if (SUCCEEDED(hr))
        {
            *pdwMajor = version.dwMajorVersion;
            *pdwMinor = version.dwMinorVersion;
            *pdwBuild = version.dwBuildNumber;
        }
    }
    ::FreeLibrary(hLibrary);
    return hr;
}

CString IEVersionName(DWORD dwMajor, DWORD dwMinor, DWORD dwBuild, BOOL bNumbersOnly)
{
    static const char* const kNames[][2] = {
        {"4.40.308", "Internet Explorer 1.0 (Plus!)"},
        {"4.40.520", "Internet Explorer 2.0"},
        {"4.70.1155", "Internet Explorer 3.0"},
        {"4.70.1158", "Internet Explorer 3.0 (OSR2)"},
        {"4.70.1215", "Internet Explorer 3.01"},
        {"4.70.1300", "Internet Explorer 3.02 and 3.02a"},
        {"4.71.544", "Internet Explorer 4.0 Platform Preview 1.0 (PP1)"},
        {"4.71.1008.3", "Internet Explorer 4.0 Platform Preview 2.0 (PP2)"},
        {"4.71.1712.6", "Internet Explorer 4.0"},
        {"4.72.2106.8", "Internet Explorer 4.01"},
        {"4.72.3110.8", "Internet Explorer 4.01 Service Pack 1 (SP1)"},
        {"4.72.3612.1713", "Internet Explorer 4.01 Service Pack 2 (SP2)"},
        {"5.00.0518.10", "Internet Explorer 5 Developer Preview (Beta 1)"},
        {"5.00.0910.1309", "Internet Explorer 5 Beta (Beta 2)"},
        {"5.00.2014.0216", "Internet Explorer 5"},
        {"5.00.2314.1003", "Internet Explorer 5 (Office 2000)"},
        {"5.00.2614.3500", "Internet Explorer 5 (Windows 98 Second Edition)"},
        {"5.00.2516.1900", "Internet Explorer 5.01 (Windows 2000 Beta 3, build 5.00.2031)"},
        {"5.00.2919.800", "Internet Explorer 5.01 (Windows 2000 RC1, build 5.00.2072)"},
        {"5.00.2919.3800", "Internet Explorer 5.01 (Windows 2000 RC2, build 5.00.2128)"},
        {"5.00.2919.6307", "Internet Explorer 5.01 (Also included with Office 2000 SR-1, but not installed by default)"},
        {"5.00.2920.0000", "Internet Explorer 5.01 (Windows 2000, build 5.00.2195)"},
        {"5.00.3103.1000", "Internet Explorer 5.01 SP1 (Windows 2000)"},
        {"5.00.3105.0106", "Internet Explorer 5.01 SP1 (Windows 95/98 and Windows NT 4.0)"},
        {"5.00.3314.2101", "Internet Explorer 5.01 SP2 (Windows 95/98 and Windows NT 4.0)"},
        {"5.00.3315.1000", "Internet Explorer 5.01 SP2 (Windows 2000)"},
        {"5.50.3825.1300", "Internet Explorer 5.5 Developer Preview (Beta)"},
        {"5.50.4030.2400", "Internet Explorer 5.5 & Internet Tools Beta"},
        {"5.50.4134.0100", "Windows Me (4.90.3000)"},
        {"5.50.4134.0600", "Internet Explorer 5.5"},
        {"5.50.4308.2900", "Internet Explorer 5.5 Advanced Security Privacy Beta"},
        {"5.50.4522.1800", "Internet Explorer 5.5 Service Pack 1"},
        {"5.50.4807.2300", "Internet Explorer 5.5 Service Pack 2"},
        {"6.00.2462.0000", "Internet Explorer 6 Public Preview (Beta)"},
        {"6.00.2479.0006", "Internet Explorer 6 Public Preview (Beta) Refresh"},
        {"6.00.2600.0000", "Internet Explorer 6"},
    };
    CString strVersion;
    // The parts are written without padding: 4, 70 and 1155 give "4.70.1155", which the table
    // names "Internet Explorer 3.0".
    strVersion.Format("%lu.%lu.%lu", dwMajor, dwMinor, dwBuild);
    // The whole text has to equal a table entry. Without a match the numbers themselves are
    // returned, so the result is not empty for an unknown version.
    if (!bNumbersOnly)
        for (const auto& entry : kNames)
            if (strVersion == entry[0])
                return entry[1];
    return strVersion;
}

CString GetIEVersionName(BOOL bNumbersOnly)
{
    DWORD dwMajor = 0, dwMinor = 0, dwBuild = 0;
    // The result can be ignored because a failure leaves the numbers at 0, and the text is then
    // "0.0.0".
    GetIEVersion(&dwMajor, &dwMinor, &dwBuild);
    return IEVersionName(dwMajor, dwMinor, dwBuild, bNumbersOnly);
}

namespace
{
// The options set for the connection, and WinInet told to take them up. FALSE, with the
// failure text to the debugger, when the option records cannot be had.
BOOL SetPerConnectionOptions(const char* lpszConnection, std::initializer_list<INTERNET_PER_CONN_OPTIONA> values,
                             const char* lpszFailure)
{
    // The nothrow form returns null when memory is short, which the check below depends on; plain
    // new would throw instead.
    std::unique_ptr<INTERNET_PER_CONN_OPTIONA[]> options(new (std::nothrow) INTERNET_PER_CONN_OPTIONA[values.size()]);
    if (!options)
    {
        ::OutputDebugStringA(lpszFailure);
        return FALSE;
    }
    // Copies the records but not their texts: pszValue still points to the caller's strings, which
    // must live until the option has been set.
    std::copy(values.begin(), values.end(), options.get());
    INTERNET_PER_CONN_OPTION_LISTA list = {};
    list.dwSize = sizeof list;
    // The structure wants a non-const pointer for both reading and setting options; setting does
    // not write through it.
    list.pszConnection = const_cast<LPSTR>(lpszConnection);
    list.dwOptionCount = static_cast<DWORD>(values.size());
    list.pOptions = options.get();
    // The null handle addresses the stored settings and not one open session. The result is kept
    // because it alone decides the return value, not the two notifications that follow.
    const BOOL bSet = ::InternetSetOptionA(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, sizeof list);
    // The records have done their work once the set call returns. The notifications carry no data,
    // and they are sent even when setting failed. The first reports changed settings, the second
    // makes WinInet read them again.
    options.reset();
    ::InternetSetOptionA(nullptr, INTERNET_OPTION_SETTINGS_CHANGED, nullptr, 0);
    ::InternetSetOptionA(nullptr, INTERNET_OPTION_REFRESH, nullptr, 0);
    return bSet;
}

INTERNET_PER_CONN_OPTIONA Flags(DWORD dwFlags)
{
    // Value is a union, and dwOption decides which member WinInet reads: dwValue for the flags
    // here, pszValue for the strings that Text builds.
    INTERNET_PER_CONN_OPTIONA option = {};
    option.dwOption = INTERNET_PER_CONN_FLAGS;
    option.Value.dwValue = dwFlags;
    return option;
}

INTERNET_PER_CONN_OPTIONA Text(DWORD dwOption, const char* lpszText)
{
    INTERNET_PER_CONN_OPTIONA option = {};
    option.dwOption = dwOption;
    // A null text becomes an empty string, so the record always carries a valid pointer.
    option.Value.pszValue = const_cast<LPSTR>(lpszText ? lpszText : "");
    return option;
}
}

BOOL SetConnectionOptions(const char* lpszConnection, const char* lpszProxyServer)
{
    // The flags, server and bypass list travel in one list, so a single call sets them together.
    // The PROXY_TYPE_PROXY flag is what puts the server text into use.
    return SetPerConnectionOptions(lpszConnection,
                                   { Flags(PROXY_TYPE_DIRECT | PROXY_TYPE_PROXY),
                                     Text(INTERNET_PER_CONN_PROXY_SERVER, lpszProxyServer),
                                     Text(INTERNET_PER_CONN_PROXY_BYPASS, "local") },
                                   "failed to allocat memory in SetConnectionOptions()");
}

BOOL DisableConnectionProxy(const char* lpszConnection)
{
    // Only the flags are in the list, so no server or bypass text is passed along; dropping
    // PROXY_TYPE_PROXY is enough to stop the use of a proxy.
    return SetPerConnectionOptions(lpszConnection, { Flags(PROXY_TYPE_DIRECT) },
                                   "failed to allocat memory in DisableConnectionProxy()");
}
