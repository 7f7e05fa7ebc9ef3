/*
 * Keeps two points in a DOM tree and reads, walks or replaces what lies between them.
 * ContainedNodes is the centre: it finds the outermost whole nodes, and Html and Text add the cut
 * pieces of text at both ends without changing the tree. Replace does change it: SplitEnds first
 * turns cut text into whole nodes, then the contained nodes are taken out and the parsed ones put
 * in. The points are expected in document order, start before end. Set and Clear handle the
 * references on both nodes.
 */
#include "framework/DomRange.h"
#include <algorithm>
#include <unordered_set>
#include "framework/DomParser.h"
#include "framework/DomSerializer.h"
#include "framework/DomTags.h"

namespace
{
bool IsText(const CDomNode* p) { return p->Kind() == CHtmlNode::kindText; }
// The largest offset a point in the node may have: text units for a text node, children for an
// element.
int Length(const CDomNode* p) { return IsText(p) ? static_cast<int>(p->TextLength()) : p->ChildCount(); }
}

CDomRange::CDomRange(CDomNode* pStart, int nStart, CDomNode* pEnd, int nEnd)
{
    Set(pStart, nStart, pEnd, nEnd);
}

CDomRange& CDomRange::operator=(const CDomRange& other)
{
    if (this != &other)
        Set(other.m_pStart, other.m_nStart, other.m_pEnd, other.m_nEnd);
    return *this;
}

CDomRange::~CDomRange()
{
    Clear();
}

void CDomRange::Set(CDomNode* pStart, int nStart, CDomNode* pEnd, int nEnd)
{
    // The new references are taken before the old ones are dropped, because both may be the same
    // node, and releasing first could destroy it.
    if (pStart)
        pStart->AddRef();
    if (pEnd)
        pEnd->AddRef();
    Clear();
    m_pStart = pStart;
    m_nStart = nStart;
    m_pEnd = pEnd;
    m_nEnd = nEnd;
}

void CDomRange::Clear()
{
    if (m_pStart)
        m_pStart->Release();
    if (m_pEnd)
        m_pEnd->Release();
    // Null pointers make a second Clear harmless and IsSet false; the offsets keep their old
    // numbers.
    m_pStart = m_pEnd = nullptr;
}

bool CDomRange::IsValidPoint(const CDomNode* pNode, int nOffset)
{
    // The offset may equal the length, meaning the place after the last unit or child: "abc"
    // allows 0 to 3.
    return pNode && (IsText(pNode) || pNode->IsElement()) && nOffset >= 0 && nOffset <= Length(pNode);
}

CDomNode* CDomRange::Root() const
{
    CDomNode* p = m_pStart;
    // The topmost ancestor of the start, which bounds the walks in ContainedNodes.
    while (p && p->Parent())
        p = p->Parent();
    return p;
}

CDomNode* CDomRange::CommonElement() const
{
    if (!IsSet())
        return nullptr;
    std::unordered_set<const CDomNode*> starts;
    // Collects the start node and all its ancestors; the first element on the way up from the end
    // that is among them is the nearest. An end may itself be the answer when it holds the other.
    // Null when the two lie in different trees.
    for (CDomNode* p = m_pStart; p; p = p->Parent())
        starts.insert(p);
    for (CDomNode* p = m_pEnd; p; p = p->Parent())
        if (starts.count(p) && p->IsElement())
            return p;
    return nullptr;
}

void CDomRange::SplitEnds()
{
    CDomNode* pStart = m_pStart;
    int nStart = m_nStart;
    CDomNode* pEnd = m_pEnd;
    int nEnd = m_nEnd;
    // The end is split first, so the start offset still fits its node. For "abcdef" from 2 to 4
    // this leaves "abcd" and "ef"; the start split then gives "ab" and "cd", and the end moves to
    // "cd" with offset 4 - 2 = 2. Offsets at either edge split nothing, which avoids empty text
    // nodes.
    if (IsText(pEnd) && nEnd > 0 && nEnd < Length(pEnd))
        pEnd->SplitText(nEnd);
    if (IsText(pStart) && nStart > 0 && nStart < Length(pStart))
    {
        CDomNode* pAfter = pStart->SplitText(nStart);
        if (pEnd == pStart)
        {
            pEnd = pAfter;
            nEnd -= nStart;
        }
        pStart = pAfter;
        nStart = 0;
    }
    Set(pStart, nStart, pEnd, nEnd);
}

std::vector<CDomNode*> CDomRange::ContainedNodes() const
{
    std::vector<CDomNode*> nodes;
    if (!IsSet())
        return nodes;
    const CDomNode* pRoot = Root();
    CDomNode* pFirst;
    // Text cut by the start is not whole, so the walk begins after it. Html and Text treat a range
    // inside one text node before calling here, and Replace splits first; otherwise the first node
    // could lie behind pStop.
    if (IsText(m_pStart))
        pFirst = m_nStart == 0 ? m_pStart : m_pStart->NextInOrder(pRoot, true);
    else
        pFirst = m_nStart < Length(m_pStart) ? m_pStart->ChildAt(m_nStart) : m_pStart->NextInOrder(pRoot, true);
    CDomNode* pStop;
    std::unordered_set<const CDomNode*> holdsEnd;
    if (IsText(m_pEnd))
    {
        // An end text node counts as whole when the offset reaches its length; then the walk stops
        // behind it and the node itself may be taken. An empty text node is left out.
        bool whole = m_nEnd == Length(m_pEnd) && m_nEnd > 0;
        pStop = whole ? m_pEnd->NextInOrder(pRoot, true) : m_pEnd;
        for (CDomNode* p = whole ? m_pEnd->Parent() : m_pEnd; p; p = p->Parent())
            holdsEnd.insert(p);
    }
    else
    {
        pStop = m_nEnd < Length(m_pEnd) ? m_pEnd->ChildAt(m_nEnd) : m_pEnd->NextInOrder(pRoot, true);
        for (CDomNode* p = m_pEnd; p; p = p->Parent())
            holdsEnd.insert(p);
    }
    for (CDomNode* p = pFirst; p && p != pStop;)
    {
        // A node that holds the end is not wholly inside, so it is entered instead of taken. With
        // the end at the last unit of the text in a P, the text is listed and the P is not.
        if (holdsEnd.count(p))
        {
            p = p->First() ? p->First() : p->NextInOrder(pRoot, true);
            continue;
        }
        nodes.push_back(p);
        // Skips the children of a node just taken, so no listed node lies inside another.
        p = p->NextInOrder(pRoot, true);
    }
    return nodes;
}

std::wstring CDomRange::Html() const
{
    std::wstring html;
    if (!IsSet())
        return html;
    if (m_pStart == m_pEnd && IsText(m_pStart))
    {
        CDomSerializer::WriteText(m_pStart->Text().substr(m_nStart, m_nEnd - m_nStart), html);
        return html;
    }
    // With offset 0 the start node is whole and comes from ContainedNodes, so nothing is written
    // twice. From 1 in "abc" to 2 in "def" the pieces are "bc", the nodes between, and "de".
    if (IsText(m_pStart) && m_nStart > 0)
        CDomSerializer::WriteText(m_pStart->Text().substr(m_nStart), html);
    for (CDomNode* p : ContainedNodes())
        CDomSerializer::Write(p, true, html);
    if (IsText(m_pEnd) && m_nEnd < Length(m_pEnd))
        CDomSerializer::WriteText(m_pEnd->Text().substr(0, m_nEnd), html);
    return html;
}

std::wstring CDomRange::Text() const
{
    std::wstring text;
    if (!IsSet())
        return text;
    if (m_pStart == m_pEnd && IsText(m_pStart))
        return m_pStart->Text().substr(m_nStart, m_nEnd - m_nStart);
    if (IsText(m_pStart) && m_nStart > 0)
        text += m_pStart->Text().substr(m_nStart);
    for (CDomNode* p : ContainedNodes())
    {
        // Blocks stand on lines of their own, as in the element's inner text.
        const bool bBlock = p->IsElement() && CDomTags::IsBlock(p->Tag());
        if (bBlock && !text.empty() && text.compare(text.size() - std::min<size_t>(2, text.size()), 2, L"\r\n") != 0)
            text += L"\r\n";
        // WriteInnerText covers the children of a node, so a text node must be added here.
        if (IsText(p))
            text += p->Text();
        else
            CDomSerializer::WriteInnerText(p, text);
    }
    if (IsText(m_pEnd) && m_nEnd < Length(m_pEnd))
        text += m_pEnd->Text().substr(0, m_nEnd);
    return text;
}

bool CDomRange::MoveStart(int nUnits)
{
    if (!m_pStart || m_pStart->Kind() != CHtmlNode::kindText)
        return false;
    const int nStart = m_nStart + nUnits;
    // The end limits the start only when both lie in the same text node; otherwise the text's
    // length does. On failure the start stays where it was.
    if (nStart < 0 || nStart > (int)m_pStart->Text().size() || (m_pStart == m_pEnd && nStart > m_nEnd))
        return false;
    m_nStart = nStart;
    return true;
}

void CDomRange::Replace(LPCWSTR pszHtml)
{
    SplitEnds();
    // The insertion point: the container of the start and the node before it, which stays.
    CDomNode* pParent = IsText(m_pStart) ? m_pStart->Parent() : m_pStart;
    // For a text start at offset 0 the node itself belongs to the contents, so its predecessor is
    // the anchor; at a later offset the start node stays and is the anchor. Null means the
    // insertion goes to the front.
    CDomNode* pBefore = IsText(m_pStart) ? (m_nStart == 0 ? m_pStart->Prev() : m_pStart)
                                         : (m_nStart > 0 ? m_pStart->ChildAt(m_nStart - 1) : nullptr);
    if (!pParent)
        return;
    // Own references keep both nodes alive while nodes are detached and the range is set anew.
    pParent->AddRef();
    if (pBefore)
        pBefore->AddRef();
    // The list is complete before the first node is detached, so the removals cannot disturb the
    // walk.
    for (CDomNode* p : ContainedNodes())
        p->Detach();
    // A node before the start that the range held went with the contents.
    if (pBefore && pBefore->Parent() != pParent)
    {
        pBefore->Release();
        pBefore = nullptr;
    }
    // Looked up after the removal, since the node that followed before may be gone.
    CDomNode* pNext = pBefore ? pBefore->Next() : pParent->First();
    for (CDomNode* p : CDomParser::ParseFragment(pszHtml ? pszHtml : L"", pParent->Tag()))
    {
        // Inserting each node before the same pNext keeps them in their parsed order. A null
        // pszHtml parses as empty text, so the call just deletes.
        pParent->InsertBefore(p, pNext);
        p->Release();
    }
    // The caret sits right after the new nodes: one node kept in front and two inserted give
    // offset 3.
    int nCaret = pNext ? pNext->IndexInParent() : pParent->ChildCount();
    Set(pParent, nCaret, pParent, nCaret);
    if (pBefore)
        pBefore->Release();
    pParent->Release();
}
