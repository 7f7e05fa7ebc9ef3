/*
 * Carries out the engine's document interface by calling a live MSHTML document through COM.
 * Create and Wrap fetch the four interfaces that the other methods work on and refuse an object
 * lacking one, so those members are used without a check. IHTMLDocument4 and IOleContainer are
 * asked for at each use and may be missing. Selection work starts in SelectionRange, which gives a
 * control range or a text range, and TextRange narrows that to text. Temporary interface pointers
 * are released in the method that got them, while nodes, lists and strings pass to the caller.
 */
#include "framework/MshtmlDocument.h"
#include <cwchar>
#include "framework/MshtmlNode.h"
#include "framework/MshtmlNodeList.h"
#include "framework/MshtmlStyleSheet.h"
#include "framework/TempBstr.h"

namespace
{
// The command group of the engine's editing commands.
const GUID kCommandGroup = {0xDE4BA900, 0x59CA, 0x11CF, {0x95, 0x92, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// The result carries a reference of its own that the caller must release. T and iid have to name
// the same interface, since the cast hides a mismatch from the compiler.
template <class T>
T* Query(IUnknown* pObject, REFIID iid)
{
    T* p = nullptr;
    if (!pObject || FAILED(pObject->QueryInterface(iid, reinterpret_cast<void**>(&p))))
        return nullptr;
    return p;
}

// The caller's variable keeps its old value, so it must not be dereferenced afterwards.
template <class T>
void SafeRelease(T* p)
{
    if (p)
        p->Release();
}

// Uses up the caller's reference to p; the node holds its own from QueryInterface. A null p gives
// a null node, so lookups that find nothing can end here unchecked.
CHtmlNode* WrapAndRelease(IUnknown* p)
{
    CHtmlNode* pNode = CMshtmlNode::Wrap(p);
    SafeRelease(p);
    return pNode;
}

// Gives up the caller's reference to the collection whether or not a list came out of it.
CHtmlNodeList* ListAndRelease(IHTMLElementCollection* pElements)
{
    CHtmlNodeList* pList = CMshtmlNodeList::FromCollection(pElements);
    SafeRelease(pElements);
    return pList;
}
}

// COM must be initialised on the calling thread, or the creation fails and the result is null.
CHtmlEngineDocument* CMshtmlDocument::Create()
{
    IUnknown* pObject = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_HTMLDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                  reinterpret_cast<void**>(&pObject))))
        return nullptr;
    CHtmlEngineDocument* pDocument = Wrap(pObject);
    // Wrap has queried its own references, so the one from the creation goes whether or not Wrap
    // succeeded.
    pObject->Release();
    return pDocument;
}

CHtmlEngineDocument* CMshtmlDocument::Wrap(IUnknown* pObject)
{
    CMshtmlDocument* pDocument = new CMshtmlDocument;
    pDocument->m_pDocument2 = Query<IHTMLDocument2>(pObject, IID_IHTMLDocument2);
    pDocument->m_pDocument3 = Query<IHTMLDocument3>(pObject, IID_IHTMLDocument3);
    pDocument->m_pPersist = Query<IPersistStreamInit>(pObject, IID_IPersistStreamInit);
    pDocument->m_pCommands = Query<IOleCommandTarget>(pObject, IID_IOleCommandTarget);
    // A single missing interface rejects the object. The destructor skips null members, so a
    // partly filled document can be released like a full one.
    if (!pDocument->m_pDocument2 || !pDocument->m_pDocument3 || !pDocument->m_pPersist || !pDocument->m_pCommands)
    {
        pDocument->Release();
        return nullptr;
    }
    return pDocument;
}

CMshtmlDocument::~CMshtmlDocument()
{
    SafeRelease(m_pDocument2);
    SafeRelease(m_pDocument3);
    SafeRelease(m_pPersist);
    SafeRelease(m_pCommands);
}


CHtmlNode* CMshtmlDocument::GetNode()
{
    return CMshtmlNode::Wrap(m_pDocument2);
}

// Success means that the engine accepted the stream; parsing may still go on, which IsBusy tells.
BOOL CMshtmlDocument::Load(IStream* pStream)
{
    return SUCCEEDED(m_pPersist->Load(pStream));
}

BOOL CMshtmlDocument::IsDirty()
{
    // S_FALSE means unchanged, and it would pass a SUCCEEDED test, so the comparison is with S_OK.
    // A failed query counts as unchanged too; QueryDirty keeps the three cases apart.
    return QueryDirty() == S_OK;
}

HRESULT CMshtmlDocument::QueryDirty()
{
    return m_pPersist->IsDirty();
}

void CMshtmlDocument::MarkClean()
{
    IStream* pStream = nullptr;
    // The TRUE lets the stream free its memory block on the last Release, so nothing is left over
    // from the save.
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &pStream)))
        return;
    // The second argument asks the engine to clear its dirty flag after saving.
    m_pPersist->Save(pStream, TRUE);
    pStream->Release();
}

BOOL CMshtmlDocument::IsBusy()
{
    BSTR state = nullptr;
    if (FAILED(m_pDocument2->get_readyState(&state)))
        return FALSE;
    // Each state short of "complete" is busy: "interactive" gives TRUE. A null string counts as
    // busy, but a state that can't be read at all gives FALSE above, so a caller waiting for the
    // end doesn't wait forever on a failing document.
    const BOOL bBusy = !state || _wcsicmp(state, L"complete") != 0;
    ::SysFreeString(state);
    return bBusy;
}

// The caller frees the string with SysFreeString, as with the other BSTR results here. Null stands
// for a failed call, but is also a valid empty BSTR.
BSTR CMshtmlDocument::GetDesignMode()
{
    BSTR bstr = nullptr;
    return SUCCEEDED(m_pDocument2->get_designMode(&bstr)) ? bstr : nullptr;
}

BOOL CMshtmlDocument::SetDesignMode(LPCWSTR pszMode)
{
    // The temporary string lives until the end of the full expression, and so through the call.
    return SUCCEEDED(m_pDocument2->put_designMode(CTempBstr(pszMode)));
}

BSTR CMshtmlDocument::GetTitle()
{
    BSTR bstr = nullptr;
    return SUCCEEDED(m_pDocument2->get_title(&bstr)) ? bstr : nullptr;
}

BSTR CMshtmlDocument::GetUrl()
{
    BSTR bstr = nullptr;
    return SUCCEEDED(m_pDocument2->get_URL(&bstr)) ? bstr : nullptr;
}

void CMshtmlDocument::Focus()
{
    if (IHTMLDocument4* pDocument4 = Query<IHTMLDocument4>(m_pDocument2, IID_IHTMLDocument4))
    {
        pDocument4->focus();
        pDocument4->Release();
    }
}

CHtmlNodeList* CMshtmlDocument::GetElementsByTagName(LPCWSTR pszTag)
{
    IHTMLElementCollection* pElements = nullptr;
    if (FAILED(m_pDocument3->getElementsByTagName(CTempBstr(pszTag), &pElements)))
        return nullptr;
    return ListAndRelease(pElements);
}

// An unknown id is no failure to the engine: it succeeds with a null element, which WrapAndRelease
// turns into a null node.
CHtmlNode* CMshtmlDocument::GetElementById(LPCWSTR pszId)
{
    IHTMLElement* pElement = nullptr;
    if (FAILED(m_pDocument3->getElementById(CTempBstr(pszId), &pElement)))
        return nullptr;
    return WrapAndRelease(pElement);
}

// Selects the element as an object, like a clicked image, through a control range made by the
// body. Only elements with IHTMLControlElement can go into such a range; for others the result is
// FALSE.
BOOL CMshtmlDocument::SelectElement(CHtmlNode* pElement)
{
    // Null for a null argument and for a node of another engine, which has no MSHTML object to
    // select.
    CMshtmlNode* pNode = dynamic_cast<CMshtmlNode*>(pElement);
    IHTMLElement* pBody = nullptr;
    if (!pNode || FAILED(m_pDocument2->get_body(&pBody)) || !pBody)
        return FALSE;
    IHTMLElement2* pBody2 = Query<IHTMLElement2>(pBody, IID_IHTMLElement2);
    pBody->Release();
    IDispatch* pRangeDispatch = nullptr;
    BOOL bDone = FALSE;
    if (pBody2 && SUCCEEDED(pBody2->createControlRange(&pRangeDispatch)) && pRangeDispatch)
    {
        IHTMLControlRange* pRange = Query<IHTMLControlRange>(pRangeDispatch, IID_IHTMLControlRange);
        IHTMLControlElement* pControl = Query<IHTMLControlElement>(pNode->DomNode(), IID_IHTMLControlElement);
        // The range is only a description until select() makes it the user's selection, so the
        // element must be added first.
        bDone = pRange && pControl && SUCCEEDED(pRange->add(pControl)) && SUCCEEDED(pRange->select());
        SafeRelease(pControl);
        SafeRelease(pRange);
        pRangeDispatch->Release();
    }
    SafeRelease(pBody2);
    return bDone;
}

// The engine sets text selections from element text only: a caret at the start
// or end of an element, or the whole of its text.
BOOL CMshtmlDocument::SelectText(CHtmlNode* pStart, int nStartOffset, CHtmlNode* pEnd, int nEndOffset)
{
    CMshtmlNode* pNode = dynamic_cast<CMshtmlNode*>(pStart);
    IHTMLElement* pBody = nullptr;
    // Both ends must be the same node object: two wrappers around one element compare unequal and
    // are refused.
    if (!pNode || pStart != pEnd || FAILED(m_pDocument2->get_body(&pBody)) || !pBody)
        return FALSE;
    IHTMLBodyElement* pBodyElement = Query<IHTMLBodyElement>(pBody, IID_IHTMLBodyElement);
    IHTMLElement* pElement = Query<IHTMLElement>(pNode->DomNode(), IID_IHTMLElement);
    pBody->Release();
    IHTMLTxtRange* pRange = nullptr;
    // The order matters, as each step needs the one before: the range first covers the body's
    // text, then moves to the element's.
    BOOL bDone = pBodyElement && pElement && SUCCEEDED(pBodyElement->createTextRange(&pRange)) && pRange &&
                 SUCCEEDED(pRange->moveToElementText(pElement));
    // Offsets 0 and 0 put the caret before the text, 5 and 5 put it behind the text, and 0 and 5
    // skip the collapse, so the whole text stays selected.
    if (bDone && nStartOffset == nEndOffset)
        bDone = SUCCEEDED(pRange->collapse(nStartOffset == 0 ? VARIANT_TRUE : VARIANT_FALSE));
    if (bDone)
        bDone = SUCCEEDED(pRange->select());
    SafeRelease(pRange);
    SafeRelease(pElement);
    SafeRelease(pBodyElement);
    return bDone;
}

// The caller releases the result. It is null when there is no selection object or no range can be
// made.
IDispatch* CMshtmlDocument::SelectionRange() const
{
    IHTMLSelectionObject* pSelection = nullptr;
    if (FAILED(m_pDocument2->get_selection(&pSelection)) || !pSelection)
        return nullptr;
    IDispatch* pRange = nullptr;
    if (FAILED(pSelection->createRange(&pRange)))
        pRange = nullptr;
    pSelection->Release();
    return pRange;
}

// Null while a control is selected, so the text methods built on this report nothing for a
// selected image.
IHTMLTxtRange* CMshtmlDocument::TextRange() const
{
    IDispatch* pRange = SelectionRange();
    IHTMLTxtRange* pText = Query<IHTMLTxtRange>(pRange, IID_IHTMLTxtRange);
    SafeRelease(pRange);
    return pText;
}

int CMshtmlDocument::GetSelectionType()
{
    IDispatch* pRange = SelectionRange();
    IHTMLControlRange* pControls = Query<IHTMLControlRange>(pRange, IID_IHTMLControlRange);
    IHTMLTxtRange* pText = Query<IHTMLTxtRange>(pRange, IID_IHTMLTxtRange);
    // An empty text selection still gives a text range, so a bare caret counts as selectionText;
    // selectionNone means that neither kind of range was found.
    int nType = pControls ? selectionControl : pText ? selectionText : selectionNone;
    SafeRelease(pControls);
    SafeRelease(pText);
    SafeRelease(pRange);
    return nType;
}

// For a text selection pControls is null and goes to FromControlRange as it is, so that function
// decides what the caller gets.
CHtmlNodeList* CMshtmlDocument::GetSelectedElements()
{
    IDispatch* pRange = SelectionRange();
    IHTMLControlRange* pControls = Query<IHTMLControlRange>(pRange, IID_IHTMLControlRange);
    CHtmlNodeList* pList = CMshtmlNodeList::FromControlRange(pControls);
    SafeRelease(pControls);
    SafeRelease(pRange);
    return pList;
}

// The innermost element that encloses the whole text selection; null for a control selection.
CHtmlNode* CMshtmlDocument::GetSelectionParent()
{
    IHTMLTxtRange* pText = TextRange();
    IHTMLElement* pParent = nullptr;
    if (pText && FAILED(pText->parentElement(&pParent)))
        pParent = nullptr;
    SafeRelease(pText);
    return pParent ? WrapAndRelease(pParent) : nullptr;
}

BSTR CMshtmlDocument::GetSelectionText()
{
    IHTMLTxtRange* pText = TextRange();
    BSTR bstr = nullptr;
    if (pText && FAILED(pText->get_text(&bstr)))
        bstr = nullptr;
    SafeRelease(pText);
    return bstr;
}

BSTR CMshtmlDocument::GetSelectionHTML()
{
    IHTMLTxtRange* pText = TextRange();
    BSTR bstr = nullptr;
    if (pText && FAILED(pText->get_htmlText(&bstr)))
        bstr = nullptr;
    SafeRelease(pText);
    return bstr;
}

// Replaces the selected text with the markup, or inserts it at the caret when nothing is selected.
// FALSE while a control is selected.
BOOL CMshtmlDocument::PasteHTML(LPCWSTR pszHtml)
{
    IHTMLTxtRange* pText = TextRange();
    BOOL bDone = pText && SUCCEEDED(pText->pasteHTML(CTempBstr(pszHtml)));
    SafeRelease(pText);
    return bDone;
}

BOOL CMshtmlDocument::MoveSelectionStart(int nUnits)
{
    IHTMLTxtRange* pText = TextRange();
    long nMoved = 0;
    // The engine stops at the edge of the text and still succeeds, so the count must match as
    // well. Asked for -5 with 3 characters before the start, it moves -3 and bDone becomes FALSE.
    BOOL bDone = pText && SUCCEEDED(pText->moveStart(CTempBstr(L"character"), nUnits, &nMoved)) && nMoved == nUnits;
    if (pText && !bDone && nMoved)
        pText->moveStart(CTempBstr(L"character"), -nMoved, &nMoved);  // only as far as asked, or not at all
    // The moved range is a copy of the selection, so the user sees the change only after select().
    if (bDone)
        bDone = SUCCEEDED(pText->select());
    SafeRelease(pText);
    return bDone;
}

// The body's run-time style: shown, never written out with the document.
BOOL CMshtmlDocument::SetPageFont(LPCWSTR pszFace, int nPoints)
{
    IHTMLElement* pBody = nullptr;
    if (FAILED(m_pDocument2->get_body(&pBody)) || !pBody)
        return FALSE;
    IHTMLElement2* pBody2 = Query<IHTMLElement2>(pBody, IID_IHTMLElement2);
    pBody->Release();
    IHTMLStyle* pStyle = nullptr;
    BOOL bDone = pBody2 && SUCCEEDED(pBody2->get_runtimeStyle(&pStyle)) && pStyle &&
                 SUCCEEDED(pStyle->put_fontFamily(CTempBstr(pszFace)));
    // Zero or a negative size changes the face alone. A size of 12 becomes "12pt"; even the
    // largest int takes 12 characters with its unit and fits the buffer.
    if (bDone && nPoints > 0)
    {
        wchar_t szSize[16];
        swprintf(szSize, 16, L"%dpt", nPoints);
        VARIANT size;
        size.vt = VT_BSTR;
        size.bstrVal = ::SysAllocString(szSize);
        bDone = SUCCEEDED(pStyle->put_fontSize(size));
        ::VariantClear(&size);
    }
    SafeRelease(pStyle);
    SafeRelease(pBody2);
    return bDone;
}

int CMshtmlDocument::GetStyleSheetCount()
{
    IHTMLStyleSheetsCollection* pSheets = nullptr;
    long n = 0;
    if (SUCCEEDED(m_pDocument2->get_styleSheets(&pSheets)) && pSheets && FAILED(pSheets->get_length(&n)))
        n = 0;
    SafeRelease(pSheets);
    return static_cast<int>(n);
}

// An index the collection refuses gives null, like a document without a collection.
CHtmlStyleSheet* CMshtmlDocument::GetStyleSheet(int nIndex)
{
    IHTMLStyleSheetsCollection* pSheets = nullptr;
    if (FAILED(m_pDocument2->get_styleSheets(&pSheets)) || !pSheets)
        return nullptr;
    VARIANT index, item;
    index.vt = VT_I4;
    index.lVal = nIndex;
    ::VariantInit(&item);
    CHtmlStyleSheet* pSheet = nullptr;
    // The sheet must be wrapped before VariantClear, which drops the variant's reference to it.
    if (SUCCEEDED(pSheets->item(&index, &item)) && item.vt == VT_DISPATCH)
        pSheet = CMshtmlStyleSheet::Wrap(item.pdispVal);
    ::VariantClear(&item);
    pSheets->Release();
    return pSheet;
}

// Gives the OLECMDF bits of the command. Zero covers both a failed query and a command that the
// engine doesn't support.
DWORD CMshtmlDocument::QueryStatus(UINT nCommand)
{
    OLECMD command = {nCommand, 0};
    return SUCCEEDED(m_pCommands->QueryStatus(&kCommandGroup, 1, &command, nullptr)) ? command.cmdf : 0;
}

// The engine's HRESULT goes back unchanged, so the caller can tell a refused command from one that
// was cancelled.
HRESULT CMshtmlDocument::Exec(UINT nCommand, DWORD nOption, VARIANT* pIn, VARIANT* pOut)
{
    return m_pCommands->Exec(&kCommandGroup, nCommand, nOption, pIn, pOut);
}

CHtmlNodeList* CMshtmlDocument::GetAllElements()
{
    IHTMLElementCollection* pAll = nullptr;
    if (FAILED(m_pDocument2->get_all(&pAll)))
        return nullptr;
    return ListAndRelease(pAll);
}

// Searches all elements by name or id. Several may share the name, and index 0 takes the first of
// them.
CHtmlNode* CMshtmlDocument::GetNamedItem(LPCWSTR pszName)
{
    IHTMLElementCollection* pAll = nullptr;
    if (FAILED(m_pDocument2->get_all(&pAll)) || !pAll)
        return nullptr;
    VARIANT name, index;
    name.vt = VT_BSTR;
    name.bstrVal = ::SysAllocString(pszName ? pszName : L"");
    index.vt = VT_I4;
    index.lVal = 0;
    IDispatch* pItem = nullptr;
    if (FAILED(pAll->item(name, index, &pItem)))
        pItem = nullptr;
    ::VariantClear(&name);
    pAll->Release();
    return WrapAndRelease(pItem);
}

namespace
{
// Takes over the reference that createEventObject returned, without an AddRef, and gives it back
// in the destructor.
class CMshtmlEventObject : public CHtmlRefCounted<CHtmlEventObject>
{
public:
    explicit CMshtmlEventObject(IHTMLEventObj* pEvent) : m_pEvent(pEvent) {}
    // A borrowed pointer: the caller must not release it, and it is good only while this object
    // lives.
    IDispatch* GetDispatch() override { return m_pEvent; }

private:
    ~CMshtmlEventObject() override { m_pEvent->Release(); }
    IHTMLEventObj* m_pEvent;
};
}

CHtmlEventObject* CMshtmlDocument::CreateEventObject()
{
    IHTMLDocument4* pDocument = Query<IHTMLDocument4>(m_pDocument2, IID_IHTMLDocument4);
    if (!pDocument)
        return nullptr;
    // An empty variant asks for a blank event rather than a copy of an existing one.
    VARIANT noTemplate;
    ::VariantInit(&noTemplate);
    IHTMLEventObj* pEvent = nullptr;
    if (FAILED(pDocument->createEventObject(&noTemplate, &pEvent)))
        pEvent = nullptr;
    pDocument->Release();
    return pEvent ? new CMshtmlEventObject(pEvent) : nullptr;
}

// TRUE means that the walk took place, even if it met no object or the visitor ended it early;
// FALSE means that the embeddings could not be listed.
BOOL CMshtmlDocument::WalkEmbeddings(const EmbeddingVisit& visit)
{
    IOleContainer* pContainer = Query<IOleContainer>(m_pDocument2, IID_IOleContainer);
    IEnumUnknown* pEmbeddings = nullptr;
    if (pContainer && FAILED(pContainer->EnumObjects(OLECONTF_EMBEDDINGS, &pEmbeddings)))
        pEmbeddings = nullptr;
    SafeRelease(pContainer);
    if (!pEmbeddings)
        return FALSE;
    IUnknown* pObject = nullptr;
    BOOL bStop = FALSE;
    while (!bStop && pEmbeddings->Next(1, &pObject, nullptr) == S_OK)
    {
        // The visitor returns nonzero to stop. The object is released right after the call, so a
        // visitor that keeps it needs its own AddRef.
        bStop = visit(pObject);
        SafeRelease(pObject);
        pObject = nullptr;
    }
    pEmbeddings->Release();
    return TRUE;
}
