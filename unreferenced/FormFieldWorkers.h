#pragma once
// Workers on the page's file inputs (every INPUT answers as one, whatever its type),
// radio buttons (inputs of type "radio"), tables and text areas, each numbered among
// its kind. Text results are written only when the element is found.
#include <exdisp.h>
#include "framework/String.h"

class CHtmlCtrl;

// Focuses the file input and pastes the text into it through the clipboard, which it
// replaces (an empty text leaves the clipboard as it is). TRUE when the input took the
// focus, whatever the paste did.
BOOL FileInputSetPathByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszPath, IWebBrowser2* pBrowser);
BOOL FileInputSetPathByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszPath, IWebBrowser2* pBrowser);
BOOL FileInputGetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strValue, IWebBrowser2* pBrowser);
BOOL FileInputGetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strValue, IWebBrowser2* pBrowser);
BOOL FileInputGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);
// The first match's number; without one, the last file input's (-1 without any).
BOOL FileInputGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser);
BOOL FileInputSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL FileInputSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);

// By name: the first input of the name, which must be a radio button (so the first
// of its group).
BOOL RadioGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);  // "Not Found" first
BOOL RadioIsCheckedByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL RadioSetCheckedByNumber(CHtmlCtrl* pCtrl, int nNumber, BOOL bChecked, IWebBrowser2* pBrowser);
BOOL RadioIsCheckedByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL RadioSetCheckedByName(CHtmlCtrl* pCtrl, const char* lpszName, BOOL bChecked, IWebBrowser2* pBrowser);
BOOL RadioSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL RadioSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);

// TRUE when the property was read.
BOOL TableGetColsByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strCols, IWebBrowser2* pBrowser);
BOOL TableGetRowsByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strRows, IWebBrowser2* pBrowser);
BOOL TableGetWidthByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strWidth, IWebBrowser2* pBrowser);
BOOL TableGetHeightByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strHeight, IWebBrowser2* pBrowser);

// TRUE when the property was read or written (the read-only tests: when found and set).
BOOL TextareaGetColsByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strCols, IWebBrowser2* pBrowser);
BOOL TextareaGetRowsByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strRows, IWebBrowser2* pBrowser);
BOOL TextareaGetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strValue, IWebBrowser2* pBrowser);
BOOL TextareaIsReadOnlyByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL TextareaSetReadOnlyByName(CHtmlCtrl* pCtrl, const char* lpszName, BOOL bReadOnly, IWebBrowser2* pBrowser);
BOOL TextareaSetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszValue, IWebBrowser2* pBrowser);
BOOL TextareaSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL TextareaGetColsByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strCols, IWebBrowser2* pBrowser);
BOOL TextareaGetRowsByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strRows, IWebBrowser2* pBrowser);
BOOL TextareaGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);
BOOL TextareaGetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strValue, IWebBrowser2* pBrowser);
BOOL TextareaIsReadOnlyByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL TextareaSetReadOnlyByNumber(CHtmlCtrl* pCtrl, int nNumber, BOOL bReadOnly, IWebBrowser2* pBrowser);
BOOL TextareaSetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszValue, IWebBrowser2* pBrowser);
BOOL TextareaSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL TextareaSetValueByNameInAnyFrame(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszValue);
BOOL TextareaSetValueByNumberInAnyFrame(CHtmlCtrl* pCtrl, int nNumber, const char* lpszValue);
// Appends the "$textarea" lines of each text area; its text becomes "n name".
void TextareaListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser);
