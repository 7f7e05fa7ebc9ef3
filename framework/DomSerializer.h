#pragma once
// Writes own-DOM nodes as the engine writes them: upper-case tags, plain
// attribute values bare, end tags (but for a P or LI that had none), a line
// break before each block, every unit outside 1 to 126 as "&#x%04X;" but in
// the text of SCRIPT, STYLE, XMP and comments, which is written as it was read.
#include <functional>
#include <string>

class CDomNode;

class CDomSerializer
{
public:
    static void Write(const CDomNode* pNode, bool bOuter, std::wstring& out);
    // Writes as Write does, handing the text on in pieces of some thousand units
    // (the last one may be shorter), so a large tree is never held written out whole.
    typedef std::function<void(const wchar_t* pUnits, size_t nUnits)> PieceFunc;
    static void WriteInPieces(const CDomNode* pNode, bool bOuter, const PieceFunc& piece);
    static void WriteText(const std::wstring& strText, std::wstring& out);
    // Where Write puts the point (a node, and the units into it when it is a text): the
    // offset in what it writes; npos when the node is not written there.
    static size_t WrittenOffset(const CDomNode* pNode, bool bOuter, const CDomNode* pAt, size_t nInto);
    // The text of the subtree: a line break before each block and for each BR.
    static void WriteInnerText(const CDomNode* pNode, std::wstring& out);
};
