#pragma once
// Reports of a grid's text: an HTML page and comma-separated values. Row 0 holds the titles.
#include "framework/String.h"
#include "framework/StringArray.h"

CString FormatHtmlReport(const CString& strTitle, const CStringArray* pRows, int nRows);
CString FormatCsvReport(const CStringArray* pRows, int nRows);
CString EscapeHtmlText(const CString& strText);
// Quoted, with doubled quotes, when the field holds a comma, a quote or a line break.
CString EscapeCsvField(const CString& strField);
