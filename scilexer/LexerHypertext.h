#pragma once
// The hypertext lexer of HTML, XML, ASP and PHP pages: SCE_H_* styles 0 to 21,
// and PHP between "<?php" (or "<?") and "?>" in SCE_HPHP_* styles 118 to 127.
// XML has no PHP: "<?name ... ?>" is an XML declaration there. Keyword list 0
// names the known tags and attributes, list 4 the PHP keywords.
#include "scilexer/KeywordLists.h"
#include "scilexer/TextBuffer.h"

class CLexerHypertext
{
public:
    enum
    {
        kDefault = 0, kTag = 1, kTagUnknown = 2, kAttribute = 3, kAttributeUnknown = 4, kNumber = 5,
        kDoubleString = 6, kSingleString = 7, kOther = 8, kComment = 9, kEntity = 10, kTagEnd = 11,
        kXmlStart = 12, kXmlEnd = 13, kAsp = 15, kCdata = 17, kQuestion = 18, kValue = 19, kSgml = 21,
        kPhpDefault = 118, kPhpDoubleString = 119, kPhpSingleString = 120, kPhpWord = 121, kPhpNumber = 122,
        kPhpVariable = 123, kPhpComment = 124, kPhpCommentLine = 125, kPhpStringVariable = 126,
        kPhpOperator = 127
    };
    // Styles [nStart, nEnd), whole lines, from nState; stores each line's end state.
    static void Style(CTextBuffer& buffer, int nStart, int nEnd, int nState, const CKeywordLists& keywords,
                      bool bXml);
};
