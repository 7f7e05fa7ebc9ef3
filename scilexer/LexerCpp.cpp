/*
 * Colours C and C++ text in one forward pass, with a state machine whose states are the style
 * numbers themselves. A styler object remembers where the unpainted run begins; when the state
 * changes, the run is painted up to that point and a new one starts. Words are looked up once they
 * end, because the style depends on the whole word. The state at each line end goes into the line
 * data, so a later call can resume at the next line.
 */
#include "scilexer/LexerCpp.h"

#include <cstring>

namespace
{
bool IsIdentifierStart(unsigned char ch)
{
    return ch == '_' || ch >= 0x80 || ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z');
}

bool IsDigit(unsigned char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsOperator(unsigned char ch)
{
    return ch && strchr("%^&*()-+=|{}[]:;<>,/?!.~", ch) != nullptr;
}

class CCppStyler
{
public:
    CCppStyler(CTextBuffer& buffer, int nStart, const CKeywordLists& keywords, bool bIgnoreCase)
        : m_nSegment(nStart), m_buffer(buffer), m_keywords(keywords), m_bIgnoreCase(bIgnoreCase)
    {
    }

    // Paints up to nEnd, exclusive, and starts the next run there, so runs follow each other
    // without gaps.
    void ColourTo(int nEnd, int nStyle)
    {
        m_buffer.SetStyles(m_nSegment, nEnd - m_nSegment, (unsigned char)nStyle);
        m_nSegment = nEnd;
    }

    int IdentifierStyle(int nEnd) const
    {
        // Reads the pending run, so it must be called before ColourTo moves m_nSegment. A word in
        // both lists gets kWord.
        std::string strWord = m_buffer.GetRange(m_nSegment, nEnd - m_nSegment);
        if (m_keywords.Contains(0, strWord, m_bIgnoreCase))
            return CLexerCpp::kWord;
        if (m_keywords.Contains(1, strWord, m_bIgnoreCase))
            return CLexerCpp::kWord2;
        return CLexerCpp::kIdentifier;
    }

    int m_nSegment;

private:
    CTextBuffer& m_buffer;
    const CKeywordLists& m_keywords;
    bool m_bIgnoreCase;
};
}

void CLexerCpp::Style(CTextBuffer& buffer, int nStart, int nEnd, int nState, const CKeywordLists& keywords,
                      bool bIgnoreCase)
{
    CCppStyler styler(buffer, nStart, keywords, bIgnoreCase);
    bool bContinued = false;   // the line's last character so far is a backslash
    bool bLineHasCode = false;  // a "#" here is no directive
    int i = nStart;
    while (i < nEnd)
    {
        unsigned char ch = buffer.UCharAt(i), chNext = buffer.UCharAt(i + 1);
        if (ch == '\r' || ch == '\n')
        {
            if (nState == kCommentLine || nState == kCommentLineDoc || nState == kNumber ||
                (nState == kPreprocessor && !bContinued))
            {
                styler.ColourTo(i, nState);
                nState = kDefault;
            }
            else if ((nState == kString || nState == kCharacter) && !bContinued)
            {
                styler.ColourTo(i, kStringEol);
                nState = kDefault;
            }
            else if (nState == kIdentifier)
            {
                styler.ColourTo(i, styler.IdentifierStyle(i));
                nState = kDefault;
            }
            ++i;
            // In a CR LF pair this waits for the LF. Were bContinued cleared at the CR, a
            // directive ending in a backslash would be closed at the LF.
            if (ch == '\n' || chNext != '\n')
            {
                styler.ColourTo(i, nState);
                buffer.LineData().SetState(buffer.LineFromPosition(i - 1), nState);
                bContinued = bLineHasCode = false;
            }
            continue;
        }
        // A case that breaks lets the code below the switch update the line flags and take one
        // byte. One that continues has moved i itself or wants the same byte read again in the new
        // state.
        switch (nState)
        {
        case kDefault:
            if (ch == '/' && chNext == '*')
            {
                styler.ColourTo(i, kDefault);
                unsigned char chThird = buffer.UCharAt(i + 2);
                nState = (chThird == '*' && buffer.UCharAt(i + 3) != '/') || chThird == '!' ? kCommentDoc : kComment;
                i += 2;
                continue;
            }
            if (ch == '/' && chNext == '/')
            {
                styler.ColourTo(i, kDefault);
                unsigned char chThird = buffer.UCharAt(i + 2);
                nState = chThird == '/' || chThird == '!' ? kCommentLineDoc : kCommentLine;
                i += 2;
                continue;
            }
            if (ch == '"' || ch == '\'' || (ch == '#' && !bLineHasCode) || IsDigit(ch) ||
                (ch == '.' && IsDigit(chNext)) || IsIdentifierStart(ch))
            {
                styler.ColourTo(i, kDefault);
                nState = ch == '"' ? kString
                       : ch == '\'' ? kCharacter
                       : ch == '#' ? kPreprocessor
                       : IsIdentifierStart(ch) ? kIdentifier : kNumber;
            }
            else if (IsOperator(ch))
            {
                styler.ColourTo(i, kDefault);
                styler.ColourTo(i + 1, kOperator);
            }
            break;
        case kComment:
        case kCommentDoc:
            if (ch == '*' && chNext == '/')
            {
                styler.ColourTo(i + 2, nState);
                nState = kDefault;
                i += 2;
                continue;
            }
            break;
        case kString:
        case kCharacter:
            // An escaped quote is stepped over with its backslash. A backslash before a line end
            // is left to the code below the switch, which sets bContinued.
            if (ch == '\\' && chNext != '\r' && chNext != '\n')
            {
                i += 2;
                bLineHasCode = true;
                continue;
            }
            if (ch == (nState == kString ? '"' : '\''))
            {
                styler.ColourTo(i + 1, nState);
                nState = kDefault;
                ++i;
                bLineHasCode = true;
                continue;
            }
            break;
        case kPreprocessor:
            if (ch == '/' && (chNext == '/' || chNext == '*'))
            {
                styler.ColourTo(i, kPreprocessor);
                nState = kDefault;
                continue;  // the comment starts in the default state
            }
            break;
        case kNumber:
            // A sign belongs to the number just after an e: "1e+5" is one number, but in "1+5" the
            // '+' ends it. Letters allow for 0x1F and 10UL.
            if (!(IsDigit(ch) || IsIdentifierStart(ch) || ch == '.' ||
                  ((ch == '+' || ch == '-') && (buffer.UCharAt(i - 1) | 0x20) == 'e')))
            {
                styler.ColourTo(i, kNumber);
                nState = kDefault;
                continue;
            }
            break;
        case kIdentifier:
            if (!(IsIdentifierStart(ch) || IsDigit(ch)))
            {
                styler.ColourTo(i, styler.IdentifierStyle(i));
                nState = kDefault;
                continue;
            }
            break;
        default:
            break;
        }
        if (ch != ' ' && ch != '\t')
        {
            bContinued = ch == '\\';
            // Comment text is not code, so a "#" after a closed block comment can still start a
            // directive.
            if (nState != kComment && nState != kCommentDoc)
                bLineHasCode = true;
        }
        ++i;
    }
    styler.ColourTo(nEnd, nState == kIdentifier ? styler.IdentifierStyle(nEnd) : nState);
    // These four states cannot outlive a line, so kDefault is stored when the text ends inside one
    // of them.
    if (nEnd > nStart)
        buffer.LineData().SetState(buffer.LineFromPosition(nEnd - 1), nState == kIdentifier || nState == kNumber ||
                                   nState == kCommentLine || nState == kCommentLineDoc ? kDefault : nState);
}
