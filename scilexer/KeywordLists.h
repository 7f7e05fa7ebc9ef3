#pragma once
// The keyword lists a lexer reads (SCI_SETKEYWORDS): up to nine lists of
// words separated by white space.
#include <string>
#include <unordered_set>

class CKeywordLists
{
public:
    enum { kLists = 9 };
    void Set(int nList, const char* pWords);
    bool Contains(int nList, const std::string& strWord, bool bIgnoreCase) const;
    bool IsEmpty(int nList) const { return nList < 0 || nList >= kLists || m_words[nList].empty(); }

private:
    std::unordered_set<std::string> m_words[kLists];
    std::unordered_set<std::string> m_lowerWords[kLists];
};
