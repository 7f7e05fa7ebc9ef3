#pragma once
// Finding the elements of the page in a browser control, as a script would: the
// page's document, its elements in order, lookups by name, id or number. A browser
// object (a frame's browser) makes them work on its page; null means the control's.
// Routines with a release flag release the pointer they were given and clear the
// caller's variable when it is set, so that a chain hands each pointer on once.
// Every node or list returned carries a reference the caller releases.
#include <exdisp.h>
#include <functional>
#include <vector>
#include "framework/HtmlRef.h"
#include "framework/String.h"
#include "framework/HtmlEngineDocument.h"

class CHtmlCtrl;

CHtmlEngineDocument* GetDocument2(CHtmlCtrl* pCtrl, IWebBrowser2* pBrowser);
CHtmlNodeList* GetAllElements(CHtmlEngineDocument*& pDocument, BOOL bRelease);
// The element when it answers the kind (CHtmlNode::ElementKind), else null.
CHtmlNode* QueryElementInterface(CHtmlNode*& pElement, int nKind, BOOL bRelease);
CHtmlNode* GetCollectionItem(CHtmlNodeList*& pCollection, int nIndex, BOOL bRelease);
// The first element whose id or name is the text.
CHtmlNode* GetNamedItem(CHtmlCtrl* pCtrl, const char* lpszText, IWebBrowser2* pBrowser);
// The first element of the kind whose name attribute is the text, compared exactly;
// an empty text matches only a present, empty name.
CHtmlNode* FindInCollectionByName(CHtmlNodeList*& pCollection, const char* lpszText, int nKind, BOOL bRelease);
CHtmlNode* GetElementByName(CHtmlCtrl* pCtrl, const char* lpszText, int nKind, IWebBrowser2* pBrowser);
// The first INPUT whose name attribute is the text, when its type is the one given.
CHtmlNode* GetInputByNameOfType(CHtmlCtrl* pCtrl, const char* lpszText, const char* lpszType, IWebBrowser2* pBrowser);
BOOL ElementExistsByName(const char* lpszText, CHtmlCtrl* pCtrl, int nKind, IWebBrowser2* pBrowser);
// Element number nNumber among the elements of the kind, counted from 0 in document
// order; with pszTypes (blank-separated, as "text password") only elements whose
// type is one of them count.
CHtmlNode* GetNthElement(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, int nNumber, IWebBrowser2* pBrowser);
// The elements of the kind (types as above) in element-number order; FALSE when
// the page's elements cannot be read.
BOOL GetElementsOfKind(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, IWebBrowser2* pBrowser,
                       std::vector<CHtmlRef<CHtmlNode>>& elements);
// The first element of the kind (types as above) whose property equals the text, or
// with bExact FALSE contains it, case-sensitively.
CHtmlNode* FindElementByProperty(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, LPCWSTR pszProperty,
                                 const char* lpszText, BOOL bExact, IWebBrowser2* pBrowser);
// The element number of the element of the kind whose property equals the text. Without
// a match: numberLastOfKind leaves the last element's number (-1 without any),
// numberCountOfKind the count of the elements, numberLastMatch the integer untouched,
// and numberLastMatch takes the last match instead of the first. FALSE when the page's
// elements cannot be read; the integer is untouched then.
enum NumberRule { numberLastOfKind, numberCountOfKind, numberLastMatch };
BOOL GetElementNumberByProperty(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, LPCWSTR pszProperty,
                                const char* lpszText, int nRule, int& nNumber, IWebBrowser2* pBrowser);

// The frame walk: the browser object of each embedding of the control's own page that
// is a browser, with its frame number (every embedding counts). The operation returns
// TRUE to stop the walk. FALSE when the page's embeddings cannot be enumerated.
typedef std::function<BOOL(IWebBrowser2* pFrame, int nFrame)> FrameOperation;
BOOL WalkFrames(CHtmlCtrl* pCtrl, const FrameOperation& operation);
// The first frame's element of the kind with that name (a new reference), or null.
CHtmlNode* FindElementByNameInFrames(CHtmlCtrl* pCtrl, const char* lpszText, int nKind);
BOOL ElementExistsInFrames(CHtmlCtrl* pCtrl, const char* lpszText, int nKind);
// The same answer through FindElementByNameInFrames.
BOOL ElementExistsInAnyFrame(CHtmlCtrl* pCtrl, const char* lpszText, int nKind);
// TRUE when the operation succeeds in some frame (walked from the first, the top page left out).
BOOL InAnyFrame(CHtmlCtrl* pCtrl, const std::function<BOOL(IWebBrowser2* pFrame)>& operation);
// The operation in frame number nFrame; FALSE when there is no such frame or it is no browser.
BOOL InFrame(CHtmlCtrl* pCtrl, int nFrame, const std::function<void(IWebBrowser2* pFrame)>& operation);

// Text between the page and the caller: BSTRs in the ANSI code page; null gives "".
CString ElementText(BSTR bstr);
std::wstring ElementWideText(const char* lpszText);
