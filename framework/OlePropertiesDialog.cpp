/*
 * Shows the system's property sheet for one embedded item and records the aspect the user picks.
 * The constructor ties the page structures together and gives the sheet m_info, whose methods it
 * calls back while DoModal runs. Those methods read the item through the dialog, and SetViewInfo
 * stores the new aspect in m_dwAspect. The dialog does not apply it to the item; the caller reads
 * the choice with GetDrawAspect.
 */
#include "framework/OlePropertiesDialog.h"
#include "framework/OleClientItem.h"
#include "framework/Wnd.h"

UINT(WINAPI* COlePropertiesDialog::s_pfnObjectProperties)(LPOLEUIOBJECTPROPSA) = ::OleUIObjectPropertiesA;

namespace {

// A copy of the wide text in task memory, which the sheet frees; NULL for none.
LPSTR TaskString(LPCOLESTR pszText)
{
    // Null is treated as empty text, so null comes back only when the allocation fails.
    if (!pszText)
        pszText = L"";
    // With -1 as the length the count includes the terminating zero: "Chart" takes 6 bytes. A
    // failed count of 0 still allocates 1 byte, room for the empty string.
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, pszText, -1, nullptr, 0, nullptr, nullptr);
    auto* psz = static_cast<LPSTR>(::CoTaskMemAlloc(nBytes > 0 ? nBytes : 1));
    if (psz && !::WideCharToMultiByte(CP_ACP, 0, pszText, -1, psz, nBytes, nullptr, nullptr))
        psz[0] = '\0';
    return psz;
}

LPSTR UserType(IOleObject* pObject, DWORD dwForm)
{
    LPOLESTR pszType = nullptr;
    if (pObject)
        pObject->GetUserType(dwForm, &pszType);
    LPSTR psz = TaskString(pszType);
    ::CoTaskMemFree(pszType);
    return psz;
}

} // namespace

// pItem is dereferenced at once and kept, so it must not be null and must outlive the sheet's run.
COlePropertiesDialog::COlePropertiesDialog(COleClientItem* pItem, CWnd* pParentWnd)
    : m_pItem(pItem), m_info(this), m_dwAspect(pItem->GetDrawAspect())
{
    memset(&m_psh, 0, sizeof m_psh);
    m_psh.dwSize = sizeof m_psh;
    m_psh.hwndParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_psh.pszCaption = "Object Properties";
    memset(&m_gp, 0, sizeof m_gp);
    m_gp.cbStruct = sizeof m_gp;
    memset(&m_vp, 0, sizeof m_vp);
    m_vp.cbStruct = sizeof m_vp;
    m_vp.nScaleMin = 10;
    m_vp.nScaleMax = 500;
    memset(&m_lp, 0, sizeof m_lp);
    m_lp.cbStruct = sizeof m_lp;
    memset(&m_op, 0, sizeof m_op);
    m_op.cbStruct = sizeof m_op;
    m_op.lpPS = &m_psh;
    m_op.lpObjInfo = &m_info;
    m_op.lpGP = &m_gp;
    m_op.lpVP = &m_vp;
    m_op.lpLP = &m_lp;
    // The sheet and its pages refer to each other by addresses within this object, so a copy would
    // point back into the first one.
    m_gp.lpOP = m_vp.lpOP = m_lp.lpOP = &m_op;
}

INT_PTR COlePropertiesDialog::DoModal()
{
    return Run(s_pfnObjectProperties, &m_op);
}

STDMETHODIMP COlePropertiesDialog::CObjectInfo::QueryInterface(REFIID riid, void** ppv)
{
    *ppv = riid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
    return *ppv ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP COlePropertiesDialog::CObjectInfo::GetObjectInfo(DWORD, DWORD* pdwObjSize, LPSTR* ppszLabel,
                                                              LPSTR* ppszType, LPSTR* ppszShortType,
                                                              LPSTR* ppszLocation)
{
    IOleObject* pObject = m_pDialog->m_pItem->GetOleObject();
    if (pdwObjSize)
        *pdwObjSize = (DWORD)-1;  // not known
    if (ppszLabel)
        *ppszLabel = UserType(pObject, USERCLASSTYPE_FULL);
    if (ppszType)
        *ppszType = UserType(pObject, USERCLASSTYPE_FULL);
    if (ppszShortType)
        *ppszShortType = UserType(pObject, USERCLASSTYPE_SHORT);
    if (ppszLocation)
        *ppszLocation = TaskString(nullptr);
    return S_OK;
}

STDMETHODIMP COlePropertiesDialog::CObjectInfo::GetConvertInfo(DWORD, CLSID* pClassID, WORD* pwFormat,
                                                               CLSID* pConvertDefaultClassID,
                                                               LPCLSID* ppClsidExclude, UINT* pcClsidExclude)
{
    IOleObject* pObject = m_pDialog->m_pItem->GetOleObject();
    // CLSID_NULL is the answer when there is no object or it cannot tell its class.
    if (pClassID && (!pObject || FAILED(pObject->GetUserClassID(pClassID))))
        *pClassID = CLSID_NULL;
    if (pwFormat)
        *pwFormat = 0;
    if (pConvertDefaultClassID)
        *pConvertDefaultClassID = CLSID_NULL;
    if (ppClsidExclude)
        *ppClsidExclude = nullptr;
    if (pcClsidExclude)
        *pcClsidExclude = 0;
    return S_OK;
}

STDMETHODIMP COlePropertiesDialog::CObjectInfo::GetViewInfo(DWORD, HGLOBAL* phMetaPict, DWORD* pdvAspect,
                                                            int* pnCurrentScale)
{
    if (phMetaPict)
        *phMetaPict = nullptr;
    if (pdvAspect)
        *pdvAspect = m_pDialog->m_dwAspect;
    if (pnCurrentScale)
        *pnCurrentScale = 100;
    return S_OK;
}

STDMETHODIMP COlePropertiesDialog::CObjectInfo::SetViewInfo(DWORD, HGLOBAL, DWORD dvAspect, int, BOOL)
{
    // Other aspects, such as DVASPECT_THUMBNAIL, are refused and leave the earlier choice in
    // place.
    if (dvAspect != DVASPECT_CONTENT && dvAspect != DVASPECT_ICON)
        return E_INVALIDARG;
    m_pDialog->m_dwAspect = dvAspect;
    return S_OK;
}
