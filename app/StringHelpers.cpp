/*
 * Converts between text and numbers, dates, lines and table cells for the rest of the program. The
 * functions keep no state of their own, so they can be called in any order, but several build on
 * each other: the integer formatters share GroupInteger, the date and time parsers go through
 * MakeLocalTime, and ExtractTableRow splits its row with SplitNumberList. Failure is reported in
 * different ways: an empty text, -1, FALSE or, for dates and file reads, an exception.
 */
#include "app/StringHelpers.h"
#include "framework/OleException.h"

#include <stdio.h>
#include <stdlib.h>

CString IntToStr(INT_PTR nValue)
{
    char sz[32];
    _i64toa((__int64)nValue, sz, 10);
    return CString(sz);
}

INT_PTR StrToIntPtr(LPCSTR pszText)
{
    return (INT_PTR)_strtoi64(pszText, NULL, 10);
}

CString UIntToStr(UINT32 nValue)
{
    CString str;
    str.Format("%u", nValue);
    return str;
}

namespace
{
// Puts "," between groups of three digits of the integer part of a printed number.
CString GroupDigits(const CString& strPrinted)
{
    int nPoint = strPrinted.Find('.');
    // The point marks where the integer part ends; a text without one, such as a printed infinity,
    // is returned as it is.
    if (nPoint < 0)
        return strPrinted;
    CString strInteger = strPrinted.Left(nPoint);
    CString strGroups;
    while (strInteger.GetLength() > 3)
    {
        int nCut = strInteger.GetLength() - 3;
        // A minus sign is not a digit to group: "-123.00" stays as it is, while "-1234567.50"
        // becomes "-1,234,567.50".
        if (strInteger[nCut - 1] == '-')
            break;
        strGroups = "," + strInteger.Mid(nCut) + strGroups;
        strInteger = strInteger.Left(nCut);
    }
    if (strGroups.IsEmpty())
        return strPrinted;
    return strInteger + strGroups + strPrinted.Mid(nPoint);
}

// Integers are printed with a point so that they group like the others, then lose it.
CString GroupInteger(const CString& strDigits, BOOL bSeparators)
{
    if (!bSeparators)
        return strDigits;
    // "1234567" goes in as "1234567.", comes back as "1,234,567." and loses its last character.
    CString str = GroupDigits(strDigits + ".");
    return str.Left(str.GetLength() - 1);
}
}

CString FormatInteger(int nValue, BOOL bSeparators)
{
    return GroupInteger(IntToStr(nValue), bSeparators);
}

CString FormatUnsigned(ULONGLONG nValue, BOOL bSeparators)
{
    char sz[32];
    _ui64toa(nValue, sz, 10);
    return GroupInteger(sz, bSeparators);
}

CString FormatFloat(float fValue, BOOL bSeparators, int nDecimals)
{
    CString str;
    // The format is built first: three decimals give "%.3f".
    str.Format("%." + FormatInteger(nDecimals, FALSE) + "f", (double)fValue);
    return bSeparators ? GroupDigits(str) : str;
}

CString FormatMoney(double dValue, BOOL bSeparators)
{
    CString str;
    str.Format("%.2f", dValue);
    return bSeparators ? GroupDigits(str) : str;
}

CString HexEscape(BYTE b)
{
    CString str;
    // The doubled percent sign prints one, so byte 0x0A gives "%0A".
    str.Format("%%%02X", b);
    return str;
}

// Walks a text line by line: pass nNext back as nStart until it is -1, which marks the line just
// returned as the last. A text that closes with a line end yields one more, empty line.
CString GetNextLine(const CString& strText, int nStart, int& nNext)
{
    if (nStart < 0)
        nStart = 0;
    int nEnd = strText.Find("\r\n", nStart);
    if (nEnd >= 0)
    {
        nNext = nEnd + 2;
        return strText.Mid(nStart, nEnd - nStart);
    }
    nEnd = strText.Find('\n', nStart);
    if (nEnd >= 0)
    {
        nNext = nEnd + 1;
        return strText.Mid(nStart, nEnd - nStart);
    }
    nNext = -1;
    return nStart < strText.GetLength() ? strText.Mid(nStart) : CString();
}

// Blank lines are dropped, so an index in arrLines is not a line number of the text.
void SplitIntoLines(const CString& strText, CStringArray& arrLines)
{
    arrLines.RemoveAll();
    int nStart = 0;
    for (;;)
    {
        int nEnd = strText.Find('\n', nStart);
        CString strLine = nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
        strLine.Remove('\r');
        if (!strLine.IsEmpty())
            arrLines.Add(strLine);
        if (nEnd < 0)
            break;
        nStart = nEnd + 1;
    }
}

// Expects bare "\n" line ends; a "\r\n" already there would become "\r\r\n".
CString LfToCrLf(const CString& strText)
{
    CString str(strText);
    str.Replace("\n", "\r\n");
    return str;
}

CString CrToLf(const CString& strText)
{
    CString str;
    for (int i = 0; i < strText.GetLength(); i++)
    {
        if (strText[i] != '\r')
        {
            str += strText[i];
            continue;
        }
        str += '\n';
        // Skips the second half of a pair, so "a\r\nb\rc" becomes "a\nb\nc" without an empty line.
        if (i + 1 < strText.GetLength() && strText[i + 1] == '\n')
            i++;
    }
    return str;
}

// Takes the text by value because the loop eats it from the front. Items are added to what
// arrItems already holds.
void SplitNumberList(CStringArray& arrItems, CString strText, char chSeparator)
{
    if (strText.IsEmpty())
        return;
    if (chSeparator != ',')  // thousands separators go, unless commas separate the items
        strText.Remove(',');
    // Brackets are the bookkeeping form of a negative number: with a blank as separator "(1,250)"
    // ends as "-1250".
    strText.Replace('(', '-');
    strText.Remove(')');
    strText.Trim(' ');  // blanks only: a tab at either end stays
    for (int nPos; (nPos = strText.Find(chSeparator)) >= 0;)
    {
        CString strItem = strText.Left(nPos);
        strItem.TrimRight("\r\n ");
        arrItems.Add(strItem);
        strText = strText.Mid(nPos + 1);
        // Trimming the rest makes a run of blanks count as one separator. Between commas an empty
        // item remains: "1,,2" gives "1", "" and "2".
        strText.TrimLeft();
        strText.TrimRight("\r\n ");
    }
    arrItems.Add(strText);
}

namespace
{
const char* const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
// The futures trade's delivery month letters in calendar order; the position gives the month, so
// 'H' at index 2 is March.
const char MonthCodes[] = "FGHJKMNQUVXZ";
}

CString GetMonthName(int nMonth)
{
    if (nMonth < 1 || nMonth > 12)
        return "Month error";
    return MonthNames[nMonth - 1];
}

int GetMonthFromCode(const CString& strCode)
{
    if (strCode.GetLength() != 1)
        return -1;
    const char* p = strchr(MonthCodes, strCode[0]);
    // strchr also finds the string's own terminator, so a zero character must be turned away here.
    return p == NULL || *p == 0 ? -1 : (int)(p - MonthCodes) + 1;
}

CString GetMonthNameFromCode(const CString& strCode)
{
    // An unknown code arrives as -1, which GetMonthName answers with "Month error".
    return GetMonthName(GetMonthFromCode(strCode));
}

int GetDaysInMonth(int nZeroBasedMonth)
{
    switch (nZeroBasedMonth)
    {
    case 1:
        // No year is known here, so February gets its longest length.
        return 29;
    case 3: case 5: case 8: case 10:
        return 30;
    default:
        return nZeroBasedMonth >= 0 && nZeroBasedMonth <= 11 ? 31 : 0;
    }
}

namespace
{
CString FormatLocalTime(__time64_t t, const char* pszFormat)
{
    struct tm local;
    char sz[64];
    // A time that cannot be converted, or a result that does not fit sz, gives an empty text.
    if (_localtime64_s(&local, &t) != 0 || strftime(sz, sizeof(sz), pszFormat, &local) == 0)
        return CString();
    return sz;
}
}

CString FormatTimeDigits(__time64_t t)
{
    return FormatLocalTime(t, "%H%M%S");
}

CString FormatDateDigits(__time64_t t)
{
    return FormatLocalTime(t, "%Y%m%d");
}

__time64_t MakeLocalTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 ||
        nMinute < 0 || nMinute > 59 || nSecond < 0 || nSecond > 59)
        AfxThrowOleException(E_FAIL);
    struct tm local = {};
    // struct tm counts years from 1900 and months from 0.
    local.tm_year = nYear - 1900;
    local.tm_mon = nMonth - 1;
    local.tm_mday = nDay;
    local.tm_hour = nHour;
    local.tm_min = nMinute;
    local.tm_sec = nSecond;
    // Lets the runtime decide whether summer time applies on that date; a fixed 0 would put summer
    // times an hour off.
    local.tm_isdst = -1;
    __time64_t t = _mktime64(&local);
    // Dates well before 1970 pass the range check above but cannot be expressed by _mktime64, and
    // end here.
    if (t == -1)
        AfxThrowOleException(E_INVALIDARG);
    return t;
}

__time64_t ParseTimeDigits(const CString& strDigits)
{
    int nValue = atoi(strDigits);
    // The day is a fixed one, so results compare by time of day. "093005" reads as 93005 and
    // splits into 9, 30 and 5.
    return MakeLocalTime(2001, 1, 1, nValue / 10000, nValue / 100 % 100, nValue % 100);
}

__time64_t ParseDateDigits(const CString& strDigits)
{
    int nValue = atoi(strDigits);
    // "20240229" splits into 2024, 2 and 29. Text without leading digits reads as 0, and year 0
    // makes MakeLocalTime throw.
    return MakeLocalTime(nValue / 10000, nValue / 100 % 100, nValue % 100, 0, 0, 0);
}

double RandomBetween(double a, double b)
{
    // The Microsoft runtime's rand() ends at 32767, so the factor stays below 1: a can come up, b
    // is the open end.
    return a + rand() / 32768.0 * (b - a);
}

void WriteCountedString(CFile& file, const CString& strText)
{
    // A fixed 32-bit type keeps the stored length at the 4 bytes ReadCountedString expects. No
    // terminator is written.
    INT32 nLength = strText.GetLength();
    file.Write(&nLength, 4);
    file.Write(strText.GetString(), (UINT)nLength);
}

void ReadCountedString(CFile& file, CString& strText)
{
    strText.Empty();
    INT32 nLength = 0;
    if (file.Read(&nLength, 4) != 4)
        AfxThrowFileException(CFileException::endOfFile);
    ULONGLONG nPosition = file.GetPosition();
    // Checked before the buffer is requested, so a damaged length cannot demand a huge allocation.
    // The sign comes first because the cast would turn a negative length into an enormous one.
    if (nLength < 0 || nPosition + (ULONGLONG)nLength > file.GetLength())
        AfxThrowFileException(CFileException::endOfFile);
    char* p = strText.GetBuffer(nLength);
    UINT nRead = file.Read(p, (UINT)nLength);
    // Closes the buffer with the count really read before the short-read check can throw, so
    // strText stays consistent.
    strText.ReleaseBuffer((int)nRead);
    if (nRead != (UINT)nLength)
        AfxThrowFileException(CFileException::endOfFile);
}

CString GetCsvField(const CString& strText, const CString& strSeparator, int nIndex)
{
    if (strSeparator.IsEmpty())
        return CString();
    int nField = 0, nStart = 0;
    bool bQuoted = false;
    // Runs one step past the last character so that the end of the text closes the last field as a
    // separator would.
    for (int i = 0; i <= strText.GetLength(); i++)
    {
        bool bEnd = i == strText.GetLength();
        if (!bEnd && strText[i] == '"')
            bQuoted = !bQuoted;
        bool bSeparator = !bEnd && !bQuoted && strText.Mid(i, strSeparator.GetLength()) == strSeparator;
        if (!bEnd && !bSeparator)
            continue;
        if (nField == nIndex)
        {
            CString strField = strText.Mid(nStart, i - nStart);
            strField.Trim(' ');
            if (strField.GetLength() >= 2 && strField[0] == '"' && strField[strField.GetLength() - 1] == '"')
                strField = strField.Mid(1, strField.GetLength() - 2);
            // Commas go as thousands separators: with ";" between fields, index 1 of a;"1,250";b
            // gives 1250.
            strField.Remove(',');
            strField.Trim(' ');
            return strField;
        }
        nField++;
        // Together with the loop's own step this jumps over the whole separator, however long.
        i += strSeparator.GetLength() - 1;
        nStart = i + 1;
    }
    return CString();
}

BOOL StringGreater(const CString& str1, const CString& str2)
{
    return str1.Compare(str2) > 0;
}

char Utf8CyrillicToAnsi(BYTE b1, BYTE b2)
{
    // U+0430..U+043F, U+0440..U+044F and U+0451 map to 0xE0..0xFF and 0xB8 of code page 1251.
    if (b1 == 0xD0 && b2 >= 0xB0 && b2 <= 0xBF)
        return (char)(0xE0 + (b2 - 0xB0));
    // The second byte of a UTF-8 pair ends at 0xBF, so the letters continue under lead byte 0xD1
    // from 0x80.
    if (b1 == 0xD1 && b2 >= 0x80 && b2 <= 0x8F)
        return (char)(0xF0 + (b2 - 0x80));
    if (b1 == 0xD1 && b2 == 0x91)
        return (char)0xB8;
    return ' ';
}

int ExtractTableRow(CStringArray& arrCells, const CString& strPage, const CString& strStartMarker,
                    const CString& strEndMarker, int nStart, const CString& strDrop, const CString& strBlank)
{
    int nBegin = strPage.Find(strStartMarker, nStart);
    if (nBegin < 0)
        return -1;
    nBegin += strStartMarker.GetLength();
    int nEnd = strPage.Find(strEndMarker, nBegin);
    CString strRow = nEnd < 0 ? strPage.Mid(nBegin) : strPage.Mid(nBegin, nEnd - nBegin);
    if (!strDrop.IsEmpty())
        strRow.Replace(strDrop, "");
    // The row's own blanks are parked as "@@@" so that the blanks made from strBlank are the
    // separators SplitNumberList sees. That call also drops commas and turns brackets into a
    // minus.
    strRow.Replace(" ", "@@@");
    if (!strBlank.IsEmpty())
        strRow.Replace(strBlank, " ");
    CStringArray arrPieces;
    SplitNumberList(arrPieces, strRow, ' ');
    static const char* const Tags[] = {"<font color=#FF0000>", "</font>", "<small>", "</small>", "</span>",
                                       "<span class=\"s5\">"};
    for (int i = 0; i < arrPieces.GetSize(); i++)
    {
        // Blanks come back first so that tags holding a blank match.
        CString strCell = arrPieces[i];
        strCell.Replace("@@@", " ");
        for (const char* pszTag : Tags)
            strCell.Replace(pszTag, "");
        strCell.Replace("&nbsp;", " ");
        // Comes after "&nbsp;" so that "&amp;nbsp;" ends as the literal "&nbsp;" and not as a
        // blank.
        strCell.Replace("&amp;", "&");
        arrCells.Add(strCell);
    }
    // Serves as nStart for the next row. It is also -1 when the end marker is missing, although
    // the cells of that last row were added.
    return nEnd;
}

BOOL ParseQuoteTable(CStringArray& arrCells, const CString& strPage, const CString& strTableStart,
                     const CString& strTableEnd, const CString& strCellStart, const CString& /*strName*/,
                     const CString& strTableEnd2)
{
    int nTable = strPage.Find(strTableStart);
    int nCell = nTable < 0 ? -1 : strPage.Find(strCellStart, nTable);
    if (nCell < 0)
        return FALSE;
    // The second end marker is tried when the first is absent; with neither, the table runs to the
    // end of the page.
    int nTableEnd = strPage.Find(strTableEnd, nCell);
    if (nTableEnd < 0)
        nTableEnd = strPage.Find(strTableEnd2, nCell);
    CString strTable = nTableEnd < 0 ? strPage.Mid(nCell) : strPage.Mid(nCell, nTableEnd - nCell);
    int nPos = 0;
    // Ten cells are required. When one is missing the result is FALSE, but the cells found before
    // it stay in arrCells.
    for (int i = 0; i < 10; i++)
    {
        int nBegin = strTable.Find(strCellStart, nPos);
        int nEnd = nBegin < 0 ? -1 : strTable.Find("</td>", nBegin);
        if (nEnd < 0)
            return FALSE;
        int nFrom = nBegin + strCellStart.GetLength();
        int nTo = nEnd;
        // A cell set on its own line has a two-character line end on both sides: "\r\n12\r\n"
        // becomes "12". The length test keeps the two cuts from overlapping.
        if (nFrom + 1 < strTable.GetLength() && strTable[nFrom + 1] == '\n' && nTo - nFrom >= 4)
        {
            nFrom += 2;
            nTo -= 2;
        }
        CString strCell = strTable.Mid(nFrom, nTo - nFrom);
        strCell.Remove(',');
        strCell.Remove(' ');
        strCell.Replace('(', '-');
        strCell.Remove(')');
        arrCells.Add(strCell);
        nPos = nEnd;
    }
    return TRUE;
}
