#pragma once
// Workers on the page's anchors, in element-number order. Texts are compared
// case-sensitively: whole with bExact, else the text may occur anywhere.
#include <exdisp.h>
#include "framework/String.h"
#include "framework/StringArray.h"

class CHtmlCtrl;

BOOL AnchorExistsByText(CHtmlCtrl* pCtrl, const char* lpszText, BOOL bExact, IWebBrowser2* pBrowser);
// Empty the array, then append each address (or inner text) that contains the text;
// FALSE when the page's elements cannot be read.
BOOL ListAnchorAddresses(CHtmlCtrl* pCtrl, const char* lpszText, CStringArray& addresses, IWebBrowser2* pBrowser);
BOOL ListAnchorTexts(CHtmlCtrl* pCtrl, const char* lpszText, CStringArray& texts, IWebBrowser2* pBrowser);
// The number of the first anchor whose name is the text; without one, the last
// anchor's number (-1 without anchors). The number is untouched when FALSE.
BOOL GetAnchorNumberByName(CHtmlCtrl* pCtrl, const char* lpszText, int& nNumber, IWebBrowser2* pBrowser);

// Click by id or name (any element); focus by id or name (anchors only, TRUE whatever
// the focus call says); click the first anchor whose address or text matches.
BOOL AnchorClickByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL AnchorSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser);
BOOL AnchorClickByHref(CHtmlCtrl* pCtrl, const char* lpszText, BOOL bExact, IWebBrowser2* pBrowser);
BOOL AnchorClickByText(CHtmlCtrl* pCtrl, const char* lpszText, BOOL bExact, IWebBrowser2* pBrowser);
// By element number among the anchors; the name is untouched when FALSE.
BOOL AnchorClickByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
BOOL AnchorGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser);
BOOL AnchorSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser);
// Appends the "$anchor" lines of each anchor to the HTML and puts "n name" in front of its text.
void AnchorListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser);
