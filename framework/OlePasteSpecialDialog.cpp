/*
 * Collects the formats and link types a caller accepts, shows the system's Paste Special dialog
 * over the clipboard's data and can make the chosen link. Formats and link types are added first;
 * DoModal then gets the data object, points m_ps at both lists and runs the dialog. The data
 * object stays in m_ps until the destructor, so CreateLink works on the same data the user saw.
 */
#include "framework/OlePasteSpecialDialog.h"
#include "framework/Wnd.h"

UINT(WINAPI* COlePasteSpecialDialog::s_pfnPasteSpecial)(LPOLEUIPASTESPECIALA) = ::OleUIPasteSpecialA;
HRESULT(WINAPI* COlePasteSpecialDialog::s_pfnCreateLinkFromData)(LPDATAOBJECT, REFIID, DWORD, LPFORMATETC,
                                                                 LPOLECLIENTSITE, LPSTORAGE,
                                                                 LPVOID*) = ::OleCreateLinkFromData;

COlePasteSpecialDialog::COlePasteSpecialDialog(CWnd* pParentWnd)
{
    memset(&m_ps, 0, sizeof m_ps);
    m_ps.cbStruct = sizeof m_ps;
    m_ps.dwFlags = PSF_SELECTPASTE;
    m_ps.hWndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_ps.lpszCaption = "Paste Special";
}

COlePasteSpecialDialog::~COlePasteSpecialDialog()
{
    if (m_ps.lpSrcDataObj)
        m_ps.lpSrcDataObj->Release();
    FreeMetafilePict(m_ps.hMetaPict);
}

void COlePasteSpecialDialog::AddFormat(CLIPFORMAT cf, DWORD tymed, const char* pszFormat, const char* pszResult,
                                       DWORD dwFlags)
{
    OLEUIPASTEENTRYA entry = {};
    entry.fmtetc.cfFormat = cf;
    entry.fmtetc.dwAspect = DVASPECT_CONTENT;
    entry.fmtetc.lindex = -1;
    entry.fmtetc.tymed = tymed;
    // Only the pointers are stored, so both texts must outlive the dialog; string literals do.
    entry.lpstrFormatName = pszFormat;
    entry.lpstrResultText = pszResult;
    entry.dwFlags = dwFlags;
    m_entries.push_back(entry);
}

CLIPFORMAT COlePasteSpecialDialog::EmbeddedObjectFormat()
{
    static const CLIPFORMAT cf = (CLIPFORMAT)::RegisterClipboardFormatA("Embedded Object");
    return cf;
}

CLIPFORMAT COlePasteSpecialDialog::LinkSourceFormat()
{
    static const CLIPFORMAT cf = (CLIPFORMAT)::RegisterClipboardFormatA("Link Source");
    return cf;
}

DWORD COlePasteSpecialDialog::AddLinkType(CLIPFORMAT cf)
{
    m_linkTypes.push_back(cf);
    // Each link type has one flag bit, in the order of adding: the first call returns
    // OLEUIPASTE_LINKTYPE1 << 0, the third OLEUIPASTE_LINKTYPE1 << 2. OLE defines eight such
    // flags, so at most eight types may be added.
    return OLEUIPASTE_LINKTYPE1 << (m_linkTypes.size() - 1);
}

void COlePasteSpecialDialog::AddStandardFormats()
{
    const DWORD dwLink = AddLinkType(LinkSourceFormat());
    AddFormat(EmbeddedObjectFormat(), TYMED_ISTORAGE, "%s", "%s",
              OLEUIPASTE_PASTE | OLEUIPASTE_ENABLEICON | dwLink);
    AddFormat(CF_METAFILEPICT, TYMED_MFPICT, "Picture (Metafile)", "a picture", OLEUIPASTE_PASTEONLY);
    AddFormat(CF_DIB, TYMED_HGLOBAL, "Device Independent Bitmap", "a device independent bitmap",
              OLEUIPASTE_PASTEONLY);
    AddFormat(CF_BITMAP, TYMED_GDI, "Bitmap", "a bitmap", OLEUIPASTE_PASTEONLY);
}

INT_PTR COlePasteSpecialDialog::DoModal()
{
    // A data object already present is kept, so a second DoModal shows the same data even if the
    // clipboard has changed since.
    if (!m_ps.lpSrcDataObj && FAILED(::OleGetClipboard(&m_ps.lpSrcDataObj))) {
        m_ps.lpSrcDataObj = nullptr;
        m_nResult = OLEUI_PSERR_GETCLIPBOARDFAILED;
        return -1;
    }
    // Set right before the run, because adding an entry can move the vectors' storage.
    m_ps.arrPasteEntries = m_entries.data();
    m_ps.cPasteEntries = (int)m_entries.size();
    m_ps.arrLinkTypes = m_linkTypes.data();
    m_ps.cLinkTypes = (int)m_linkTypes.size();
    return Run(s_pfnPasteSpecial, &m_ps);
}

CLIPFORMAT COlePasteSpecialDialog::GetSelectedFormat() const
{
    const int n = m_ps.nSelectedIndex;
    // An index outside the list yields 0, which is no clipboard format.
    return n >= 0 && n < (int)m_entries.size() ? m_entries[n].fmtetc.cfFormat : 0;
}

DWORD COlePasteSpecialDialog::GetDrawAspect() const
{
    return (m_ps.dwFlags & PSF_CHECKDISPLAYASICON) ? DVASPECT_ICON : DVASPECT_CONTENT;
}

HRESULT COlePasteSpecialDialog::CreateLink(IOleClientSite* pSite, IStorage* pStorage, IOleObject** ppObject) const
{
    *ppObject = nullptr;
    FORMATETC format = { 0, nullptr, GetDrawAspect(), -1, TYMED_NULL };
    const HRESULT hr = s_pfnCreateLinkFromData(m_ps.lpSrcDataObj, IID_IOleObject, OLERENDER_DRAW, &format, pSite,
                                               pStorage, (void**)ppObject);
    return FinishObject(hr, GetDrawAspect(), m_ps.hMetaPict, ppObject);
}
