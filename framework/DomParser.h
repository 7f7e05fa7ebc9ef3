#pragma once
// Parses HTML text into the own DOM the way the browser's engine builds its
// tree: HTML, HEAD and BODY always, implied end tags, TBODY around bare rows.
// One pass with its own stack; any input gives a tree.
#include <string>
#include <vector>

class CDomNode;
class CDomSourceText;

class CDomParser
{
public:
    // Bytes to UTF-16: a UTF-8 or UTF-16 byte-order mark, else a META charset,
    // else nCodePage (CP_ACP for the ANSI code page). NUL units are dropped.
    static std::wstring DecodeBytes(const char* pBytes, size_t nBytes, unsigned nCodePage);
    // Replaces the children of pDocument by HTML with HEAD and BODY, read from the source.
    static void ParseDocument(CDomSourceText& source, CDomNode* pDocument);
    // The top nodes of a fragment parsed inside an element of that tag (one reference each).
    static std::vector<CDomNode*> ParseFragment(const std::wstring& strText, const std::wstring& strContextTag);
};
