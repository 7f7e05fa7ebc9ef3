/*
 * Turns a pattern into a flat list of nodes and matches that list against the bytes of one line by
 * backtracking. Compile comes first; Execute then tries one start after another and hands each to
 * MatchFrom, which walks the nodes and writes the group bounds into the tags. The fold table and
 * the line are kept as bare pointers, so both must stay alive while matching runs.
 */
#include "scilexer/RegexSearch.h"
#include "scilexer/TextBuffer.h"

#include <cstring>

namespace
{
const int kMaxNodes = 2000;  // bounds the depth of matching

unsigned char EscapedChar(unsigned char ch)
{
    switch (ch)
    {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    default: return ch;
    }
}
}

bool CRegexSearch::Compile(const char* pPattern, int nLength, bool bMatchCase, const unsigned char* pFold)
{
    m_nodes.clear();
    m_bMatchCase = bMatchCase;
    m_pFold = pFold;
    ResetBudget();
    if (!pPattern || nLength <= 0)
        return false;
    const unsigned char* p = (const unsigned char*)pPattern;
    int nOpenTags[kMaxTags], nOpen = 0, nNextTag = 1, nClosed = 0;
    for (int i = 0; i < nLength; ++i)
    {
        if ((int)m_nodes.size() >= kMaxNodes)
            return false;
        unsigned char ch = p[i];
        SNode node{ kChar, kOnce, 0, 0, {} };
        bool bAtom = true;  // a single character that a closure may follow
        if (ch == '^' && i == 0)
            node.type = kLineStart, bAtom = false;
        else if (ch == '$' && i == nLength - 1)
            node.type = kLineEnd, bAtom = false;
        else if (ch == '.')
            node.type = kAny;
        else if ((ch == '*' || ch == '+' || ch == '?') && !m_nodes.empty() && m_nodes.back().closure == kOnce &&
                 (m_nodes.back().type == kChar || m_nodes.back().type == kAny || m_nodes.back().type == kClass))
        {
            // The closure is stored in the node before it, so ab* makes two nodes, a once and b
            // starred. Where no single character without a closure stands before it, the sign is
            // an ordinary character: the * in *a, the second * in a**, or one after \).
            m_nodes.back().closure = ch == '*' ? kStar : (ch == '+' ? kPlus : kOptional);
            continue;
        }
        else if (ch == '[')
        {
            node.type = kClass;
            ++i;
            bool bNegate = i < nLength && p[i] == '^';
            if (bNegate)
                ++i;
            // A ] right after [ or [^ is a member, not the end: []a] holds ] and a.
            bool bFirst = true;
            for (; i < nLength && (p[i] != ']' || bFirst); ++i, bFirst = false)
            {
                unsigned char chFrom = p[i];
                if (chFrom == '\\' && i + 1 < nLength)
                    chFrom = EscapedChar(p[++i]);
                unsigned char chTo = chFrom;
                if (i + 2 < nLength && p[i + 1] == '-' && p[i + 2] != ']')
                {
                    chTo = p[i + 2];
                    i += 2;
                    if (chTo == '\\' && i + 1 < nLength)
                        chTo = EscapedChar(p[++i]);
                    if (chTo < chFrom)
                        return false;
                }
                // c is an int because an unsigned char would wrap from 255 to 0, and a range up to
                // 255 would not end.
                for (int c = chFrom; c <= chTo; ++c)
                {
                    node.set.set(c);
                    if (!bMatchCase && pFold)
                        node.set.set(pFold[c]);
                }
            }
            if (i >= nLength)
                return false;  // no closing bracket
            // MatchOne tests the line's byte unfolded, so the set must hold each byte that folds
            // to a member. This has to precede the negation, so that [^a] without case excludes A
            // as well as a.
            if (!bMatchCase && pFold)
                for (int c = 0; c < 256; ++c)
                    if (node.set.test(pFold[c]))
                        node.set.set(c);
            if (bNegate)
                node.set.flip();
        }
        else if (ch == '\\' && i + 1 < nLength)
        {
            unsigned char chNext = p[++i];
            bAtom = false;
            if (chNext == '(')
            {
                if (nNextTag >= kMaxTags)
                    return false;
                node.type = kOpen;
                // Groups are numbered by their opening, and the stack gives a \) the innermost
                // open one: in \(a\(b\)\) the first \) closes group 2. Tag 0 is the whole match,
                // which leaves 1 to 9 for groups.
                node.nTag = nOpenTags[nOpen++] = nNextTag++;
            }
            else if (chNext == ')')
            {
                if (nOpen == 0)
                    return false;
                node.type = kClose;
                node.nTag = nOpenTags[--nOpen];
                nClosed = node.nTag > nClosed ? node.nTag : nClosed;
            }
            else if (chNext >= '1' && chNext <= '9')
            {
                node.type = kBackRef;
                node.nTag = chNext - '0';
                // A reference to a group still open compiles but cannot match, since that group's
                // end is still -1 then.
                if (node.nTag >= nNextTag)
                    return false;
            }
            else if (chNext == '<')
                node.type = kWordStart;
            else if (chNext == '>')
                node.type = kWordEnd;
            else
            {
                node.ch = Fold(EscapedChar(chNext));
                bAtom = true;
            }
        }
        else if (ch == '\\')
            return false;  // a pattern ending in a lone backslash
        else
            node.ch = Fold(ch);
        (void)bAtom;
        m_nodes.push_back(node);
    }
    return nOpen == 0 && !m_nodes.empty();
}

bool CRegexSearch::MatchOne(const SNode& node, unsigned char ch) const
{
    switch (node.type)
    {
    case kChar: return Fold(ch) == node.ch;
    case kAny: return true;
    case kClass: return node.set.test(ch);
    default: return false;
    }
}

// Positions outside the line count as no word, so a word may start at 0 and end at the line's
// length.
bool CRegexSearch::IsWord(int nPos) const
{
    return nPos >= 0 && nPos < m_nLineLength && CTextBuffer::IsWordByte(m_pLine[nPos]);
}

// Walks the nodes in a loop and calls itself only at a node with a closure, to try the rest of the
// pattern after each possible run. The recursion is thus no deeper than the number of closures.
bool CRegexSearch::MatchFrom(int nNode, int nPos)
{
    for (; nNode < (int)m_nodes.size(); ++nNode)
    {
        if (--m_nBudget < 0)
        {
            m_bGaveUp = true;
            return false;
        }
        const SNode& node = m_nodes[nNode];
        switch (node.type)
        {
        case kChar:
        case kAny:
        case kClass:
            if (node.closure != kOnce)
            {
                int nMax = node.closure == kOptional ? 1 : m_nLineLength - nPos;
                int nRun = 0;
                while (nRun < nMax && MatchOne(node, m_pLine[nPos + nRun]))
                    ++nRun;
                m_nBudget -= nRun;
                int nMin = node.closure == kPlus ? 1 : 0;
                // The longest run is tried first, then one byte less each time: a*ab on aaab takes
                // three a, fails, and matches with two. After giving up, no level tries further.
                for (int k = nRun; k >= nMin && !m_bGaveUp; --k)
                    if (MatchFrom(nNode + 1, nPos + k))
                        return true;
                return false;
            }
            if (nPos >= m_nLineLength || !MatchOne(node, m_pLine[nPos]))
                return false;
            ++nPos;
            break;
        case kLineStart:
            if (nPos != 0)
                return false;
            break;
        case kLineEnd:
            if (nPos != m_nLineLength)
                return false;
            break;
        case kWordStart:
            if (IsWord(nPos - 1) || !IsWord(nPos))
                return false;
            break;
        case kWordEnd:
            if (!IsWord(nPos - 1) || IsWord(nPos))
                return false;
            break;
        case kOpen:
            // Tags are not restored on backtracking; the walk that succeeds is the last to pass
            // each group node, so its values stand.
            m_tagStart[node.nTag] = nPos;
            break;
        case kClose:
            m_tagEnd[node.nTag] = nPos;
            break;
        case kBackRef:
        {
            // For \(ab\)\1 on abab the group spans 0 to 2, so two bytes are compared from 2 on and
            // the match ends at 4.
            int nStart = m_tagStart[node.nTag], nLength = m_tagEnd[node.nTag] - nStart;
            if (nStart < 0 || nLength < 0)
                return false;
            if (nPos + nLength > m_nLineLength)
                return false;
            for (int i = 0; i < nLength; ++i)
                if (Fold(m_pLine[nStart + i]) != Fold(m_pLine[nPos + i]))
                    return false;
            nPos += nLength;
            break;
        }
        }
    }
    m_tagEnd[0] = nPos;
    return true;
}

CRegexSearch::EResult CRegexSearch::Execute(const char* pLine, int nLineLength, int nFrom)
{
    m_pLine = (const unsigned char*)pLine;
    m_nLineLength = nLineLength;
    m_bGaveUp = false;
    if (m_nodes.empty() || nLineLength < 0 || (nLineLength > 0 && !pLine))
        return kNoMatch;
    const SNode& first = m_nodes[0];
    // The line's length is itself a start, so that $ or x* can match empty at the end; a leading ^
    // is tried at 0 only.
    int nLast = first.type == kLineStart ? 0 : nLineLength;
    for (int nStart = nFrom < 0 ? 0 : nFrom; nStart <= nLast; ++nStart)
    {
        // Only a first byte that must occur exactly as written allows the jump: x* may match
        // nothing, and a folded byte may have several forms.
        if (first.type == kChar && first.closure == kOnce && (m_bMatchCase || !m_pFold))
        {
            // skip ahead to the first byte
            const void* pHit = nStart < nLineLength ? memchr(pLine + nStart, first.ch, nLineLength - nStart) : nullptr;
            if (!pHit)
                return kNoMatch;
            nStart = (int)((const char*)pHit - pLine);
        }
        // A back reference must not see group bounds left by an earlier start.
        for (int i = 0; i < kMaxTags; ++i)
            m_tagStart[i] = m_tagEnd[i] = -1;
        m_tagStart[0] = nStart;
        if (MatchFrom(0, nStart))
            return kMatch;
        if (m_bGaveUp)
            return kGaveUp;
    }
    return kNoMatch;
}
