#pragma once
// Workers on the page's BUTTON elements, numbered among themselves in document
// order. Names and values are compared whole and case-sensitively; text results
// are written only when the button is found. Workers without a browser object
// work on the control's own page.
#include <exdisp.h>
#include "framework/String.h"

class CHtmlCtrl;

BOOL BtnClickByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
// In the first frame that has button number nNumber; the top page is not tried.
BOOL BtnClickByNumberInAnyFrame(CHtmlCtrl* pCtrl, int nNumber);
BOOL BtnClickByValue(CHtmlCtrl* pCtrl, const char* lpszValue, IWebBrowser2* pBrowser);
BOOL BtnExistsByValue(CHtmlCtrl* pCtrl, const char* lpszValue, IWebBrowser2* pBrowser);
BOOL BtnSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL BtnSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber);
BOOL BtnGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);
BOOL BtnGetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strValue);
BOOL BtnGetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strValue);
// The first match's number; without one, the number of buttons.
BOOL BtnGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser);
// Appends each button's value and "<br>".
BOOL BtnListValues(CHtmlCtrl* pCtrl, CString& strValues, IWebBrowser2* pBrowser);
// Appends the "$btn" lines of each button and puts "n name" in front of its value.
void BtnListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser);
