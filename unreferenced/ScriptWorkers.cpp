/*
 * Finds SCRIPT elements of a page and reads or writes their properties. A call collects the page's
 * scripts afresh with PageScripts, picks one by its place in that list or by its source, and
 * passes it on to a helper as a new reference. Nothing is kept between calls, so a number holds
 * only as long as the page's scripts stay the same.
 */
#include "unreferenced/ScriptWorkers.h"
#include <vector>
#include "framework/HtmlEngineDocument.h"
#include "framework/HtmlRef.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
typedef std::vector<CHtmlRef<CHtmlNode>> Scripts;

BOOL PageScripts(CHtmlCtrl* pCtrl, IWebBrowser2* pBrowser, Scripts& scripts)
{
    CHtmlRef<CHtmlEngineDocument> document(GetDocument2(pCtrl, pBrowser));
    CHtmlRef<CHtmlNodeList> list(document ? document->GetElementsByTagName(L"SCRIPT") : nullptr);
    if (!list)
        return FALSE;
    for (int i = 0; i < list->GetLength(); ++i)
    {
        CHtmlRef<CHtmlNode> script(list->Item(i));
        // An item that fails this test takes no number, so script numbers are places in this
        // vector and not in the tag list.
        if (script && script->IsElementKind(CHtmlNode::elementScript))
            scripts.push_back(script);
    }
    return TRUE;
}

// The number of the first script whose source is the text, -1 when none is.
int NumberOfSrc(const Scripts& scripts, const char* lpszSrc)
{
    for (size_t i = 0; i < scripts.size(); ++i)
        if (TextProperty(scripts[i].Get(), L"src") == (lpszSrc ? lpszSrc : ""))
            return static_cast<int>(i);
    return -1;
}

// Takes over the caller's reference: the local holder releases it on every return. bDefer is
// written only after the property was read, and a value that is not a VT_BOOL counts as false.
BOOL GetDeferAndRelease(CHtmlNode* pScript, bool& bDefer)
{
    CHtmlRef<CHtmlNode> script(pScript);
    VARIANT defer;
    if (!script || !pScript->GetProperty(L"defer", &defer))
        return FALSE;
    bDefer = defer.vt == VT_BOOL && defer.boolVal != VARIANT_FALSE;
    ::VariantClear(&defer);
    return TRUE;
}
}

CHtmlNode* GetScriptByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    Scripts scripts;
    if (!PageScripts(pCtrl, pBrowser, scripts) || nNumber < 0 || nNumber >= static_cast<int>(scripts.size()))
        return nullptr;
    // The vector drops its own references on return; this extra one keeps the node alive for the
    // caller, who must release it.
    scripts[nNumber]->AddRef();
    return scripts[nNumber].Get();
}

CHtmlNode* GetScriptBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, IWebBrowser2* pBrowser)
{
    Scripts scripts;
    // The result can be ignored: without a document the vector stays empty, and NumberOfSrc then
    // gives -1.
    PageScripts(pCtrl, pBrowser, scripts);
    const int nNumber = NumberOfSrc(scripts, lpszSrc);
    if (nNumber == -1)
        return nullptr;
    scripts[nNumber]->AddRef();
    return scripts[nNumber].Get();
}

BOOL ScriptGetNumberBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, int& nNumber, IWebBrowser2* pBrowser)
{
    Scripts scripts;
    PageScripts(pCtrl, pBrowser, scripts);
    nNumber = NumberOfSrc(scripts, lpszSrc);
    if (nNumber != -1)
        return TRUE;
    // With three scripts and no match this gives 2; with no scripts it gives -1.
    nNumber = static_cast<int>(scripts.size()) - 1;
    return FALSE;
}

BOOL ScriptGetByNumber(CHtmlCtrl* pCtrl, int nNumber, LPCWSTR pszProperty, CString& strValue, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(GetScriptByNumber(pCtrl, nNumber, pBrowser), pszProperty, strValue);
}

BOOL ScriptSetByNumber(CHtmlCtrl* pCtrl, int nNumber, LPCWSTR pszProperty, const char* lpszValue,
                       IWebBrowser2* pBrowser)
{
    return WriteAndRelease(GetScriptByNumber(pCtrl, nNumber, pBrowser), pszProperty, lpszValue);
}

BOOL ScriptGetBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, LPCWSTR pszProperty, CString& strValue,
                    IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(GetScriptBySrc(pCtrl, lpszSrc, pBrowser), pszProperty, strValue);
}

BOOL ScriptSetBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, LPCWSTR pszProperty, const char* lpszValue,
                    IWebBrowser2* pBrowser)
{
    return WriteAndRelease(GetScriptBySrc(pCtrl, lpszSrc, pBrowser), pszProperty, lpszValue);
}

// A number out of range makes GetScriptByNumber return null; GetDeferAndRelease then returns FALSE
// and leaves bDefer as it was.
BOOL ScriptGetDeferByNumber(CHtmlCtrl* pCtrl, int nNumber, bool& bDefer, IWebBrowser2* pBrowser)
{
    return GetDeferAndRelease(GetScriptByNumber(pCtrl, nNumber, pBrowser), bDefer);
}

BOOL ScriptSetDeferByNumber(CHtmlCtrl* pCtrl, int nNumber, BOOL bDefer, IWebBrowser2* pBrowser)
{
    return SetFlagAndRelease(GetScriptByNumber(pCtrl, nNumber, pBrowser), L"defer", bDefer);
}

// An unmatched source ends the same way as a bad number: FALSE, with bDefer untouched.
BOOL ScriptGetDeferBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, bool& bDefer, IWebBrowser2* pBrowser)
{
    return GetDeferAndRelease(GetScriptBySrc(pCtrl, lpszSrc, pBrowser), bDefer);
}

BOOL ScriptSetDeferBySrc(CHtmlCtrl* pCtrl, const char* lpszSrc, BOOL bDefer, IWebBrowser2* pBrowser)
{
    return SetFlagAndRelease(GetScriptBySrc(pCtrl, lpszSrc, pBrowser), L"defer", bDefer);
}
