#pragma once
// The C and C++ lexer: SCE_C_* styles; words of keyword list 0 are style 5,
// of list 1 style 16.
#include "scilexer/KeywordLists.h"
#include "scilexer/TextBuffer.h"

class CLexerCpp
{
public:
    enum
    {
        kDefault = 0, kComment = 1, kCommentLine = 2, kCommentDoc = 3, kNumber = 4, kWord = 5, kString = 6,
        kCharacter = 7, kPreprocessor = 9, kOperator = 10, kIdentifier = 11, kStringEol = 12,
        kCommentLineDoc = 15, kWord2 = 16
    };
    // Styles [nStart, nEnd), whole lines, from nState; stores each line's end state.
    static void Style(CTextBuffer& buffer, int nStart, int nEnd, int nState, const CKeywordLists& keywords,
                      bool bIgnoreCase);
};
