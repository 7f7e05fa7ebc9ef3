#pragma once
// Writes own-DOM nodes as the engine writes them: upper-case tags, plain
// attribute values bare, end tags (but for a P or LI that had none), a line
// break before each block, every unit outside 1 to 126 as "&#x%04X;".
#include <string>

class CDomNode;

class CDomSerializer
{
public:
    static void Write(const CDomNode* pNode, bool bOuter, std::wstring& out);
    static void WriteText(const std::wstring& strText, std::wstring& out);
    // The text of the subtree: a line break before each block and for each BR.
    static void WriteInnerText(const CDomNode* pNode, std::wstring& out);
};
