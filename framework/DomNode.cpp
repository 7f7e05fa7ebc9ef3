/*
 * Implements the nodes of the DOM tree: storage of tags and text, links between nodes, and the
 * element operations built on them. Links are numbers that At and NumberOf translate, with 0 for
 * none, and a parent holds one reference on each child. All tree changes end in InsertBefore and
 * Detach, which keep links and references in step; parsing, serializing and form properties are
 * left to helper classes. Tags and attributes live in tables shared by all threads under one lock.
 * User actions such as Click are recorded on the owner document, found by climbing to the root.
 */
#include "framework/DomNode.h"
#include "framework/TempBstr.h"
#include "framework/DomNodeList.h"
#include "framework/DomParser.h"
#include "framework/DomDocument.h"
#include "framework/DomProperties.h"
#include "framework/DomSerializer.h"
#include "framework/DomStyle.h"
#include "framework/DomTags.h"
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace
{

// The kind is tested first, because a text node has no tag to ask for.
bool IsCellNode(const CDomNode* p) { return p->IsElement() && CDomTags::IsCell(p->Tag()); }
bool IsRowNode(const CDomNode* p) { return p->Is(L"TR"); }

// A span as the engine reads it: a leading number within its limits, else 1.
long ReadSpan(const std::wstring& value, long nMax)
{
    // With a limit of 1000: "3abc" gives 3, "2000" gives 1000, and "0", "-2", "+4" or an empty
    // value give 1.
    long long n = 0;
    size_t i = 0;
    while (i < value.size() && iswspace(value[i]))
        ++i;
    // Any sign ends the reading with 1, so "+4" is not taken as 4.
    if (i < value.size() && (value[i] == L'-' || value[i] == L'+'))
        return 1;
    // Digits are no longer added once n exceeds the limit, so n stays below about ten times the
    // limit and an endless row of digits cannot overflow it.
    for (; i < value.size() && value[i] >= L'0' && value[i] <= L'9'; ++i)
        if (n <= nMax)
            n = n * 10 + (value[i] - L'0');
    if (n < 1)
        return 1;
    return n > nMax ? nMax : static_cast<long>(n);
}
}

// Pages hold nodes by the million: each one counts.
static_assert(sizeof(CDomNode) <= sizeof(void*) + 40, "a node stays small");

// The constructor counts up for the creation's reference; Release counts down for each reference
// dropped, including those a dying parent held on its children.
long CDomNode::s_nReferences = 0;

namespace
{
// The tables below are shared by the pages of all threads.
std::mutex g_tablesLock;
// The mutex is not recursive: a function holding this lock must not call another one that takes
// it.
typedef std::lock_guard<std::mutex> CTablesLock;

// Tags are shared: one string per tag for all its elements, dropped with the last of them.
std::unordered_map<std::wstring, size_t>& TagTable()
{
    // Built at first use, so nodes created during static initialization elsewhere find a ready
    // table.
    static std::unordered_map<std::wstring, size_t> s_tags;
    return s_tags;
}

const std::wstring* TakeTag(const std::wstring& strTag)
{
    CTablesLock lock(g_tablesLock);
    // An existing entry is left as it is by emplace. The address of the key can be handed out
    // because an unordered_map does not move its elements when it grows.
    auto it = TagTable().emplace(strTag, 0).first;
    ++it->second;
    return &it->first;
}

void DropTag(const std::wstring* pTag)
{
    CTablesLock lock(g_tablesLock);
    // The pointer refers to the key inside the table, so it is dead once the last user's entry has
    // been erased.
    auto it = TagTable().find(*pTag);
    if (--it->second == 0)
        TagTable().erase(it);
}

// The few nodes with attributes or script values keep them here.
template <class Extras>
std::unordered_map<const CDomNode*, Extras>& ExtrasTable()
{
    // Keyed by node address. The entry has to go with its node, or a later node at the same
    // address would inherit its attributes.
    static std::unordered_map<const CDomNode*, Extras> s_extras;
    return s_extras;
}

bool IsNarrow(const std::wstring& s)
{
    // True for an empty text. U+00E9 still fits into a byte, U+20AC does not, and one such unit
    // makes the whole text wide.
    for (wchar_t c : s)
        if (c > 0xFF)
            return false;
    return true;
}

// A text block: its length in 32 bits, then its units of one or two bytes.
size_t BlockBytes(size_t nLength, bool bWide)
{
    // Ten narrow units take 4 + 10 = 14 bytes; ten wide ones take 24 with two-byte units.
    // Allocation and release both compute the size here, so that they agree.
    return sizeof(uint32_t) + nLength * (bWide ? sizeof(wchar_t) : 1);
}

char* NewBlock(size_t nBytes)
{
    // Small blocks come from the node store, larger ones from the heap. The size alone decides, so
    // FreeBlock must be given exactly the same number.
    return static_cast<char*>(nBytes <= CDomNodeStore::kLargest ? CDomNodeStore::Allocate(nBytes)
                                                                 : ::operator new(nBytes));
}

void FreeBlock(char* pBlock, size_t nBytes)
{
    if (nBytes <= CDomNodeStore::kLargest)
        CDomNodeStore::Free(pBlock, nBytes);
    else
        ::operator delete(pBlock);
}
}

CDomNode::CDomNode(int nKind, const std::wstring& strTagOrText) : m_nKind(static_cast<unsigned char>(nKind))
{
    // The matching decrement is in Release, which is why nodes end through Release and not through
    // a direct delete.
    ++s_nReferences;
    if (IsElement())
    {
        // For text, SetText first frees the old value, so the flags must start out saying inline:
        // there is no block yet.
        m_nFlags = 0;
        m_value.pTag = TakeTag(strTagOrText);
    }
    else
        SetText(strTagOrText);
}

CDomNode::~CDomNode()
{
    if (m_nFlags & flagExtras)
    {
        // The inner braces end this lock before DropTag takes the same mutex, which would
        // otherwise block forever.
        CTablesLock lock(g_tablesLock);
        ExtrasTable<CExtras>().erase(this);
    }
    if (IsElement())
        DropTag(m_value.pTag);
    else
        FreeValue();
}

void CDomNode::FreeValue()
{
    // An inline text owns no block. Otherwise length and width are read back from block and flags,
    // to free with the size used at allocation.
    if (!(m_nFlags & flagInline))
    {
        uint32_t nLength;
        memcpy(&nLength, m_value.pBlock, sizeof nLength);
        FreeBlock(m_value.pBlock, BlockBytes(nLength, (m_nFlags & flagWideBlock) != 0));
    }
    // Leaves an empty inline text and keeps only the mark for extras, so a second call frees
    // nothing.
    m_nFlags = static_cast<unsigned char>((m_nFlags & flagExtras) | flagInline);
}

std::wstring CDomNode::Text() const
{
    if (IsElement())
        return std::wstring();
    // For inline text the upper bits of the flags hold the length.
    if (m_nFlags & flagInline)
        return std::wstring(m_value.inlined, m_value.inlined + (m_nFlags >> inlineShift));
    const size_t nLength = TextLength();
    const char* pUnits = m_value.pBlock + sizeof(uint32_t);
    if (m_nFlags & flagWideBlock)
    {
        std::wstring text(nLength, L'\0');
        memcpy(&text[0], pUnits, nLength * sizeof(wchar_t));
        return text;
    }
    // Read as unsigned bytes: 0xE9 must become U+00E9, and a signed char would widen to 0xFFE9.
    const unsigned char* pNarrow = reinterpret_cast<const unsigned char*>(pUnits);
    return std::wstring(pNarrow, pNarrow + nLength);
}

size_t CDomNode::TextLength() const
{
    if (IsElement())
        return 0;
    if (m_nFlags & flagInline)
        return m_nFlags >> inlineShift;
    // The length stands in front of the units, so it is known without building the string.
    uint32_t nLength;
    memcpy(&nLength, m_value.pBlock, sizeof nLength);
    return nLength;
}

// Units below 256 take a byte each; up to eight of them stay in the node itself.
void CDomNode::SetText(const std::wstring& strText)
{
    if (IsElement())
        return;
    // Frees the old block and clears the length bits, so the new length can simply be or-ed in
    // below.
    FreeValue();
    const bool bWide = !IsNarrow(strText);
    // "Hello" stays inline with length 5 in the flags; nine narrow units, or a single wide one,
    // need a block.
    if (!bWide && strText.size() <= sizeof m_value.inlined)
    {
        for (size_t i = 0; i < strText.size(); ++i)
            m_value.inlined[i] = static_cast<unsigned char>(strText[i]);
        m_nFlags = static_cast<unsigned char>(m_nFlags | (strText.size() << inlineShift));
        return;
    }
    const uint32_t nLength = static_cast<uint32_t>(strText.size());
    char* pBlock = NewBlock(BlockBytes(nLength, bWide));
    memcpy(pBlock, &nLength, sizeof nLength);
    if (bWide)
        memcpy(pBlock + sizeof nLength, strText.data(), nLength * sizeof(wchar_t));
    else
        for (uint32_t i = 0; i < nLength; ++i)
            pBlock[sizeof nLength + i] = static_cast<char>(strText[i]);
    m_value.pBlock = pBlock;
    // Leaving out the inline mark is what tells the readers that the value is now a block pointer.
    m_nFlags = static_cast<unsigned char>((m_nFlags & flagExtras) | (bWide ? flagWideBlock : 0));
}

CDomNode::CExtras& CDomNode::Extras()
{
    // The mark makes the destructor erase the entry which the table creates here on first access.
    m_nFlags |= flagExtras;
    CTablesLock lock(g_tablesLock);
    return ExtrasTable<CExtras>()[this];
}

const std::vector<CDomNode::Attribute>& CDomNode::Attributes() const
{
    if (!(m_nFlags & flagExtras))
        return NoAttributes();
    CTablesLock lock(g_tablesLock);
    // The mark guarantees that the entry exists. The reference stays good after the lock ends, as
    // growth of the table does not move entries; it lasts until the node dies.
    return ExtrasTable<CExtras>().find(this)->second.attributes;
}

const std::wstring& CDomNode::NoText()
{
    static const std::wstring s_strEmpty;
    return s_strEmpty;
}

const std::vector<CDomNode::Attribute>& CDomNode::NoAttributes()
{
    // One shared empty list lets nodes without extras return a reference without creating an
    // entry.
    static const std::vector<Attribute> s_none;
    return s_none;
}

// Frees with a stack of its own, so a deep tree needs no deep call chain.
ULONG CDomNode::Release()
{
    --s_nReferences;
    ULONG n = --m_nRefs;
    if (n != 0)
        return n;
    // Holds nodes whose count has reached zero but whose children have not been let go yet.
    std::vector<CDomNode*> dead(1, this);
    while (!dead.empty())
    {
        CDomNode* p = dead.back();
        dead.pop_back();
        for (CDomNode* pChild = p->First(); pChild;)
        {
            // Read before the child's links are cleared, or the walk would end at the first child.
            CDomNode* pNext = pChild->Next();
            // A child that someone else still holds lives on as the root of its own subtree, so it
            // may not point to the dead parent.
            pChild->m_nParent = pChild->m_nPrev = pChild->m_nNext = 0;
            --s_nReferences;
            if (--pChild->m_nRefs == 0)
                dead.push_back(pChild);
            pChild = pNext;
        }
        p->m_nFirst = 0;
        delete p;
    }
    return 0;
}

CHtmlNode* CDomNode::Ref(CDomNode* p)
{
    if (p)
        p->AddRef();
    return p;
}

CDomNode* CDomNode::ParentElement() const
{
    CDomNode* pParent = Parent();
    return pParent && pParent->IsElement() ? pParent : nullptr;
}

CDomNode* CDomNode::Prev() const
{
    // The first child's previous link holds the last child, which makes appending quick. That link
    // must not show outside, so the first child answers null.
    CDomNode* pParent = Parent();
    return pParent && pParent->m_nFirst != NumberOf(this) ? At(m_nPrev) : nullptr;
}

CHtmlNode* CDomNode::GetParentElement()
{
    return Ref(ParentElement());
}

CDomNode* CDomNode::NextInOrder(const CDomNode* pRoot, bool bSkipChildren) const
{
    // For a root with children A, holding B, and C, the order is A, B, C, null. Skipping the
    // children of A leads straight to C.
    if (!bSkipChildren && First())
        return First();
    // Climbs until an ancestor has a next sibling; reaching pRoot ends the walk, so its own
    // siblings are not visited.
    for (const CDomNode* p = this; p && p != pRoot; p = p->Parent())
        if (p->Next())
            return p->Next();
    return nullptr;
}

int CDomNode::ChildCount() const
{
    int n = 0;
    for (CDomNode* p = First(); p; p = p->Next())
        ++n;
    return n;
}

CDomNode* CDomNode::ChildAt(int nIndex) const
{
    CDomNode* p = First();
    for (; p && nIndex > 0; --nIndex)
        p = p->Next();
    // A negative index skips the loop and gives null, as does one past the last child.
    return nIndex == 0 ? p : nullptr;
}

int CDomNode::IndexInParent() const
{
    int n = 0;
    for (CDomNode* p = Prev(); p; p = p->Prev())
        ++n;
    return n;
}

bool CDomNode::Contains(const CDomNode* pNode) const
{
    // A node contains itself; a null argument gives false.
    for (; pNode; pNode = pNode->Parent())
        if (pNode == this)
            return true;
    return false;
}

void CDomNode::InsertBefore(CDomNode* pChild, CDomNode* pBefore)
{
    // The new parent's reference is taken first, since Detach drops the old parent's, which may be
    // the last. pBefore must be null or a child of this node other than pChild.
    pChild->AddRef();
    if (pChild->m_nParent)
        pChild->Detach();
    const uint32_t nChild = NumberOf(pChild);
    // Read only after the detaching, because the child may have been the first one here.
    CDomNode* pFirst = First();
    pChild->m_nParent = NumberOf(this);
    if (!pFirst)
    {
        // An only child is its own last sibling, so its previous link points to itself.
        pChild->m_nPrev = nChild;
        m_nFirst = nChild;
        return;
    }
    // Appending C to A, B: the previous link of A names B, so B gets C as next, and A's previous
    // link becomes C.
    CDomNode* pAfter = pBefore ? pBefore : pFirst;  // the node whose previous one the child becomes
    pChild->m_nPrev = pAfter->m_nPrev;
    pChild->m_nNext = NumberOf(pBefore);
    // For a new first child the last node's next link is left alone: it has to stay 0 to end the
    // list.
    if (pBefore == pFirst)
        m_nFirst = nChild;
    else
        At(pAfter->m_nPrev)->m_nNext = nChild;
    pAfter->m_nPrev = nChild;
}

void CDomNode::Detach()
{
    CDomNode* pParent = Parent();
    if (!pParent)
        return;
    CDomNode* pFirst = pParent->First();
    CDomNode* pNext = Next();
    if (pFirst == this)
        pParent->m_nFirst = m_nNext;
    else
        At(m_nPrev)->m_nNext = m_nNext;
    // The next node takes over the previous link. If this was the first child, that link is the
    // number of the last one, just what a new first child needs.
    if (pNext)
        pNext->m_nPrev = m_nPrev;
    else if (pFirst != this)
        pFirst->m_nPrev = m_nPrev;  // the new last child
    m_nParent = m_nPrev = m_nNext = 0;
    // Gives up the parent's reference and may delete this node, so it has to be the last step.
    Release();
}

CDomNode* CDomNode::SplitText(size_t nOffset)
{
    const std::wstring text = Text();
    // "Hello" split at 2 leaves "He" here and puts "llo" into the new node. The offset may be at
    // most the length; substr throws beyond it.
    CDomNode* pAfter = new CDomNode(kindText, text.substr(nOffset));
    SetText(text.substr(0, nOffset));
    if (CDomNode* pParent = Parent())
        pParent->InsertBefore(pAfter, Next());
    // The parent's reference keeps the new node alive; the returned pointer carries none.
    pAfter->Release();
    return pAfter;
}

std::vector<CDomNode*> CDomNode::ElementChildren(bool (*pfnWanted)(const CDomNode*)) const
{
    // Direct children only, in document order, as plain pointers without references.
    std::vector<CDomNode*> nodes;
    for (CDomNode* p = First(); p; p = p->Next())
        if (pfnWanted(p))
            nodes.push_back(p);
    return nodes;
}

CHtmlNodeList* CDomNode::GetChildElements()
{
    return new CDomNodeList(ElementChildren([](const CDomNode* p) { return p->IsElement(); }));
}

BOOL CDomNode::RemoveNode(BOOL bWithContent)
{
    if (!Parent())
        return FALSE;
    // Each child moved leaves this node, so First advances until none is left. The children end up
    // in this node's place in their old order.
    if (!bWithContent)
        while (First())
            Parent()->InsertBefore(First(), this);
    Detach();
    return TRUE;
}

CHtmlNode* CDomNode::AppendChild(CHtmlNode* pChild)
{
    // Nodes of another DOM fail the cast and are refused, as is a whole document.
    CDomNode* pNode = dynamic_cast<CDomNode*>(pChild);
    if (!pNode || !IsElement() || pNode->Kind() == kindDocument)
        return nullptr;
    // The node may not hold this one: met going up before the node's parent.
    for (const CDomNode* p = this; p && p != pNode->Parent(); p = p->Parent())
        if (p == pNode)
            return nullptr;
    InsertBefore(pNode, nullptr);
    // The returned pointer has its own reference, apart from the one the parent holds.
    return Ref(pNode);
}

CHtmlNode* CDomNode::CreateElement(LPCWSTR pszTag)
{
    std::wstring tag = pszTag ? pszTag : L"";
    // Tags are compared in upper case throughout, so "tr" has to become "TR" here; letters outside
    // a to z are kept.
    for (wchar_t& c : tag)
        if (c >= L'a' && c <= L'z')
            c -= 32;
    if (tag.empty())
        return nullptr;
    return new CDomNode(kindElement, tag);
}

BSTR CDomNode::GetNodeValue()
{
    return IsElement() ? nullptr : NewBstr(Text());
}

BSTR CDomNode::GetTagName()
{
    return IsElement() ? NewBstr(Tag()) : nullptr;
}

BSTR CDomNode::GetInnerText()
{
    std::wstring text;
    CDomSerializer::WriteInnerText(this, text);
    return NewBstr(text);
}

BSTR CDomNode::GetInnerHTML()
{
    std::wstring html;
    CDomSerializer::Write(this, false, html);
    return NewBstr(html);
}

BSTR CDomNode::GetOuterHTML()
{
    std::wstring html;
    CDomSerializer::Write(this, true, html);
    return NewBstr(html);
}

std::vector<CDomNode*> CDomNode::ParseHere(LPCWSTR pszHtml) const
{
    // The tag goes along as the context, so this is to be called on the future parent. Each node
    // returned carries a reference the caller has to release after inserting it.
    return CDomParser::ParseFragment(pszHtml ? pszHtml : L"", Tag());
}

BOOL CDomNode::SetInnerHTML(LPCWSTR pszHtml)
{
    if (!IsElement() || CDomTags::IsVoid(Tag()))
        return FALSE;
    // The old content goes even when the new text is null or empty, which thus clears the element.
    while (First())
        First()->Detach();
    for (CDomNode* p : ParseHere(pszHtml))
    {
        InsertBefore(p, nullptr);
        p->Release();
    }
    return TRUE;
}

BOOL CDomNode::InsertAdjacentHTML(LPCWSTR pszWhere, LPCWSTR pszHtml)
{
    std::wstring where = pszWhere ? pszWhere : L"";
    for (wchar_t& c : where)
        c = towlower(c);
    // Outside positions need a parent element, inside ones an element that can have content; an
    // unknown word is refused.
    bool outside = where == L"beforebegin" || where == L"afterend";
    if (!IsElement() || (!outside && where != L"afterbegin" && where != L"beforeend") ||
        (outside && !ParentElement()) || (!outside && CDomTags::IsVoid(Tag())))
        return FALSE;
    CDomNode* pParent = outside ? Parent() : this;
    // A null pBefore appends: it arises for beforeend, for afterend on a last child and for
    // afterbegin in an empty element.
    CDomNode* pBefore = where == L"beforebegin" ? this : where == L"afterend" ? Next()
                      : where == L"afterbegin" ? First() : nullptr;
    for (CDomNode* p : pParent->ParseHere(pszHtml))
    {
        // pBefore stays the same for the whole loop, so the new nodes keep the order of the
        // markup.
        pParent->InsertBefore(p, pBefore);
        p->Release();
    }
    return TRUE;
}

std::wstring CDomNode::AttributeKey(LPCWSTR pszName)
{
    std::wstring name = pszName ? pszName : L"";
    for (wchar_t& c : name)
        if (c >= L'A' && c <= L'Z')
            c += 32;
    // Script names turn into attribute names: "className" is lowered to "classname" and then
    // becomes "class".
    if (name == L"classname")
        return L"class";
    if (name == L"htmlfor")
        return L"for";
    return name;
}

const std::wstring* CDomNode::FindAttribute(const std::wstring& strLowerName) const
{
    // Compares exactly, so the name must have gone through AttributeKey or be lower case already.
    // The result points into the list and does not outlast a change to it.
    for (const Attribute& a : Attributes())
        if (a.first == strLowerName)
            return &a.second;
    return nullptr;
}

void CDomNode::PutAttribute(const std::wstring& strLowerName, const std::wstring& strValue)
{
    std::vector<Attribute>& attributes = Attributes();
    // A known name is overwritten in place, which keeps names unique and their order unchanged.
    for (Attribute& a : attributes)
        if (a.first == strLowerName)
        {
            a.second = strValue;
            return;
        }
    attributes.emplace_back(strLowerName, strValue);
}

BOOL CDomNode::GetAttribute(LPCWSTR pszName, VARIANT* pValue)
{
    ::VariantInit(pValue);
    if (!IsElement())
        return FALSE;
    std::wstring name = AttributeKey(pszName);
    const std::wstring* pText = FindAttribute(name);
    // Spans come as numbers even when absent, then as 1. Other missing attributes give VT_NULL and
    // still TRUE; FALSE is for nodes that are no elements.
    if (name == L"colspan" || name == L"rowspan")
    {
        pValue->vt = VT_I4;
        pValue->lVal = pText ? ReadSpan(*pText, name == L"colspan" ? 1000 : 65534) : 1;
    }
    else if (pText)
    {
        pValue->vt = VT_BSTR;
        pValue->bstrVal = NewBstr(*pText);
    }
    else
        pValue->vt = VT_NULL;
    return TRUE;
}

BOOL CDomNode::SetAttribute(LPCWSTR pszName, LPCWSTR pszValue)
{
    std::wstring name = AttributeKey(pszName);
    if (!IsElement() || name.empty())
        return FALSE;
    PutAttribute(name, pszValue ? pszValue : L"");
    return TRUE;
}

BOOL CDomNode::RemoveAttribute(LPCWSTR pszName)
{
    std::wstring name = AttributeKey(pszName);
    // Checked first, so that removing from a node without extras does not create an entry for it.
    if (!(m_nFlags & flagExtras))
        return FALSE;
    std::vector<Attribute>& attributes = Attributes();
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        if (it->first == name)
        {
            attributes.erase(it);
            return TRUE;
        }
    return FALSE;
}

CHtmlStyle* CDomNode::GetStyle()
{
    return IsElement() ? new CDomStyle(this, -1) : nullptr;
}

BSTR CDomNode::GetHref()
{
    // An image answers with its src, a link with its href, as stored and not resolved against the
    // page address.
    const std::wstring* pAddress = Is(L"IMG") ? FindAttribute(L"src") : Is(L"A") ? FindAttribute(L"href") : nullptr;
    return pAddress ? NewBstr(*pAddress) : nullptr;
}

namespace
{
CDomNode* TableOf(const CDomNode* pRow)
{
    // A row may sit directly in the table or in one section of it; any other parent gives null.
    CDomNode* p = pRow->Parent();
    if (p && CDomTags::IsTableSection(p->Tag()))
        p = p->Parent();
    return p && p->Is(L"TABLE") ? p : nullptr;
}

std::vector<CDomNode*> RowsOf(const CDomNode* pTable)
{
    // Rows in document order across sections: a THEAD with one row and a TBODY with two give
    // indexes 0, 1 and 2. Rows of nested tables lie deeper and are not counted.
    std::vector<CDomNode*> rows;
    for (CDomNode* p = pTable->First(); p; p = p->Next())
    {
        if (IsRowNode(p))
            rows.push_back(p);
        else if (p->IsElement() && CDomTags::IsTableSection(p->Tag()))
            for (CDomNode* pRow = p->First(); pRow; pRow = pRow->Next())
                if (IsRowNode(pRow))
                    rows.push_back(pRow);
    }
    return rows;
}

int IndexOf(const std::vector<CDomNode*>& nodes, const CDomNode* p)
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == p)
            return static_cast<int>(i);
    return -1;
}
}

int CDomNode::GetRowIndex()
{
    CDomNode* pTable = IsRowNode(this) ? TableOf(this) : nullptr;
    return pTable ? IndexOf(RowsOf(pTable), this) : -1;
}

int CDomNode::GetCellIndex()
{
    if (!IsCellNode(this) || !Parent() || !IsRowNode(Parent()))
        return -1;
    // The index counts cells only, so text between them does not shift it.
    return IndexOf(Parent()->ElementChildren(IsCellNode), this);
}

CHtmlNodeList* CDomNode::GetRows()
{
    return Is(L"TABLE") ? new CDomNodeList(RowsOf(this)) : nullptr;
}

CHtmlNodeList* CDomNode::GetCells()
{
    return IsRowNode(this) ? new CDomNodeList(ElementChildren(IsCellNode)) : nullptr;
}

CHtmlNode* CDomNode::InsertRow(int nIndex)
{
    if (!Is(L"TABLE"))
        return nullptr;
    std::vector<CDomNode*> rows = RowsOf(this);
    int count = static_cast<int>(rows.size());
    // Both -1 and the row count append; anything else outside the range is refused.
    if (nIndex < -1 || nIndex > count)
        return nullptr;
    CDomNode* pRow = new CDomNode(kindElement, L"TR");
    // The index runs over the whole table, so the row goes into the section of the row now at that
    // place; an appended one joins the last row's section.
    if (nIndex >= 0 && nIndex < count)
        rows[nIndex]->Parent()->InsertBefore(pRow, rows[nIndex]);
    else if (count > 0)
        rows.back()->Parent()->InsertBefore(pRow, nullptr);
    else
    {
        CDomNode* pBody = new CDomNode(kindElement, L"TBODY");
        InsertBefore(pBody, nullptr);
        pBody->InsertBefore(pRow, nullptr);
        // The table's reference keeps the body alive from here on.
        pBody->Release();
    }
    return pRow;  // the creation's reference goes to the caller
}

BOOL CDomNode::DeleteRow(int nIndex)
{
    if (!Is(L"TABLE"))
        return FALSE;
    std::vector<CDomNode*> rows = RowsOf(this);
    // Here -1 is refused, unlike in InsertRow.
    if (nIndex < 0 || nIndex >= static_cast<int>(rows.size()))
        return FALSE;
    rows[nIndex]->Detach();
    return TRUE;
}

CHtmlNode* CDomNode::InsertCell(int nIndex)
{
    if (!IsRowNode(this))
        return nullptr;
    std::vector<CDomNode*> cells = ElementChildren(IsCellNode);
    int count = static_cast<int>(cells.size());
    if (nIndex < -1 || nIndex > count)
        return nullptr;
    CDomNode* pCell = new CDomNode(kindElement, L"TD");
    // The position counts cells, so it is turned into the cell to insert before, null for
    // appending.
    InsertBefore(pCell, nIndex >= 0 && nIndex < count ? cells[nIndex] : nullptr);
    return pCell;
}

BOOL CDomNode::DeleteCell(int nIndex)
{
    if (!IsRowNode(this))
        return FALSE;
    std::vector<CDomNode*> cells = ElementChildren(IsCellNode);
    if (nIndex < 0 || nIndex >= static_cast<int>(cells.size()))
        return FALSE;
    cells[nIndex]->Detach();
    return TRUE;
}

BOOL CDomNode::IsElementKind(int nKind)
{
    static const struct
    {
        int nKind;
        const wchar_t* pszTag;
    } kTags[] = {{elementAnchor, L"A"},       {elementButton, L"BUTTON"},    {elementInput, L"INPUT"},
                 {elementInputButton, L"INPUT"}, {elementInputFile, L"INPUT"}, {elementForm, L"FORM"},
                 {elementFrame, L"FRAME"},     {elementFrame, L"IFRAME"},     {elementImage, L"IMG"},
                 {elementBody, L"BODY"},       {elementSelect, L"SELECT"},    {elementOption, L"OPTION"},
                 {elementTable, L"TABLE"},     {elementTextArea, L"TEXTAREA"}, {elementScript, L"SCRIPT"}};
    if (!IsElement())
        return FALSE;
    if (nKind == elementAny)
        return TRUE;
    // A kind may have several tags, as frames do, so the search goes on after a mismatch. The
    // input kinds look at the tag alone; GetType tells the inputs apart.
    for (const auto& entry : kTags)
        if (entry.nKind == nKind && Tag() == entry.pszTag)
            return TRUE;
    return FALSE;
}

BSTR CDomNode::GetType()
{
    static const wchar_t* const kInputTypes[] = {L"text",   L"password", L"checkbox", L"radio", L"submit",
                                                  L"reset",  L"button",   L"image",    L"file",  L"hidden"};
    // The mere presence of the attribute counts, even with an empty value.
    if (Is(L"SELECT"))
        return ::SysAllocString(FindAttribute(L"multiple") ? L"select-multiple" : L"select-one");
    if (!Is(L"INPUT"))
        return nullptr;
    const std::wstring* pType = FindAttribute(L"type");
    std::wstring type = pType ? *pType : std::wstring();
    for (wchar_t& c : type)
        c = static_cast<wchar_t>(towlower(c));
    // "CHECKBOX" gives "checkbox"; a missing or unlisted type such as "email" falls through to
    // "text".
    for (const wchar_t* pszKnown : kInputTypes)
        if (type == pszKnown)
            return NewBstr(type);
    return ::SysAllocString(L"text");
}

BOOL CDomNode::GetProperty(LPCWSTR pszName, VARIANT* pValue)
{
    return CDomProperties::Get(this, pszName ? pszName : L"", pValue);
}

BOOL CDomNode::SetProperty(LPCWSTR pszName, const VARIANT& value)
{
    if (!CDomProperties::Set(this, pszName ? pszName : L"", value))
        return FALSE;
    // Told only after a successful change; a node outside a document has nobody to tell.
    if (CDomDocument* pDocument = OwnerDocument())
        pDocument->ElementChanged();
    return TRUE;
}

CDomDocument* CDomNode::OwnerDocument()
{
    CDomNode* pRoot = this;
    while (pRoot->Parent())
        pRoot = pRoot->Parent();
    // The root's kind makes the cast valid. A detached subtree ends at an ordinary node and gives
    // null.
    return pRoot->m_nKind == kindDocument ? static_cast<CDomDocument*>(pRoot) : nullptr;
}

void CDomNode::Record(const wchar_t* pszAction)
{
    if (CDomDocument* pDocument = OwnerDocument())
        pDocument->Record(pszAction, this);
}

BOOL CDomNode::Click()
{
    if (!IsElement())
        return FALSE;
    Record(L"click");
    // The answer names what the click does to the form: empty for nothing, "submit" to send it
    // with this element as submitter, anything else to reset it.
    const std::wstring strFormAction = CDomProperties::Click(this);
    if (CDomNode* pForm = strFormAction.empty() ? nullptr : CDomProperties::FormOf(this))
        strFormAction == L"submit" ? pForm->SubmitFrom(this) : pForm->Reset();
    CDomDocument* pDocument = OwnerDocument();
    if (!pDocument)
        return TRUE;
    pDocument->ElementChanged();
    // A click inside a link follows the link, as the user's click does.
    for (CDomNode* p = this; p; p = p->ParentElement())
        if (p->Is(L"A") && p->FindAttribute(L"href"))
        {
            // The nearest link wins, starting with the element itself; the break keeps outer links
            // from being followed too.
            pDocument->FollowLink(*p->FindAttribute(L"href"));
            break;
        }
    return TRUE;
}

BOOL CDomNode::FocusElement()
{
    if (!IsElement())
        return FALSE;
    Record(L"focus");
    return TRUE;
}

BOOL CDomNode::Submit()
{
    // A submit by script has no button behind it, hence the null submitter.
    return SubmitFrom(nullptr);
}

BOOL CDomNode::SubmitFrom(CDomNode* pSubmitter)
{
    if (!Is(L"FORM"))
        return FALSE;
    Record(L"submit");
    if (CDomDocument* pDocument = OwnerDocument())
        pDocument->SubmitForm(this, pSubmitter);
    // TRUE also for a form outside a document, where nothing is recorded or sent.
    return TRUE;
}

BOOL CDomNode::Reset()
{
    if (!Is(L"FORM"))
        return FALSE;
    // The fields are reset before the document hears of it, so it sees the new values.
    CDomProperties::ResetForm(this);
    Record(L"reset");
    if (CDomDocument* pDocument = OwnerDocument())
        pDocument->ElementChanged();
    return TRUE;
}

// The own DOM draws no elements by themselves.
BOOL CDomNode::DrawToDC(HDC)
{
    return FALSE;
}

BOOL CDomNode::FireEvent(LPCWSTR pszEvent, CHtmlEventObject*)
{
    if (!IsElement() || !pszEvent || !*pszEvent)
        return FALSE;
    // The event is only noted under the name given; no handler runs here and the event object is
    // ignored.
    Record(pszEvent);
    return TRUE;
}
