/*
 * Reads, checks and focuses checkboxes, and submits, resets and identifies forms. The four lookups
 * at the top return an element reference, and the workers pass it on to helpers that act and
 * release, so a worker never keeps an element. Searches by name do not all choose the same element
 * when a name occurs twice, which matters when workers are combined.
 */
#include "unreferenced/CheckboxFormWorkers.h"
#include "framework/HtmlRef.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
const int kInput = CHtmlNode::elementInput;
const int kForm = CHtmlNode::elementForm;
const LPCWSTR kCheckbox = L"checkbox";
}

CHtmlNode* CheckboxByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    // The type argument narrows the input elements to checkboxes, so text fields and other inputs
    // between them do not shift the numbers.
    return GetNthElement(pCtrl, kInput, kCheckbox, nNumber, pBrowser);
}

CHtmlNode* CheckboxByValue(CHtmlCtrl* pCtrl, const char* lpszValue, IWebBrowser2* pBrowser)
{
    return FindElementByProperty(pCtrl, kInput, kCheckbox, L"value", lpszValue, TRUE, pBrowser);
}

CHtmlNode* FormByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return GetNthElement(pCtrl, kForm, nullptr, nNumber, pBrowser);
}

CHtmlNode* FormByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return FindElementByProperty(pCtrl, kForm, nullptr, L"name", lpszName, TRUE, pBrowser);
}

BOOL CheckboxGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    // Written before the lookup, so the caller's earlier text is lost even when no checkbox is
    // found.
    strName = "Not Found";
    return GetPropertyAndRelease(CheckboxByNumber(pCtrl, nNumber, pBrowser), L"name", strName);
}

BOOL CheckboxGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser)
{
    // Without a match this mode leaves the last checkbox's number, which looks like a real hit;
    // compare the name when the difference matters.
    return GetElementNumberByProperty(pCtrl, kInput, kCheckbox, L"name", lpszName, numberLastOfKind, nNumber, pBrowser);
}

BOOL CheckboxIsCheckedByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return IsFlagSetAndRelease(CheckboxByNumber(pCtrl, nNumber, pBrowser), L"checked");
}

BOOL CheckboxSetCheckedByNumber(CHtmlCtrl* pCtrl, int nNumber, BOOL bChecked, IWebBrowser2* pBrowser)
{
    return SetFlagAndRelease(CheckboxByNumber(pCtrl, nNumber, pBrowser), L"checked", bChecked);
}

BOOL CheckboxIsCheckedByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    // The name is looked up among all inputs and the type is tested afterwards. If a hidden input
    // of the same name comes before the checkbox, the answer is FALSE.
    return IsFlagSetAndRelease(GetInputByNameOfType(pCtrl, lpszName, "checkbox", pBrowser), L"checked");
}

BOOL CheckboxSetCheckedByName(CHtmlCtrl* pCtrl, const char* lpszName, BOOL bChecked, IWebBrowser2* pBrowser)
{
    // Uses the same lookup as CheckboxIsCheckedByName, so setting and reading back reach the same
    // element.
    return SetFlagAndRelease(GetInputByNameOfType(pCtrl, lpszName, "checkbox", pBrowser), L"checked", bChecked);
}

BOOL CheckboxSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    // The control is passed as well because it takes the focus before the element does.
    return FocusInPageAndRelease(pCtrl, CheckboxByNumber(pCtrl, nNumber, pBrowser));
}

BOOL FormSubmitByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    // The member pointer is all that separates submitting from resetting; lookup and release are
    // the same for both.
    return ActAndRelease(FormByNumber(pCtrl, nNumber, pBrowser), &CHtmlNode::Submit);
}

BOOL FormResetByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return ActAndRelease(FormByNumber(pCtrl, nNumber, pBrowser), &CHtmlNode::Reset);
}

BOOL FormSubmitByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return ActAndRelease(FormByName(pCtrl, lpszName, pBrowser), &CHtmlNode::Submit);
}

BOOL FormResetByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return ActAndRelease(FormByName(pCtrl, lpszName, pBrowser), &CHtmlNode::Reset);
}

BOOL FormGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    // TRUE does not prove that the form exists. A caller that needs to know can preset strName and
    // see whether it changed.
    return GetNameOfNumber(pCtrl, kForm, nNumber, strName, pBrowser);
}

BOOL FormGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser)
{
    // Reports the last match, while FormByName takes the first. With two forms of one name,
    // submitting by this number reaches the second form, and FormSubmitByName the first.
    return GetElementNumberByProperty(pCtrl, kForm, nullptr, L"name", lpszName, numberLastMatch, nNumber, pBrowser);
}
