/*
 * Declares a COM object that stands in for a frame's web browser. Callers get it from Create as a
 * plain IWebBrowser2 and pass it around as such; whoever needs the document behind it hands the
 * pointer to DocumentOf, which also accepts foreign browsers and null. Lifetime follows COM
 * counting alone: the object starts with one reference, keeps its document referenced meanwhile
 * and deletes itself at zero.
 */
#pragma once
// The browser object of a frame on the own DOM: the frame's document stands behind it
// (DocumentOf), its address and ready state answer; the rest of a browser (navigation,
// windows, the Document property, which needs a script object) is not here and answers
// E_NOTIMPL.
#include <exdisp.h>

// Forward declarations are enough here, since the header handles both classes only by pointer. The
// conversion from one to the other in DocumentOf needs the full definition, which the source file
// includes.
class CDomDocument;
class CHtmlEngineDocument;

// Being final matters for Release: it deletes through this very type, so the destructor need not
// be virtual. Every pure method of IWebBrowser2 and its bases has to be overridden, or Create
// could not instantiate the class.
class CDomFrameBrowser final : public IWebBrowser2
{
public:
    // A new browser object (one reference) holding a reference on the document.
    static IWebBrowser2* Create(CDomDocument* pDocument);
    // The document behind a browser object of this kind (a new reference), null for any other.
    static CHtmlEngineDocument* DocumentOf(IUnknown* pBrowser);

    // Besides the standard interfaces it knows a private identifier, answered with the class
    // pointer itself; DocumentOf depends on that.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    // The call that brings the count to zero destroys the object and gives up the document's
    // reference.
    STDMETHODIMP_(ULONG) Release() override;
    // The IDispatch part is refused as a whole, so late-bound callers such as scripts cannot reach
    // the members by name; they have to be called through the interface.
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
    // Navigation is refused: the object stays with the document it was created for.
    STDMETHODIMP GoBack() override;
    STDMETHODIMP GoForward() override;
    STDMETHODIMP GoHome() override;
    STDMETHODIMP GoSearch() override;
    STDMETHODIMP Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData, VARIANT* Headers) override;
    STDMETHODIMP Refresh() override;
    STDMETHODIMP Refresh2(VARIANT* Level) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP get_Application(IDispatch** ppDisp) override;
    STDMETHODIMP get_Parent(IDispatch** ppDisp) override;
    STDMETHODIMP get_Container(IDispatch** ppDisp) override;
    // Refused here; code that wants the document goes through DocumentOf instead.
    STDMETHODIMP get_Document(IDispatch** ppDisp) override;
    STDMETHODIMP get_TopLevelContainer(VARIANT_BOOL* pBool) override;
    STDMETHODIMP get_Type(BSTR* Type) override;
    // Position and size belong to a window, which this object does not have, so both readers and
    // writers refuse.
    STDMETHODIMP get_Left(LONG* pl) override;
    STDMETHODIMP put_Left(LONG Left) override;
    STDMETHODIMP get_Top(LONG* pl) override;
    STDMETHODIMP put_Top(LONG Top) override;
    STDMETHODIMP get_Width(LONG* pl) override;
    STDMETHODIMP put_Width(LONG Width) override;
    STDMETHODIMP get_Height(LONG* pl) override;
    STDMETHODIMP put_Height(LONG Height) override;
    STDMETHODIMP get_LocationName(BSTR* LocationName) override;
    // Asks the document on each call, so no copy of the address is kept here.
    STDMETHODIMP get_LocationURL(BSTR* LocationURL) override;
    // Refused, unlike the ready state: a caller that waits for loading has to poll get_ReadyState.
    STDMETHODIMP get_Busy(VARIANT_BOOL* pBool) override;
    STDMETHODIMP Quit() override;
    STDMETHODIMP ClientToWindow(int* pcx, int* pcy) override;
    STDMETHODIMP PutProperty(BSTR Property, VARIANT vtValue) override;
    STDMETHODIMP GetProperty(BSTR Property, VARIANT* pvtValue) override;
    STDMETHODIMP get_Name(BSTR* Name) override;
    STDMETHODIMP get_HWND(SHANDLE_PTR* pHWND) override;
    STDMETHODIMP get_FullName(BSTR* FullName) override;
    STDMETHODIMP get_Path(BSTR* Path) override;
    STDMETHODIMP get_Visible(VARIANT_BOOL* pBool) override;
    STDMETHODIMP put_Visible(VARIANT_BOOL Value) override;
    STDMETHODIMP get_StatusBar(VARIANT_BOOL* pBool) override;
    STDMETHODIMP put_StatusBar(VARIANT_BOOL Value) override;
    STDMETHODIMP get_StatusText(BSTR* StatusText) override;
    STDMETHODIMP put_StatusText(BSTR StatusText) override;
    STDMETHODIMP get_ToolBar(int* Value) override;
    STDMETHODIMP put_ToolBar(int Value) override;
    STDMETHODIMP get_MenuBar(VARIANT_BOOL* Value) override;
    STDMETHODIMP put_MenuBar(VARIANT_BOOL Value) override;
    STDMETHODIMP get_FullScreen(VARIANT_BOOL* pbFullScreen) override;
    STDMETHODIMP put_FullScreen(VARIANT_BOOL bFullScreen) override;
    STDMETHODIMP Navigate2(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData, VARIANT* Headers) override;
    STDMETHODIMP QueryStatusWB(OLECMDID cmdID, OLECMDF* pcmdf) override;
    STDMETHODIMP ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut) override;
    STDMETHODIMP ShowBrowserBar(VARIANT* pvaClsid, VARIANT* pvarShow, VARIANT* pvarSize) override;
    // Constantly complete, so a loop that waits for this state ends at its first look.
    STDMETHODIMP get_ReadyState(READYSTATE* plReadyState) override;
    STDMETHODIMP get_Offline(VARIANT_BOOL* pbOffline) override;
    STDMETHODIMP put_Offline(VARIANT_BOOL bOffline) override;
    STDMETHODIMP get_Silent(VARIANT_BOOL* pbSilent) override;
    STDMETHODIMP put_Silent(VARIANT_BOOL bSilent) override;
    STDMETHODIMP get_RegisterAsBrowser(VARIANT_BOOL* pbRegister) override;
    STDMETHODIMP put_RegisterAsBrowser(VARIANT_BOOL bRegister) override;
    STDMETHODIMP get_RegisterAsDropTarget(VARIANT_BOOL* pbRegister) override;
    STDMETHODIMP put_RegisterAsDropTarget(VARIANT_BOOL bRegister) override;
    STDMETHODIMP get_TheaterMode(VARIANT_BOOL* pbRegister) override;
    STDMETHODIMP put_TheaterMode(VARIANT_BOOL bRegister) override;
    STDMETHODIMP get_AddressBar(VARIANT_BOOL* Value) override;
    STDMETHODIMP put_AddressBar(VARIANT_BOOL Value) override;
    STDMETHODIMP get_Resizable(VARIANT_BOOL* Value) override;
    STDMETHODIMP put_Resizable(VARIANT_BOOL Value) override;

private:
    // Private, so that objects come only from Create, which has checked the document for null.
    explicit CDomFrameBrowser(CDomDocument* pDocument);
    // Private, so that neither a stack object nor an outside delete can bypass the reference
    // count.
    ~CDomFrameBrowser();
    // Starts at one for the creator, who owes the matching Release.
    ULONG m_nRefs = 1;
    // Set once by the constructor and not changed afterwards; released in the destructor.
    CDomDocument* m_pDocument;  // one reference
};
