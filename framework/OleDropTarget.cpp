/*
 * Turns the system's drag and drop calls into overridable events. Register hands the inner
 * IDropTarget object to OLE; its methods bring screen points to client coordinates, wrap the data
 * object and ask the owner, whose answer becomes the drop effect. m_data keeps the dragged data
 * from DragEnter until DragLeave or Drop, since DragOver brings none.
 */
#include "framework/OleDropTarget.h"
#include "framework/OleDataObject.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

// The IDropTarget the system calls; it forwards to the owning COleDropTarget.
class COleDropTarget::CDropTargetImpl : public IDropTarget
{
public:
    explicit CDropTargetImpl(COleDropTarget* pOwner) : m_pOwner(pOwner) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDropTarget) {
            *ppv = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The owner controls the lifetime.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP DragEnter(IDataObject* pData, DWORD dwKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        // m_data outlives this call, so it gets a reference of its own; Drop only borrows pData
        // for its length.
        pData->AddRef();
        m_data.Attach(pData, TRUE);
        *pdwEffect = m_pOwner->OnDragEnter(Wnd(), &m_data, dwKeyState, ClientPoint(pt));
        return S_OK;
    }
    STDMETHODIMP DragOver(DWORD dwKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        CPoint point = ClientPoint(pt);
        m_pOwner->OnDragScroll(Wnd(), dwKeyState, point);
        *pdwEffect = m_pOwner->OnDragOver(Wnd(), &m_data, dwKeyState, point);
        return S_OK;
    }
    STDMETHODIMP DragLeave() override
    {
        m_pOwner->OnDragLeave(Wnd());
        m_data.Release();
        return S_OK;
    }
    STDMETHODIMP Drop(IDataObject* pData, DWORD dwKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        COleDataObject data;
        data.Attach(pData, FALSE);
        // The effect is worked out anew at the drop point. With DROPEFFECT_NONE, which is 0,
        // OnDrop is not called.
        DROPEFFECT effect = m_pOwner->OnDragOver(Wnd(), &data, dwKeyState, ClientPoint(pt));
        if (effect && m_pOwner->OnDrop(Wnd(), &data, effect, ClientPoint(pt)))
            *pdwEffect = effect;
        else
            *pdwEffect = DROPEFFECT_NONE;
        // DragLeave does not follow a drop, so the data from DragEnter is let go here.
        m_data.Release();
        return S_OK;
    }

private:
    COleDropTarget* m_pOwner;
    COleDataObject m_data;
    CWnd* Wnd() const { return CWnd::FromHandle(m_pOwner->m_hWnd); }
    CPoint ClientPoint(POINTL pt) const
    {
        POINT p = {pt.x, pt.y};
        ::ScreenToClient(m_pOwner->m_hWnd, &p);
        return CPoint(p);
    }
};

COleDropTarget::COleDropTarget() : m_pImpl(new CDropTargetImpl(this)) {}

COleDropTarget::~COleDropTarget()
{
    // The registration goes before the object it points to is deleted; AddRef does not count, so a
    // reference held by OLE would not keep it alive.
    Revoke();
    delete m_pImpl;
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, m_pImpl)))
        return FALSE;
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd)
        ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
}

// Without overrides the target refuses: no effect is offered and no drop is taken.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }
