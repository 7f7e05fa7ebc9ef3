/*
 * Declares a counted wrapper that holds two references to one MSHTML object: a DOM node for moving
 * through the tree and an element interface for tags, markup and attributes. Wrap is the way in,
 * since the constructor is private.
 */
#pragma once
// An MSHTML node behind the engine interface: its DOM node and, for an element, its element interface.
#include <mshtml.h>
#include "framework/HtmlNode.h"
#include "framework/HtmlRefCounted.h"

class CMshtmlNode : public CHtmlRefCounted<CHtmlNode>
{
public:
    // A new engine node over any MSHTML object that is a DOM node; null otherwise.
    static CHtmlNode* Wrap(IUnknown* pObject);

    int GetKind() override;
    CHtmlNode* GetParentElement() override;
    CHtmlNode* GetFirstChild() override;
    CHtmlNode* GetPreviousSibling() override;
    CHtmlNode* GetNextSibling() override;
    CHtmlNodeList* GetChildElements() override;
    BOOL RemoveNode(BOOL bWithContent) override;
    // The child must come from this engine.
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
    // nKind is an index into the interface table in the source file.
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

    // Borrowed, without an AddRef; CMshtmlDocument queries it to select the node.
    IHTMLDOMNode* DomNode() const { return m_pNode; }

private:
    // Takes over both references, so Wrap doesn't release them.
    CMshtmlNode(IHTMLDOMNode* pNode, IHTMLElement* pElement) : m_pNode(pNode), m_pElement(pElement) {}
    ~CMshtmlNode() override;
    // Defined in the source file, so it can be used only there.
    template <class T>
    T* Query(REFIID iid) const;
    DISPID PropertyId(LPCWSTR pszName) const;  // DISPID_UNKNOWN when the element has none
    // Not null for the whole life of the node.
    IHTMLDOMNode* m_pNode;
    IHTMLElement* m_pElement;  // null for text and comments
};
