/*
 * Moves property values between page elements and narrow text, runs actions on elements, and
 * builds HTML listings of them. Conversions go through ElementText and ElementWideText, and the
 * routines that handle many elements collect them with GetElementsOfKind. The AndRelease routines
 * consume the caller's reference: a CHtmlRef takes the raw pointer and gives the reference back on
 * return, so the caller must not use or release that pointer afterwards.
 */
#include "unreferenced/ElementActions.h"
#include <vector>
#include "editors/HtmlCtrl.h"
#include "framework/HtmlRef.h"
#include "framework/MemoryException.h"
#include "framework/WinApp.h"
#include "unreferenced/ElementLookup.h"

BOOL GetTextProperty(CHtmlNode* pElement, LPCWSTR pszName, CString& strValue)
{
    VARIANT value;
    if (!pElement || !pElement->GetProperty(pszName, &value))
        return FALSE;
    BOOL bRead = TRUE;
    // A null or empty variant counts as a successful read of an empty text, so FALSE is left for a
    // failed fetch or a failed conversion. The fallback converts in place, which is why the one
    // VariantClear at the end frees the string whichever branch ran.
    if (value.vt == VT_I4)
        strValue.Format("%u", static_cast<unsigned>(value.lVal));
    else if (value.vt == VT_BSTR)
        strValue = ElementText(value.bstrVal);
    else if (value.vt == VT_NULL || value.vt == VT_EMPTY)
        strValue.Empty();
    else if (SUCCEEDED(::VariantChangeType(&value, &value, 0, VT_BSTR)))
        strValue = ElementText(value.bstrVal);
    else
        bRead = FALSE;
    ::VariantClear(&value);
    return bRead;
}

// Relies on GetTextProperty leaving the string untouched when it fails. A caller that must tell an
// unreadable property from an empty one has to call GetTextProperty itself.
CString TextProperty(CHtmlNode* pElement, LPCWSTR pszName)
{
    CString strValue;
    GetTextProperty(pElement, pszName, strValue);
    return strValue;
}

BOOL SetTextProperty(CHtmlNode* pElement, LPCWSTR pszName, const char* lpszValue)
{
    if (!pElement)
        return FALSE;
    // A null lpszValue becomes an empty text here and then a zero-length BSTR, so it clears the
    // property.
    const std::wstring text = ElementWideText(lpszValue);
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // Since even an empty text gets a BSTR, null can only mean that memory ran out; the exception
    // leaves before the property is touched.
    if (!value.bstrVal)
        AfxThrowMemoryException();
    const BOOL bDone = pElement->SetProperty(pszName, value);
    ::VariantClear(&value);
    return bDone;
}

BOOL IsFlagSet(CHtmlNode* pElement, LPCWSTR pszName)
{
    VARIANT value;
    if (!pElement || !pElement->GetProperty(pszName, &value))
        return FALSE;
    // Only a true boolean variant counts: a property that holds the number 1 or the text "true"
    // reads as FALSE.
    const BOOL bSet = value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE;
    ::VariantClear(&value);
    return bSet;
}

BOOL SetFlag(CHtmlNode* pElement, LPCWSTR pszName, BOOL bFlag)
{
    VARIANT value;
    value.vt = VT_BOOL;
    // Any nonzero flag is normalised, because VARIANT_TRUE is -1 and not 1. A boolean variant owns
    // no memory, so nothing is cleared afterwards.
    value.boolVal = bFlag ? VARIANT_TRUE : VARIANT_FALSE;
    return pElement && pElement->SetProperty(pszName, value);
}

BOOL ReadAndRelease(CHtmlNode* pElement, LPCWSTR pszName, CString& strValue)
{
    CHtmlRef<CHtmlNode> element(pElement);
    if (!element)
        return FALSE;
    // The result is dropped on purpose of the contract: TRUE says only that the element was there,
    // and after a failed read strValue still holds what the caller put in it.
    GetTextProperty(pElement, pszName, strValue);
    return TRUE;
}

BOOL WriteAndRelease(CHtmlNode* pElement, LPCWSTR pszName, const char* lpszValue)
{
    CHtmlRef<CHtmlNode> element(pElement);
    return SetTextProperty(pElement, pszName, lpszValue);
}

BOOL GetPropertyAndRelease(CHtmlNode* pElement, LPCWSTR pszName, CString& strValue)
{
    CHtmlRef<CHtmlNode> element(pElement);
    CString strRead;
    if (!element || !GetTextProperty(pElement, pszName, strRead))
        return FALSE;
    strValue = strRead;
    return TRUE;
}

BOOL IsFlagSetAndRelease(CHtmlNode* pElement, LPCWSTR pszName)
{
    CHtmlRef<CHtmlNode> element(pElement);
    return IsFlagSet(pElement, pszName);
}

BOOL SetFlagAndRelease(CHtmlNode* pElement, LPCWSTR pszName, BOOL bFlag)
{
    CHtmlRef<CHtmlNode> element(pElement);
    return SetFlag(pElement, pszName, bFlag);
}

BOOL AppendValues(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, CString& strValues, IWebBrowser2* pBrowser)
{
    std::vector<CHtmlRef<CHtmlNode>> elements;
    if (!GetElementsOfKind(pCtrl, nKind, pszTypes, pBrowser, elements))
        return FALSE;
    // An element without a readable value still adds its line break, so the breaks keep step with
    // the element numbers. Values are escaped before they are joined, which keeps markup inside a
    // value from being taken for a separator.
    for (const auto& element : elements)
        strValues += HtmlEscaped(TextProperty(element.Get(), L"value")) + "<br>";
    return TRUE;
}

BOOL GetNameOfNumber(CHtmlCtrl* pCtrl, int nKind, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    std::vector<CHtmlRef<CHtmlNode>> elements;
    if (!GetElementsOfKind(pCtrl, nKind, nullptr, pBrowser, elements))
        return FALSE;
    // A number out of range is no failure: with three elements, number 3 leaves strName as it was
    // and the answer is still TRUE.
    if (nNumber >= 0 && nNumber < static_cast<int>(elements.size()))
        strName = TextProperty(elements[nNumber].Get(), L"name");
    return TRUE;
}

BOOL ActAndRelease(CHtmlNode* pElement, BOOL (CHtmlNode::*pfnAction)())
{
    CHtmlRef<CHtmlNode> element(pElement);
    return element && (pElement->*pfnAction)();
}

BOOL ClickAndRelease(CHtmlNode* pElement)
{
    return ActAndRelease(pElement, &CHtmlNode::Click);
}

BOOL FocusAndRelease(CHtmlNode* pElement)
{
    return ActAndRelease(pElement, &CHtmlNode::FocusElement);
}

BOOL FocusInPageAndRelease(CHtmlCtrl* pCtrl, CHtmlNode* pElement)
{
    // Tested before anything else, so that a missing element does not pull the window to the
    // front.
    if (!pElement)
        return FALSE;
    // Focus moves from the outside in: main window, control, element. The first two steps are
    // skipped when their window is missing, and their outcome is ignored; the element's own focus
    // call decides the answer.
    if (CWnd* pMain = AfxGetMainWnd())
        ::SetForegroundWindow(pMain->GetSafeHwnd());
    if (pCtrl && pCtrl->GetSafeHwnd())
        pCtrl->SetFocus();
    return FocusAndRelease(pElement);
}

CString HtmlEscaped(const CString& strText)
{
    CString strEscaped;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        const char c = strText[i];
        // One pass over the source text, so the ampersand of an entity just written is not escaped
        // again.
        strEscaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : CString(c);
    }
    return strEscaped;
}

void AppendListing(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, const char* pszFamily, const ListingLine* pLines,
                   int nLines, int nLabelRule, CString& strHtml, IWebBrowser2* pBrowser)
{
    std::vector<CHtmlRef<CHtmlNode>> elements;
    // The result can be ignored because the vector is empty after a failure; the listing then
    // consists of the two leading breaks alone.
    GetElementsOfKind(pCtrl, nKind, pszTypes, pBrowser, elements);
    CString strListing = "<br><br>";
    for (int n = 0; n < static_cast<int>(elements.size()); ++n)
    {
        CHtmlNode* pElement = elements[n].Get();
        const CString strName = TextProperty(pElement, L"name");
        CString strNumber;
        strNumber.Format("%d", n);
        // For element 0 named go, family "button" and method "click", a line by name reads
        // $button->click("go"); and a line by number reads $button->click("0"); each with a break
        // behind it.
        for (int i = 0; i < nLines; ++i)
            strListing += CString("$") + pszFamily + "->" + pLines[i].pszMethod + "(\"" +
                          HtmlEscaped(pLines[i].bByName ? strName : strNumber) + "\"" +
                          (pLines[i].bSetter ? ",\"\"" : "") + ");<br>";
        const CString strLabel = strNumber + " " + strName;
        const LPCWSTR pszLabelled = nLabelRule == labelBeforeText ? L"innerText" : L"value";
        // This changes the live page. With label "0 go" and old text "OK" the element shows "0
        // goOK", or just "0 go" under labelAsValue. The prefixing rules build on the current text,
        // so listing the same page again puts a second label in front.
        SetTextProperty(pElement, pszLabelled,
                        nLabelRule == labelAsValue ? strLabel : strLabel + TextProperty(pElement, pszLabelled));
    }
    strHtml += strListing;
}
