#pragma once
// The default answers of one browser control to the document host's questions.
// Counted: the control, its manager and every site it made hold a reference, so a
// site outliving the control never reaches freed memory; the control's pointer is
// cleared when its window goes.
#include <windows.h>
#include <mshtmhst.h>

class CHtmlCtrl;

class CHtml_Host_Handlers
{
public:
    CHtml_Host_Handlers(CHtmlCtrl* pControl, BOOL bScrollBars, BOOL b3DBorder)
        : m_pControl(pControl), m_bScrollBars(bScrollBars), m_b3DBorder(b3DBorder)
    {
    }

    ULONG AddRef() { return ++m_nRefs; }
    ULONG Release();

    virtual HRESULT OnDocWindowActivate(BOOL) { return E_NOTIMPL; }
    virtual HRESULT EnableModeless(BOOL) { return E_NOTIMPL; }
    virtual HRESULT FilterDataObject(IDataObject*, IDataObject** ppOut);
    virtual HRESULT OnFrameWindowActivate(BOOL) { return E_NOTIMPL; }
    virtual HRESULT GetDropTarget(IDropTarget*, IDropTarget**) { return E_NOTIMPL; }
    virtual HRESULT GetExternal(IDispatch** ppDispatch);
    virtual HRESULT GetHostInfo(DOCHOSTUIINFO* pInfo);
    virtual HRESULT GetOptionKeyPath(LPOLESTR* ppKey, DWORD dwReserved);
    virtual HRESULT HideUI() { return S_OK; }
    virtual HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return E_NOTIMPL; }
    virtual HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                           IOleInPlaceUIWindow*)
    {
        return E_NOTIMPL;
    }
    virtual HRESULT TranslateAccelerator(LPMSG, const GUID*, DWORD) { return S_FALSE; }
    virtual HRESULT TranslateUrl(DWORD, LPWSTR, LPWSTR*) { return E_NOTIMPL; }
    virtual HRESULT UpdateUI() { return HideUI(); }
    virtual HRESULT ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) { return E_NOTIMPL; }
    virtual HRESULT ShowMessage(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption, DWORD dwType,
                                LPOLESTR pszHelpFile, DWORD dwHelpContext, LRESULT* plResult);

    // Clears the control's pointer: its window is gone.
    void DetachControl() { m_pControl = nullptr; }
    CHtmlCtrl* GetControl() const { return m_pControl; }

    // How the page's message boxes are shown (a seam for tests).
    static int(WINAPI* pfnMessageBoxW)(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType);

protected:
    virtual ~CHtml_Host_Handlers() = default;

private:
    ULONG m_nRefs = 1;
    CHtmlCtrl* m_pControl;
    BYTE m_bScrollBars;
    BYTE m_b3DBorder;
};
