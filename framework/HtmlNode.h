#pragma once
// The HTML engine's view of one node: reference-counted; texts come back as
// system strings that the caller frees. Element operations on a text node fail.
#include <windows.h>
#include <oleauto.h>

class CHtmlNodeList;
class CHtmlStyle;

// An event object that the document makes for FireEvent.
class CHtmlEventObject
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // The browser's own object (no new reference), null where the engine has none.
    virtual IDispatch* GetDispatch() = 0;

protected:
    virtual ~CHtmlEventObject() = default;
};

class CHtmlNode
{
public:
    enum Kind { kindElement = 1, kindText = 3, kindComment = 8, kindDocument = 9 };
    // The element interfaces a page element may answer. Every INPUT answers input,
    // input button and file input whatever its type; FRAME and IFRAME are frames.
    enum ElementKind
    {
        elementAny,
        elementAnchor,
        elementButton,
        elementInput,
        elementInputButton,
        elementInputFile,
        elementForm,
        elementFrame,
        elementImage,
        elementBody,
        elementSelect,
        elementOption,
        elementTable,
        elementTextArea,
        elementScript,
        elementRender  // the element draws itself into a device context (DrawToDC)
    };

    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual int GetKind() = 0;

    // Tree; each returned node carries a new reference, null when there is none.
    virtual CHtmlNode* GetParentElement() = 0;
    virtual CHtmlNode* GetFirstChild() = 0;
    virtual CHtmlNode* GetPreviousSibling() = 0;
    virtual CHtmlNode* GetNextSibling() = 0;
    virtual CHtmlNodeList* GetChildElements() = 0;
    virtual BOOL RemoveNode(BOOL bWithContent) = 0;
    virtual CHtmlNode* AppendChild(CHtmlNode* pChild) = 0;
    // A new element of the node's document, not yet in the tree.
    virtual CHtmlNode* CreateElement(LPCWSTR pszTag) = 0;

    // The text of a text node or comment.
    virtual BSTR GetNodeValue() = 0;

    // Elements.
    virtual BSTR GetTagName() = 0;
    virtual BSTR GetInnerText() = 0;
    virtual BSTR GetInnerHTML() = 0;
    virtual BSTR GetOuterHTML() = 0;
    virtual BOOL SetInnerHTML(LPCWSTR pszHtml) = 0;
    // pszWhere: "beforeBegin", "afterBegin", "beforeEnd" or "afterEnd".
    virtual BOOL InsertAdjacentHTML(LPCWSTR pszWhere, LPCWSTR pszHtml) = 0;
    // The value as the engine types it (spans are integers); VT_NULL when absent.
    virtual BOOL GetAttribute(LPCWSTR pszName, VARIANT* pValue) = 0;
    virtual BOOL SetAttribute(LPCWSTR pszName, LPCWSTR pszValue) = 0;
    virtual BOOL RemoveAttribute(LPCWSTR pszName) = 0;
    // Whether the element answers the interface of the kind (elementAny: any element).
    virtual BOOL IsElementKind(int nKind) = 0;
    // The type a browser reports: an INPUT's lower-case type ("text" when absent or
    // unknown), "select-one" or "select-multiple" for a SELECT; null for others.
    virtual BSTR GetType() = 0;
    virtual CHtmlStyle* GetStyle() = 0;
    // An IMG's or an anchor's address (the browser resolves it against the document's).
    virtual BSTR GetHref() = 0;
    // A property by its script name ("value", "checked", "selectedIndex", "innerText"),
    // typed as the browser types it; FALSE when the element has no such property.
    virtual BOOL GetProperty(LPCWSTR pszName, VARIANT* pValue) = 0;
    virtual BOOL SetProperty(LPCWSTR pszName, const VARIANT& value) = 0;

    // What a script does to an element. FocusElement is TRUE when the element takes the call;
    // Submit and Reset are a form's.
    virtual BOOL Click() = 0;
    virtual BOOL FocusElement() = 0;
    virtual BOOL Submit() = 0;
    virtual BOOL Reset() = 0;
    // Draws the element into the device context; FALSE where the engine cannot.
    virtual BOOL DrawToDC(HDC hDC) = 0;
    // Fires the event ("onchange") at the element with an object of the document's
    // CreateEventObject; TRUE when the engine took it.
    virtual BOOL FireEvent(LPCWSTR pszEvent, CHtmlEventObject* pEventObject) = 0;

    // Tables: rows of a TABLE, cells of a TR; -1 or null when the node is not one.
    virtual int GetRowIndex() = 0;
    virtual int GetCellIndex() = 0;
    virtual CHtmlNodeList* GetRows() = 0;
    virtual CHtmlNodeList* GetCells() = 0;
    virtual CHtmlNode* InsertRow(int nIndex) = 0;
    virtual BOOL DeleteRow(int nIndex) = 0;
    virtual CHtmlNode* InsertCell(int nIndex) = 0;
    virtual BOOL DeleteCell(int nIndex) = 0;

protected:
    virtual ~CHtmlNode() = default;
};

// A snapshot list of nodes, holding a reference on each.
class CHtmlNodeList
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual int GetLength() = 0;
    // A new reference, null when out of range.
    virtual CHtmlNode* Item(int nIndex) = 0;

protected:
    virtual ~CHtmlNodeList() = default;
};

// An inline style or a style-sheet rule's style; properties by CSS name ("font-size").
class CHtmlStyle
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual BOOL GetProperty(LPCWSTR pszName, VARIANT* pValue) = 0;
    virtual BOOL SetProperty(LPCWSTR pszName, LPCWSTR pszValue) = 0;

protected:
    virtual ~CHtmlStyle() = default;
};

class CHtmlStyleSheet
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual BSTR GetHref() = 0;
    virtual int GetRuleCount() = 0;
    virtual BSTR GetRuleSelector(int nIndex) = 0;
    virtual CHtmlStyle* GetRuleStyle(int nIndex) = 0;
    // nIndex -1 appends.
    virtual BOOL AddRule(LPCWSTR pszSelector, LPCWSTR pszStyle, int nIndex) = 0;

protected:
    virtual ~CHtmlStyleSheet() = default;
};
