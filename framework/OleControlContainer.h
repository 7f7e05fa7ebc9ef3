#pragma once
// The window that holds OLE controls: it keeps their sites, is the in-place frame
// they are activated in, and closes them all when the window goes. Reference
// counted: the window holds one reference, each site and a control holding the
// frame hold more, so a late call never reaches freed memory.
#include <windows.h>
#include <ole2.h>
#include <vector>

class CWnd;
class COleControlSite;

class COleControlContainer
{
public:
    explicit COleControlContainer(CWnd* pWnd) : m_pWnd(pWnd) { m_xOleIPFrame.m_pContainer = this; }
    COleControlContainer(const COleControlContainer&) = delete;
    COleControlContainer& operator=(const COleControlContainer&) = delete;

    ULONG AddRef() { return ++m_dwRef; }
    ULONG Release();

    // The window holding the controls; null once it is gone.
    CWnd* m_pWnd;
    HWND GetWindow() const;
    // The top-level window the container lies in: the controls' frame window.
    HWND GetFrameWindow() const;
    IOleInPlaceFrame* GetFrame() { return &m_xOleIPFrame; }
    // What the last UI-active control gave the frame (no reference added).
    IOleInPlaceActiveObject* GetActiveObject() const { return m_pActiveObject; }

    // Takes over the site's reference and keeps it until the site's control is destroyed.
    void AddSite(COleControlSite* pSite) { m_sites.push_back(pSite); }
    // Lets go of the site (its control is gone).
    void RemoveSite(COleControlSite* pSite);
    // Destroys every control (the window is going) and forgets the window.
    void DestroyAllControls();
    size_t GetSiteCount() const { return m_sites.size(); }

    class XOleIPFrame : public IOleInPlaceFrame
    {
    public:
        COleControlContainer* m_pContainer = nullptr;
        STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override { return m_pContainer->AddRef(); }
        STDMETHOD_(ULONG, Release)() override { return m_pContainer->Release(); }
        STDMETHOD(GetWindow)(HWND* phwnd) override;
        STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
        STDMETHOD(GetBorder)(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
        STDMETHOD(RequestBorderSpace)(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
        STDMETHOD(SetBorderSpace)(LPCBORDERWIDTHS pWidths) override { return pWidths ? INPLACE_E_NOTOOLSPACE : S_OK; }
        STDMETHOD(SetActiveObject)(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR pszObjName) override;
        STDMETHOD(InsertMenus)(HMENU, LPOLEMENUGROUPWIDTHS pWidths) override;
        STDMETHOD(SetMenu)(HMENU, HOLEMENU, HWND) override { return S_OK; }
        STDMETHOD(RemoveMenus)(HMENU) override { return S_OK; }
        STDMETHOD(SetStatusText)(LPCOLESTR) override { return S_OK; }
        STDMETHOD(EnableModeless)(BOOL) override { return S_OK; }
        STDMETHOD(TranslateAccelerator)(LPMSG, WORD) override { return S_FALSE; }
    } m_xOleIPFrame;

private:
    ~COleControlContainer();
    void SetActiveObject(IOleInPlaceActiveObject* pActiveObject);

    std::vector<COleControlSite*> m_sites;  // one reference each
    IOleInPlaceActiveObject* m_pActiveObject = nullptr;  // one reference
    ULONG m_dwRef = 1;
};
