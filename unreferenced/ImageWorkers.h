#pragma once
// Workers on the page's images (IMG elements, numbered among themselves). Text
// getters first set "Not Found" and write the value when it was read; sizes are
// unsigned decimal text.
#include <exdisp.h>
#include "framework/String.h"

class CHtmlCtrl;

BOOL ImageGetHrefByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetHrefByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetAltByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetAltByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetFileCreateDateByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetFileCreateDateByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetFileModificationDateByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetFileModificationDateByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText,
                                        IWebBrowser2* pBrowser);
BOOL ImageGetFileSizeByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetFileSizeByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetWidthByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetWidthByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetHeightByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser);
BOOL ImageGetHeightByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser);
// FALSE too when there is no such image.
BOOL ImageIsCompleteByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL ImageIsCompleteByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL ImageClickByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL ImageSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL ImageSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
// Lets the page draw the image into a bitmap of its size and writes that as JPEG to
// the file; TRUE when the file was written. An image the engine cannot draw is
// reported in a message box.
BOOL ImageSaveToFileByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszFileName, IWebBrowser2* pBrowser);
BOOL ImageSaveToFileByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszFileName, IWebBrowser2* pBrowser);
// Appends the "$image" lines of each image and puts "n name" in front of its text
// and its alternative text.
void ImageListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser);
