/*
 * Carries out the engine's node interface on one MSHTML DOM node. Wrap sorts out what the object
 * is: it must be a DOM node and may also be an element, and methods that need an element fail
 * softly on the others. Methods for tables, forms, images and the like ask for the matching
 * interface through Query at each call, so a node of the wrong kind gives null, FALSE or -1
 * instead of an error. Nodes reached from here come back as new wrappers, so one DOM node can have
 * several wrappers at once.
 */
#include "framework/MshtmlNode.h"
#include "framework/MshtmlNodeList.h"
#include "framework/MshtmlStyle.h"
#include "framework/TempBstr.h"

namespace
{
template <class T>
void SafeRelease(T* p)
{
    if (p)
        p->Release();
}

// Uses up the caller's reference; the new wrapper holds its own. A null p, such as the sibling
// after the last one, gives null.
CHtmlNode* WrapAndRelease(IUnknown* p)
{
    CHtmlNode* pNode = p ? CMshtmlNode::Wrap(p) : nullptr;
    SafeRelease(p);
    return pNode;
}
}

// Adds references of its own and leaves the caller's alone, so the caller still releases pObject.
CHtmlNode* CMshtmlNode::Wrap(IUnknown* pObject)
{
    IHTMLDOMNode* pNode = nullptr;
    if (!pObject || FAILED(pObject->QueryInterface(IID_IHTMLDOMNode, reinterpret_cast<void**>(&pNode))))
        return nullptr;
    IHTMLElement* pElement = nullptr;
    // No error when this fails: text and comments are nodes without the element interface.
    if (FAILED(pObject->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(&pElement))))
        pElement = nullptr;
    return new CMshtmlNode(pNode, pElement);
}

CMshtmlNode::~CMshtmlNode()
{
    SafeRelease(m_pElement);
    // Not checked, because Wrap makes no node without this pointer.
    m_pNode->Release();
}


// Asks the DOM node, so it works for text nodes too. The caller releases the result, and T must be
// the interface that iid names.
template <class T>
T* CMshtmlNode::Query(REFIID iid) const
{
    T* p = nullptr;
    if (FAILED(m_pNode->QueryInterface(iid, reinterpret_cast<void**>(&p))))
        return nullptr;
    return p;
}

// The DOM's node type, for example 1 for an element and 3 for text; 0 when it can't be read.
int CMshtmlNode::GetKind()
{
    long nType = 0;
    return SUCCEEDED(m_pNode->get_nodeType(&nType)) ? static_cast<int>(nType) : 0;
}

// Asked through the element interface, so a text node gives null even though it has a parent. The
// topmost element gives null as well.
CHtmlNode* CMshtmlNode::GetParentElement()
{
    IHTMLElement* pParent = nullptr;
    if (!m_pElement || FAILED(m_pElement->get_parentElement(&pParent)))
        return nullptr;
    return WrapAndRelease(pParent);
}

// Counts text and comments as children, unlike GetChildElements, so the first child of an element
// is often a piece of text.
CHtmlNode* CMshtmlNode::GetFirstChild()
{
    IHTMLDOMNode* p = nullptr;
    return SUCCEEDED(m_pNode->get_firstChild(&p)) ? WrapAndRelease(p) : nullptr;
}

CHtmlNode* CMshtmlNode::GetPreviousSibling()
{
    IHTMLDOMNode* p = nullptr;
    return SUCCEEDED(m_pNode->get_previousSibling(&p)) ? WrapAndRelease(p) : nullptr;
}

CHtmlNode* CMshtmlNode::GetNextSibling()
{
    IHTMLDOMNode* p = nullptr;
    return SUCCEEDED(m_pNode->get_nextSibling(&p)) ? WrapAndRelease(p) : nullptr;
}

CHtmlNodeList* CMshtmlNode::GetChildElements()
{
    IDispatch* pChildren = nullptr;
    if (!m_pElement || FAILED(m_pElement->get_children(&pChildren)))
        return nullptr;
    CHtmlNodeList* pList = CMshtmlNodeList::FromCollection(pChildren);
    SafeRelease(pChildren);
    return pList;
}

// With FALSE only this node goes and its children move up into its place; with TRUE they go along
// with it.
BOOL CMshtmlNode::RemoveNode(BOOL bWithContent)
{
    IHTMLDOMNode* pRemoved = nullptr;
    HRESULT hr = m_pNode->removeNode(bWithContent ? VARIANT_TRUE : VARIANT_FALSE, &pRemoved);
    // The engine hands back the removed node with a reference. This wrapper has its own, so it
    // stays usable and can be appended elsewhere.
    SafeRelease(pRemoved);
    return SUCCEEDED(hr);
}

// A node already in the document is moved, not copied. The result is a second wrapper for the same
// node, so the caller has both it and pChild to release. Null for a child of another engine.
CHtmlNode* CMshtmlNode::AppendChild(CHtmlNode* pChild)
{
    CMshtmlNode* pOther = dynamic_cast<CMshtmlNode*>(pChild);
    IHTMLDOMNode* pAppended = nullptr;
    if (!pOther || FAILED(m_pNode->appendChild(pOther->m_pNode, &pAppended)))
        return nullptr;
    return WrapAndRelease(pAppended);
}

// The new element belongs to this element's document but stands nowhere in it until AppendChild
// places it. The way to the document leads through the element interface, so a text node can't
// create one.
CHtmlNode* CMshtmlNode::CreateElement(LPCWSTR pszTag)
{
    IDispatch* pDispatch = nullptr;
    if (!m_pElement || FAILED(m_pElement->get_document(&pDispatch)) || !pDispatch)
        return nullptr;
    IHTMLDocument2* pDocument = nullptr;
    HRESULT hr = pDispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDocument));
    pDispatch->Release();
    if (FAILED(hr))
        return nullptr;
    IHTMLElement* pNew = nullptr;
    hr = pDocument->createElement(CTempBstr(pszTag), &pNew);
    pDocument->Release();
    return SUCCEEDED(hr) ? WrapAndRelease(pNew) : nullptr;
}

BSTR CMshtmlNode::GetNodeValue()
{
    VARIANT value;
    ::VariantInit(&value);
    // An element's node value is no string, so it gives null; text gives its characters.
    if (FAILED(m_pNode->get_nodeValue(&value)) || value.vt != VT_BSTR)
    {
        ::VariantClear(&value);
        return nullptr;
    }
    // The string passes out of the variant to the caller, who frees it. Clearing the variant here
    // would free it too early.
    return value.bstrVal;
}

BSTR CMshtmlNode::GetTagName()
{
    BSTR bstr = nullptr;
    return m_pElement && SUCCEEDED(m_pElement->get_tagName(&bstr)) ? bstr : nullptr;
}

// Null for a text node, whose characters come from GetNodeValue instead.
BSTR CMshtmlNode::GetInnerText()
{
    BSTR bstr = nullptr;
    return m_pElement && SUCCEEDED(m_pElement->get_innerText(&bstr)) ? bstr : nullptr;
}

BSTR CMshtmlNode::GetInnerHTML()
{
    BSTR bstr = nullptr;
    return m_pElement && SUCCEEDED(m_pElement->get_innerHTML(&bstr)) ? bstr : nullptr;
}

BSTR CMshtmlNode::GetOuterHTML()
{
    BSTR bstr = nullptr;
    return m_pElement && SUCCEEDED(m_pElement->get_outerHTML(&bstr)) ? bstr : nullptr;
}

// Replaces all children, so wrappers held for the old ones then refer to nodes outside the
// document.
BOOL CMshtmlNode::SetInnerHTML(LPCWSTR pszHtml)
{
    return m_pElement && SUCCEEDED(m_pElement->put_innerHTML(CTempBstr(pszHtml)));
}

// pszWhere is one of beforeBegin, afterBegin, beforeEnd and afterEnd; beforeEnd, for instance,
// adds the markup behind the last child.
BOOL CMshtmlNode::InsertAdjacentHTML(LPCWSTR pszWhere, LPCWSTR pszHtml)
{
    return m_pElement && SUCCEEDED(m_pElement->insertAdjacentHTML(CTempBstr(pszWhere), CTempBstr(pszHtml)));
}

// pValue is initialised without being cleared, so it must not hold a value on entry. The caller
// clears it afterwards. TRUE says only that the call worked: a missing attribute shows as a
// VT_NULL value.
BOOL CMshtmlNode::GetAttribute(LPCWSTR pszName, VARIANT* pValue)
{
    ::VariantInit(pValue);
    return m_pElement && SUCCEEDED(m_pElement->getAttribute(CTempBstr(pszName), 0, pValue));
}

BOOL CMshtmlNode::SetAttribute(LPCWSTR pszName, LPCWSTR pszValue)
{
    if (!m_pElement)
        return FALSE;
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = ::SysAllocString(pszValue ? pszValue : L"");
    // The variant is only lent for the call, so its string is freed right after it. The flag 0
    // matches the name without regard to case.
    HRESULT hr = m_pElement->setAttribute(CTempBstr(pszName), value, 0);
    ::VariantClear(&value);
    return SUCCEEDED(hr);
}

BOOL CMshtmlNode::RemoveAttribute(LPCWSTR pszName)
{
    VARIANT_BOOL bRemoved = VARIANT_FALSE;
    // The call also succeeds when there was nothing to remove, so the engine's own answer is
    // needed for the result.
    return m_pElement && SUCCEEDED(m_pElement->removeAttribute(CTempBstr(pszName), 0, &bRemoved)) &&
           bRemoved != VARIANT_FALSE;
}

// The element's inline style, not the one computed from the style sheets.
CHtmlStyle* CMshtmlNode::GetStyle()
{
    IHTMLStyle* pStyle = nullptr;
    if (!m_pElement || FAILED(m_pElement->get_style(&pStyle)) || !pStyle)
        return nullptr;
    // The reference from get_style isn't released here but goes along to the new CMshtmlStyle.
    return new CMshtmlStyle(pStyle, nullptr);
}

// Reads the address of an image or else of an anchor; other nodes give null.
BSTR CMshtmlNode::GetHref()
{
    BSTR bstr = nullptr;
    if (IHTMLImgElement* pImage = Query<IHTMLImgElement>(IID_IHTMLImgElement))
    {
        if (FAILED(pImage->get_href(&bstr)))
            bstr = nullptr;
        pImage->Release();
    }
    else if (IHTMLAnchorElement* pAnchor = Query<IHTMLAnchorElement>(IID_IHTMLAnchorElement))
    {
        if (FAILED(pAnchor->get_href(&bstr)))
            bstr = nullptr;
        pAnchor->Release();
    }
    return bstr;
}

// -1 for a node that is no table row and for a failed read; valid indexes start at 0.
int CMshtmlNode::GetRowIndex()
{
    IHTMLTableRow* pRow = Query<IHTMLTableRow>(IID_IHTMLTableRow);
    long n = -1;
    if (pRow && FAILED(pRow->get_rowIndex(&n)))
        n = -1;
    SafeRelease(pRow);
    return static_cast<int>(n);
}

int CMshtmlNode::GetCellIndex()
{
    IHTMLTableCell* pCell = Query<IHTMLTableCell>(IID_IHTMLTableCell);
    long n = -1;
    if (pCell && FAILED(pCell->get_cellIndex(&n)))
        n = -1;
    SafeRelease(pCell);
    return static_cast<int>(n);
}

CHtmlNodeList* CMshtmlNode::GetRows()
{
    IHTMLTable* pTable = Query<IHTMLTable>(IID_IHTMLTable);
    IHTMLElementCollection* pRows = nullptr;
    if (pTable && FAILED(pTable->get_rows(&pRows)))
        pRows = nullptr;
    SafeRelease(pTable);
    // For a node that is no table pRows is still null here, so FromCollection decides the result.
    // GetCells relies on it in the same way.
    CHtmlNodeList* pList = CMshtmlNodeList::FromCollection(pRows);
    SafeRelease(pRows);
    return pList;
}

CHtmlNodeList* CMshtmlNode::GetCells()
{
    IHTMLTableRow* pRow = Query<IHTMLTableRow>(IID_IHTMLTableRow);
    IHTMLElementCollection* pCells = nullptr;
    if (pRow && FAILED(pRow->get_cells(&pCells)))
        pCells = nullptr;
    SafeRelease(pRow);
    CHtmlNodeList* pList = CMshtmlNodeList::FromCollection(pCells);
    SafeRelease(pCells);
    return pList;
}

// An index of -1 appends the row at the end. The new row has no cells until InsertCell is called
// on it.
CHtmlNode* CMshtmlNode::InsertRow(int nIndex)
{
    IHTMLTable* pTable = Query<IHTMLTable>(IID_IHTMLTable);
    IDispatch* pRow = nullptr;
    if (pTable && FAILED(pTable->insertRow(nIndex, &pRow)))
        pRow = nullptr;
    SafeRelease(pTable);
    return WrapAndRelease(pRow);
}

BOOL CMshtmlNode::DeleteRow(int nIndex)
{
    IHTMLTable* pTable = Query<IHTMLTable>(IID_IHTMLTable);
    BOOL bDone = pTable && SUCCEEDED(pTable->deleteRow(nIndex));
    SafeRelease(pTable);
    return bDone;
}

CHtmlNode* CMshtmlNode::InsertCell(int nIndex)
{
    IHTMLTableRow* pRow = Query<IHTMLTableRow>(IID_IHTMLTableRow);
    IDispatch* pCell = nullptr;
    if (pRow && FAILED(pRow->insertCell(nIndex, &pCell)))
        pCell = nullptr;
    SafeRelease(pRow);
    return WrapAndRelease(pCell);
}

// Called on the row, while DeleteRow is called on the table.
BOOL CMshtmlNode::DeleteCell(int nIndex)
{
    IHTMLTableRow* pRow = Query<IHTMLTableRow>(IID_IHTMLTableRow);
    BOOL bDone = pRow && SUCCEEDED(pRow->deleteCell(nIndex));
    SafeRelease(pRow);
    return bDone;
}

BOOL CMshtmlNode::IsElementKind(int nKind)
{
    // nKind is a position in this table, so the order is fixed by the callers' numbers: 0 is any
    // element, 1 an anchor, 12 a table and 15 an element that can draw itself. An insertion in the
    // middle would shift the kinds behind it.
    static const IID* const kInterfaces[] = {
        &IID_IHTMLElement,        &IID_IHTMLAnchorElement, &IID_IHTMLButtonElement, &IID_IHTMLInputElement,
        &IID_IHTMLInputButtonElement, &IID_IHTMLInputFileElement, &IID_IHTMLFormElement, &IID_IHTMLFrameBase,
        &IID_IHTMLImgElement,     &IID_IHTMLBodyElement,   &IID_IHTMLSelectElement, &IID_IHTMLOptionElement,
        &IID_IHTMLTable,          &IID_IHTMLTextAreaElement, &IID_IHTMLScriptElement, &IID_IHTMLElementRender};
    if (!m_pElement || nKind < 0 || nKind >= static_cast<int>(sizeof(kInterfaces) / sizeof(kInterfaces[0])))
        return FALSE;
    IUnknown* pKind = Query<IUnknown>(*kInterfaces[nKind]);
    SafeRelease(pKind);
    // The pointer is only compared with null here, not used, so its release above does no harm.
    return pKind != nullptr;
}

// The type of an input or a select, such as "checkbox"; null for other nodes.
BSTR CMshtmlNode::GetType()
{
    BSTR type = nullptr;
    if (IHTMLInputElement* pInput = Query<IHTMLInputElement>(IID_IHTMLInputElement))
    {
        if (FAILED(pInput->get_type(&type)))
            type = nullptr;
        pInput->Release();
    }
    else if (IHTMLSelectElement* pSelect = Query<IHTMLSelectElement>(IID_IHTMLSelectElement))
    {
        if (FAILED(pSelect->get_type(&type)))
            type = nullptr;
        pSelect->Release();
    }
    return type;
}

// Also checks the element and the name, so GetProperty and SetProperty may use m_pElement once
// they have an id.
DISPID CMshtmlNode::PropertyId(LPCWSTR pszName) const
{
    DISPID dispid = DISPID_UNKNOWN;
    // GetIDsOfNames takes a non-const name but only reads it.
    LPOLESTR pszMember = const_cast<LPOLESTR>(pszName);
    if (!m_pElement || !pszName ||
        FAILED(m_pElement->GetIDsOfNames(IID_NULL, &pszMember, 1, LOCALE_USER_DEFAULT, &dispid)))
        return DISPID_UNKNOWN;
    return dispid;
}

// The variant is ready for VariantClear even after a failure; as in GetAttribute, an old value in
// it is not freed.
BOOL CMshtmlNode::GetProperty(LPCWSTR pszName, VARIANT* pValue)
{
    ::VariantInit(pValue);
    const DISPID dispid = PropertyId(pszName);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    return dispid != DISPID_UNKNOWN && SUCCEEDED(m_pElement->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT,
                                                                    DISPATCH_PROPERTYGET, &none, pValue,
                                                                    nullptr, nullptr));
}

BOOL CMshtmlNode::SetProperty(LPCWSTR pszName, const VARIANT& value)
{
    const DISPID dispid = PropertyId(pszName);
    // Invoke needs a non-const argument. This is a shallow copy whose string or object still
    // belongs to the caller, so it must not be cleared here.
    VARIANT argument = value;
    DISPID named = DISPID_PROPERTYPUT;
    // Automation demands that the new value of a property put be a named argument with this id,
    // hence one argument and one name.
    DISPPARAMS parameters = {&argument, &named, 1, 1};
    return dispid != DISPID_UNKNOWN && SUCCEEDED(m_pElement->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT,
                                                                    DISPATCH_PROPERTYPUT, &parameters, nullptr,
                                                                    nullptr, nullptr));
}

// Handlers of the page run before this returns and may change the document, so nodes fetched
// earlier can be out of date.
BOOL CMshtmlNode::Click()
{
    return m_pElement && SUCCEEDED(m_pElement->click());
}

BOOL CMshtmlNode::FocusElement()
{
    IHTMLElement2* pElement = Query<IHTMLElement2>(IID_IHTMLElement2);
    if (!pElement)
        return FALSE;
    pElement->focus();
    pElement->Release();
    // Says that the element has the interface for focus, not that the focus really moved there.
    return TRUE;
}

// Sends the form without raising its onsubmit event, so checks that the page does there don't run.
BOOL CMshtmlNode::Submit()
{
    IHTMLFormElement* pForm = Query<IHTMLFormElement>(IID_IHTMLFormElement);
    BOOL bDone = pForm && SUCCEEDED(pForm->submit());
    SafeRelease(pForm);
    return bDone;
}

BOOL CMshtmlNode::Reset()
{
    IHTMLFormElement* pForm = Query<IHTMLFormElement>(IID_IHTMLFormElement);
    BOOL bDone = pForm && SUCCEEDED(pForm->reset());
    SafeRelease(pForm);
    return bDone;
}

BOOL CMshtmlNode::DrawToDC(HDC hDC)
{
    IHTMLElementRender* pRender = Query<IHTMLElementRender>(IID_IHTMLElementRender);
    BOOL bDrawn = pRender && SUCCEEDED(pRender->DrawToDC(hDC));
    SafeRelease(pRender);
    return bDrawn;
}

BOOL CMshtmlNode::FireEvent(LPCWSTR pszEvent, CHtmlEventObject* pEventObject)
{
    IHTMLElement3* pElement = Query<IHTMLElement3>(IID_IHTMLElement3);
    if (!pElement)
        return FALSE;
    VARIANT eventObject;
    ::VariantInit(&eventObject);
    // Without an event object the variant stays empty and the engine makes an event of its own.
    if (IDispatch* pDispatch = pEventObject ? pEventObject->GetDispatch() : nullptr)
    {
        eventObject.vt = VT_DISPATCH;
        // Borrowed from pEventObject without an AddRef, so the variant isn't cleared later;
        // clearing it would release a reference that isn't ours.
        eventObject.pdispVal = pDispatch;
    }
    VARIANT_BOOL bCancelled = VARIANT_FALSE;
    // The result tells whether the event was fired. Whether a handler cancelled it stays in
    // bCancelled and doesn't reach the caller.
    BOOL bFired = SUCCEEDED(pElement->fireEvent(CTempBstr(pszEvent), &eventObject, &bCancelled));
    pElement->Release();
    return bFired;
}
