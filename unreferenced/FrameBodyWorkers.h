#pragma once
// Workers on the page's FRAME and IFRAME elements and on its BODY. A frame number
// is the position among the page's embeddings (WalkFrames).
#include <exdisp.h>
#include "framework/String.h"

class CHtmlCtrl;
class CHtmlNode;

// The first frame element of the name: a new reference, or null.
CHtmlNode* FrameByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);

// TRUE when the page's elements were read; the name is written when the frame exists.
BOOL FrameGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);
// The last matching frame element's number; the integer is untouched without a match.
BOOL FrameGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser);
BOOL FrameGetSrcByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strSrc, IWebBrowser2* pBrowser);
BOOL FrameGetSrcByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strSrc, IWebBrowser2* pBrowser);
// Laid-out sizes in pixels, on the control's own page.
BOOL FrameGetWidthByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strWidth);
BOOL FrameGetHeightByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strHeight);
BOOL FrameGetWidthByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strWidth);
BOOL FrameGetHeightByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strHeight);

// Appends the elements report of frame number nFrame's page; TRUE when the page's
// embeddings could be enumerated, whether or not that frame exists.
BOOL FrameGetElementsList(CHtmlCtrl* pCtrl, int nFrame, CString& strHtml);

// The body's text colour: the body of that name attribute or number.
BOOL BodyGetTextColorByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strColor, IWebBrowser2* pBrowser);
BOOL BodySetTextColorByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszColor, IWebBrowser2* pBrowser);
BOOL BodyGetTextColorByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strColor, IWebBrowser2* pBrowser);
BOOL BodySetTextColorByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszColor, IWebBrowser2* pBrowser);
// Inside frame number nFrame: TRUE when that frame is a browser, whatever the body did.
BOOL BodyGetTextColorByNameInFrame(CHtmlCtrl* pCtrl, const char* lpszName, CString& strColor, int nFrame);
BOOL BodySetTextColorByNameInFrame(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszColor, int nFrame);
BOOL BodyGetTextColorByNumberInFrame(CHtmlCtrl* pCtrl, int nNumber, CString& strColor, int nFrame);
BOOL BodySetTextColorByNumberInFrame(CHtmlCtrl* pCtrl, int nNumber, const char* lpszColor, int nFrame);
BOOL BodySetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL BodySetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
