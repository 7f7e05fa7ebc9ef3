/*
 * Brings the buffer's styles up to date as far as a position and records how far they reach. The
 * range is widened to whole lines, because a lexer resumes from the state stored for the line
 * before. A language without a lexer gets style 0.
 */
#include "scilexer/Lexers.h"
#include "scilexer/LexerCpp.h"
#include "scilexer/LexerHypertext.h"
#include "scilexer/ScintillaMessages.h"

void CLexers::Colourise(CTextBuffer& buffer, int nLexer, const CKeywordLists& keywords, int nEnd)
{
    nEnd = buffer.Clamp(nEnd);
    int nStyled = buffer.EndStyled();
    if (nStyled >= nEnd)
        return;
    int nLine = buffer.LineFromPosition(nStyled);
    int nStart = buffer.LineStart(nLine);
    int nState = nLine > 0 ? buffer.LineData().State(nLine - 1) : 0;
    int nLastLine = buffer.LineFromPosition(nEnd > 0 ? nEnd - 1 : 0);
    nEnd = nLastLine + 1 < buffer.Lines() ? buffer.LineStart(nLastLine + 1) : buffer.Length();
    switch (nLexer)
    {
    case SCLEX_CPP:
    case SCLEX_CPPNOCASE:
        CLexerCpp::Style(buffer, nStart, nEnd, nState, keywords, nLexer == SCLEX_CPPNOCASE);
        break;
    case SCLEX_HTML:
    case SCLEX_XML:
    case SCLEX_ASP:
    case SCLEX_PHP:
        CLexerHypertext::Style(buffer, nStart, nEnd, nState, keywords, nLexer == SCLEX_XML);
        break;
    default:
        StyleNull(buffer, nStart, nEnd);
        break;
    }
    buffer.SetEndStyled(nEnd);
}

void CLexers::StyleNull(CTextBuffer& buffer, int nStart, int nEnd)
{
    buffer.SetStyles(nStart, nEnd - nStart, 0);
    // States are cleared as well, since numbers left by one lexer would mislead the next.
    int nLastLine = buffer.LineFromPosition(nEnd);
    for (int nLine = buffer.LineFromPosition(nStart); nLine <= nLastLine; ++nLine)
        buffer.LineData().SetState(nLine, 0);
}
