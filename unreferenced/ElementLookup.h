#pragma once
// Finding the elements of the page in a browser control, as a script would: the
// page's document, its elements in order, lookups by name, id or number. A browser
// object (a frame's browser) makes them work on its page; null means the control's.
// Routines with a release flag release the pointer they were given and clear the
// caller's variable when it is set, so that a chain hands each pointer on once.
// Every node or list returned carries a reference the caller releases.
#include <exdisp.h>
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
BOOL ElementExistsByName(const char* lpszText, CHtmlCtrl* pCtrl, int nKind, IWebBrowser2* pBrowser);
// Element number nNumber among the elements of the kind, counted from 0 in document
// order; with pszTypes (blank-separated, as "text password") only elements whose
// type is one of them count.
CHtmlNode* GetNthElement(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, int nNumber, IWebBrowser2* pBrowser);
// The elements of the kind (types as above) in element-number order; FALSE when
// the page's elements cannot be read.
BOOL GetElementsOfKind(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, IWebBrowser2* pBrowser,
                       std::vector<CHtmlRef<CHtmlNode>>& elements);
// Text between the page and the caller: BSTRs in the ANSI code page; null gives "".
CString ElementText(BSTR bstr);
std::wstring ElementWideText(const char* lpszText);
