#pragma once
// The rich-edit control's OLE callback: storage for objects it embeds, and the view's
// answers to what may be pasted or dropped and which menu an object shows.
#include <windows.h>
#include <richedit.h>
#include <richole.h>

class CRichEditView;

class CRichEditOleCallback : public IRichEditOleCallback
{
public:
    explicit CRichEditOleCallback(CRichEditView* pView) : m_pView(pView) {}
    virtual ~CRichEditOleCallback() = default;

    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;

    STDMETHOD(GetNewStorage)(LPSTORAGE* ppStorage) override;
    STDMETHOD(GetInPlaceContext)(LPOLEINPLACEFRAME*, LPOLEINPLACEUIWINDOW*, LPOLEINPLACEFRAMEINFO) override;
    STDMETHOD(ShowContainerUI)(BOOL) override;
    STDMETHOD(QueryInsertObject)(LPCLSID, LPSTORAGE, LONG) override;
    STDMETHOD(DeleteObject)(LPOLEOBJECT) override;
    STDMETHOD(QueryAcceptData)(LPDATAOBJECT pData, CLIPFORMAT* pFormat, DWORD dwReco, BOOL bReally,
                               HGLOBAL hMetaPict) override;
    STDMETHOD(ContextSensitiveHelp)(BOOL) override;
    STDMETHOD(GetClipboardData)(CHARRANGE*, DWORD, LPDATAOBJECT*) override;
    STDMETHOD(GetDragDropEffect)(BOOL, DWORD, LPDWORD) override;
    STDMETHOD(GetContextMenu)(WORD seltype, LPOLEOBJECT pObject, CHARRANGE* pRange, HMENU* phMenu) override;

    // The view is going away: answer nothing more for it.
    void Detach() { m_pView = nullptr; }

private:
    CRichEditView* m_pView;
    LONG m_nRefs = 1;
};
