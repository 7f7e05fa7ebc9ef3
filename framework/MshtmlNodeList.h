#pragma once
// A snapshot of MSHTML nodes: an element collection or a control range.
#include <vector>
#include <mshtml.h>
#include "framework/HtmlNode.h"
#include "framework/HtmlRefCounted.h"

class CMshtmlNodeList : public CHtmlRefCounted<CHtmlNodeList>
{
public:
    // Each item asked for by index, as name and as index; null without a collection.
    static CHtmlNodeList* FromCollection(IDispatch* pCollection);
    static CHtmlNodeList* FromControlRange(IHTMLControlRange* pRange);

    int GetLength() override { return static_cast<int>(m_nodes.size()); }
    CHtmlNode* Item(int nIndex) override;

private:
    ~CMshtmlNodeList() override;
    std::vector<CHtmlNode*> m_nodes;
};
