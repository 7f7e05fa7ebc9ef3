// The folder's array of top-level elements, with a small XML lexer and parser
// that builds elements from XML-like text.
#pragma once

#include "framework/String.h"
#include "model/XMLelement.h"

class CMiniXMLParser
{
public:
    CMiniXMLParser(const char* pszText = NULL, int nLength = 0);
    ~CMiniXMLParser();

    CElementArray& GetElements() { return m_aRoots; }
    const CElementArray& GetElements() const { return m_aRoots; }

    // Parses the whole text into top-level elements; FALSE on malformed text.
    BOOL Parse();

    // "&", "<" and ">" as entities, and back (the five named entities and
    // numeric character references 1 to 255; unknown ones stay as they are).
    static CString EscapeText(const CString& strText);
    static CString DecodeEntities(const CString& strText);
    // DecodeEntities, FALSE when some "&" starts no entity (the parser's test).
    static BOOL DecodeText(const CString& strText, CString& strResult);
    // An element name as an XML name, and back: every character but a letter, a digit
    // or "_" (and a leading digit) becomes "_xHHHH_", its code in hexadecimal; a "_"
    // before an "x" becomes "_x005F_". "Create time" is written "Create_x0020_time".
    static CString EncodeName(const CString& strName);
    static CString DecodeName(const CString& strName);

protected:
    BOOL NextToken();
    BOOL NextTokenSkippingComments();
    BOOL ReadQuotedValue(CString& strValue);
    BOOL IsName();

    BYTE m_bSelfClosed;
    CString m_strToken;
    int m_nPos;
    int m_nLength;
    const char* m_pszText;
    int m_nTagEnd;
    CElementArray m_aRoots;

private:
    int SpecialTokenLength() const;
    void SkipWhitespace();
    BOOL ReadTagName(CString& strName);
    BOOL ParseElement(XMLelement* pParent, XMLelement** ppResult, int nDepth);
    BOOL ParseContent(XMLelement* pElement, int nDepth);

    CMiniXMLParser(const CMiniXMLParser&) = delete;
    CMiniXMLParser& operator=(const CMiniXMLParser&) = delete;
};
