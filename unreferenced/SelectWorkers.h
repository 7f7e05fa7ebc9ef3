#pragma once
// Workers on the page's SELECT elements. A select number counts every select in
// document order; a single-choice number counts only selects of type "select-one".
// Readers first set the text to "Not Found" and write the value when it was read
// (numbers as "%u"). Choices by id or name fire "onchange" only when the select has
// a handler and are FALSE without one (the choice stays made); choices by
// single-choice number always fire it, on the control's own page.
#include <exdisp.h>
#include "framework/String.h"

class CHtmlCtrl;

BOOL SelectGetSizeByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strSize, IWebBrowser2* pBrowser);
BOOL SelectGetLengthByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strLength, IWebBrowser2* pBrowser);
BOOL SelectGetTypeByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strType, IWebBrowser2* pBrowser);
BOOL SelectGetSelectedIndexByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strIndex, IWebBrowser2* pBrowser);
BOOL SelectGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);
BOOL SelectGetSizeByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strSize, IWebBrowser2* pBrowser);
BOOL SelectGetLengthByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strLength, IWebBrowser2* pBrowser);
BOOL SelectGetTypeByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strType, IWebBrowser2* pBrowser);
BOOL SelectGetSelectedIndexByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strIndex, IWebBrowser2* pBrowser);
// The first match's number; without one, the last select's (-1 without any).
BOOL SelectGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser);
BOOL SelectSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL SelectSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);

BOOL SelectSetSelectedIndexByName(CHtmlCtrl* pCtrl, const char* lpszIdOrName, int nIndex, IWebBrowser2* pBrowser);
BOOL SelectChooseByTextByName(CHtmlCtrl* pCtrl, const char* lpszIdOrName, const char* lpszText, IWebBrowser2* pBrowser);
BOOL SelectChooseByTextByNameEx(CHtmlCtrl* pCtrl, const char* lpszIdOrName, const char* lpszText, BOOL bExact,
                                IWebBrowser2* pBrowser);
BOOL SelectChooseByValueByName(CHtmlCtrl* pCtrl, const char* lpszIdOrName, const char* lpszValue,
                               IWebBrowser2* pBrowser);
BOOL SelectSetSelectedIndexByNumber(CHtmlCtrl* pCtrl, int nSingleChoice, int nIndex);
BOOL SelectChooseByTextByNumber(CHtmlCtrl* pCtrl, int nSingleChoice, const char* lpszText);
BOOL SelectChooseByValueByNumber(CHtmlCtrl* pCtrl, int nSingleChoice, const char* lpszValue);

// Several options from a comma-separated list ("0, 2"), chosen one after the other:
// added to the choice of a multiple-choice select, replacing it in a single-choice one.
// The last item's outcome; an item that matches nothing changes nothing and counts
// as done, an empty list chooses nothing and is TRUE for a select that is there.
BOOL SelectChooseIndexesByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszList, IWebBrowser2* pBrowser);
BOOL SelectChooseIndexesByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszList, IWebBrowser2* pBrowser);
BOOL SelectChooseTextsByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszList, IWebBrowser2* pBrowser);
BOOL SelectChooseTextsByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszList, IWebBrowser2* pBrowser);
BOOL SelectChooseValuesByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszList, IWebBrowser2* pBrowser);
BOOL SelectChooseValuesByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszList, IWebBrowser2* pBrowser);
