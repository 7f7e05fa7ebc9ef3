/*
 * Changes block formats, list nesting, indents and alignment in an HTML node tree, and reads the
 * format, font and alignment found at a node. NodeAt and ElementAt turn a source offset into a
 * node; format and indent edits climb from it to a list item or plain block and stop at the
 * nearest container. Loose inline content has no such block, so WrapInlineRun makes one. Edits
 * move and replace nodes in place, so a pointer held across a retag may name a node that has left
 * the tree. No state is kept between calls.
 */
#include "editors/HtmlBlockEdits.h"
#include <cstring>
#include "framework/DomTags.h"
#include "framework/HtmlNode.h"

namespace
{
const wchar_t* const kHeadings[] = {L"H1", L"H2", L"H3", L"H4", L"H5", L"H6"};

bool IsList(const CDomNode* p)
{
    return p && (p->Is(L"UL") || p->Is(L"OL"));
}

bool IsHeading(const CDomNode* p)
{
    for (const wchar_t* pszTag : kHeadings)
        if (p->Is(pszTag))
            return true;
    return false;
}

// A block that a block format renames.
bool IsPlainBlock(const CDomNode* p)
{
    return p->Is(L"DIV") || p->Is(L"P") || p->Is(L"PRE") || p->Is(L"ADDRESS") || IsHeading(p);
}

// Where blocks live: the caret's block is never looked for above one.
bool IsContainer(const CDomNode* p)
{
    return p->Kind() == CHtmlNode::kindDocument || p->Is(L"HTML") || p->Is(L"BODY") || p->Is(L"TD") || p->Is(L"TH") ||
           p->Is(L"BLOCKQUOTE");
}

bool IsBlockLevel(const CDomNode* p)
{
    return p->IsElement() && CDomTags::IsBlock(p->Tag());
}

CDomNode* NewElement(const std::wstring& strTag)
{
    return new CDomNode(CHtmlNode::kindElement, strTag);
}

// The list item or plain block that holds the node, inside its nearest container.
CDomNode* BlockOf(CDomNode* pAt)
{
    for (CDomNode* p = pAt; p; p = p->Parent())
    {
        // The block test comes before the container test, and an LI counts even when its parent is
        // no list. Callers that need a real list must check the parent or use ItemOf.
        if (p->Is(L"LI") || IsPlainBlock(p))
            return p;
        if (IsContainer(p))
            return nullptr;
    }
    return nullptr;
}

// The list item that holds the node, inside its nearest container.
CDomNode* ItemOf(CDomNode* pAt)
{
    for (CDomNode* p = pAt; p; p = p->Parent())
    {
        // The nearest LI decides: if it stands outside a list the answer is null, and no outer
        // item is tried.
        if (p->Is(L"LI"))
            return IsList(p->Parent()) ? p : nullptr;
        if (IsContainer(p))
            return nullptr;
    }
    return nullptr;
}

bool HasElementChild(const CDomNode* p)
{
    for (CDomNode* q = p->First(); q; q = q->Next())
        if (q->IsElement())
            return true;
    return false;
}

CDomNode* PreviousElement(const CDomNode* p)
{
    // Text between items, such as line breaks in the source, is skipped, so the result is the
    // element before it or null.
    CDomNode* q = p->Prev();
    while (q && !q->IsElement())
        q = q->Prev();
    return q;
}

CDomNode* LastElementChild(const CDomNode* p)
{
    CDomNode* q = p->Last();
    while (q && !q->IsElement())
        q = q->Prev();
    return q;
}

// The element with another tag in the place of p, with p's attributes and content.
CDomNode* Retag(CDomNode* p, const std::wstring& strTag)
{
    // Callers must go on with the returned node: it is p itself when the tag already fits,
    // otherwise a new element, with p detached.
    if (p->Tag() == strTag)
        return p;
    CDomNode* pNew = NewElement(strTag);
    pNew->Attributes() = p->Attributes();
    // Inserting a child under the new element takes it away from p, which is what ends this loop.
    // A null reference node appends, so the order of the children is kept.
    while (p->First())
        pNew->InsertBefore(p->First(), nullptr);
    p->Parent()->InsertBefore(pNew, p);
    // The tree holds the element once it is inserted, so the reference from its creation is given
    // up here and the pointer is still used afterwards.
    pNew->Release();
    p->Detach();
    return pNew;
}

// A new element of the tag in the place of p, holding p.
CDomNode* WrapIn(CDomNode* p, const std::wstring& strTag)
{
    CDomNode* pNew = NewElement(strTag);
    // The wrapper takes its place before p moves, because p marks that place.
    p->Parent()->InsertBefore(pNew, p);
    pNew->Release();
    pNew->InsertBefore(p, nullptr);
    return pNew;
}

// The inline nodes around the node, up to the blocks before and after them in its
// container, moved into a new element of the tag; null when the node is no inline content.
CDomNode* WrapInlineRun(CDomNode* pAt, const std::wstring& strTag)
{
    if (!pAt || IsContainer(pAt))
        return nullptr;
    CDomNode* pTop = pAt;
    // Climbs to the direct child of the container, so that whole inline elements are moved and not
    // pieces of them. A caret in the text of a B element gives the B.
    while (pTop->Parent() && !IsContainer(pTop->Parent()))
        pTop = pTop->Parent();
    if (!pTop->Parent() || IsBlockLevel(pTop))
        return nullptr;
    CDomNode* pFirst = pTop;
    CDomNode* pLast = pTop;
    // The run grows both ways until a block-level sibling or the end of the container. For the
    // children text, B, P with the caret in the text, the run is text and B, and P stays outside.
    while (pFirst->Prev() && !IsBlockLevel(pFirst->Prev()))
        pFirst = pFirst->Prev();
    while (pLast->Next() && !IsBlockLevel(pLast->Next()))
        pLast = pLast->Next();
    CDomNode* pNew = NewElement(strTag);
    pTop->Parent()->InsertBefore(pNew, pFirst);
    pNew->Release();
    for (CDomNode* p = pFirst;;)
    {
        // The next node and the end test are read before the move, since moving p changes its
        // sibling links.
        CDomNode* pNext = p->Next();
        const bool bLast = p == pLast;
        pNew->InsertBefore(p, nullptr);
        if (bLast)
            break;
        p = pNext;
    }
    return pNew;
}

// The nodes after the item move into a new list like its own, right after that list.
void SplitListAfter(CDomNode* pItem)
{
    CDomNode* pList = pItem->Parent();
    if (!pItem->Next())
        return;
    CDomNode* pRest = NewElement(pList->Tag());
    pRest->Attributes() = pList->Attributes();
    // The new list goes directly behind the old one; when there is no next sibling, the null
    // reference appends it.
    pList->Parent()->InsertBefore(pRest, pList->Next());
    pRest->Release();
    while (pItem->Next())
        pRest->InsertBefore(pItem->Next(), nullptr);
    // If only text such as white space followed the item, the new list holds no element and is
    // removed together with that text.
    if (!HasElementChild(pRest))
        pRest->RemoveNode(TRUE);
}

void DropIfEmptyList(CDomNode* pList)
{
    // Only elements count as content, so a list left with nothing but text between former items
    // goes too.
    if (!HasElementChild(pList))
        pList->RemoveNode(TRUE);
}

// The item leaves its list as a block of the tag, between the items before and after it.
void TakeOutOfList(CDomNode* pItem, const std::wstring& strTag)
{
    CDomNode* pList = pItem->Parent();
    // The split must come first, so that the place right after the list lies between the two
    // halves. Taking B out of UL(A, B, C) as DIV gives UL(A), DIV(B), UL(C).
    SplitListAfter(pItem);
    pList->Parent()->InsertBefore(pItem, pList->Next());
    DropIfEmptyList(pList);
    Retag(pItem, strTag);
}

std::wstring TagOfFormat(const CString& strFormat)
{
    const std::vector<CString>& formats = CHtmlBlockEdits::BlockFormats();
    for (size_t i = 0; i < formats.size(); i++)
        if (formats[i] == strFormat)
        {
            // The position in BlockFormats selects the tag: "Heading 3" is at 3 and takes
            // kHeadings[2], H3; 7 is OL and 8 is UL. A name that is not in the table gives an
            // empty tag, which SetBlockFormat refuses.
            if (i == 0)
                return L"DIV";
            if (i <= 6)
                return kHeadings[i - 1];
            return i == 7 ? L"OL" : L"UL";
        }
    return std::wstring();
}

// The node that the caret's alignment is about: blank text between blocks stands for the block before it.
CDomNode* AlignedAtCaret(CDomNode* pAt)
{
    // Blank text with nothing before it falls back to the node after it, and the result is null
    // when it has no sibling at all.
    if (pAt && CHtmlBlockEdits::IsBlankText(pAt))
        return pAt->Prev() ? pAt->Prev() : pAt->Next();
    return pAt;
}

CString AttributeText(const CDomNode* p, const wchar_t* pszName)
{
    const std::wstring* pValue = p->FindAttribute(pszName);
    if (!pValue)
        return CString();
    CString s;
    // Characters from 0x100 up do not fit the narrow string and become a question mark.
    for (wchar_t c : *pValue)
        s += (char)(c < 0x100 ? c : '?');
    return s;
}
}

const std::vector<CString>& CHtmlBlockEdits::BlockFormats()
{
    // The order matters: TagOfFormat and BlockFormatAt both compute with these positions, so a new
    // entry in the middle would shift the tags.
    static const std::vector<CString> formats = {"Normal",    "Heading 1", "Heading 2",     "Heading 3",
                                                 "Heading 4", "Heading 5", "Heading 6",     "Numbered List",
                                                 "Bulleted List"};
    return formats;
}

CString CHtmlBlockEdits::BlockFormatAt(CDomNode* pAt)
{
    CDomNode* pBlock = BlockOf(pAt);
    if (!pBlock)
        return "Normal";
    if (pBlock->Is(L"LI"))
        return pBlock->Parent()->Is(L"OL") ? "Numbered List" : pBlock->Parent()->Is(L"UL") ? "Bulleted List" : "Normal";
    for (int i = 0; i < 6; i++)
        if (pBlock->Is(kHeadings[i]))
            return BlockFormats()[i + 1];
    // These two names are not in BlockFormats, so handing them back to SetBlockFormat changes
    // nothing and returns FALSE.
    return pBlock->Is(L"PRE") ? "Formatted" : pBlock->Is(L"ADDRESS") ? "Address" : "Normal";
}

BOOL CHtmlBlockEdits::SetBlockFormat(CDomNode* pAt, const CString& strFormat)
{
    const std::wstring tag = TagOfFormat(strFormat);
    if (tag.empty() || !pAt)
        return FALSE;
    const bool bList = tag == L"OL" || tag == L"UL";
    CDomNode* pBlock = BlockOf(pAt);
    if (pBlock && pBlock->Is(L"LI"))
    {
        CDomNode* pList = pBlock->Parent();
        // Changing the kind of list retags the whole list and so affects all its items, not just
        // the one at the caret. An LI without a list gets one of its own.
        if (bList)
            IsList(pList) ? Retag(pList, tag) : WrapIn(pBlock, tag);
        else if (IsList(pList))
            TakeOutOfList(pBlock, tag);
        else
            Retag(pBlock, tag);
        return TRUE;
    }
    if (!pBlock)
    {
        // For a list the run becomes the LI first, and the list is then put around it.
        pBlock = WrapInlineRun(pAt, bList ? L"LI" : tag);
        if (!pBlock)
            return FALSE;
        if (bList)
            WrapIn(pBlock, tag);
        return TRUE;
    }
    // Retag may return a new element, so the wrap has to use its result and not pBlock.
    if (bList)
        WrapIn(Retag(pBlock, L"LI"), tag);
    else
        Retag(pBlock, tag);
    return TRUE;
}

BOOL CHtmlBlockEdits::Indent(CDomNode* pAt)
{
    if (CDomNode* pItem = ItemOf(pAt))
    {
        CDomNode* pList = pItem->Parent();
        CDomNode* pPrevious = PreviousElement(pItem);
        // With UL(A, B), indenting B gives UL(A(UL(B))). A first item has nothing to go under, so
        // it is wrapped in a list directly inside its list, a shape that Outdent also accepts.
        if (pPrevious && pPrevious->Is(L"LI"))
        {
            // Into the previous item's own sub-list of the same kind, made when it has none.
            CDomNode* pSub = LastElementChild(pPrevious);
            // The sub-list is reused only when it is the last element of the previous item and has
            // the same tag, so the moved item lands at its end.
            if (!pSub || pSub->Tag() != pList->Tag())
            {
                pSub = NewElement(pList->Tag());
                pPrevious->InsertBefore(pSub, nullptr);
                pSub->Release();
            }
            pSub->InsertBefore(pItem, nullptr);
        }
        else
            WrapIn(pItem, pList->Tag());
        return TRUE;
    }
    if (CDomNode* pBlock = BlockOf(pAt))
    {
        // A BLOCKQUOTE is a container, so indenting again finds the same inner block and nests one
        // more quote around it.
        WrapIn(pBlock, L"BLOCKQUOTE");
        return TRUE;
    }
    return WrapInlineRun(pAt, L"BLOCKQUOTE") != nullptr;
}

BOOL CHtmlBlockEdits::Outdent(CDomNode* pAt)
{
    if (CDomNode* pItem = ItemOf(pAt))
    {
        CDomNode* pList = pItem->Parent();
        CDomNode* pOuter = pList->Parent();
        // A nested list may sit inside an item or directly inside another list. With neither, the
        // item is at the outermost level and leaves the list as a DIV.
        const bool bInItem = pOuter->Is(L"LI") && IsList(pOuter->Parent());
        if (!IsList(pOuter) && !bInItem)
        {
            TakeOutOfList(pItem, L"DIV");
            return TRUE;
        }
        // One level out: the items after it stay one level in, below it.
        if (pItem->Next())
        {
            // The following items become a sub-list of the moved item. In UL(A(UL(B, C))),
            // outdenting B gives UL(A, B(UL(C))).
            CDomNode* pRest = NewElement(pList->Tag());
            pItem->InsertBefore(pRest, nullptr);
            pRest->Release();
            while (pItem->Next())
                pRest->InsertBefore(pItem->Next(), nullptr);
            DropIfEmptyList(pRest);
        }
        // The item goes behind the outer item when the list is nested in one, otherwise behind the
        // inner list itself. That list is dropped only afterwards, as it may mark the place.
        CDomNode* pAfter = bInItem ? pOuter : pList;
        pAfter->Parent()->InsertBefore(pItem, pAfter->Next());
        DropIfEmptyList(pList);
        return TRUE;
    }
    // The search for a quote ends at the table cell or body, so a quote around a whole table is
    // not removed from inside a cell. Only the nearest quote goes, and its content stays.
    for (CDomNode* p = pAt; p && !p->Is(L"TD") && !p->Is(L"TH") && !p->Is(L"BODY"); p = p->Parent())
        if (p->Is(L"BLOCKQUOTE"))
            return p->RemoveNode(FALSE);
    return FALSE;
}

CDomNode* CHtmlBlockEdits::NodeAt(CDomNode* pRoot, int nOffset)
{
    CDomNode* pFound = nullptr;
    for (CDomNode* p = pRoot ? pRoot->First() : nullptr; p; p = p->NextInOrder(pRoot, false))
        if (Holds(p, nOffset) && (p->IsElement() || p->Kind() == CHtmlNode::kindText))
            pFound = p;
    return pFound;
}

CDomNode* CHtmlBlockEdits::ElementAt(CDomNode* pRoot, int nOffset, const wchar_t* pszTag)
{
    CDomNode* pFound = nullptr;
    for (CDomNode* p = pRoot ? pRoot->First() : nullptr; p; p = p->NextInOrder(pRoot, false))
        if (p->Is(pszTag) && Holds(p, nOffset))
            pFound = p;
    return pFound;
}

BOOL CHtmlBlockEdits::SetImagePosition(CDomNode* pImage, BOOL bAbsolute)
{
    CHtmlStyle* pStyle = pImage && pImage->Is(L"IMG") ? pImage->GetStyle() : nullptr;
    if (!pStyle)
        return FALSE;
    const BOOL bDone = pStyle->SetProperty(L"position", bAbsolute ? L"absolute" : L"");
    // GetStyle hands over a reference, which is given back once the property is set.
    pStyle->Release();
    return bDone;
}

void CHtmlBlockEdits::FontAt(CDomNode* pAt, CString& strFace, CString& strSize)
{
    strFace.Empty();
    strSize.Empty();
    for (CDomNode* p = pAt; p; p = p->Parent())
        if (p->Is(L"FONT"))
        {
            // The innermost value wins, and the two may come from different elements: a FONT with
            // size 2 inside one with face Arial gives Arial and 2.
            if (strFace.IsEmpty())
                strFace = AttributeText(p, L"face");
            if (strSize.IsEmpty())
                strSize = AttributeText(p, L"size");
        }
}

BOOL CHtmlBlockEdits::RemoveTag(CDomNode* pAt, const wchar_t* pszTag)
{
    for (CDomNode* p = pAt; p; p = p->Parent())
        if (p->Is(pszTag))
            return p->RemoveNode(FALSE);
    return FALSE;
}

BOOL CHtmlBlockEdits::LeaveList(CDomNode* pAt, const wchar_t* pszListTag)
{
    CDomNode* pItem = pAt;
    // Unlike ItemOf, this climbs past containers and past items of other lists until an item of
    // the named list is found.
    while (pItem && !(pItem->Is(L"LI") && pItem->Parent() && pItem->Parent()->Is(pszListTag)))
        pItem = pItem->Parent();
    if (!pItem)
        return FALSE;
    CDomNode* pList = pItem->Parent();
    SplitListAfter(pItem);
    pList->Parent()->InsertBefore(pItem, pList->Next());
    DropIfEmptyList(pList);
    // The item's own tag is removed last, leaving its content directly between the two halves of
    // the list.
    return pItem->RemoveNode(FALSE);
}

BOOL CHtmlBlockEdits::SetAlign(CDomNode* pRoot, int nStart, int nEnd, const char* pszAlign)
{
    const std::wstring strAlign(pszAlign, pszAlign + strlen(pszAlign));
    // The nodes are collected before the tree is changed, since wrapping a run moves nodes that
    // the walk would still have to visit.
    std::vector<CDomNode*> nodes;
    if (CDomNode* pAt = AlignedAtCaret(NodeAt(pRoot, nStart)))
        nodes.push_back(pAt);
    for (CDomNode* p = pRoot ? pRoot->First() : nullptr; p; p = p->NextInOrder(pRoot, false))
        if (p->Kind() == CHtmlNode::kindText && !IsBlankText(p) && p->m_nSourceStart < nEnd && p->m_nSourceEnd > nStart)
            nodes.push_back(p);
    BOOL bDone = FALSE;
    for (CDomNode* p : nodes)
    {
        CDomNode* pBlock = BlockOf(p);
        // A second text of the same run finds the DIV made for the first one through BlockOf, so
        // the run is wrapped once.
        if (!pBlock)
            pBlock = WrapInlineRun(p, L"DIV");
        if (pBlock)
        {
            pBlock->PutAttribute(L"align", strAlign);
            bDone = TRUE;
        }
    }
    return bDone;
}

bool CHtmlBlockEdits::Holds(const CDomNode* p, int nOffset)
{
    // Both ends count as inside. A negative start never matches, and a negative end leaves the
    // node open to the right.
    return p->m_nSourceStart >= 0 && p->m_nSourceStart <= nOffset && (p->m_nSourceEnd < 0 || nOffset <= p->m_nSourceEnd);
}

bool CHtmlBlockEdits::IsBlankText(const CDomNode* p)
{
    return p->Kind() == CHtmlNode::kindText && p->Text().find_first_not_of(L" \t\r\n") == std::wstring::npos;
}

CString CHtmlBlockEdits::AlignAt(CDomNode* pAt)
{
    // Only the block's own attribute is read, so alignment set on an outer element is not
    // reported; without a block or attribute the result is empty.
    CDomNode* pBlock = BlockOf(AlignedAtCaret(pAt));
    CString strAlign = pBlock ? AttributeText(pBlock, L"align") : CString();
    strAlign.MakeLower();
    return strAlign;
}
