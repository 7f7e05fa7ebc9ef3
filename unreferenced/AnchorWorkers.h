#pragma once
// Workers on the page's anchors, in element-number order. Texts are compared
// case-sensitively: whole with bExact, else the text may occur anywhere.
#include <exdisp.h>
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
