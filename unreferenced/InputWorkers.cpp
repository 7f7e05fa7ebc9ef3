/*
 * Reads, writes, focuses, clicks and lists the INPUT elements of a page. Nearly every worker is
 * one lookup joined to one action: a lookup by number, name or property yields a node, and a
 * helper such as ReadAndRelease or ClickAndRelease acts on it and lets it go. The variants for any
 * frame wrap the plain worker in a lambda and hand it to InAnyFrame, which supplies the browser
 * object. Nothing is kept between calls, so a number is only good while the page stays as it is.
 */
#include "unreferenced/InputWorkers.h"
#include "framework/HtmlRef.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
const int kInput = CHtmlNode::elementInput;
// Blank-separated types that count as text inputs. Lookup by number, InputGetNumberByName and
// InputListing all use this list and therefore agree on the numbering; a type added here shifts
// the numbers callers may hold.
const LPCWSTR kTextTypes = L"text password";
// Plays the same part for buttons: numbering, searches by value or name, and both listings depend
// on it.
const LPCWSTR kButtonTypes = L"submit image button reset";

// The callers pass the node straight on to a helper that releases it, so none of them keeps or
// releases it itself.
CHtmlNode* NthText(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return GetNthElement(pCtrl, kInput, kTextTypes, nNumber, pBrowser);
}

CHtmlNode* NthButton(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return GetNthElement(pCtrl, kInput, kButtonTypes, nNumber, pBrowser);
}

CHtmlNode* InputByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    // Filters by element kind only. The node may therefore be a check box or a button, which
    // NthText would never return.
    return GetElementByName(pCtrl, lpszName, kInput, pBrowser);
}

}

BOOL InputExistsByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    // This helper takes the name before the control, unlike the other lookups here.
    return ElementExistsByName(lpszName, pCtrl, kInput, pBrowser);
}

BOOL InputExistsByNameInAnyFrame(CHtmlCtrl* pCtrl, const char* lpszName)
{
    return ElementExistsInFrames(pCtrl, lpszName, kInput);
}

BOOL InputGetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strValue, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(InputByName(pCtrl, lpszName, pBrowser), L"value", strValue);
}

BOOL InputGetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strValue, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(NthText(pCtrl, nNumber, pBrowser), L"value", strValue);
}

BOOL InputGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(NthText(pCtrl, nNumber, pBrowser), L"name", strName);
}

BOOL InputGetAltTextByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strAlt, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(InputByName(pCtrl, lpszName, pBrowser), L"alt", strAlt);
}

BOOL InputGetAltTextByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strAlt, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(NthText(pCtrl, nNumber, pBrowser), L"alt", strAlt);
}

BOOL InputGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser)
{
    // Searches text inputs only, so it can mean another element than the workers by name. With a
    // hidden input "a" followed by a text input "a", InputGetValueByName reads the hidden one
    // while this gives the number of the text one.
    return GetElementNumberByProperty(pCtrl, kInput, kTextTypes, L"name", lpszName, numberLastOfKind, nNumber,
                                      pBrowser);
}

BOOL InputSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(InputByName(pCtrl, lpszName, pBrowser));
}

BOOL InputSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(NthText(pCtrl, nNumber, pBrowser));
}

BOOL InputSetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszValue, IWebBrowser2* pBrowser)
{
    return WriteAndRelease(InputByName(pCtrl, lpszName, pBrowser), L"value", lpszValue);
}

BOOL InputSetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszValue, IWebBrowser2* pBrowser)
{
    return WriteAndRelease(NthText(pCtrl, nNumber, pBrowser), L"value", lpszValue);
}

BOOL InputSetValueByNameInAnyFrame(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszValue)
{
    // The lambda captures by reference and is valid only during this call. Its BOOL tells
    // InAnyFrame how the attempt in that frame went.
    return InAnyFrame(pCtrl, [&](IWebBrowser2* pFrame) { return InputSetValueByName(pCtrl, lpszName, lpszValue, pFrame); });
}

BOOL InputSetValueByNumberInAnyFrame(CHtmlCtrl* pCtrl, int nNumber, const char* lpszValue)
{
    // The same number is passed for each frame tried, so it counts within a frame and does not run
    // on from one to the next.
    return InAnyFrame(pCtrl, [&](IWebBrowser2* pFrame) { return InputSetValueByNumber(pCtrl, nNumber, lpszValue, pFrame); });
}

void InputListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser)
{
    // The first flag is TRUE in the lines that address by name, the second in the two that set a
    // value.
    static const ListingLine kLines[] = {
        {"get_alt_text_by_name", TRUE, FALSE},  {"get_alt_text_by_number", FALSE, FALSE},
        {"get_value_by_name", TRUE, FALSE},     {"get_value_by_number", FALSE, FALSE},
        {"set_focus_by_name", TRUE, FALSE},     {"set_focus_by_number", FALSE, FALSE},
        {"set_value_by_name", TRUE, TRUE},      {"set_value_by_number", FALSE, TRUE}};
    // The 8 is the number of entries in kLines and has to change along with the table.
    AppendListing(pCtrl, kInput, kTextTypes, "input", kLines, 8, labelAsValue, strHtml, pBrowser);
}

BOOL ElementClickByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return ClickAndRelease(GetElementByName(pCtrl, lpszName, CHtmlNode::elementAny, pBrowser));
}

BOOL ElementClickByNameInAnyFrame(CHtmlCtrl* pCtrl, const char* lpszName)
{
    return InAnyFrame(pCtrl, [&](IWebBrowser2* pFrame) { return ElementClickByName(pCtrl, lpszName, pFrame); });
}

BOOL ButtonSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    // Selects by the element kind elementInputButton, whereas the workers by number select INPUT
    // elements by kButtonTypes.
    return FocusAndRelease(GetElementByName(pCtrl, lpszName, CHtmlNode::elementInputButton, pBrowser));
}

BOOL ButtonSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber)
{
    return FocusAndRelease(NthButton(pCtrl, nNumber, nullptr));
}

BOOL ButtonClickByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return ClickAndRelease(NthButton(pCtrl, nNumber, pBrowser));
}

BOOL ButtonClickByNumberInAnyFrame(CHtmlCtrl* pCtrl, int nNumber)
{
    return InAnyFrame(pCtrl, [&](IWebBrowser2* pFrame) { return ButtonClickByNumber(pCtrl, nNumber, pFrame); });
}

BOOL ButtonClickByValue(CHtmlCtrl* pCtrl, const char* lpszValue, IWebBrowser2* pBrowser)
{
    // Makes the same search as ButtonExistsByValue with the same arguments, so on an unchanged
    // page both arrive at the same button.
    return ClickAndRelease(FindElementByProperty(pCtrl, kInput, kButtonTypes, L"value", lpszValue, TRUE, pBrowser));
}

BOOL ButtonExistsByValue(CHtmlCtrl* pCtrl, const char* lpszValue, IWebBrowser2* pBrowser)
{
    // No releasing helper is called here, so CHtmlRef holds the node while it is tested.
    CHtmlRef<CHtmlNode> button(FindElementByProperty(pCtrl, kInput, kButtonTypes, L"value", lpszValue, TRUE, pBrowser));
    return button ? TRUE : FALSE;
}

BOOL ButtonGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(NthButton(pCtrl, nNumber, pBrowser), L"name", strName);
}

BOOL ButtonGetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strValue)
{
    return ReadAndRelease(NthButton(pCtrl, nNumber, nullptr), L"value", strValue);
}

BOOL ButtonGetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strValue)
{
    // Searches within the button types, so a text input of the same name earlier in the page is
    // passed over; InputGetValueByName would read that one.
    return ReadAndRelease(FindElementByProperty(pCtrl, kInput, kButtonTypes, L"name", lpszName, TRUE, nullptr),
                          L"value", strValue);
}

BOOL ButtonGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser)
{
    // A missing name is reported differently from InputGetNumberByName: with three buttons and no
    // match, nNumber becomes 3.
    return GetElementNumberByProperty(pCtrl, kInput, kButtonTypes, L"name", lpszName, numberCountOfKind, nNumber,
                                      pBrowser);
}

BOOL ButtonListValues(CHtmlCtrl* pCtrl, CString& strValues, IWebBrowser2* pBrowser)
{
    return AppendValues(pCtrl, kInput, kButtonTypes, strValues, pBrowser);
}

void ButtonListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser)
{
    // No line here sets a value, so the second flag is FALSE throughout; the 6 below counts these
    // entries.
    static const ListingLine kLines[] = {
        {"click_by_name", TRUE, FALSE},          {"click_by_number", FALSE, FALSE},
        {"get_inner_text_by_name", TRUE, FALSE}, {"get_inner_text_by_number", FALSE, FALSE},
        {"set_focus_by_name", TRUE, FALSE},      {"set_focus_by_number", FALSE, FALSE}};
    AppendListing(pCtrl, kInput, kButtonTypes, "button", kLines, 6, labelBeforeValue, strHtml, pBrowser);
}
