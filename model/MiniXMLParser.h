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

    // Parses the whole text into top-level elements; FALSE on malformed text. An XML
    // declaration at the start (after a UTF-8 byte-order mark) is passed over, and a text it
    // says is UTF-8 (or names no encoding) is read in the ANSI code page; a text without one
    // is ANSI already, as older exports are.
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
    CString m_strDecoded;  // the text in the ANSI code page, when it came in UTF-8
    // Passes over a byte-order mark and declaration; the text after a UTF-8 one is read from
    // m_strDecoded.
    BOOL ReadDeclaration();
    int SpecialTokenLength() const;
    void SkipWhitespace();
    BOOL ReadTagName(CString& strName);
    BOOL ParseElement(XMLelement* pParent, XMLelement** ppResult, int nDepth);
    BOOL ParseContent(XMLelement* pElement, int nDepth);

    CMiniXMLParser(const CMiniXMLParser&) = delete;
    CMiniXMLParser& operator=(const CMiniXMLParser&) = delete;
};
