/*
 * Fills a PRINTDLGA and passes it to s_pfnPrintDlg, to ask the user or to fetch the default
 * printer. A returned context belongs to the object until TakePrinterDC hands it over;
 * CreatePrinterDC makes new ones from the stored device names.
 */
#include "framework/PrintDialog.h"
#include "framework/Dialog.h"

BOOL(WINAPI* CPrintDialog::s_pfnPrintDlg)(LPPRINTDLGA) = ::PrintDlgA;

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pd()
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal()
{
    if (!m_pd.hwndOwner)
        m_pd.hwndOwner = AfxGetModalOwner(nullptr);
    return s_pfnPrintDlg(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    const DWORD dwFlags = m_pd.Flags;
    // PD_RETURNDEFAULT needs hDevNames and hDevMode to be null, so call this before a dialog has
    // filled them. The old flags are put back for a later DoModal.
    m_pd.Flags = PD_RETURNDEFAULT | (dwFlags & PD_RETURNDC);
    const BOOL bFound = s_pfnPrintDlg(&m_pd);
    m_pd.Flags = dwFlags;
    return bFound;
}

HDC CPrintDialog::TakePrinterDC()
{
    HDC hDC = m_pd.hDC;
    m_pd.hDC = nullptr;
    return hDC;
}

HDC CPrintDialog::CreatePrinterDC() const
{
    if (!m_pd.hDevNames)
        return nullptr;
    auto* pNames = static_cast<DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (!pNames)
        return nullptr;
    // The DEVNAMES offsets count characters from the start of the block, which are bytes in the
    // ANSI form.
    const char* pBase = reinterpret_cast<const char*>(pNames);
    auto* pMode = m_pd.hDevMode ? static_cast<DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    HDC hDC = ::CreateDCA(pBase + pNames->wDriverOffset, pBase + pNames->wDeviceOffset,
                          pBase + pNames->wOutputOffset, pMode);
    if (pMode)
        ::GlobalUnlock(m_pd.hDevMode);
    ::GlobalUnlock(m_pd.hDevNames);
    return hDC;
}
