#pragma once
// Regular expressions within one line: . [...] [^...] * + ? ^ $ \< \>,
// groups \( \) numbered 1 to 9 and back references \1 to \9.
// Matching keeps a step budget, so a pattern that would backtrack without end
// over a long line gives up instead.
#include <bitset>
#include <string>
#include <vector>

class CRegexSearch
{
public:
    enum { kMaxTags = 10 };
    enum EResult { kNoMatch, kMatch, kGaveUp };

    // FALSE for a pattern that is not valid (unbalanced group, open class, bad back reference).
    bool Compile(const char* pPattern, int nLength, bool bMatchCase, const unsigned char* pFold);
    // Looks for the first match that starts at nFrom or after in the line.
    // On kMatch the tags hold line offsets: tag 0 the whole match.
    EResult Execute(const char* pLine, int nLineLength, int nFrom);
    // Steps allowed to all Execute calls until the next Compile or ResetBudget.
    void ResetBudget(long long nSteps = 50000000) { m_nBudget = nSteps; }

    int m_tagStart[kMaxTags];
    int m_tagEnd[kMaxTags];

private:
    enum ENode { kChar, kAny, kClass, kLineStart, kLineEnd, kWordStart, kWordEnd, kOpen, kClose, kBackRef };
    enum EClosure { kOnce, kStar, kPlus, kOptional };
    struct SNode
    {
        ENode type;
        EClosure closure;
        unsigned char ch;
        int nTag;
        std::bitset<256> set;
    };

    bool MatchOne(const SNode& node, unsigned char ch) const;
    bool MatchFrom(int nNode, int nPos);
    bool IsWord(int nPos) const;
    unsigned char Fold(unsigned char ch) const { return m_pFold && !m_bMatchCase ? m_pFold[ch] : ch; }

    std::vector<SNode> m_nodes;
    bool m_bMatchCase = true;
    const unsigned char* m_pFold = nullptr;
    const unsigned char* m_pLine = nullptr;
    int m_nLineLength = 0;
    long long m_nBudget = 0;
    bool m_bGaveUp = false;
};
