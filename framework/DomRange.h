#pragma once
// A range of the own DOM between two points: (text node, unit offset) or
// (element, child offset). Holds a reference on both nodes.
#include <string>
#include <vector>
#include "framework/DomNode.h"

class CDomRange
{
public:
    CDomRange() = default;
    CDomRange(CDomNode* pStart, int nStart, CDomNode* pEnd, int nEnd);
    CDomRange(const CDomRange& other) : CDomRange(other.m_pStart, other.m_nStart, other.m_pEnd, other.m_nEnd) {}
    CDomRange& operator=(const CDomRange& other);
    ~CDomRange();

    bool IsSet() const { return m_pStart != nullptr; }
    bool IsCollapsed() const { return m_pStart == m_pEnd && m_nStart == m_nEnd; }
    static bool IsValidPoint(const CDomNode* pNode, int nOffset);

    // The nearest element holding both ends.
    CDomNode* CommonElement() const;
    // Splits text nodes cut by the ends, so that the range holds whole nodes.
    void SplitEnds();
    // The outermost nodes wholly inside the range, in document order.
    std::vector<CDomNode*> ContainedNodes() const;
    std::wstring Html() const;
    std::wstring Text() const;
    // Moves the start by the units inside its text node, not past the end; false where it cannot.
    bool MoveStart(int nUnits);
    // Removes the contents and parses pszHtml in their place; the range becomes a caret after it.
    void Replace(LPCWSTR pszHtml);

private:
    void Set(CDomNode* pStart, int nStart, CDomNode* pEnd, int nEnd);
    void Clear();
    CDomNode* Root() const;
    CDomNode* m_pStart = nullptr;
    int m_nStart = 0;
    CDomNode* m_pEnd = nullptr;
    int m_nEnd = 0;
};
