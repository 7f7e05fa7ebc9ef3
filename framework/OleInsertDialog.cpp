/*
 * Runs the system's Insert Object dialog and turns the user's choice into an OLE object. The
 * constructor fills m_io, DoModal hands it to the dialog, which writes the choice back into the
 * same structure, and the getters and CreateObject read it from there. So CreateObject belongs
 * after a DoModal that returned IDOK.
 */
#include "framework/OleInsertDialog.h"
#include "framework/Wnd.h"

UINT(WINAPI* COleInsertDialog::s_pfnInsertObject)(LPOLEUIINSERTOBJECTA) = ::OleUIInsertObjectA;
HRESULT(WINAPI* COleInsertDialog::s_pfnCreateLinkToFile)(LPCOLESTR, REFIID, DWORD, LPFORMATETC, LPOLECLIENTSITE,
                                                         LPSTORAGE, LPVOID*) = ::OleCreateLinkToFile;

COleInsertDialog::COleInsertDialog(CWnd* pParentWnd)
{
    memset(&m_io, 0, sizeof m_io);
    m_io.cbStruct = sizeof m_io;
    m_io.dwFlags = IOF_SELECTCREATENEW;
    m_io.hWndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_io.lpszCaption = "Insert Object";
    // The dialog writes the path straight into m_szFile, so the structure points into this object
    // and cannot be copied bytewise to another.
    m_io.lpszFile = m_szFile;
    m_io.cchFile = sizeof m_szFile;
}

COleInsertDialog::~COleInsertDialog()
{
    FreeMetafilePict(m_io.hMetaPict);
}

INT_PTR COleInsertDialog::DoModal()
{
    return Run(s_pfnInsertObject, &m_io);
}

COleInsertDialog::Selection COleInsertDialog::GetSelectionType() const
{
    return (m_io.dwFlags & IOF_SELECTCREATEFROMFILE) ? insertFromFile : createNewItem;
}

BOOL COleInsertDialog::IsLinked() const
{
    // The link flag counts only for a file; with a new object selected it is ignored.
    return GetSelectionType() == insertFromFile && (m_io.dwFlags & IOF_CHECKLINK);
}

DWORD COleInsertDialog::GetDrawAspect() const
{
    return (m_io.dwFlags & IOF_CHECKDISPLAYASICON) ? DVASPECT_ICON : DVASPECT_CONTENT;
}

HRESULT COleInsertDialog::CreateObject(IOleClientSite* pSite, IStorage* pStorage, IOleObject** ppObject) const
{
    *ppObject = nullptr;
    // No clipboard format is named: with OLERENDER_DRAW the object's handler picks what it needs
    // to draw itself.
    FORMATETC format = { 0, nullptr, GetDrawAspect(), -1, TYMED_NULL };
    HRESULT hr = E_INVALIDARG;
    WCHAR szPath[MAX_PATH] = {};
    if (GetSelectionType() == createNewItem)
        hr = ::OleCreate(m_io.clsid, IID_IOleObject, OLERENDER_DRAW, &format, pSite, pStorage, (void**)ppObject);
    else if (!::MultiByteToWideChar(CP_ACP, 0, m_szFile, -1, szPath, MAX_PATH))
        return E_INVALIDARG;
    else if (IsLinked())
        hr = s_pfnCreateLinkToFile(szPath, IID_IOleObject, OLERENDER_DRAW, &format, pSite, pStorage, (void**)ppObject);
    else
        hr = ::OleCreateFromFile(CLSID_NULL, szPath, IID_IOleObject, OLERENDER_DRAW, &format, pSite, pStorage,
                                 (void**)ppObject);
    return FinishObject(hr, GetDrawAspect(), m_io.hMetaPict, ppObject);
}
