#pragma once
// Edits of the block around the caret on the own DOM: block formats, indenting and
// outdenting, image positions, and the font at the caret. Each takes the node that
// holds the caret (a text node or an element) and changes the tree in place.
#include <vector>
#include "framework/DomNode.h"
#include "framework/String.h"

class CHtmlBlockEdits
{
public:
    // The block formats offered, in menu order.
    static const std::vector<CString>& BlockFormats();
    // The format of the block that holds the node: "Normal" outside any block.
    static CString BlockFormatAt(CDomNode* pAt);
    // Gives the caret's block the format (a name of BlockFormats); FALSE when it cannot.
    static BOOL SetBlockFormat(CDomNode* pAt, const CString& strFormat);
    // A list item moves one list level in (or out); any other block into (or out of) a BLOCKQUOTE.
    static BOOL Indent(CDomNode* pAt);
    static BOOL Outdent(CDomNode* pAt);
    // Whether the node's source holds the offset (an element without its end tag holds to the end).
    static bool Holds(const CDomNode* p, int nOffset);
    // The deepest element or text node whose source holds the offset.
    static CDomNode* NodeAt(CDomNode* pRoot, int nOffset);
    // The innermost element of the tag whose source holds the offset.
    static CDomNode* ElementAt(CDomNode* pRoot, int nOffset, const wchar_t* pszTag);
    // The image's style position: absolute or static.
    static BOOL SetImagePosition(CDomNode* pImage, BOOL bAbsolute);
    // The innermost element of the tag around the node goes, its content staying in its place.
    static BOOL RemoveTag(CDomNode* pAt, const wchar_t* pszTag);
    // The innermost item of a list of the tag (UL or OL) around the node leaves the list, its
    // content staying between the items before and after it.
    static BOOL LeaveList(CDomNode* pAt, const wchar_t* pszListTag);
    // The blocks holding the source from nStart to nEnd get the align; loose inline content
    // there is put into a DIV of that align first. FALSE when nothing there can be aligned.
    static BOOL SetAlign(CDomNode* pRoot, int nStart, int nEnd, const char* pszAlign);
    // The align of the block that holds the node, in lower case; empty when none is set.
    static CString AlignAt(CDomNode* pAt);
    // Whether the node is a text of blanks alone: the alignment reads the block beside it.
    static bool IsBlankText(const CDomNode* p);
    // The face and size of the innermost FONT elements around the node that give them.
    static void FontAt(CDomNode* pAt, CString& strFace, CString& strSize);
};
