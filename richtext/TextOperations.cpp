/*
 * Rewrites selected text, one plain function for each command, with no state kept between calls.
 * The case functions walk a copy byte by byte, the line functions split the text and put it
 * together again, and the last two pull addresses out of a text or work out an expression in it.
 * Small helpers wrap the Windows character calls, so that accented ANSI letters are treated as
 * letters.
 */
#include "richtext/TextOperations.h"
#include "app/StringHelpers.h"
#include "richtext/Expression.h"
#include "framework/StringArray.h"

#include <windows.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// The cast matters: isspace is undefined for negative values, which ANSI bytes above 127 have
// where char is signed.
bool IsWhite(char ch)
{
    return isspace(static_cast<unsigned char>(ch)) != 0;
}

bool IsLetter(char ch)
{
    return IsCharAlphaA(ch) != FALSE;
}

char Upper(char ch)
{
    CharUpperBuffA(&ch, 1);
    return ch;
}

char Lower(char ch)
{
    CharLowerBuffA(&ch, 1);
    return ch;
}

// Sets a letter's case: upper when bUpper is set, which it then clears.
char CaseFromFlag(char ch, bool& bUpper)
{
    if (!bUpper)
        return Lower(ch);
    bUpper = false;
    return Upper(ch);
}

// The text's lines for a line operation: LF removed, CR taken as the line end, empty lines dropped.
std::vector<CString> NonEmptyLines(CString strText)
{
    // An LF by itself is no line end here: "a\nb" becomes the single line "ab".
    strText.Remove('\n');
    strText.Replace("\r", "\r\n");
    CStringArray arrLines;
    SplitIntoLines(strText, arrLines);
    std::vector<CString> lines;
    lines.reserve(arrLines.GetSize());
    for (INT_PTR i = 0; i < arrLines.GetSize(); ++i)
        lines.push_back(arrLines[i]);
    return lines;
}

CString ChangedLine(CString strLine, LineOperation operation)
{
    switch (operation)
    {
    case LineOperation::Tabify: return '\t' + strLine;
    case LineOperation::Untabify:
        // Reading the first character relies on NonEmptyLines having dropped the empty lines.
        if (strLine[0] == '\t')
            strLine.Delete(0);
        return strLine;
    case LineOperation::TrimLeft: return strLine.TrimLeft();
    case LineOperation::TrimRight: return strLine.TrimRight();
    case LineOperation::TrimBoth: return strLine.Trim();
    // Sorting concerns the order of the lines, which ChangeLines has settled before, so the line
    // stays as it is.
    case LineOperation::Sort: break;
    }
    return strLine;
}
}

bool IsLineBreakChar(char ch)
{
    return ch == '\r' || ch == '\n';
}

bool IsBlankOrTab(char ch)
{
    return ch == ' ' || ch == '\t';
}

CString InvertCase(const CString& strText)
{
    CString strResult(strText);
    for (int i = 0; i < strResult.GetLength(); ++i)
    {
        const char ch = strResult[i];
        // Characters that are not lower case go through Lower, which leaves digits and punctuation
        // as they are.
        strResult.SetAt(i, IsCharLowerA(ch) ? Upper(ch) : Lower(ch));
    }
    return strResult;
}

CString Capitalize(const CString& strText)
{
    CString strResult(strText);
    bool bUpper = true;
    for (int i = 0; i < strResult.GetLength(); ++i)
    {
        // Characters that are neither letters nor white space leave the flag alone: "3rd" becomes
        // "3Rd", while "it's" becomes "It's".
        const char ch = strResult[i];
        if (IsWhite(ch))
            bUpper = true;
        else if (IsLetter(ch))
            strResult.SetAt(i, CaseFromFlag(ch, bUpper));
    }
    return strResult;
}

CString Sentencize(const CString& strText)
{
    CString strResult(strText);
    bool bUpper = true;
    const int nLength = strResult.GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        const char ch = strResult[i];
        if (ch == '.')
        {
            // A point before a digit, as in "3.5", starts no sentence. Any other point does when
            // something follows it, so "e.g. this" becomes "E.G. This".
            if (i + 1 < nLength && !isdigit(static_cast<unsigned char>(strResult[i + 1])))
                bUpper = true;
        }
        else if (IsLetter(ch))
            strResult.SetAt(i, CaseFromFlag(ch, bUpper));
    }
    return strResult;
}

CString DeleteHorizontalWhiteSpace(const CString& strText)
{
    std::string result;
    const char* p = strText.GetString();
    const char* const pEnd = p + strText.GetLength();
    // Each round skips blanks and copies one run of other characters, followed by one blank unless
    // the run ends in CR. So "a \t b" gives "a b ", and in "a\r  b" the blanks after the CR
    // vanish.
    while (p < pEnd)
    {
        while (p < pEnd && IsBlankOrTab(*p))
            ++p;
        if (p == pEnd)
            break;
        const char* pRun = p;
        while (p < pEnd && !IsBlankOrTab(*p))
            ++p;
        result.append(pRun, p);
        if (p[-1] != '\r')
            result += ' ';
    }
    return CString(result);
}

CString ChangeLines(const CString& strText, LineOperation operation)
{
    std::vector<CString> lines = NonEmptyLines(strText);
    // The lines are sorted before they are written out; the other operations keep their order.
    if (operation == LineOperation::Sort)
        std::sort(lines.begin(), lines.end(), [](const CString& a, const CString& b) { return a < b; });
    std::string result;
    for (const CString& strLine : lines)
    {
        const CString strChanged = ChangedLine(strLine, operation);
        result.append(strChanged.GetString(), strChanged.GetLength());
        result += '\n';
    }
    return CString(result);
}

CString JoinLines(const CString& strText)
{
    CString strResult(strText);
    // LF goes first, so that a CR LF pair gives one blank and not two.
    strResult.Remove('\n');
    strResult.Replace('\r', ' ');
    return strResult;
}

CString ReverseText(const CString& strText)
{
    CString strResult(strText);
    // Without its LFs, a reversed text cannot hold line ends turned round into LF CR.
    strResult.Remove('\n');
    return strResult.MakeReverse();
}

CString ExtractAddresses(const CString& strText)
{
    if (strText.Find('.') < 0)
        return CString();
    CString s(strText);
    s.Replace("  ", " ");
    const char* const kDigits = "0123456789";
    std::string result;
    // The first ':' at or after a position; scans advance, so the last answer is reused.
    int nColon = -2;
    // -2 stands for not searched yet and -1 for no ':' left, which stays true because the
    // positions asked for only grow.
    auto colonFrom = [&](int nFrom) {
        if (nColon != -1 && nColon < nFrom)
            nColon = s.Find(':', nFrom);
        return nColon;
    };
    int nPos = s.FindOneOf(kDigits);
    while (nPos >= 0)
    {
        const int nDot1 = s.Find('.', nPos);
        const int nDot2 = nDot1 < 0 ? -1 : s.Find('.', nDot1 + 1);
        const int nDot3 = nDot2 < 0 ? -1 : s.Find('.', nDot2 + 1);
        if (nDot3 < 0)
            break;
        int nSeparator = colonFrom(nDot3 + 1);
        // A blank counts as the separator once no ':' follows in the rest of the text.
        if (nSeparator < 0)
            nSeparator = s.Find(' ', nDot3 + 1);
        if (nSeparator < 0)
            break;
        const int starts[] = { nPos, nDot1 + 1, nDot2 + 1, nDot3 + 1 };
        const int ends[] = { nDot1, nDot2, nDot3, nSeparator };
        CString strEntry;
        bool bTooLong = false;
        for (int i = 0; i < 4 && !bTooLong; ++i)
        {
            bTooLong = ends[i] - starts[i] > 3;
            strEntry += s.Mid(starts[i], ends[i] - starts[i]) + (i < 3 ? "." : ":");
        }
        if (bTooLong)
            break;
        char szPort[16];
        // Going through a number stops at the first character that is no digit and drops leading
        // zeros, so "080" comes out as "80". The buffer has room for any 32-bit value with its
        // sign.
        _ltoa(atol(s.GetString() + nSeparator + 1), szPort, 10);
        if (strlen(szPort) > 5)
            break;
        strEntry += szPort;
        // Entries with letters or a minus sign in them are left out, and the scan goes on.
        if (strEntry.SpanIncluding("0123456789.:").GetLength() == strEntry.GetLength())
            result.append(strEntry.GetString()).append("\r\n");
        // The next address is looked for behind the blank that ends this one; without such a blank
        // the scan is over.
        const int nBlank = s.Find(' ', nSeparator + 1);
        if (nBlank < 0)
            break;
        nPos = nBlank;
        while (nPos < s.GetLength() && !isdigit(static_cast<unsigned char>(s[nPos])))
            ++nPos;
        if (nPos == s.GetLength())
            nPos = -1;
    }
    return CString(result);
}

Calculation CalculateSelection(const CString& strSelection)
{
    CString strWork(strSelection);
    // Parsing works on a cleaned copy, so a parse failure counts positions in the text without its
    // blanks and "=" signs, not in the selection.
    strWork.Remove('=');
    strWork.Replace(',', '.');
    strWork.Remove(' ');
    Calculation calculation;
    CExpression expression;
    calculation.nParseFailure = expression.ChangeExpression(strWork);
    // After a parse failure strText stays empty. An evaluation error is different: it is kept in
    // nError and the text is still built.
    if (calculation.nParseFailure >= 0)
        return calculation;
    double dValue = 0;
    calculation.nError = expression.Value(dValue);
    CString strText(strSelection);
    // One "=" at the end is dropped before the new one is added: "2+3=" gives "2+3=5.00".
    if (!strText.IsEmpty() && strText[strText.GetLength() - 1] == '=')
        strText = strText.Left(strText.GetLength() - 1);
    calculation.strText = strText + "=" + FormatMoney(dValue, FALSE);
    return calculation;
}
