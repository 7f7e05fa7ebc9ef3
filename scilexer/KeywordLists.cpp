/*
 * Keeps each keyword list twice, as given and in lower case, so that Contains can ignore case by
 * lowering only the word asked for.
 */
#include "scilexer/KeywordLists.h"

#include <cctype>
#include <sstream>

namespace
{
std::string Lower(std::string str)
{
    // tolower is undefined for negative values other than EOF, hence the cast for bytes from 0x80
    // up.
    for (char& ch : str)
        ch = (char)tolower((unsigned char)ch);
    return str;
}
}

void CKeywordLists::Set(int nList, const char* pWords)
{
    if (nList < 0 || nList >= kLists)
        return;
    // Set replaces the list; null or blank text leaves it empty.
    m_words[nList].clear();
    m_lowerWords[nList].clear();
    std::istringstream in(pWords ? pWords : "");
    std::string strWord;
    while (in >> strWord)
    {
        m_words[nList].insert(strWord);
        m_lowerWords[nList].insert(Lower(strWord));
    }
}

bool CKeywordLists::Contains(int nList, const std::string& strWord, bool bIgnoreCase) const
{
    if (IsEmpty(nList))
        return false;
    return bIgnoreCase ? m_lowerWords[nList].count(Lower(strWord)) > 0 : m_words[nList].count(strWord) > 0;
}
