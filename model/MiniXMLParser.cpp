/*
 * Turns XML-like text into trees of XMLelement by recursive descent, and converts text and names
 * to and from their written form. Parse lets ReadDeclaration settle the start and code page of the
 * text, then calls ParseElement for each top-level element; ParseElement reads the start tag and
 * leaves the rest to ParseContent, which calls it back for children. They share one read position,
 * m_nPos, and one current token, m_strToken, so each method relies on where the one before it
 * stopped. m_nTagEnd is 1 only while the inside of a tag is read, and changes what NextToken
 * splits off.
 */
#include "model/MiniXMLParser.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "model/Utf8Text.h"

namespace
{
bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// Plain ASCII ranges keep the result independent of the locale; bytes above 127 are no name
// characters, so EncodeName writes them as codes.
bool IsNameStart(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
}

bool IsNameChar(char ch)
{
    return IsNameStart(ch) || (ch >= '0' && ch <= '9');
}

bool IsNameToken(const CString& strToken)
{
    if (strToken.IsEmpty() || !IsNameStart(strToken[0]))
        return false;
    for (int i = 1; i < strToken.GetLength(); ++i)
        if (!IsNameChar(strToken[i]))
            return false;
    return true;
}

struct NamedEntity
{
    const char* pszEntity;
    char ch;
};

const NamedEntity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// The character that "_xHHHH_" at p stands for; 0 when p starts no such code of 1 to 255.
int EncodedCharacter(const char* p)
{
    if (p[0] != '_' || p[1] != 'x')
        return 0;
    // The terminating zero is no hexadecimal digit, so a short tail such as "_x0" ends the test
    // here and nothing past the string is read.
    for (int i = 2; i < 6; ++i)
        if (!isxdigit(static_cast<unsigned char>(p[i])))
            return 0;
    if (p[6] != '_')
        return 0;
    int nCode = static_cast<int>(strtol(CString(p + 2, 4), NULL, 16));
    return nCode <= 255 ? nCode : 0;
}

// Length of the character reference at p ("&#65;", "&#x41;") and its byte; 0 when none.
int ParseCharReference(const char* p, char& ch)
{
    if (p[0] != '&' || p[1] != '#')
        return 0;
    bool bHex = (p[2] == 'x' || p[2] == 'X');
    const char* pDigits = p + (bHex ? 3 : 2);
    char* pEnd = NULL;
    unsigned long nValue = strtoul(pDigits, &pEnd, bHex ? 16 : 10);
    // strtoul itself accepts a sign or leading blanks, so the first character is tested as well.
    // For "&#65;" pEnd stops at the ";" at offset 4 and the length returned is 5.
    if (pEnd == pDigits || *pEnd != ';' || nValue == 0 || nValue > 255 || *pDigits == '-' ||
        *pDigits == '+' || IsBlank(*pDigits))
        return 0;
    ch = static_cast<char>(nValue);
    return static_cast<int>(pEnd - p) + 1;
}
}

// The text is not copied: the caller's buffer must stay valid while Parse runs. A NULL text counts
// as length 0, whatever nLength says.
CMiniXMLParser::CMiniXMLParser(const char* pszText, int nLength)
    : m_bSelfClosed(0), m_nPos(0), m_nLength(pszText ? nLength : 0), m_pszText(pszText),
      m_nTagEnd(0)
{
}

// The parser owns the elements in m_aRoots; one that is to outlive it has to be taken out of the
// array first.
CMiniXMLParser::~CMiniXMLParser()
{
    for (int i = 0; i < m_aRoots.GetSize(); ++i)
        delete m_aRoots[i];
}

// Quotation marks stay as they are, so the result suits the text between tags, not a quoted
// attribute value.
CString CMiniXMLParser::EscapeText(const CString& strText)
{
    CString strResult;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        char ch = strText[i];
        if (ch == '&')
            strResult += "&amp;";
        else if (ch == '<')
            strResult += "&lt;";
        else if (ch == '>')
            strResult += "&gt;";
        else
            strResult += ch;
    }
    return strResult;
}

CString CMiniXMLParser::DecodeEntities(const CString& strText)
{
    CString strResult;
    DecodeText(strText, strResult);
    return strResult;
}

// Works in one pass and does not look at decoded characters again: "&amp;lt;" becomes "&lt;", not
// "<". The two arguments must be different strings, because the result is emptied before reading
// starts.
BOOL CMiniXMLParser::DecodeText(const CString& strText, CString& strResult)
{
    BOOL bAllKnown = TRUE;
    strResult.Empty();
    const char* p = strText;
    while (*p)
    {
        int nUsed = 0;
        char ch = *p;
        if (*p == '&')
        {
            for (const NamedEntity& entity : kEntities)
            {
                int nLen = static_cast<int>(strlen(entity.pszEntity));
                if (strncmp(p, entity.pszEntity, nLen) == 0)
                {
                    nUsed = nLen;
                    ch = entity.ch;
                    break;
                }
            }
            if (nUsed == 0)
                nUsed = ParseCharReference(p, ch);
            // ParseCharReference leaves ch alone when it finds nothing, so the "&" itself is
            // copied and reading goes on with the character after it.
            if (nUsed == 0)
                bAllKnown = FALSE;
        }
        strResult += ch;
        p += nUsed > 0 ? nUsed : 1;
    }
    return bAllKnown;
}

CString CMiniXMLParser::EncodeName(const CString& strName)
{
    CString strResult;
    for (int i = 0; i < strName.GetLength(); ++i)
    {
        char ch = strName[i];
        bool bPlain = i == 0 ? IsNameStart(ch) : IsNameChar(ch);
        // A "_" before an "x" is coded so that DecodeName does not mistake part of a name for a
        // code: "a_x0041_" is written "a_x005F_x0041_" and comes back unchanged.
        if (bPlain && !(ch == '_' && i + 1 < strName.GetLength() && strName[i + 1] == 'x'))
            strResult += ch;
        else
            strResult.AppendFormat("_x%04X_", static_cast<unsigned>(static_cast<unsigned char>(ch)));
    }
    return strResult;
}

CString CMiniXMLParser::DecodeName(const CString& strName)
{
    CString strResult;
    const char* p = strName;
    while (*p)
    {
        int nCode = EncodedCharacter(p);
        // "_x0000_" yields 0 just as plain text does, so it is copied as it stands and no zero
        // byte gets into the name.
        if (nCode > 0)
        {
            strResult += static_cast<char>(nCode);
            p += 7;
        }
        else
            strResult += *p++;
    }
    return strResult;
}

// The longer marks are tested first, since "<" would also match the start of "<!--" and "</".
// nLeft keeps a match from running past the end of the text.
int CMiniXMLParser::SpecialTokenLength() const
{
    const char* p = m_pszText + m_nPos;
    int nLeft = m_nLength - m_nPos;
    auto startsWith = [&](const char* pszSeq) {
        int nLen = static_cast<int>(strlen(pszSeq));
        return nLen <= nLeft && strncmp(p, pszSeq, nLen) == 0 ? nLen : 0;
    };
    int nLen = startsWith("<!--");
    if (!nLen) nLen = startsWith("</");
    if (!nLen) nLen = startsWith("-->");
    if (!nLen) nLen = startsWith("<");
    // Inside a tag "=", "/>" and ">" stand alone; in content they are text.
    if (!nLen && m_nTagEnd == 1)
    {
        nLen = startsWith("=");
        if (!nLen) nLen = startsWith("/>");
        if (!nLen) nLen = startsWith(">");
    }
    return nLen;
}

void CMiniXMLParser::SkipWhitespace()
{
    while (m_nPos < m_nLength && IsBlank(m_pszText[m_nPos]))
        ++m_nPos;
}

// A mark that ends a word is left unread and becomes the next token: inside a tag, "a=" yields "a"
// and then "=". FALSE means that the text ended before a token began.
BOOL CMiniXMLParser::NextToken()
{
    m_strToken.Empty();
    while (m_nPos < m_nLength)
    {
        char ch = m_pszText[m_nPos];
        if (IsBlank(ch))
        {
            if (!m_strToken.IsEmpty())
                return TRUE;
            ++m_nPos;
            continue;
        }
        int nSpecial = SpecialTokenLength();
        if (nSpecial > 0)
        {
            if (m_strToken.IsEmpty())
            {
                m_strToken = CString(m_pszText + m_nPos, nSpecial);
                m_nPos += nSpecial;
            }
            return TRUE;
        }
        m_strToken += ch;
        ++m_nPos;
    }
    return !m_strToken.IsEmpty();
}

BOOL CMiniXMLParser::NextTokenSkippingComments()
{
    while (NextToken())
    {
        if (m_strToken != "<!--")
            return TRUE;
        // The comment's words are read by the rules for content, and the caller's state is put
        // back afterwards. A comment that is not closed by the end of the text gives FALSE.
        int nSavedTagEnd = m_nTagEnd;
        m_nTagEnd = 0;
        BOOL bClosed = FALSE;
        while (!bClosed && NextToken())
            bClosed = (m_strToken == "-->");
        m_nTagEnd = nSavedTagEnd;
        if (!bClosed)
            return FALSE;
    }
    return FALSE;
}

BOOL CMiniXMLParser::ReadQuotedValue(CString& strValue)
{
    SkipWhitespace();
    if (m_nPos >= m_nLength || m_pszText[m_nPos] != '"')
        return FALSE;
    // From here characters are read, not tokens, so a ">" or "/>" between the quotes does not end
    // the tag. Entities in the value stay undecoded.
    int nStart = ++m_nPos;
    while (m_nPos < m_nLength && m_pszText[m_nPos] != '"')
        ++m_nPos;
    if (m_nPos >= m_nLength)
        return FALSE;
    strValue = CString(m_pszText + nStart, m_nPos - nStart);
    strValue.Trim();
    ++m_nPos;
    return TRUE;
}

BOOL CMiniXMLParser::IsName()
{
    return NextToken() && IsNameToken(m_strToken);
}

// A tag name, and the words after it up to the tag's end that are not
// attributes, joined by blanks: the writer puts names like "Create time" there.
// Leaves the tag-ending token in m_strToken.
BOOL CMiniXMLParser::ReadTagName(CString& strName)
{
    if (!IsName())
        return FALSE;
    strName = m_strToken;
    for (;;)
    {
        if (!NextToken())
            return FALSE;
        if (m_strToken == ">" || m_strToken == "/>")
            return TRUE;
        if (!IsNameToken(m_strToken))
            return FALSE;
        CString strWord = m_strToken;
        // A word is an attribute only when "=" follows. Otherwise the position returns to just
        // after the word, so that the token looked at is read again: "<Create time>" gives the
        // name "Create time", while "<Item id="5">" gives "Item" and drops the value.
        int nAfterWord = m_nPos;
        CString strValue;
        if (NextToken() && m_strToken == "=")
        {
            if (!ReadQuotedValue(strValue))
                return FALSE;
        }
        else
        {
            m_nPos = nAfterWord;
            strName += " " + strWord;
        }
    }
}

// The callers pass either pParent or ppResult, and through it the finished element goes to its
// owner. On failure the element is deleted here and *ppResult is not set. ParseContent adds 1 to
// nDepth for each level, so the limit bounds the recursion.
BOOL CMiniXMLParser::ParseElement(XMLelement* pParent, XMLelement** ppResult, int nDepth)
{
    if (nDepth > kMaxElementDepth || !NextTokenSkippingComments() || m_strToken != "<")
        return FALSE;

    XMLelement* pElement = new XMLelement;
    m_nTagEnd = 1;
    CString strName;
    BOOL bOk = ReadTagName(strName);
    m_nTagEnd = 0;
    if (bOk)
    {
        pElement->m_strName = DecodeName(DecodeEntities(strName));
        m_bSelfClosed = (m_strToken == "/>");
        if (m_bSelfClosed)
            pElement->m_nFlag = 1;
        else
            bOk = ParseContent(pElement, nDepth);
    }
    if (!bOk)
    {
        delete pElement;
        return FALSE;
    }
    if (pParent)
        pParent->AdoptChild(pElement);
    else if (ppResult)
        *ppResult = pElement;
    return TRUE;
}

// Children and text up to and including the end tag, whose name must match.
BOOL CMiniXMLParser::ParseContent(XMLelement* pElement, int nDepth)
{
    CString strText;
    for (;;)
    {
        if (!NextTokenSkippingComments())
            return FALSE;
        if (m_strToken == "</")
            break;
        if (m_strToken == "<")
        {
            // Gives the "<" back, because ParseElement reads it itself.
            m_nPos -= 1;
            if (!ParseElement(pElement, NULL, nDepth + 1))
                return FALSE;
            continue;
        }
        // Blanks between tokens shrink to one, also around a child: "a  b<c/>d" gives "a b d".
        // Since entities are decoded only after the joining, a line break written as "&#10;"
        // survives.
        if (!strText.IsEmpty())
            strText += " ";
        strText += m_strToken;
    }
    // A "&" that starts no entity makes the text malformed.
    if (!DecodeText(strText, pElement->m_strValue))
        return FALSE;

    m_nTagEnd = 1;
    CString strEndName;
    BOOL bOk = ReadTagName(strEndName) && m_strToken == ">";
    m_nTagEnd = 0;
    // Names are compared in decoded form, so "<Create time>" may be closed by
    // "</Create_x0020_time>".
    return bOk && DecodeName(DecodeEntities(strEndName)) == pElement->m_strName;
}

BOOL CMiniXMLParser::ReadDeclaration()
{
    const bool bMark = m_nLength >= 3 && strncmp(m_pszText, "\xEF\xBB\xBF", 3) == 0;
    m_nPos = bMark ? 3 : 0;
    SkipWhitespace();
    bool bUtf8 = bMark;
    if (m_nLength - m_nPos >= 5 && strncmp(m_pszText + m_nPos, "<?xml", 5) == 0)
    {
        int nEnd = m_nPos;
        while (nEnd + 1 < m_nLength && !(m_pszText[nEnd] == '?' && m_pszText[nEnd + 1] == '>'))
            ++nEnd;
        if (nEnd + 1 >= m_nLength)
            return FALSE;
        CString strDeclaration(m_pszText + m_nPos, nEnd - m_nPos);
        strDeclaration.MakeLower();
        // A byte-order mark outweighs the encoding named. Without one, encoding="windows-1252"
        // leaves the text as ANSI.
        bUtf8 = bMark || strDeclaration.Find("encoding") < 0 || strDeclaration.Find("utf-8") >= 0;
        m_nPos = nEnd + 2;
    }
    if (bUtf8)
    {
        // The decoded text is held in a member because m_pszText points into it for the rest of
        // the parse; changing m_strDecoded later would leave that pointer dangling. Positions
        // start again at 0, as they no longer match the original text.
        m_strDecoded = Utf8Text::ToAnsi(m_pszText + m_nPos, m_nLength - m_nPos);
        m_pszText = m_strDecoded;
        m_nLength = m_strDecoded.GetLength();
        m_nPos = 0;
    }
    return TRUE;
}

// Succeeds only at the end of the text with at least one element read; a declaration alone gives
// FALSE. After a failure the elements finished before it stay in m_aRoots.
BOOL CMiniXMLParser::Parse()
{
    if (!m_pszText || m_nLength <= 0)
        return FALSE;
    m_nTagEnd = 0;
    if (!ReadDeclaration())
        return FALSE;
    for (;;)
    {
        SkipWhitespace();
        if (m_nPos >= m_nLength)
            return m_aRoots.GetSize() > 0;
        XMLelement* pElement = NULL;
        if (!ParseElement(NULL, &pElement, 0))
            return FALSE;
        m_aRoots.Add(pElement);
    }
}
