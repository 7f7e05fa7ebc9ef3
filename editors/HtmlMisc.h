#pragma once
// CHtmlEditor::cMisc: the text helpers of the HTML engine, base of every wrapper.
// Text leaving the engine is ASCII: every UTF-16 unit outside 1 to 126 becomes "&#x%04X;".
#include <string>
#include "editors/HtmlEditor.h"
#include "framework/HtmlNode.h"
#include "framework/HtmlRef.h"

class CHtmlEditor::cMisc
{
public:
    typedef CHtmlRef<CHtmlNode> NodeRef;

    static CString UrlDecode(const CString& strText);
    // Converts up to nCount units (stopping at a NUL) into pOut of nCapacity bytes;
    // nCount becomes the units consumed, nCapacity the bytes written.
    static void WideToEntities(const wchar_t* pSource, int& nCount, char* pOut, int& nCapacity);
    // The entity form of the string, which is freed.
    static CString BstrToEntities(BSTR bstr);
    static CString StripAffix(const CString& strText, const CString& strAffix, BOOL bSuffix);
    static CString VariantToString(const VARIANT& value);
    static int CssLengthToPixels(const CString& strText);
    static CString ExtractInnerHTML(const CString& strFragment, const CString& strTag);
    static void WriteRegistryString(HKEY hRoot, const char* pszSubKey, const char* pszName, const CString& strText);
    static void WriteRegistryDword(HKEY hRoot, const char* pszSubKey, const char* pszName, DWORD dwValue);
    static cHtmlElement CollectionItem(CHtmlNodeList* pCollection, int nIndex);
    // Narrow text in the ANSI code page as UTF-16 for the engine.
    static std::wstring Wide(const char* psz);

protected:
    static CString TrimBlanks(const CString& strText);
};
