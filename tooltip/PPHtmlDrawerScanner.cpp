// The HTML drawer's scanner: the text cut into pieces, tags into names and attributes.
#include "tooltip/PPHtmlDrawer.h"
#include <algorithm>
#include <cstring>
#include <string>
#include "tooltip/HtmlDrawerText.h"

using namespace HtmlDrawerText;

// Cuts the next piece off the text at nPos and moves nPos past it. Plain text is gathered until a
// tag or a kept control character follows. DrawHtmlRun calls it in a loop until PIECE_END.
int CPPHtmlDrawer::GetNextPiece(const CString& sText, int& nPos, CString& sPiece) const
{
    const char* s = sText;
    const int n = sText.GetLength();
    std::string text;
    int i = nPos;
    while (i < n)
    {
        const char c = s[i];
        if (c == '<')
        {
            // A doubled "<" stands for one literal "<" and doesn't end the text: "a<<b" gives
            // "a<b".
            if (i + 1 < n && s[i + 1] == '<')
            {
                text += '<';
                i += 2;
                continue;
            }
            if (i + 1 == n)
            {
                text += '<';
                i++;
                continue;
            }
            // Text gathered so far goes out first. nPos stays on the "<", so the next call returns
            // the tag.
            if (!text.empty())
                break;
            // The search for ">" is bounded, so a stray "<" in a long text doesn't scan it to the
            // end.
            const int nLimit = std::min(n - i - 1, (int)kMaxTagLength + 1);
            const char* pClose = (const char*)std::memchr(s + i + 1, '>', nLimit);
            // With no ">" the tag reaches to the end of the text, provided it is short enough.
            const int nTagLength = pClose ? (int)(pClose - s) - i - 1 : n - i - 1;
            if (nTagLength > kMaxTagLength)
            {
                // Too long for a tag: the rest is plain text.
                sPiece = CString(s + i, n - i);
                nPos = n;
                return PIECE_TEXT;
            }
            sPiece = CString(s + i + 1, nTagLength);
            nPos = pClose ? i + nTagLength + 2 : n;
            return PIECE_TAG;
        }
        if (c == '\n' || c == '\r' || c == '\t')
        {
            // Dropped characters don't split the text: "a", a line break and "b" give the single
            // piece "ab".
            if (!m_bControlChars)
            {
                i++;
                continue;
            }
            if (!text.empty())
                break;
            sPiece = CString(c);
            nPos = i + 1;
            return PIECE_TAG;
        }
        text += c;
        i++;
    }
    nPos = i;
    if (text.empty())
        return PIECE_END;
    sPiece = CString(text);
    return PIECE_TEXT;
}

// Splits a tag's inside into name, closing flag, value and attributes. "br=3" gives the name "br"
// and the value "3"; "font size=2" gives the name "font" and one attribute.
void CPPHtmlDrawer::ParseTag(const CString& sTag, CString& sName, BOOL& bClose, CString& sValue, ATTRS& attrs)
{
    const char* s = sTag;
    const int n = sTag.GetLength();
    attrs.clear();
    sValue.Empty();
    int i = 0;
    bClose = n > 0 && s[0] == '/';
    if (bClose)
        i++;
    while (i < n && s[i] == ' ')
        i++;
    int nStart = i;
    while (i < n && s[i] != ' ' && s[i] != '=')
        i++;
    sName = CString(s + nStart, i - nStart);
    if (i < n && s[i] == '=')
    {
        nStart = ++i;
        while (i < n && s[i] != ' ')
            i++;
        sValue = CString(s + nStart, i - nStart);
    }
    while (i < n)
    {
        while (i < n && !IsNameStart(s[i]))
            i++;
        if (i >= n)
            break;
        TAG_ATTR a;
        nStart = i;
        while (i < n && s[i] != ' ' && s[i] != '=')
            i++;
        a.sName = CString(s + nStart, i - nStart);
        // A second index looks ahead over spaces for "=". If none follows, i hasn't moved and the
        // attribute is kept with an empty value.
        int j = i;
        while (j < n && s[j] == ' ')
            j++;
        if (j < n && s[j] == '=')
        {
            j++;
            while (j < n && s[j] == ' ')
                j++;
            if (j < n && s[j] == '"')
            {
                const char* pQuote = (const char*)std::memchr(s + j + 1, '"', n - j - 1);
                // A quoted value may hold spaces. Without a closing quote the value stays empty
                // and the rest of the tag is skipped.
                if (pQuote)
                {
                    a.sValue = CString(s + j + 1, (int)(pQuote - s) - j - 1);
                    j = (int)(pQuote - s) + 1;
                }
                else
                    j = n;
            }
            else
            {
                nStart = j;
                while (j < n && s[j] != ' ')
                    j++;
                a.sValue = CString(s + nStart, j - nStart);
            }
            i = j;
        }
        attrs.push_back(a);
    }
}

// Returns the first attribute of that name, or null. The pointer leads into attrs and is good only
// as long as that list is unchanged.
const CString* CPPHtmlDrawer::FindAttr(const ATTRS& attrs, const char* lpszName)
{
    for (const TAG_ATTR& a : attrs)
        if (a.sName == lpszName)
            return &a.sValue;
    return nullptr;
}
