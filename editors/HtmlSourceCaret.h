#pragma once
// The caret of the HTML source (each line break one "\r", as the source shows it): kept in
// its content when an edit writes the page out anew, and kept out of the tags an insert
// would break.
#include <cstddef>
#include "framework/String.h"

class CDomNode;

class CHtmlSourceCaret
{
public:
    // A caret between a tag's "<" and its ">" moves past the ">"; any other stays.
    static long OutsideTag(const CString& strText, long nCaret);
    // The units of a text node from its start in the source to the caret: a character
    // reference is one unit once the caret is past it.
    static size_t UnitsInto(const CString& strSource, long nTextStart, long nCaret);
    // Where the point (a node, and the units into it when it is a text) stands in the page
    // that pHtml writes out as its outer HTML, strWritten; -1 when the node is not in it.
    static long InWrittenPage(const CDomNode* pHtml, const CDomNode* pAt, size_t nInto, const CString& strWritten);
};
