#pragma once
// Finding text in the buffer: plain text with match case, whole word and word
// start, or a regular expression, forwards or (when nFrom > nTo) backwards.
#include "scilexer/RegexSearch.h"
#include "scilexer/TextBuffer.h"

#include <string>

class CTextSearch
{
public:
    enum { kNotFound = -1, kInvalid = -2 };

    explicit CTextSearch(CTextBuffer& buffer) : m_buffer(buffer) {}

    // The start of the first hit within [nFrom, nTo) (the last one when nFrom > nTo,
    // within [nTo, nFrom)); kNotFound or kInvalid (a bad pattern, or a regular
    // expression that gave up). pEnd receives the hit's end.
    int Find(int nFrom, int nTo, const char* pText, int nLength, int nFlags, int* pEnd);
    // The replacement with \0 to \9 taken from the last regular-expression hit.
    std::string Substitute(const char* pText, int nLength) const;

    // Lower-case twin of each byte in the buffer's code page.
    const unsigned char* FoldTable() const;

private:
    bool IsWholeWordAt(int nStart, int nEnd, int nFlags) const;
    int FindPlain(int nFrom, int nTo, const std::string& strText, int nFlags);
    int FindRegex(int nFrom, int nTo, const char* pText, int nLength, int nFlags, int* pEnd);

    CTextBuffer& m_buffer;
    CRegexSearch m_regex;
    int m_tagStart[CRegexSearch::kMaxTags] = {};
    int m_tagEnd[CRegexSearch::kMaxTags] = {};
    bool m_bHasTags = false;
};
