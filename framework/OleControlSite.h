#pragma once
// The site of one OLE control inside a container window: reference counted, it
// answers IUnknown for itself; derived sites add the interfaces they answer.
#include <windows.h>
#include <ole2.h>

class COleControlContainer;

class COleControlSite
{
public:
    explicit COleControlSite(COleControlContainer* pContainer) : m_pCtrlCont(pContainer) {}

    ULONG ExternalAddRef() { return ++m_dwRef; }
    ULONG ExternalRelease();
    // What GetInterface answers, with a reference.
    HRESULT ExternalQueryInterface(REFIID iid, void** ppv);

    // Makes the control as a child window of the container (its IUnknown in *ppControl)
    // and keeps it while the site lives. In-place activation of controls is not
    // built: the site answers E_NOTIMPL and the caller takes its own road.
    virtual HRESULT CreateControl(REFCLSID clsid, LPCWSTR pszName, DWORD dwStyle, const RECT& rect, UINT nID,
                                  IUnknown** ppControl);

    COleControlContainer* m_pCtrlCont;

protected:
    virtual ~COleControlSite() = default;
    // The site's own interfaces (IID_IUnknown included); null when it answers none for the id.
    virtual IUnknown* GetInterface(REFIID iid);

private:
    ULONG m_dwRef = 1;
};
