#include "framework/OleInsertDialog.h"
#include "framework/Wnd.h"

UINT(WINAPI* COleInsertDialog::s_pfnInsertObject)(LPOLEUIINSERTOBJECTA) = ::OleUIInsertObjectA;

COleInsertDialog::COleInsertDialog(CWnd* pParentWnd)
{
    memset(&m_io, 0, sizeof m_io);
    m_io.cbStruct = sizeof m_io;
    m_io.dwFlags = IOF_SELECTCREATENEW | IOF_DISABLELINK | IOF_DISABLEDISPLAYASICON;
    m_io.hWndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_io.lpszCaption = "Insert Object";
    m_io.lpszFile = m_szFile;
    m_io.cchFile = sizeof m_szFile;
}

INT_PTR COleInsertDialog::DoModal()
{
    return Run(s_pfnInsertObject, &m_io);
}

COleInsertDialog::Selection COleInsertDialog::GetSelectionType() const
{
    return (m_io.dwFlags & IOF_SELECTCREATEFROMFILE) ? insertFromFile : createNewItem;
}

HRESULT COleInsertDialog::CreateObject(IOleClientSite* pSite, IStorage* pStorage, IOleObject** ppObject) const
{
    *ppObject = nullptr;
    if (GetSelectionType() == createNewItem)
        return ::OleCreate(m_io.clsid, IID_IOleObject, OLERENDER_DRAW, nullptr, pSite, pStorage, (void**)ppObject);
    WCHAR szPath[MAX_PATH] = {};
    if (!::MultiByteToWideChar(CP_ACP, 0, m_szFile, -1, szPath, MAX_PATH))
        return E_INVALIDARG;
    return ::OleCreateFromFile(CLSID_NULL, szPath, IID_IOleObject, OLERENDER_DRAW, nullptr, pSite, pStorage,
                               (void**)ppObject);
}
