#pragma once
// A node of the own DOM. A parent holds one reference on each child, so a
// removed subtree lives on while anyone else holds a reference to it.
#include <memory>
#include <string>
#include <utility>
#include <vector>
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
    CHtmlNode* GetFirstChild() override { return Ref(m_pFirst); }
    CHtmlNode* GetPreviousSibling() override { return Ref(m_pPrev); }
    CHtmlNode* GetNextSibling() override { return Ref(m_pNext); }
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

    // The tree, for the parser, the serializer and the document.
    int Kind() const { return m_nKind; }
    bool IsElement() const { return m_nKind == kindElement; }
    bool Is(const wchar_t* pszTag) const { return IsElement() && m_strValue == pszTag; }
    const std::wstring& Tag() const { return IsElement() ? m_strValue : NoText(); }
    std::wstring& Text() { return IsElement() ? ElementText() : m_strValue; }
    const std::wstring& Text() const { return IsElement() ? NoText() : m_strValue; }
    CDomNode* Parent() const { return m_pParent; }
    CDomNode* First() const { return m_pFirst; }
    CDomNode* Last() const { return m_pLast; }
    CDomNode* Prev() const { return m_pPrev; }
    CDomNode* Next() const { return m_pNext; }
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
    const std::vector<Attribute>& Attributes() const { return m_pExtras ? m_pExtras->attributes : NoAttributes(); }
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

private:
    unsigned char m_nKind;  // beside the flag: a node is read by the thousand, its size counts

protected:
    ~CDomNode() override = default;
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
    static std::wstring& ElementText();
    static const std::vector<Attribute>& NoAttributes();
    static long s_nReferences;
    ULONG m_nRefs = 1;
    std::wstring m_strValue;             // an element's tag (upper case), a text's or comment's text
    std::unique_ptr<CExtras> m_pExtras;  // attributes and script values, most nodes have none
    CDomNode* m_pParent = nullptr;
    CDomNode* m_pFirst = nullptr;
    CDomNode* m_pLast = nullptr;
    CDomNode* m_pPrev = nullptr;
    CDomNode* m_pNext = nullptr;
};
