#pragma once
// Workers on the page's INPUT elements: text inputs (types "text" and "password")
// and input buttons (types "submit", "image", "button" and "reset"), each numbered
// among themselves in document order. Lookups by name take the first input of that
// name attribute whatever its type, unless noted. Text results are written only when
// the element is found. Workers without a browser object work on the control's own page.
#include <exdisp.h>
#include "framework/String.h"

class CHtmlCtrl;

BOOL InputExistsByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL InputExistsByNameInAnyFrame(CHtmlCtrl* pCtrl, const char* lpszName);
BOOL InputGetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strValue, IWebBrowser2* pBrowser);
BOOL InputGetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strValue, IWebBrowser2* pBrowser);
BOOL InputGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);
BOOL InputGetAltTextByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strAlt, IWebBrowser2* pBrowser);
BOOL InputGetAltTextByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strAlt, IWebBrowser2* pBrowser);
// Among text inputs: the first match's number, else the last text input's (-1 without any).
BOOL InputGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser);
BOOL InputSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL InputSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL InputSetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszValue, IWebBrowser2* pBrowser);
BOOL InputSetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszValue, IWebBrowser2* pBrowser);
BOOL InputSetValueByNameInAnyFrame(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszValue);
BOOL InputSetValueByNumberInAnyFrame(CHtmlCtrl* pCtrl, int nNumber, const char* lpszValue);
// Appends the "$input" lines of each text input; its value becomes "n name".
void InputListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser);

// Clicks the first element of any kind whose name attribute is the text.
BOOL ElementClickByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL ElementClickByNameInAnyFrame(CHtmlCtrl* pCtrl, const char* lpszName);

BOOL ButtonSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL ButtonSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber);
BOOL ButtonClickByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL ButtonClickByNumberInAnyFrame(CHtmlCtrl* pCtrl, int nNumber);
BOOL ButtonClickByValue(CHtmlCtrl* pCtrl, const char* lpszValue, IWebBrowser2* pBrowser);
BOOL ButtonExistsByValue(CHtmlCtrl* pCtrl, const char* lpszValue, IWebBrowser2* pBrowser);
BOOL ButtonGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);
BOOL ButtonGetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strValue);
BOOL ButtonGetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strValue);
// Among input buttons: the first match's number, else the number of input buttons.
BOOL ButtonGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser);
BOOL ButtonListValues(CHtmlCtrl* pCtrl, CString& strValues, IWebBrowser2* pBrowser);
// Appends the "$button" lines of each input button and puts "n name" in front of its value.
void ButtonListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser);
