#pragma once
// COleInPlaceFrame: what a frame window offers an object edited in place inside it: its
// window, the container's menu groups merged with the object's, the status line, the keys
// of the in-place container and the object that is active in it.
#include <windows.h>
#include <ole2.h>

class CFrameWnd;

class COleInPlaceFrame : public IOleInPlaceFrame
{
public:
    // nIDContainer names the menu and the accelerator table of the container's groups:
    // the menu's top-level popups, split by separators into the File, Container and Window groups.
    COleInPlaceFrame(CFrameWnd* pFrame, UINT nIDContainer);
    // The one of the frame, made on first use from the in-place container resources of its
    // document's template.
    static COleInPlaceFrame* ForFrame(CFrameWnd* pFrame);
    // The frame and frame information for an object in the window hContainer; E_FAIL when the
    // window is in no frame.
    static HRESULT GetContext(HWND hContainer, IOleInPlaceFrame** ppFrame, LPOLEINPLACEFRAMEINFO lpInfo);
    // While an object is active in the frame, keys go to it first, then to the in-place
    // container's accelerators; TRUE when one of them took the key.
    static BOOL PreTranslateFor(CFrameWnd* pFrame, MSG* pMsg);
    // The frame is going: its menu is back and the active object let go.
    static void FrameGone(CFrameWnd* pFrame);

    // IUnknown
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    // IOleWindow
    STDMETHOD(GetWindow)(HWND* phwnd) override;
    STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
    // IOleInPlaceUIWindow: the frame keeps its own bars; an object gets no border space
    STDMETHOD(GetBorder)(LPRECT lprectBorder) override;
    STDMETHOD(RequestBorderSpace)(LPCBORDERWIDTHS pborderwidths) override;
    STDMETHOD(SetBorderSpace)(LPCBORDERWIDTHS pborderwidths) override;
    STDMETHOD(SetActiveObject)(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR pszObjName) override;
    // IOleInPlaceFrame
    STDMETHOD(InsertMenus)(HMENU hmenuShared, LPOLEMENUGROUPWIDTHS lpMenuWidths) override;
    STDMETHOD(SetMenu)(HMENU hmenuShared, HOLEMENU holemenu, HWND hwndActiveObject) override;
    STDMETHOD(RemoveMenus)(HMENU hmenuShared) override;
    STDMETHOD(SetStatusText)(LPCOLESTR pszStatusText) override;
    STDMETHOD(EnableModeless)(BOOL) override { return S_OK; }
    STDMETHOD(TranslateAccelerator)(LPMSG lpmsg, WORD wID) override;

private:
    virtual ~COleInPlaceFrame();
    BOOL PreTranslateMessage(MSG* pMsg);
    void Detach();
    BOOL IsContainerPopup(HMENU hPopup) const;

    LONG m_nRefs = 1;
    CFrameWnd* m_pFrame;
    HMENU m_hMenuContainer;
    HACCEL m_hAccel;
    HMENU m_hMenuBefore = nullptr;  // the frame's own menu while the shared one is shown
    IOleInPlaceActiveObject* m_pActiveObject = nullptr;
};
