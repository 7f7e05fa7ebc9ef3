// Numbers as text, lines of a text, month names and date digits, and small text conversions.
#pragma once

#include <windows.h>
#include <time.h>
#include "framework/Framework.h"
#include "framework/File.h"

// Numbers as text. IntToStr takes a pointer-sized value so that the decimal
// address key of an object survives the round trip through StrToIntPtr.
CString IntToStr(INT_PTR nValue);
INT_PTR StrToIntPtr(LPCSTR pszText);
CString UIntToStr(UINT32 nValue);
CString FormatInteger(int nValue, BOOL bSeparators);
CString FormatUnsigned(ULONGLONG nValue, BOOL bSeparators);
CString FormatFloat(float fValue, BOOL bSeparators, int nDecimals);
CString FormatMoney(double dValue, BOOL bSeparators);
CString HexEscape(BYTE b);

// Lines of a text.
CString GetNextLine(const CString& strText, int nStart, int& nNext);
void SplitIntoLines(const CString& strText, CStringArray& arrLines);
CString LfToCrLf(const CString& strText);
CString CrToLf(const CString& strText);
void SplitNumberList(CStringArray& arrItems, CString strText, char chSeparator);

// Months and dates. Time values are seconds since 1970.
CString GetMonthName(int nMonth);
CString GetMonthNameFromCode(const CString& strCode);
int GetMonthFromCode(const CString& strCode);
int GetDaysInMonth(int nZeroBasedMonth);
CString FormatTimeDigits(__time64_t t);
CString FormatDateDigits(__time64_t t);
__time64_t ParseTimeDigits(const CString& strDigits);
__time64_t ParseDateDigits(const CString& strDigits);
// Local time of a calendar date; a day past the month's end rolls over.
// Throws the OLE exception E_FAIL outside the calendar, E_INVALIDARG when it cannot convert.
__time64_t MakeLocalTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);

// Other helpers.
double RandomBetween(double a, double b);
// A 4-byte length, then the bytes; reading refuses a length the file cannot hold.
void WriteCountedString(CFile& file, const CString& strText);
void ReadCountedString(CFile& file, CString& strText);
CString GetCsvField(const CString& strText, const CString& strSeparator, int nIndex);
BOOL StringGreater(const CString& str1, const CString& str2);
char Utf8CyrillicToAnsi(BYTE b1, BYTE b2);
int ExtractTableRow(CStringArray& arrCells, const CString& strPage, const CString& strStartMarker,
                    const CString& strEndMarker, int nStart, const CString& strDrop,
                    const CString& strBlank);
BOOL ParseQuoteTable(CStringArray& arrCells, const CString& strPage, const CString& strTableStart,
                     const CString& strTableEnd, const CString& strCellStart, const CString& strName,
                     const CString& strTableEnd2);
