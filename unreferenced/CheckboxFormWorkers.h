#pragma once
// Workers on the page's checkboxes (inputs of type "checkbox", numbered among
// themselves) and forms. Names are compared whole and case-sensitively.
#include <exdisp.h>
#include "framework/String.h"

class CHtmlCtrl;
class CHtmlNode;

// The lookups the workers stand on: a new reference, or null. Checkboxes by number among
// themselves or by the first whose value is the text; forms by number or by the first of the name.
CHtmlNode* CheckboxByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
CHtmlNode* CheckboxByValue(CHtmlCtrl* pCtrl, const char* lpszValue, IWebBrowser2* pBrowser);
CHtmlNode* FormByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
CHtmlNode* FormByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);

// "Not Found" first, then the name when it was read.
BOOL CheckboxGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);
// The first match's number; without one, the last checkbox's (-1 without any).
BOOL CheckboxGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser);
// FALSE also when there is no such checkbox; by name the first input of the name must be one.
BOOL CheckboxIsCheckedByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL CheckboxSetCheckedByNumber(CHtmlCtrl* pCtrl, int nNumber, BOOL bChecked, IWebBrowser2* pBrowser);
BOOL CheckboxIsCheckedByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL CheckboxSetCheckedByName(CHtmlCtrl* pCtrl, const char* lpszName, BOOL bChecked, IWebBrowser2* pBrowser);
// The program to the front and the control focused first.
BOOL CheckboxSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);

BOOL FormSubmitByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL FormResetByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
// The first form whose name is the text.
BOOL FormSubmitByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL FormResetByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
// TRUE when the page's elements were read; the name is written when the form exists.
BOOL FormGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);
// The last matching form's number; the integer is untouched without a match.
BOOL FormGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser);
