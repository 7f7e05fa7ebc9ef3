// The figures of the note statistics page and the page itself ("Stat.html").
#pragma once

#include <functional>
#include "framework/String.h"
#include "model/BaseContentNode.h"

class XMLelement;

class CNoteStatistics
{
public:
    // A note's body text as its folder reads it.
    using TextReader = std::function<CString(XMLelement& note)>;

    // Bodies are looked up among aBodies by the subtree's "content" keys for their kinds, each
    // text read by readText. The view's text and line count describe a rich-text note only
    // (the view shows it).
    CNoteStatistics(XMLelement& note, const CBodyArray& aBodies, const TextReader& readText,
                    const CString& strViewText, int nViewLines);

    CString BuildPage() const;
    // The head of the program's report pages, up to their opened form.
    static const char* PageHead();

    // Blanks counted after folding double blanks and line ends, plus one for a non-empty text.
    static int CountWords(const CString& strText);

    int m_nSubnotes = 0;
    int m_nSize = 0;
    int m_nCharacters = 0;
    int m_nWords = 0;
    int m_nLines = 0;
    int m_aCount[3] = {0, 0, 0}; // bodies by kind: plain text, HTML, rich text
    int m_aBytes[3] = {0, 0, 0};

private:
    const XMLelement& m_note;
};
