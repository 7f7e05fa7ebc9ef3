#pragma once
// A node of the own DOM. A parent holds one reference on each child, so a
// removed subtree lives on while anyone else holds a reference to it.
// Pages hold nodes by the million, so a node is small: it lives in the node
// store and links by 32-bit numbers, elements share their tag string, a text
// of units below 256 takes a byte a unit, and the few nodes with attributes
// keep them in a table beside.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "framework/DomNodeStore.h"
#include "framework/HtmlNode.h"

class CDomDocument;

class CDomNode : public CHtmlNode
{
public:
    typedef std::pair<std::wstring, std::wstring> Attribute;  // lower-case name, value

    explicit CDomNode(int nKind, const std::wstring& strTagOrText = std::wstring());

    // CHtmlNode
    ULONG AddRef() override
    {
        ++s_nReferences;
        return ++m_nRefs;
    }
    ULONG Release() override;
    int GetKind() override { return Kind(); }
    CHtmlNode* GetParentElement() override;
    CHtmlNode* GetFirstChild() override { return Ref(First()); }
    CHtmlNode* GetPreviousSibling() override { return Ref(Prev()); }
    CHtmlNode* GetNextSibling() override { return Ref(Next()); }
    CHtmlNodeList* GetChildElements() override;
    BOOL RemoveNode(BOOL bWithContent) override;
    CHtmlNode* AppendChild(CHtmlNode* pChild) override;
    CHtmlNode* CreateElement(LPCWSTR pszTag) override;
    BSTR GetNodeValue() override;
    BSTR GetTagName() override;
    BSTR GetInnerText() override;
    BSTR GetInnerHTML() override;
    BSTR GetOuterHTML() override;
    BOOL SetInnerHTML(LPCWSTR pszHtml) override;
    BOOL InsertAdjacentHTML(LPCWSTR pszWhere, LPCWSTR pszHtml) override;
    BOOL GetAttribute(LPCWSTR pszName, VARIANT* pValue) override;
    BOOL SetAttribute(LPCWSTR pszName, LPCWSTR pszValue) override;
    BOOL RemoveAttribute(LPCWSTR pszName) override;
    BOOL IsElementKind(int nKind) override;
    BSTR GetType() override;
    CHtmlStyle* GetStyle() override;
    BSTR GetHref() override;
    BOOL GetProperty(LPCWSTR pszName, VARIANT* pValue) override;
    BOOL SetProperty(LPCWSTR pszName, const VARIANT& value) override;
    BOOL Click() override;
    BOOL FocusElement() override;
    BOOL Submit() override;
    // Submits this form as the user's click on the control submits it (the control's own
    // name and value go too), or as a script does without one.
    BOOL SubmitFrom(CDomNode* pSubmitter);
    BOOL Reset() override;
    BOOL DrawToDC(HDC hDC) override;
    BOOL FireEvent(LPCWSTR pszEvent, CHtmlEventObject* pEventObject) override;
    int GetRowIndex() override;
    int GetCellIndex() override;
    CHtmlNodeList* GetRows() override;
    CHtmlNodeList* GetCells() override;
    CHtmlNode* InsertRow(int nIndex) override;
    BOOL DeleteRow(int nIndex) override;
    CHtmlNode* InsertCell(int nIndex) override;
    BOOL DeleteCell(int nIndex) override;

    // Nodes live in the node store; a document as well, as its children link to it.
    static void* operator new(size_t nBytes) { return CDomNodeStore::Allocate(nBytes); }
    static void operator delete(void* p, size_t nBytes) { CDomNodeStore::Free(p, nBytes); }

    // The tree, for the parser, the serializer and the document.
    int Kind() const { return m_nKind; }
    bool IsElement() const { return m_nKind == kindElement; }
    bool Is(const wchar_t* pszTag) const { return IsElement() && Tag() == pszTag; }
    const std::wstring& Tag() const { return IsElement() ? *m_value.pTag : NoText(); }
    // A text's or comment's text, empty for an element.
    std::wstring Text() const;
    size_t TextLength() const;
    void SetText(const std::wstring& strText);
    CDomNode* Parent() const { return At(m_nParent); }
    CDomNode* First() const { return At(m_nFirst); }
    CDomNode* Last() const { return m_nFirst ? At(First()->m_nPrev) : nullptr; }
    CDomNode* Prev() const;
    CDomNode* Next() const { return At(m_nNext); }
    CDomNode* ParentElement() const;
    // The node after this one in document order, inside pRoot; bSkipChildren passes over its subtree.
    CDomNode* NextInOrder(const CDomNode* pRoot, bool bSkipChildren) const;
    int ChildCount() const;
    CDomNode* ChildAt(int nIndex) const;
    int IndexInParent() const;
    bool Contains(const CDomNode* pNode) const;  // itself or an ancestor of pNode

    // Inserts pChild (taken out of its old place) before pBefore, or last when null.
    void InsertBefore(CDomNode* pChild, CDomNode* pBefore);
    void Detach();  // drops the parent's reference; the caller holds one first
    // Text node split at nOffset; the new node (the text after it) follows this one.
    CDomNode* SplitText(size_t nOffset);

    // The mutable lists are made on first use; the const ones are empty till then.
    std::vector<Attribute>& Attributes() { return Extras().attributes; }
    const std::vector<Attribute>& Attributes() const;
    const std::wstring* FindAttribute(const std::wstring& strLowerName) const;
    void PutAttribute(const std::wstring& strLowerName, const std::wstring& strValue);
    static std::wstring AttributeKey(LPCWSTR pszName);
    // Values that scripts wrote (CDomProperties), by lower-case property name.
    std::vector<Attribute>& Properties() { return Extras().properties; }
    // References held on all own-DOM nodes of the process, to tell leaks.
    static long LiveReferences() { return s_nReferences; }

    // Where the node stood in the parsed text (units of UTF-16), and whether its end tag was there.
    int m_nSourceStart = -1;
    int m_nSourceEnd = -1;
    bool m_bEndTagWritten = true;

protected:
    ~CDomNode() override;
    static CHtmlNode* Ref(CDomNode* p);
    // Parses pszHtml in this element's context into a list of new top nodes.
    std::vector<CDomNode*> ParseHere(LPCWSTR pszHtml) const;
    std::vector<CDomNode*> ElementChildren(bool (*pfnWanted)(const CDomNode*)) const;

private:
    // The document the node is in, null for a node outside one.
    CDomDocument* OwnerDocument();
    struct CExtras
    {
        std::vector<Attribute> attributes;
        std::vector<Attribute> properties;
    };
    // Reports the action to the document the node is in.
    void Record(const wchar_t* pszAction);
    CExtras& Extras();
    static const std::wstring& NoText();
    static const std::vector<Attribute>& NoAttributes();
    static long s_nReferences;
    static CDomNode* At(uint32_t nNumber) { return static_cast<CDomNode*>(CDomNodeStore::Address(nNumber)); }
    static uint32_t NumberOf(const CDomNode* p) { return CDomNodeStore::Number(p); }
    void FreeValue();

    enum Flags
    {
        flagExtras = 1,      // attributes or script values in the extras' table
        flagInline = 2,      // a short text of units below 256 in m_value.inlined, its length in the high bits
        flagWideBlock = 4,   // a text block of UTF-16 units, else of units below 256
        inlineShift = 4,
    };
    unsigned char m_nKind;
    unsigned char m_nFlags = flagInline;
    ULONG m_nRefs = 1;
    // Numbers in the node store; the first child's previous one is the last child.
    uint32_t m_nParent = 0;
    uint32_t m_nFirst = 0;
    uint32_t m_nPrev = 0;
    uint32_t m_nNext = 0;
    union
    {
        const std::wstring* pTag;  // an element's tag (upper case), shared by all of that tag
        char* pBlock;              // a text's length (32 bits) and units
        unsigned char inlined[8];
    } m_value;
};
