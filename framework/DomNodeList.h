#pragma once
// A snapshot list of own-DOM nodes.
#include <vector>
#include "framework/DomNode.h"
#include "framework/HtmlRefCounted.h"

class CDomNodeList : public CHtmlRefCounted<CHtmlNodeList>
{
public:
    // Takes a reference on each node.
    explicit CDomNodeList(const std::vector<CDomNode*>& nodes);

    int GetLength() override { return static_cast<int>(m_nodes.size()); }
    CHtmlNode* Item(int nIndex) override;

private:
    ~CDomNodeList() override;
    std::vector<CDomNode*> m_nodes;
};
