/*
 * Looks up frame elements and bodies and reads or changes a few of their properties. The plain
 * functions take a browser object that selects the page, and the frame size functions pass null
 * for the control's own page. The "InFrame" variants let InFrame find the browser of an embedding
 * and then run the plain function on it, dropping that function's result. Element references from
 * the lookups are given up by the "AndRelease" helpers or by a reference holder.
 */
#include "unreferenced/FrameBodyWorkers.h"
#include "editors/HtmlCtrl.h"
#include "framework/HtmlRef.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
const int kFrame = CHtmlNode::elementFrame;
const int kBody = CHtmlNode::elementBody;
}

CHtmlNode* FrameByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return FindElementByProperty(pCtrl, kFrame, nullptr, L"name", lpszName, TRUE, pBrowser);
}

BOOL FrameGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    return GetNameOfNumber(pCtrl, kFrame, nNumber, strName, pBrowser);
}

BOOL FrameGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser)
{
    // The last match counts here, while FrameByName returns the first: with frames of the same
    // name at 0 and 2 this gives 2, so going on by number and going on by name can reach different
    // elements.
    return GetElementNumberByProperty(pCtrl, kFrame, nullptr, L"name", lpszName, numberLastMatch, nNumber, pBrowser);
}

BOOL FrameGetSrcByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strSrc, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(GetNthElement(pCtrl, kFrame, nullptr, nNumber, pBrowser), L"src", strSrc);
}

BOOL FrameGetSrcByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strSrc, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(FrameByName(pCtrl, lpszName, pBrowser), L"src", strSrc);
}

BOOL FrameGetWidthByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strWidth)
{
    // offsetWidth is the size after layout, so it is a pixel number even where the page gives the
    // width as a percentage.
    return GetPropertyAndRelease(GetNthElement(pCtrl, kFrame, nullptr, nNumber, nullptr), L"offsetWidth", strWidth);
}

BOOL FrameGetHeightByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strHeight)
{
    return GetPropertyAndRelease(GetNthElement(pCtrl, kFrame, nullptr, nNumber, nullptr), L"offsetHeight",
                                  strHeight);
}

BOOL FrameGetWidthByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strWidth)
{
    return GetPropertyAndRelease(FrameByName(pCtrl, lpszName, nullptr), L"offsetWidth", strWidth);
}

BOOL FrameGetHeightByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strHeight)
{
    return GetPropertyAndRelease(FrameByName(pCtrl, lpszName, nullptr), L"offsetHeight", strHeight);
}

BOOL FrameGetElementsList(CHtmlCtrl* pCtrl, int nFrame, CString& strHtml)
{
    // The number comparison picks the frame. The callback answers FALSE at that frame too, so the
    // result cannot be used to test whether nFrame exists.
    return WalkFrames(pCtrl, [&](IWebBrowser2* pFrame, int nNumber) {
        if (nNumber == nFrame)
            pCtrl->AppendElementsReport(strHtml, pFrame);
        return FALSE;
    });
}

BOOL BodyGetTextColorByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strColor, IWebBrowser2* pBrowser)
{
    // On a body, the DOM property named text is the text colour, not the page's content.
    return ReadAndRelease(GetElementByName(pCtrl, lpszName, kBody, pBrowser), L"text", strColor);
}

BOOL BodySetTextColorByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszColor, IWebBrowser2* pBrowser)
{
    return WriteAndRelease(GetElementByName(pCtrl, lpszName, kBody, pBrowser), L"text", lpszColor);
}

BOOL BodyGetTextColorByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strColor, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(GetNthElement(pCtrl, kBody, nullptr, nNumber, pBrowser), L"text", strColor);
}

BOOL BodySetTextColorByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszColor, IWebBrowser2* pBrowser)
{
    // SetTextProperty works on a borrowed pointer, so the holder does the release here. TRUE tells
    // that the body was found; the outcome of the write is not passed on.
    CHtmlRef<CHtmlNode> body(GetNthElement(pCtrl, kBody, nullptr, nNumber, pBrowser));
    if (!body)
        return FALSE;
    SetTextProperty(body.Get(), L"text", lpszColor);
    return TRUE;
}

BOOL BodyGetTextColorByNameInFrame(CHtmlCtrl* pCtrl, const char* lpszName, CString& strColor, int nFrame)
{
    return InFrame(pCtrl, nFrame, [&](IWebBrowser2* pFrame) { BodyGetTextColorByName(pCtrl, lpszName, strColor, pFrame); });
}

BOOL BodySetTextColorByNameInFrame(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszColor, int nFrame)
{
    return InFrame(pCtrl, nFrame, [&](IWebBrowser2* pFrame) { BodySetTextColorByName(pCtrl, lpszName, lpszColor, pFrame); });
}

BOOL BodyGetTextColorByNumberInFrame(CHtmlCtrl* pCtrl, int nNumber, CString& strColor, int nFrame)
{
    // The two numbers are independent: nFrame counts embeddings in the outer page, nNumber bodies
    // in the frame's page. With nFrame 2 and nNumber 0 it is the first body of the third
    // embedding.
    return InFrame(pCtrl, nFrame, [&](IWebBrowser2* pFrame) { BodyGetTextColorByNumber(pCtrl, nNumber, strColor, pFrame); });
}

BOOL BodySetTextColorByNumberInFrame(CHtmlCtrl* pCtrl, int nNumber, const char* lpszColor, int nFrame)
{
    return InFrame(pCtrl, nFrame, [&](IWebBrowser2* pFrame) { BodySetTextColorByNumber(pCtrl, nNumber, lpszColor, pFrame); });
}

BOOL BodySetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(GetElementByName(pCtrl, lpszName, kBody, pBrowser));
}

BOOL BodySetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    // Number 0 is the ordinary case, as a page normally has one body.
    return FocusAndRelease(GetNthElement(pCtrl, kBody, nullptr, nNumber, pBrowser));
}
