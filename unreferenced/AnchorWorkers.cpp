/*
 * Finds anchors on a page and lists, clicks, focuses or describes them. The functions that list or
 * compare collect the anchors with GetElementsOfKind and read one property of each through the
 * small helpers at the top. The others look up a single element by name, property or number and
 * hand it to ClickAndRelease or FocusAndRelease. Numbers count from 0 in the order in which the
 * anchors are collected.
 */
#include "unreferenced/AnchorWorkers.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
typedef std::vector<CHtmlRef<CHtmlNode>> Elements;

// Takes over the BSTR: the text is copied out first, then the string is freed, so a caller must
// not use or free it afterwards. This lets Address and InnerText pass a getter's result straight
// in.
CString TakeText(BSTR bstr)
{
    CString text = ElementText(bstr);
    ::SysFreeString(bstr);
    return text;
}

CString Address(CHtmlNode* pAnchor) { return TakeText(pAnchor->GetHref()); }
CString InnerText(CHtmlNode* pAnchor) { return TakeText(pAnchor->GetInnerText()); }

CString Name(CHtmlNode* pAnchor)
{
    VARIANT name;
    CString text;
    if (pAnchor->GetAttribute(L"name", &name) && name.vt == VT_BSTR)
        text = ElementText(name.bstrVal);
    ::VariantClear(&name);
    return text;
}

// A null text counts as empty. For the property "Contact us", the text "Contact" matches when
// bExact is FALSE and fails when it is TRUE.
bool Matches(const CString& strProperty, const char* lpszText, BOOL bExact)
{
    const CString strText = lpszText ? lpszText : "";
    return bExact ? strProperty == strText : strProperty.Find(strText) != -1;
}

// Shared body of the two list functions; pfnProperty decides which property is both compared and
// stored.
BOOL ListAnchors(CHtmlCtrl* pCtrl, const char* lpszText, CStringArray& result, IWebBrowser2* pBrowser,
                 CString (*pfnProperty)(CHtmlNode*))
{
    // Emptied before the page is read, so a failed read leaves no entries from an earlier call.
    result.RemoveAll();
    Elements anchors;
    if (!GetElementsOfKind(pCtrl, CHtmlNode::elementAnchor, nullptr, pBrowser, anchors))
        return FALSE;
    for (const auto& anchor : anchors)
    {
        CString strValue = pfnProperty(anchor.Get());
        if (Matches(strValue, lpszText, FALSE))
            result.Add(strValue);
    }
    return TRUE;
}
}

BOOL AnchorExistsByText(CHtmlCtrl* pCtrl, const char* lpszText, BOOL bExact, IWebBrowser2* pBrowser)
{
    Elements anchors;
    // The result is not checked, so the caller gets FALSE both for a page that cannot be read and
    // for one without a match.
    GetElementsOfKind(pCtrl, CHtmlNode::elementAnchor, nullptr, pBrowser, anchors);
    for (const auto& anchor : anchors)
        if (Matches(InnerText(anchor.Get()), lpszText, bExact))
            return TRUE;
    return FALSE;
}

BOOL ListAnchorAddresses(CHtmlCtrl* pCtrl, const char* lpszText, CStringArray& addresses, IWebBrowser2* pBrowser)
{
    return ListAnchors(pCtrl, lpszText, addresses, pBrowser, Address);
}

BOOL ListAnchorTexts(CHtmlCtrl* pCtrl, const char* lpszText, CStringArray& texts, IWebBrowser2* pBrowser)
{
    return ListAnchors(pCtrl, lpszText, texts, pBrowser, InnerText);
}

BOOL GetAnchorNumberByName(CHtmlCtrl* pCtrl, const char* lpszText, int& nNumber, IWebBrowser2* pBrowser)
{
    Elements anchors;
    if (!GetElementsOfKind(pCtrl, CHtmlNode::elementAnchor, nullptr, pBrowser, anchors))
        return FALSE;
    // A null text becomes empty here, and so it stops at the first anchor whose name is empty.
    const CString strText = lpszText ? lpszText : "";
    nNumber = -1;
    for (const auto& anchor : anchors)
    {
        // Counted before the comparison, so the number belongs to the anchor being tested. With
        // names a, b, c, the text b stops at 1, while x runs through to 2. TRUE therefore does not
        // prove that the name was found.
        ++nNumber;
        if (Name(anchor.Get()) == strText)
            break;
    }
    return TRUE;
}

BOOL AnchorClickByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return ClickAndRelease(GetNamedItem(pCtrl, lpszName, pBrowser));
}

BOOL AnchorSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    CHtmlNode* pItem = GetNamedItem(pCtrl, lpszName, pBrowser);
    // The named item can be any kind of element; asking for its anchor interface yields null for
    // the others, and the function then returns FALSE without moving the focus.
    CHtmlNode* pAnchor = QueryElementInterface(pItem, CHtmlNode::elementAnchor, TRUE);
    if (!pAnchor)
        return FALSE;
    FocusAndRelease(pAnchor);
    return TRUE;
}

BOOL AnchorClickByHref(CHtmlCtrl* pCtrl, const char* lpszText, BOOL bExact, IWebBrowser2* pBrowser)
{
    return ClickAndRelease(
        FindElementByProperty(pCtrl, CHtmlNode::elementAnchor, nullptr, L"href", lpszText, bExact, pBrowser));
}

BOOL AnchorClickByText(CHtmlCtrl* pCtrl, const char* lpszText, BOOL bExact, IWebBrowser2* pBrowser)
{
    return ClickAndRelease(
        FindElementByProperty(pCtrl, CHtmlNode::elementAnchor, nullptr, L"innerText", lpszText, bExact, pBrowser));
}

BOOL AnchorClickByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return ClickAndRelease(GetNthElement(pCtrl, CHtmlNode::elementAnchor, nullptr, nNumber, pBrowser));
}

BOOL AnchorGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    // Held in a CHtmlRef because the anchor is just read here. The click and focus functions use a
    // raw pointer instead, as their helper takes the reference over.
    CHtmlRef<CHtmlNode> anchor(GetNthElement(pCtrl, CHtmlNode::elementAnchor, nullptr, nNumber, pBrowser));
    if (!anchor)
        return FALSE;
    strName = Name(anchor.Get());
    return TRUE;
}

BOOL AnchorSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    CHtmlNode* pAnchor = GetNthElement(pCtrl, CHtmlNode::elementAnchor, nullptr, nNumber, pBrowser);
    if (!pAnchor)
        return FALSE;
    // Gives up the reference, so pAnchor must not be used after this call.
    FocusAndRelease(pAnchor);
    return TRUE;
}

void AnchorListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser)
{
    // The flag after the command is TRUE in the rows that work by name and FALSE in those that
    // work by number. The count 4 passed below must change with the number of rows.
    static const ListingLine kLines[] = {{"click_by_name", TRUE, FALSE},
                                         {"click_by_number", FALSE, FALSE},
                                         {"set_focus_by_name", TRUE, FALSE},
                                         {"set_focus_by_number", FALSE, FALSE}};
    AppendListing(pCtrl, CHtmlNode::elementAnchor, nullptr, "anchor", kLines, 4, labelBeforeText, strHtml, pBrowser);
}
