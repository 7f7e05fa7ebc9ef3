/*
 * Clicks, focuses, reads and lists the BUTTON elements of a page. Nearly every worker is one
 * lookup whose result goes straight into a helper that acts on the element and releases it.
 * Nothing is remembered between calls: the page is searched anew each time, so a number may mean
 * another button once the page has changed.
 */
#include "unreferenced/ButtonWorkers.h"
#include "framework/HtmlRef.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
const int kButton = CHtmlNode::elementButton;

CHtmlNode* Nth(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    // The null stands where the checkbox lookups pass an input type; buttons are selected by
    // element kind alone.
    return GetNthElement(pCtrl, kButton, nullptr, nNumber, pBrowser);
}

}

BOOL BtnClickByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return ClickAndRelease(Nth(pCtrl, nNumber, pBrowser));
}

BOOL BtnClickByNumberInAnyFrame(CHtmlCtrl* pCtrl, int nNumber)
{
    // The same number is tried unchanged in each frame handed to the lambda, so it counts within a
    // frame and not across frames.
    return InAnyFrame(pCtrl, [&](IWebBrowser2* pFrame) { return BtnClickByNumber(pCtrl, nNumber, pFrame); });
}

BOOL BtnClickByValue(CHtmlCtrl* pCtrl, const char* lpszValue, IWebBrowser2* pBrowser)
{
    return ClickAndRelease(FindElementByProperty(pCtrl, kButton, nullptr, L"value", lpszValue, TRUE, pBrowser));
}

BOOL BtnExistsByValue(CHtmlCtrl* pCtrl, const char* lpszValue, IWebBrowser2* pBrowser)
{
    // No releasing helper takes this element, so a CHtmlRef holds the reference while it is
    // tested.
    CHtmlRef<CHtmlNode> button(FindElementByProperty(pCtrl, kButton, nullptr, L"value", lpszValue, TRUE, pBrowser));
    return button ? TRUE : FALSE;
}

BOOL BtnSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    // Uses GetElementByName and not the property search of BtnGetValueByName, so a change to one
    // lookup does not reach the other.
    return FocusAndRelease(GetElementByName(pCtrl, lpszName, kButton, pBrowser));
}

BOOL BtnSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber)
{
    return FocusAndRelease(Nth(pCtrl, nNumber, nullptr));
}

BOOL BtnGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(Nth(pCtrl, nNumber, pBrowser), L"name", strName);
}

BOOL BtnGetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strValue)
{
    return ReadAndRelease(Nth(pCtrl, nNumber, nullptr), L"value", strValue);
}

BOOL BtnGetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strValue)
{
    return ReadAndRelease(FindElementByProperty(pCtrl, kButton, nullptr, L"name", lpszName, TRUE, nullptr), L"value",
                          strValue);
}

BOOL BtnGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser)
{
    // The mode decides what nNumber receives without a match, here the count of buttons, so the
    // number alone does not prove a hit.
    return GetElementNumberByProperty(pCtrl, kButton, nullptr, L"name", lpszName, numberCountOfKind, nNumber,
                                      pBrowser);
}

BOOL BtnListValues(CHtmlCtrl* pCtrl, CString& strValues, IWebBrowser2* pBrowser)
{
    return AppendValues(pCtrl, kButton, nullptr, strValues, pBrowser);
}

void BtnListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser)
{
    static const ListingLine kLines[] = {
        {"click_by_name", TRUE, FALSE},          {"click_by_number", FALSE, FALSE},
        {"get_inner_text_by_name", TRUE, FALSE}, {"get_inner_text_by_number", FALSE, FALSE},
        {"set_focus_by_name", TRUE, FALSE},      {"set_focus_by_number", FALSE, FALSE}};
    // The 6 is the number of rows in kLines and has to change with the table.
    AppendListing(pCtrl, kButton, nullptr, "btn", kLines, 6, labelBeforeValue, strHtml, pBrowser);
}
