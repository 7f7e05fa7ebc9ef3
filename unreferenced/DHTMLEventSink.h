#pragma once
// Listens to the events of one page element and appends a line for each click and
// key event to "EventLog.txt" in the program folder. The control that attaches the
// sink owns it; the sink leaves its connection point before it is deleted.
#include <ocidl.h>
#include <mshtml.h>
#include "framework/CmdTarget.h"
#include "framework/HtmlNode.h"
#include "framework/String.h"

class CDHTMLEventSink : public CCmdTarget, public IDispatch
{
    DECLARE_DYNCREATE(CDHTMLEventSink)
public:
    CDHTMLEventSink() = default;
    ~CDHTMLEventSink() override;

    // Advises the point and keeps it with the cookie; FALSE when it refuses the sink.
    BOOL Connect(IConnectionPoint* pPoint);
    void Disconnect();

    // The line of the event at its source element (the line feed included), appended
    // to the log; the event then goes no further up the page.
    CString LogEvent(const char* lpszEvent, IDispatch* pEventObject);
    // "OnClick Event | Element=A;name= ;type= ;id= x1;Value= ;innertext= Home".
    static CString LogElementEvent(const char* lpszEvent, CHtmlNode* pSource);
    // The nine events by their dispatch ids (the mouse ones too).
    virtual HRESULT InvokeEvent(DISPID dispid, IHTMLEventObj* pEvent);

    void OnClick(IDispatch* pEvent) { LogEvent("OnClick", pEvent); }
    void OnDblClick(IDispatch* pEvent) { LogEvent("OnDblClick", pEvent); }
    void OnKeyPress(IDispatch* pEvent) { LogEvent("OnKeyPress", pEvent); }
    void OnKeyDown(IDispatch* pEvent) { LogEvent("OnKeyDown", pEvent); }
    void OnKeyUp(IDispatch* pEvent) { LogEvent("OnKeyUp", pEvent); }
    void OnMouseOver(IDispatch* pEvent) { LogEvent("OnMouseOver", pEvent); }
    void OnMouseMove(IDispatch* pEvent) { LogEvent("OnMouseMove", pEvent); }
    void OnMouseDown(IDispatch* pEvent) { LogEvent("OnMouseDown", pEvent); }
    void OnMouseUp(IDispatch* pEvent) { LogEvent("OnMouseUp", pEvent); }

    // The element events' dispatch interface: click, double click and the key events
    // reach their handlers; the object lives as long as its owner keeps it.
    STDMETHODIMP QueryInterface(REFIID iid, void** ppObject) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRefs; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nRefs; }
    STDMETHODIMP GetTypeInfoCount(UINT* pnCount) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* pNames, UINT nNames, LCID, DISPID* pIds) override;
    STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD wFlags, DISPPARAMS* pParameters, VARIANT* pResult,
                        EXCEPINFO*, UINT*) override;

private:
    IConnectionPoint* m_pConnection = nullptr;
    DWORD m_dwCookie = 0;
    ULONG m_nRefs = 0;
};
