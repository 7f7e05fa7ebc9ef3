#pragma once
// Which Internet Explorer is installed, and the proxy of an Internet connection
// (a null connection name means the LAN settings).
#include <windows.h>
#include "framework/String.h"

// The version that shdocvw.dll reports; E_INVALIDARG for a null out pointer, E_FAIL
// without the library or its version call (the numbers are 0 then).
HRESULT GetIEVersion(DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild);
// "major.minor.build", or with bNumbersOnly FALSE the product name of a known version.
CString GetIEVersionName(BOOL bNumbersOnly);
CString IEVersionName(DWORD dwMajor, DWORD dwMinor, DWORD dwBuild, BOOL bNumbersOnly);

// Direct connection plus the proxy server, bypassed for "local"; FALSE when WinInet
// refuses the options.
BOOL SetConnectionOptions(const char* lpszConnection, const char* lpszProxyServer);
// A direct connection without proxy.
BOOL DisableConnectionProxy(const char* lpszConnection);
