#pragma once
// Styling of the buffer by the lexer chosen with SCI_SETLEXER. Styling is lazy:
// it starts at the line that holds the first unstyled position, from the state
// the line before it ended in, and goes on to the end of the line that holds
// the position asked for.
#include "scilexer/KeywordLists.h"
#include "scilexer/TextBuffer.h"

class CLexers
{
public:
    // Styles everything before nEnd that is not styled yet.
    static void Colourise(CTextBuffer& buffer, int nLexer, const CKeywordLists& keywords, int nEnd);

private:
    static void StyleNull(CTextBuffer& buffer, int nStart, int nEnd);
};
