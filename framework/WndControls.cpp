// CWnd's OLE control hosting: creation through a site, moves and the container's end.
#include <string>
#include "framework/OccManager.h"
#include "framework/OleControlSite.h"
#include "framework/Wnd.h"

// Refuses a CWnd that already has a window or a site, and a parent without a real window, before
// anything is allocated.
BOOL CWnd::CreateControl(REFCLSID clsid, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID)
{
    if (m_hWnd || m_pCtrlSite || !pParentWnd || !pParentWnd->GetSafeHwnd())
        return FALSE;
    // The container is made with the parent's first control and shared by later ones until
    // DestroyControlContainer.
    if (!pParentWnd->m_pCtrlCont)
        pParentWnd->m_pCtrlCont = new COleControlContainer(pParentWnd);
    COleControlContainer* pContainer = pParentWnd->m_pCtrlCont;
    COleControlSite* pSite = nullptr;
    // The parent may supply its own site. FALSE or a null site, as from the default
    // CreateControlSite, falls back to the manager's.
    if (!pParentWnd->CreateControlSite(pContainer, &pSite, nID, clsid) || !pSite)
    {
        // The first control of a module that enabled no containment enables the plain one.
        if (!AfxGetOccManager())
            AfxEnableControlContainer();
        pSite = AfxGetOccManager()->CreateSite(pContainer);
    }
    if (!pSite)
        return FALSE;
    pContainer->AddSite(pSite);
    const char* pszName = lpszWindowName ? lpszWindowName : "";
    // Length -1 counts the terminating null, so "OK" gives 3. If the conversion fails, n is 0 and
    // the name stays empty.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, pszName, -1, nullptr, 0);
    std::wstring strName(n > 0 ? n : 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, pszName, -1, &strName[0], n);
    // A failed creation takes the site down with it.
    return SUCCEEDED(pSite->CreateControl(this, clsid, strName.c_str(), dwStyle, rect, nID));
}

IUnknown* CWnd::GetControlUnknown() const
{
    return m_pCtrlSite ? m_pCtrlSite->GetControlUnknown() : nullptr;
}

BOOL CWnd::CreateControlSite(COleControlContainer*, COleControlSite** ppSite, UINT, REFCLSID)
{
    *ppSite = nullptr;
    return FALSE;
}

BOOL CWnd::OnAmbientProperty(COleControlSite*, DISPID, VARIANT*)
{
    return FALSE;
}

void CWnd::OnControlEvent(UINT, DISPID, DISPPARAMS*)
{
}

void CWnd::DestroyControlContainer()
{
    COleControlContainer* pContainer = m_pCtrlCont;
    // Cleared before the controls go, so code running during their destruction finds no container
    // here and a repeated call returns early.
    m_pCtrlCont = nullptr;
    if (!pContainer)
        return;
    pContainer->DestroyAllControls();
    pContainer->Release();
}

void CWnd::MoveWindow(int x, int y, int w, int h, BOOL bRepaint)
{
    if (!m_pCtrlSite)
    {
        ::MoveWindow(m_hWnd, x, y, w, h, bRepaint);
        return;
    }
    // Sites take edges, not a size: 10, 20, 100, 50 becomes {10, 20, 110, 70}.
    const RECT rect = {x, y, x + w, y + h};
    m_pCtrlSite->MoveWindow(rect);
}

BOOL CWnd::SetWindowPos(const CWnd* pAfter, int x, int y, int cx, int cy, UINT flags)
{
    HWND hAfter = pAfter ? pAfter->m_hWnd : nullptr;
    // With both flags set the rectangle doesn't change, so the site needn't be told.
    if (!m_pCtrlSite || (flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE))
        return ::SetWindowPos(m_hWnd, hAfter, x, y, cx, cy, flags);
    RECT rect = m_pCtrlSite->GetRect();
    // Shifts all four edges, which keeps the old size if SWP_NOSIZE is set.
    if (!(flags & SWP_NOMOVE))
        ::OffsetRect(&rect, x - rect.left, y - rect.top);
    if (!(flags & SWP_NOSIZE))
    {
        // Must follow the move, since the new right and bottom are measured from the final left
        // and top.
        rect.right = rect.left + cx;
        rect.bottom = rect.top + cy;
    }
    m_pCtrlSite->MoveWindow(rect);
    // Order and showing stay the window's own.
    return ::SetWindowPos(m_hWnd, hAfter, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
}
