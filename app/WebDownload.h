#pragma once
// A GET request over the platform's internet functions, reloading and not caching.
#include "framework/String.h"

// The body of the reply, at most nLimit bytes; FALSE (and no text) when the request fails or
// the server answers 404.
BOOL DownloadUrl(const CString& strUrl, const CString& strAgent, const CString& strReferer, DWORD nLimit,
                 CString& strBody);
