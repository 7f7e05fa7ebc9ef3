#include "unreferenced/CheckboxFormWorkers.h"
#include "framework/HtmlRef.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
const int kInput = CHtmlNode::elementInput;
const int kForm = CHtmlNode::elementForm;
const LPCWSTR kCheckbox = L"checkbox";

CHtmlNode* Nth(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return GetNthElement(pCtrl, kInput, kCheckbox, nNumber, pBrowser);
}

// The first input of the name, when it is a checkbox.
CHtmlNode* ByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    CHtmlRef<CHtmlNode> input(GetElementByName(pCtrl, lpszName, kInput, pBrowser));
    if (!input || TextProperty(input.Get(), L"type") != "checkbox")
        return nullptr;
    input->AddRef();
    return input.Get();
}

BOOL IsCheckedAndRelease(CHtmlNode* pCheckbox)
{
    CHtmlRef<CHtmlNode> checkbox(pCheckbox);
    return IsFlagSet(pCheckbox, L"checked");
}

BOOL CheckAndRelease(CHtmlNode* pCheckbox, BOOL bChecked)
{
    CHtmlRef<CHtmlNode> checkbox(pCheckbox);
    return SetFlag(pCheckbox, L"checked", bChecked);
}

CHtmlNode* FormByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return FindElementByProperty(pCtrl, kForm, nullptr, L"name", lpszName, TRUE, pBrowser);
}

BOOL SubmitAndRelease(CHtmlNode* pForm)
{
    CHtmlRef<CHtmlNode> form(pForm);
    return form && form->Submit();
}

BOOL ResetAndRelease(CHtmlNode* pForm)
{
    CHtmlRef<CHtmlNode> form(pForm);
    return form && form->Reset();
}
}

BOOL CheckboxGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    strName = "Not Found";
    CHtmlRef<CHtmlNode> checkbox(Nth(pCtrl, nNumber, pBrowser));
    return checkbox && GetTextProperty(checkbox.Get(), L"name", strName);
}

BOOL CheckboxGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser)
{
    return GetElementNumberByProperty(pCtrl, kInput, kCheckbox, L"name", lpszName, numberLastOfKind, nNumber, pBrowser);
}

BOOL CheckboxIsCheckedByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return IsCheckedAndRelease(Nth(pCtrl, nNumber, pBrowser));
}

BOOL CheckboxSetCheckedByNumber(CHtmlCtrl* pCtrl, int nNumber, BOOL bChecked, IWebBrowser2* pBrowser)
{
    return CheckAndRelease(Nth(pCtrl, nNumber, pBrowser), bChecked);
}

BOOL CheckboxIsCheckedByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return IsCheckedAndRelease(ByName(pCtrl, lpszName, pBrowser));
}

BOOL CheckboxSetCheckedByName(CHtmlCtrl* pCtrl, const char* lpszName, BOOL bChecked, IWebBrowser2* pBrowser)
{
    return CheckAndRelease(ByName(pCtrl, lpszName, pBrowser), bChecked);
}

BOOL CheckboxSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return FocusInPageAndRelease(pCtrl, Nth(pCtrl, nNumber, pBrowser));
}

BOOL FormSubmitByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return SubmitAndRelease(GetNthElement(pCtrl, kForm, nullptr, nNumber, pBrowser));
}

BOOL FormResetByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return ResetAndRelease(GetNthElement(pCtrl, kForm, nullptr, nNumber, pBrowser));
}

BOOL FormSubmitByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return SubmitAndRelease(FormByName(pCtrl, lpszName, pBrowser));
}

BOOL FormResetByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return ResetAndRelease(FormByName(pCtrl, lpszName, pBrowser));
}

BOOL FormGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    return GetNameOfNumber(pCtrl, kForm, nNumber, strName, pBrowser);
}

BOOL FormGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser)
{
    return GetElementNumberByProperty(pCtrl, kForm, nullptr, L"name", lpszName, numberLastMatch, nNumber, pBrowser);
}
