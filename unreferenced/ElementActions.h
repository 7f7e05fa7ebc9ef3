#pragma once
// What the element workers do to an element once they found it: typed properties
// read and written as narrow text, clicks, focus, and the listings that a
// script-writing user reads (each element labelled on the page as it is listed).
#include <exdisp.h>
#include "framework/HtmlNode.h"
#include "framework/String.h"

class CHtmlCtrl;

// Text properties as they are; numbers as unsigned decimal ("%u"), so -1 reads
// 4294967295; other variants as the system converts them. FALSE when unreadable.
BOOL GetTextProperty(CHtmlNode* pElement, LPCWSTR pszName, CString& strValue);
BOOL SetTextProperty(CHtmlNode* pElement, LPCWSTR pszName, const char* lpszValue);
BOOL IsFlagSet(CHtmlNode* pElement, LPCWSTR pszName);  // FALSE too when unreadable
BOOL SetFlag(CHtmlNode* pElement, LPCWSTR pszName, BOOL bFlag);
// The property as text, empty when unreadable.
CString TextProperty(CHtmlNode* pElement, LPCWSTR pszName);

// Each releases the element and is FALSE for a null one. Reading writes the text only
// when the element is there and answers TRUE then, whether the read succeeded or not.
BOOL ReadAndRelease(CHtmlNode* pElement, LPCWSTR pszName, CString& strValue);
BOOL WriteAndRelease(CHtmlNode* pElement, LPCWSTR pszName, const char* lpszValue);
// TRUE, and the text written, only when the element is there and the read succeeded.
BOOL GetPropertyAndRelease(CHtmlNode* pElement, LPCWSTR pszName, CString& strValue);
BOOL IsFlagSetAndRelease(CHtmlNode* pElement, LPCWSTR pszName);
BOOL SetFlagAndRelease(CHtmlNode* pElement, LPCWSTR pszName, BOOL bFlag);
// The element's action (Click, Submit, Reset ...).
BOOL ActAndRelease(CHtmlNode* pElement, BOOL (CHtmlNode::*pfnAction)());
BOOL ClickAndRelease(CHtmlNode* pElement);
BOOL FocusAndRelease(CHtmlNode* pElement);
// The application's main window to the foreground and the keyboard focus into the
// control first, as a user would have it before typing into the page.
BOOL FocusInPageAndRelease(CHtmlCtrl* pCtrl, CHtmlNode* pElement);

// Appends each value of the elements of the kind (types as GetElementsOfKind), and "<br>".
BOOL AppendValues(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, CString& strValues, IWebBrowser2* pBrowser);

// The name of element number nNumber of the kind, written when there is one; TRUE
// when the page's elements were read.
BOOL GetNameOfNumber(CHtmlCtrl* pCtrl, int nKind, int nNumber, CString& strName, IWebBrowser2* pBrowser);

// Text placed into HTML: & < > " become entities.
CString HtmlEscaped(const CString& strText);

// A listing: for each element, lines "$family->method(\"key\");<br>" where the key is
// the element's name or number; the setters' lines carry an empty second argument.
struct ListingLine
{
    const char* pszMethod;
    BOOL bByName;
    BOOL bSetter;
};
enum LabelRule
{
    labelBeforeText,   // the label in front of the inner text
    labelBeforeValue,  // in front of the value
    labelAsValue       // the label alone becomes the value
};
void AppendListing(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, const char* pszFamily, const ListingLine* pLines,
                   int nLines, int nLabelRule, CString& strHtml, IWebBrowser2* pBrowser);
