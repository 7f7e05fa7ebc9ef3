#pragma once
// Workers on the page's SCRIPT elements, numbered among themselves in document
// order or found by their source address (the first whose src equals the text
// exactly). Properties by their script names: "src", "htmlFor", "event", "text",
// "type" and the read-only "readyState"; "defer" is a flag. TRUE when the script was
// found and the property read or written; the caller's text is written only then.
#include <exdisp.h>
#include "framework/HtmlNode.h"
#include "framework/String.h"

class CHtmlCtrl;

// New references, null when there is no such script.
CHtmlNode* GetScriptByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
CHtmlNode* GetScriptBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, IWebBrowser2* pBrowser);
// FALSE without a match; the integer then holds the last script's number (-1 without any).
BOOL ScriptGetNumberBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, int& nNumber, IWebBrowser2* pBrowser);

BOOL ScriptGetByNumber(CHtmlCtrl* pCtrl, int nNumber, LPCWSTR pszProperty, CString& strValue, IWebBrowser2* pBrowser);
BOOL ScriptSetByNumber(CHtmlCtrl* pCtrl, int nNumber, LPCWSTR pszProperty, const char* lpszValue,
                       IWebBrowser2* pBrowser);
BOOL ScriptGetBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, LPCWSTR pszProperty, CString& strValue,
                    IWebBrowser2* pBrowser);
BOOL ScriptSetBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, LPCWSTR pszProperty, const char* lpszValue,
                    IWebBrowser2* pBrowser);
BOOL ScriptGetDeferByNumber(CHtmlCtrl* pCtrl, int nNumber, bool& bDefer, IWebBrowser2* pBrowser);
BOOL ScriptSetDeferByNumber(CHtmlCtrl* pCtrl, int nNumber, BOOL bDefer, IWebBrowser2* pBrowser);
BOOL ScriptGetDeferBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, bool& bDefer, IWebBrowser2* pBrowser);
BOOL ScriptSetDeferBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, BOOL bDefer, IWebBrowser2* pBrowser);
