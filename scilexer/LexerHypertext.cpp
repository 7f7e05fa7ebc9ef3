/*
 * Colours HTML, XML, ASP and PHP text with two states side by side, one for the markup and one for
 * PHP code inside it. Run walks the bytes, deals with line ends itself and hands the other bytes
 * to StepPhp or StepMarkup. These return how many bytes they took; 0 means that the state changed
 * and the same byte is to be read again. While PHP runs, the markup state stays put, so "?>" leads
 * back to the tag or string that was interrupted. At line ends both states are packed into one
 * number, from which a later call resumes.
 */
#include "scilexer/LexerHypertext.h"

#include <cstring>

namespace
{
// Where the lexer stands; a line's end state packs the markup state, the PHP
// state (non-zero inside PHP) and whether a tag is an XML declaration.
enum EMarkup { kText, kTagName, kInTag, kAttrName, kAfterEquals, kDQ, kSQ, kValue, kComment, kSgml, kCdata,
               kEntity, kAsp };
enum EPhp { kNoPhp, kPhp, kPhpDQ, kPhpSQ, kPhpComment, kPhpLine, kPhpVar, kPhpNumber, kPhpWord };
const int kDeclarationFlag = 1 << 16;

bool IsNameChar(unsigned char ch)
{
    return ch >= 0x80 || ch == '_' || ch == '-' || ch == ':' || ch == '.' || (ch >= '0' && ch <= '9') ||
           ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z');
}

bool IsSpace(unsigned char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

class CHypertextStyler
{
public:
    // Undoes PackedState. For example 1029 is 5 + 4 * 256: a double-quoted attribute (kDQ) with a
    // PHP block comment open inside it. 0 gives plain text outside PHP, so kText and kNoPhp must
    // stay the first enumerators.
    CHypertextStyler(CTextBuffer& buffer, int nStart, int nState, const CKeywordLists& keywords, bool bXml)
        : m_buffer(buffer), m_keywords(keywords), m_bXml(bXml), m_nSegment(nStart),
          m_markup(EMarkup(nState & 0xFF)), m_php(EPhp((nState >> 8) & 0xFF)),
          m_bDeclaration((nState & kDeclarationFlag) != 0)
    {
    }

    void Run(int nStart, int nEnd);

private:
    void ColourTo(int nEnd, int nStyle)
    {
        m_buffer.SetStyles(m_nSegment, nEnd - m_nSegment, (unsigned char)nStyle);
        m_nSegment = nEnd;
    }
    bool At(int nPos, const char* pText) const
    {
        for (int i = 0; pText[i]; ++i)
            if (m_buffer.CharAt(nPos + i) != pText[i])
                return false;
        return true;
    }
    bool AtNoCase(int nPos, const char* pText) const
    {
        for (int i = 0; pText[i]; ++i)
            if ((m_buffer.UCharAt(nPos + i) | 0x20) != (unsigned char)(pText[i] | 0x20))
                return false;
        return true;
    }
    // Takes the name from the pending run, so it must be called before ColourTo moves m_nSegment.
    // In XML, or with list 0 empty, every name counts as known.
    int NameStyle(int nEnd, int nKnown, int nUnknown) const
    {
        if (m_bXml || m_keywords.IsEmpty(0))
            return nKnown;
        std::string strName = m_buffer.GetRange(m_nSegment, nEnd - m_nSegment);
        // The run of a tag name begins with its bracket: "</div" becomes "div". If nothing else is
        // there, npos makes erase clear the string.
        strName.erase(0, strName.find_first_not_of("</"));
        return m_keywords.Contains(0, strName, true) ? nKnown : nUnknown;
    }
    // Gives the style for a run painted by its state alone, such as one cut at a line end or where
    // PHP opens. kInTag and kAfterEquals fall to kDefault, as just blanks can be pending there.
    int MarkupStyle() const
    {
        switch (m_markup)
        {
        case kDQ: return CLexerHypertext::kDoubleString;
        case kSQ: return CLexerHypertext::kSingleString;
        case kValue: return CLexerHypertext::kValue;
        case kComment: return CLexerHypertext::kComment;
        case kSgml: return CLexerHypertext::kSgml;
        case kCdata: return CLexerHypertext::kCdata;
        case kEntity: return CLexerHypertext::kEntity;
        case kAsp: return CLexerHypertext::kAsp;
        case kTagName: return CLexerHypertext::kTag;
        case kAttrName: return CLexerHypertext::kAttribute;
        default: return CLexerHypertext::kDefault;
        }
    }
    int PhpStyle() const
    {
        switch (m_php)
        {
        case kPhpDQ: return CLexerHypertext::kPhpDoubleString;
        case kPhpSQ: return CLexerHypertext::kPhpSingleString;
        case kPhpComment: return CLexerHypertext::kPhpComment;
        case kPhpLine: return CLexerHypertext::kPhpCommentLine;
        case kPhpVar: return CLexerHypertext::kPhpVariable;
        case kPhpNumber: return CLexerHypertext::kPhpNumber;
        default: return CLexerHypertext::kPhpDefault;
        }
    }
    int PackedState() const { return int(m_markup) | (int(m_php) << 8) | (m_bDeclaration ? kDeclarationFlag : 0); }
    // Returns the number of bytes taken at i inside PHP.
    int StepPhp(int i);
    int StepMarkup(int i);
    void EndName(int i);

    CTextBuffer& m_buffer;
    const CKeywordLists& m_keywords;
    bool m_bXml;
    int m_nSegment;
    EMarkup m_markup;
    EPhp m_php;
    bool m_bDeclaration;
};

// Paints the name or value that ends before i and returns to the inside of the tag. Callers must
// be in one of the three states tested here, because m_markup becomes kInTag regardless.
void CHypertextStyler::EndName(int i)
{
    if (m_markup == kTagName)
        ColourTo(i, NameStyle(i, CLexerHypertext::kTag, CLexerHypertext::kTagUnknown));
    else if (m_markup == kAttrName)
        ColourTo(i, NameStyle(i, CLexerHypertext::kAttribute, CLexerHypertext::kAttributeUnknown));
    else if (m_markup == kValue)
    {
        // Digits and dots alone make a number: width=100 gives kNumber, width=100% gives kValue.
        bool bNumber = true;
        for (int p = m_nSegment; p < i; ++p)
            bNumber = bNumber && ((m_buffer.UCharAt(p) >= '0' && m_buffer.UCharAt(p) <= '9') || m_buffer.CharAt(p) == '.');
        ColourTo(i, bNumber ? CLexerHypertext::kNumber : CLexerHypertext::kValue);
    }
    m_markup = kInTag;
}

int CHypertextStyler::StepPhp(int i)
{
    unsigned char ch = m_buffer.UCharAt(i), chNext = m_buffer.UCharAt(i + 1);
    bool bCode = m_php == kPhp || m_php == kPhpVar || m_php == kPhpNumber || m_php == kPhpWord;
    // "?>" ends PHP even in a line comment, but within a block comment or a string it is ordinary
    // text.
    if (m_php != kPhpComment && m_php != kPhpDQ && m_php != kPhpSQ && ch == '?' && chNext == '>')
    {
        if (m_php == kPhpWord)
            ColourTo(i, m_keywords.Contains(4, m_buffer.GetRange(m_nSegment, i - m_nSegment), true)
                            ? CLexerHypertext::kPhpWord : CLexerHypertext::kPhpDefault);
        ColourTo(i, PhpStyle());
        ColourTo(i + 2, CLexerHypertext::kQuestion);
        // m_markup was not touched, so in href="<?php ... ?>" the quoted string goes on from here.
        m_php = kNoPhp;
        return 2;
    }
    // A variable, number or word ends at the first byte that cannot belong to it. The state falls
    // back to kPhp, and the switch below handles that byte in the same call.
    if (m_php == kPhpVar && !IsNameChar(ch))
        ColourTo(i, CLexerHypertext::kPhpVariable), m_php = kPhp;
    else if (m_php == kPhpNumber && !(IsNameChar(ch)))
        ColourTo(i, CLexerHypertext::kPhpNumber), m_php = kPhp;
    else if (m_php == kPhpWord && !IsNameChar(ch))
    {
        bool bKeyword = m_keywords.Contains(4, m_buffer.GetRange(m_nSegment, i - m_nSegment), true);
        ColourTo(i, bKeyword ? CLexerHypertext::kPhpWord : CLexerHypertext::kPhpDefault);
        m_php = kPhp;
    }
    (void)bCode;
    switch (m_php)
    {
    case kPhp:
        if ((ch == '/' && chNext == '*') || (ch == '/' && chNext == '/') || ch == '#' || ch == '"' || ch == '\'' ||
            ch == '$' || (ch >= '0' && ch <= '9') || IsNameChar(ch))
        {
            ColourTo(i, CLexerHypertext::kPhpDefault);
            m_php = ch == '/' && chNext == '*' ? kPhpComment
                  : ch == '/' || ch == '#' ? kPhpLine
                  : ch == '"' ? kPhpDQ
                  : ch == '\'' ? kPhpSQ
                  : ch == '$' ? kPhpVar
                  : (ch >= '0' && ch <= '9') ? kPhpNumber : kPhpWord;
            return m_php == kPhpComment || (m_php == kPhpLine && ch == '/') ? 2 : 1;
        }
        if (ch && strchr("%^&*()-+=|{}[]:;<>,/?!.~@", ch))
        {
            ColourTo(i, CLexerHypertext::kPhpDefault);
            ColourTo(i + 1, CLexerHypertext::kPhpOperator);
        }
        return 1;
    case kPhpComment:
        if (ch == '*' && chNext == '/')
        {
            ColourTo(i + 2, CLexerHypertext::kPhpComment);
            m_php = kPhp;
            return 2;
        }
        return 1;
    case kPhpDQ:
    case kPhpSQ:
        // An escaped quote does not close the string. A line end after the backslash is not
        // skipped, since Run has to see it to store the line's state.
        if (ch == '\\' && chNext != '\r' && chNext != '\n')
            return 2;
        if (m_php == kPhpDQ && ch == '$' && IsNameChar(chNext))
        {
            // In "Hi $name!" the text before '$' is painted as string and "$name" as variable, and
            // 5 is returned. m_php stays kPhpDQ, so the rest is string again.
            ColourTo(i, CLexerHypertext::kPhpDoubleString);
            int nEnd = i + 1;
            while (IsNameChar(m_buffer.UCharAt(nEnd)))
                ++nEnd;
            ColourTo(nEnd, CLexerHypertext::kPhpStringVariable);
            return nEnd - i;
        }
        if (ch == (m_php == kPhpDQ ? '"' : '\''))
        {
            ColourTo(i + 1, PhpStyle());
            m_php = kPhp;
        }
        return 1;
    default:
        return 1;
    }
}

int CHypertextStyler::StepMarkup(int i)
{
    unsigned char ch = m_buffer.UCharAt(i), chNext = m_buffer.UCharAt(i + 1);
    // In HTML "<?" opens PHP in any markup state but a comment or a CDATA section, even in the
    // middle of a tag. "<?xml" is left to the declaration code under kText.
    if (!m_bXml && m_markup != kComment && m_markup != kCdata && ch == '<' && chNext == '?' &&
        !AtNoCase(i + 2, "xml"))
    {
        // A half-read name needs EndName to be looked up in the keyword list. Afterwards m_markup
        // is kInTag, where the page resumes after PHP.
        if (m_markup == kTagName || m_markup == kAttrName || m_markup == kValue)
            EndName(i);
        ColourTo(i, MarkupStyle());
        int nLength = AtNoCase(i, "<?php") ? 5 : 2;
        ColourTo(i + nLength, CLexerHypertext::kQuestion);
        m_php = kPhp;
        return nLength;
    }
    switch (m_markup)
    {
    case kText:
        if (ch == '<')
        {
            ColourTo(i, CLexerHypertext::kDefault);
            // The longer openers are tested first, because "<!--" and "<![CDATA[" also begin with
            // "<!". All four bytes of "<!--" are taken, so the dashes in "<!-->" cannot serve as
            // its end. The opener stays unpainted and takes the style of what follows it.
            if (At(i, "<!--"))
                return m_markup = kComment, 4;
            if (At(i, "<![CDATA["))
                return m_markup = kCdata, 9;
            if (ch == '<' && chNext == '!')
                return m_markup = kSgml, 2;
            if (chNext == '%')
                return m_markup = kAsp, 2;
            if (chNext == '?')
            {
                // Reached in XML, or for "<?xml" in HTML, since the test at the top takes the
                // other cases. m_bDeclaration tells the kInTag code that "?>" closes this tag.
                int nEnd = i + 2;
                while (IsNameChar(m_buffer.UCharAt(nEnd)))
                    ++nEnd;
                ColourTo(nEnd, CLexerHypertext::kXmlStart);
                m_markup = kInTag;
                m_bDeclaration = true;
                return nEnd - i;
            }
            int nLength = chNext == '/' ? 2 : 1;
            m_markup = kTagName;  // "<" or "</" takes the style of the name
            return nLength;
        }
        if (ch == '&')
        {
            ColourTo(i, CLexerHypertext::kDefault);
            m_markup = kEntity;
        }
        return 1;
    case kEntity:
        if (ch == ';')
        {
            ColourTo(i + 1, CLexerHypertext::kEntity);
            m_markup = kText;
        }
        else if (!IsNameChar(ch) && ch != '#')
        {
            // A byte that cannot belong to the entity ends it and is read again as text, so in
            // "&amp<b>" the '<' still opens a tag.
            ColourTo(i, CLexerHypertext::kEntity);
            m_markup = kText;
            return 0;
        }
        return 1;
    case kComment:
        if (At(i, "-->"))
        {
            ColourTo(i + 3, CLexerHypertext::kComment);
            m_markup = kText;
            return 3;
        }
        return 1;
    case kCdata:
        if (At(i, "]]>"))
        {
            ColourTo(i + 3, CLexerHypertext::kCdata);
            m_markup = kText;
            return 3;
        }
        return 1;
    case kSgml:
        if (ch == '>')
        {
            ColourTo(i + 1, CLexerHypertext::kSgml);
            m_markup = kText;
        }
        return 1;
    case kAsp:
        if (ch == '%' && chNext == '>')
        {
            ColourTo(i + 2, CLexerHypertext::kAsp);
            m_markup = kText;
            return 2;
        }
        return 1;
    case kDQ:
    case kSQ:
        if (ch == (m_markup == kDQ ? '"' : '\''))
        {
            ColourTo(i + 1, MarkupStyle());
            m_markup = kInTag;
        }
        return 1;
    case kTagName:
    case kAttrName:
    case kValue:
        // An unquoted value runs on to white space or '>', so "a/b?c" is one value, whereas '/'
        // ends a tag name and lets "<br/>" close with "/>".
        if (IsNameChar(ch) || (m_markup == kValue && !IsSpace(ch) && ch != '>'))
            return 1;
        EndName(i);
        return 0;
    case kAfterEquals:
    case kInTag:
        if (m_bDeclaration && ch == '?' && chNext == '>')
        {
            ColourTo(i, CLexerHypertext::kDefault);
            ColourTo(i + 2, CLexerHypertext::kXmlEnd);
            m_markup = kText;
            m_bDeclaration = false;
            return 2;
        }
        if (ch == '>' || (ch == '/' && chNext == '>'))
        {
            ColourTo(i, CLexerHypertext::kDefault);
            int nLength = ch == '>' ? 1 : 2;
            ColourTo(i + nLength, ch == '>' ? CLexerHypertext::kTag : CLexerHypertext::kTagEnd);
            m_markup = kText;
            return nLength;
        }
        if (ch == '=')
        {
            ColourTo(i, CLexerHypertext::kDefault);
            ColourTo(i + 1, CLexerHypertext::kOther);
            m_markup = kAfterEquals;
            return 1;
        }
        // After '=' this starts a value, otherwise an attribute. The first byte is taken without a
        // name test; if it were not, a stray sign would start an attribute, end it with a return
        // of 0 and start it again without end.
        if (ch == '"' || ch == '\'' || (!IsSpace(ch)))
        {
            ColourTo(i, CLexerHypertext::kDefault);
            m_markup = ch == '"' ? kDQ : ch == '\'' ? kSQ : m_markup == kAfterEquals ? kValue : kAttrName;
        }
        return 1;
    }
    return 1;
}

void CHypertextStyler::Run(int nStart, int nEnd)
{
    int i = nStart;
    while (i < nEnd)
    {
        unsigned char ch = m_buffer.UCharAt(i);
        if (ch == '\r' || ch == '\n')
        {
            if (m_php == kPhpLine || m_php == kPhpVar || m_php == kPhpNumber || m_php == kPhpWord)
            {
                StepPhp(i);  // ends a word before the line end
                if (m_php == kPhpLine)
                    ColourTo(i, CLexerHypertext::kPhpCommentLine), m_php = kPhp;
            }
            else if (m_php == kNoPhp && (m_markup == kTagName || m_markup == kAttrName || m_markup == kValue))
                EndName(i);
            else if (m_php == kNoPhp && m_markup == kEntity)
                ColourTo(i, CLexerHypertext::kEntity), m_markup = kText;
            ++i;
            // For CR LF the state is stored once, at the LF; a lone CR also ends a line.
            if (ch == '\n' || m_buffer.CharAt(i) != '\n')
            {
                ColourTo(i, m_php != kNoPhp ? PhpStyle() : MarkupStyle());
                m_buffer.LineData().SetState(m_buffer.LineFromPosition(i - 1), PackedState());
            }
            continue;
        }
        int nTaken = m_php != kNoPhp ? StepPhp(i) : StepMarkup(i);
        i += nTaken > 0 ? nTaken : 0;
        if (nTaken == 0)
            continue;
    }
    // The last line may have no line end to close a name, and MarkupStyle alone would paint an
    // unknown tag as a known one.
    if (m_php == kNoPhp && (m_markup == kTagName || m_markup == kAttrName || m_markup == kValue))
        EndName(nEnd);
    ColourTo(nEnd, m_php != kNoPhp ? PhpStyle() : MarkupStyle());
    if (nEnd > 0)
        m_buffer.LineData().SetState(m_buffer.LineFromPosition(nEnd - 1), PackedState());
}
}

void CLexerHypertext::Style(CTextBuffer& buffer, int nStart, int nEnd, int nState, const CKeywordLists& keywords,
                            bool bXml)
{
    CHypertextStyler(buffer, nStart, nState, keywords, bXml).Run(nStart, nEnd);
}
