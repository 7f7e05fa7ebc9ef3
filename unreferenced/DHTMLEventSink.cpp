/*
 * Receives events of HTML elements through IDispatch and writes them to a log as text. Connect
 * registers the sink at a connection point and Disconnect ends that registration. Events then
 * arrive at Invoke, which finds the handler by its id in a table, while InvokeEvent does the same
 * for direct calls with a longer table. LogEvent gets from an event object to its source element,
 * and LogElementEvent describes that element in one line.
 */
#include "unreferenced/DHTMLEventSink.h"
#include "app/BasedApp.h"
#include "framework/HtmlRef.h"
#include "framework/MshtmlNode.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

IMPLEMENT_DYNCREATE(CDHTMLEventSink, CCmdTarget)

namespace
{
// The element events interface, answered with the sink's dispatch.
const IID kElementEvents2 = {0x3050F617, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};

// One row serves two methods: GetIDsOfNames searches by name and Invoke by id.
const struct
{
    DISPID dispid;
    const wchar_t* pszName;
    void (CDHTMLEventSink::*pfnHandler)(IDispatch*);
} kDispatchMap[] = {
    {-600, L"HTMLELEMENTEVENTS2_ONCLICK", &CDHTMLEventSink::OnClick},
    {-601, L"HTMLELEMENTEVENTS2_ONDBLCLICK", &CDHTMLEventSink::OnDblClick},
    {-603, L"HTMLELEMENTEVENTS2_ONKEYPRESS", &CDHTMLEventSink::OnKeyPress},
    {-602, L"HTMLELEMENTEVENTS2_ONKEYDOWN", &CDHTMLEventSink::OnKeyDown},
    {-604, L"HTMLELEMENTEVENTS2_ONKEYUP", &CDHTMLEventSink::OnKeyUp},
};

CString Attribute(CHtmlNode* pElement, LPCWSTR pszName)
{
    VARIANT value;
    CString strValue;
    // A null value, or one that cannot become text, leaves the result empty. The conversion works
    // in place, so a number 7 turns into the string "7" in the same variant.
    if (pElement->GetAttribute(pszName, &value) && value.vt != VT_NULL &&
        SUCCEEDED(::VariantChangeType(&value, &value, 0, VT_BSTR)))
        strValue = ElementText(value.bstrVal);
    ::VariantClear(&value);
    return strValue;
}
}

CDHTMLEventSink::~CDHTMLEventSink()
{
    // Without this the connection point could go on calling a destroyed object.
    Disconnect();
}

BOOL CDHTMLEventSink::Connect(IConnectionPoint* pPoint)
{
    // There is room for one connection and one cookie, so the former one ends first. It stays
    // ended even if the new Advise fails.
    Disconnect();
    if (!pPoint || FAILED(pPoint->Advise(static_cast<IDispatch*>(this), &m_dwCookie)))
        return FALSE;
    // Stored only after Advise succeeded, so a non-null pointer means that m_dwCookie is valid.
    m_pConnection = pPoint;
    m_pConnection->AddRef();
    return TRUE;
}

void CDHTMLEventSink::Disconnect()
{
    if (!m_pConnection)
        return;
    // The cookie has meaning only for this connection point, so Unadvise must come before the
    // release. Clearing the pointer afterwards makes a second call do nothing.
    m_pConnection->Unadvise(m_dwCookie);
    m_pConnection->Release();
    m_pConnection = nullptr;
}

CString CDHTMLEventSink::LogElementEvent(const char* lpszEvent, CHtmlNode* pSource)
{
    BSTR tag = pSource->GetTagName();
    const CString strTag = ElementText(tag);
    ::SysFreeString(tag);
    CString strInnerText;
    // Inner text is added for links only; MSHTML reports the tag names of HTML elements in
    // capitals.
    if (strTag == "A")
    {
        BSTR text = pSource->GetInnerText();
        strInnerText = ";innertext= " + ElementText(text);
        ::SysFreeString(text);
    }
    // For an event "Click" on a link with name home, id top and text Start this gives "Click Event
    // | Element=A;name= home;type= ;id= top;Value= ;innertext= Start".
    const CString strLine = CString(lpszEvent) + " Event | Element=" + strTag + ";name= " +
                            Attribute(pSource, L"name") + ";type= " + Attribute(pSource, L"type") + ";id= " +
                            TextProperty(pSource, L"id") + ";Value= " + Attribute(pSource, L"value") + strInnerText +
                            "\n";
    // Without the application object the line is still returned, just not written to the file.
    if (g_pBasedApp)
        g_pBasedApp->AppendTextToFile(g_pBasedApp->GetProgramFolder() + "EventLog.txt", strLine);
    return strLine;
}

CString CDHTMLEventSink::LogEvent(const char* lpszEvent, IDispatch* pEventObject)
{
    IHTMLEventObj* pEvent = nullptr;
    // A null event object, which Invoke can pass on, ends here with an empty string and no log
    // entry.
    if (!pEventObject ||
        FAILED(pEventObject->QueryInterface(IID_IHTMLEventObj, reinterpret_cast<void**>(&pEvent))))
        return CString();
    IHTMLElement* pSourceElement = nullptr;
    CString strLine;
    if (SUCCEEDED(pEvent->get_srcElement(&pSourceElement)) && pSourceElement)
    {
        CHtmlRef<CHtmlNode> source(CMshtmlNode::Wrap(pSourceElement));
        // The wrapper is used after this release, so it must hold a reference of its own.
        pSourceElement->Release();
        if (source)
            strLine = LogElementEvent(lpszEvent, source.Get());
    }
    // Stops the event from rising to the parent elements, even when no source element was found.
    pEvent->put_cancelBubble(VARIANT_TRUE);
    pEvent->Release();
    return strLine;
}

HRESULT CDHTMLEventSink::InvokeEvent(DISPID dispid, IHTMLEventObj* pEvent)
{
    // Holds the five events of kDispatchMap and four mouse events besides, so a change to a shared
    // event has to be made in both tables. The cast on the last id is needed because the literal
    // is too large for a signed DISPID.
    static const struct
    {
        DISPID dispid;
        void (CDHTMLEventSink::*pfnHandler)(IDispatch*);
    } kEvents[] = {{-600, &CDHTMLEventSink::OnClick},     {-601, &CDHTMLEventSink::OnDblClick},
                   {-602, &CDHTMLEventSink::OnKeyDown},   {-603, &CDHTMLEventSink::OnKeyPress},
                   {-604, &CDHTMLEventSink::OnKeyUp},     {-605, &CDHTMLEventSink::OnMouseDown},
                   {-606, &CDHTMLEventSink::OnMouseMove}, {-607, &CDHTMLEventSink::OnMouseUp},
                   {static_cast<DISPID>(0x80010008), &CDHTMLEventSink::OnMouseOver}};
    for (const auto& event : kEvents)
        if (event.dispid == dispid)
            (this->*event.pfnHandler)(pEvent);
    // An id without a handler also gives S_OK, unlike in Invoke.
    return S_OK;
}

STDMETHODIMP CDHTMLEventSink::QueryInterface(REFIID iid, void** ppObject)
{
    if (!ppObject)
        return E_POINTER;
    // The events interface is a dispatch interface whose calls arrive through Invoke, so the same
    // pointer can answer for all three.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kElementEvents2)
    {
        *ppObject = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppObject = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CDHTMLEventSink::GetTypeInfoCount(UINT* pnCount)
{
    if (pnCount)
        *pnCount = 0;
    return S_OK;
}

STDMETHODIMP CDHTMLEventSink::GetIDsOfNames(REFIID, LPOLESTR* pNames, UINT nNames, LCID, DISPID* pIds)
{
    HRESULT hr = S_OK;
    for (UINT i = 0; i < nNames; ++i)
    {
        // An unknown name does not stop the loop: for "htmlelementevents2_onclick" and "foo" the
        // ids are -600 and DISPID_UNKNOWN, and the call returns DISP_E_UNKNOWNNAME.
        pIds[i] = DISPID_UNKNOWN;
        for (const auto& entry : kDispatchMap)
            if (pNames[i] && _wcsicmp(pNames[i], entry.pszName) == 0)
                pIds[i] = entry.dispid;
        if (pIds[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

STDMETHODIMP CDHTMLEventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* pParameters, VARIANT* pResult,
                                     EXCEPINFO*, UINT*)
{
    if (pResult)
        ::VariantInit(pResult);
    for (const auto& entry : kDispatchMap)
        if (entry.dispid == dispid)
        {
            // Arguments are stored in reverse order, but with a single one index 0 is the event
            // object. The pointer is borrowed for the duration of the call, and a handler gets
            // null when the argument is absent or of another type.
            IDispatch* pEvent = pParameters && pParameters->cArgs > 0 && pParameters->rgvarg[0].vt == VT_DISPATCH
                                    ? pParameters->rgvarg[0].pdispVal
                                    : nullptr;
            (this->*entry.pfnHandler)(pEvent);
            return S_OK;
        }
    // Mouse ids such as -605 end here, since only InvokeEvent knows them.
    return DISP_E_MEMBERNOTFOUND;
}
