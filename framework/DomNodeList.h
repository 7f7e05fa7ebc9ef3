#pragma once
// A snapshot list of own-DOM nodes.
#include <vector>
#include "framework/DomNode.h"

class CDomNodeList : public CHtmlNodeList
{
public:
    // Takes a reference on each node.
    explicit CDomNodeList(const std::vector<CDomNode*>& nodes);

    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override;
    int GetLength() override { return static_cast<int>(m_nodes.size()); }
    CHtmlNode* Item(int nIndex) override;

private:
    ~CDomNodeList() override;
    ULONG m_nRefs = 1;
    std::vector<CDomNode*> m_nodes;
};
