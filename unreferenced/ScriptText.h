#pragma once
// Reading script texts and element kinds for the element automation.
#include "framework/HtmlNode.h"
#include "framework/String.h"
#include "framework/StringArray.h"

// The text up to the first delimiter (any of its characters with bAnyOf, else the whole
// delimiter text); the text keeps what follows that one character. Without a delimiter
// the whole text, and the text becomes empty. bTrim trims blanks from the result.
CString SplitOff(CString& strText, const char* lpszDelimiters, BOOL bTrim, BOOL bAnyOf);
// The name of the next function declared in the script ("function name(a, b)"), its
// parameter texts into the array; the script keeps what follows the parameter list.
// Declarations between "/*" and "*/" tokens are passed over. Empty, with the script
// untouched, when no declaration follows.
CString GetNextScriptFunction(CString& strScript, CStringArray& arguments);
// TRUE for an INPUT element.
BOOL IsInputElement(CHtmlNode* pElement);
