#pragma once
// Rewrites of a selected text: case, white space, lines and address extraction. Plain
// functions on ANSI text; line breaks come in as CR (with or without LF) and the line
// operations give "\n" after every line.
#include "framework/String.h"

bool IsLineBreakChar(char ch);  // CR or LF
bool IsBlankOrTab(char ch);

CString InvertCase(const CString& strText);
// Every letter after white space upper case, the others lower case.
CString Capitalize(const CString& strText);
// The first letter of each sentence upper case, the others lower case.
CString Sentencize(const CString& strText);
// Runs of blanks and tabs become one blank, none at the start or after a CR; one blank at the end.
CString DeleteHorizontalWhiteSpace(const CString& strText);

enum class LineOperation { Sort, Tabify, Untabify, TrimLeft, TrimRight, TrimBoth };
// The non-empty lines, changed, each followed by "\n".
CString ChangeLines(const CString& strText, LineOperation operation);
// LF removed, CR becomes a blank.
CString JoinLines(const CString& strText);
// LF removed, then the bytes in reverse order.
CString ReverseText(const CString& strText);
// Each address a.b.c.d:port (or "a.b.c.d port") of the text, followed by CR LF.
CString ExtractAddresses(const CString& strText);

// The selected expression worked out: strText is the selection + "=" + the value ("%.2f"),
// without a doubled trailing "=". Commas are decimal points; blanks and "=" are ignored.
struct Calculation
{
    int nParseFailure = -1;  // where parsing stopped, -1 when it did not fail
    int nError = 0;          // CExpression::Error of the evaluation
    CString strText;
};
Calculation CalculateSelection(const CString& strSelection);
