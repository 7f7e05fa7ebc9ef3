// The application's printer selection: Print Setup, the print dialog and the printer context.
#include "framework/WinApp.h"
#include "framework/DC.h"
#include "framework/PrintDialog.h"

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dlg(TRUE);
    DoPrintDialog(&dlg);
}

// The application's two handles are lent to the dialog and both are taken back whatever nResult
// is, so a cancelled dialog cannot leave the members pointing at blocks it has exchanged.
INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    pPD->m_pd.hDevNames = m_hDevNames;
    pPD->m_pd.hDevMode = m_hDevMode;
    const INT_PTR nResult = pPD->DoModal();
    // the dialog may have replaced the blocks it was given
    m_hDevNames = pPD->m_pd.hDevNames;
    m_hDevMode = pPD->m_pd.hDevMode;
    return nResult;
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg)
{
    if (!m_hDevNames) {
        CPrintDialog dlg(FALSE);
        // Only the two memory blocks are kept here; a device context returned beside them would
        // have nobody to delete it.
        dlg.m_pd.Flags &= ~PD_RETURNDC;
        if (!dlg.GetDefaults())
            return FALSE;
        m_hDevNames = dlg.m_pd.hDevNames;
        m_hDevMode = dlg.m_pd.hDevMode;
    }
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    CPrintDialog dlg(FALSE);
    HDC hDC = nullptr;
    if (m_hDevNames) {
        dlg.m_pd.hDevNames = m_hDevNames;
        dlg.m_pd.hDevMode = m_hDevMode;
        hDC = dlg.CreatePrinterDC();
    } else if (dlg.GetDefaults()) {
        m_hDevNames = dlg.m_pd.hDevNames;
        m_hDevMode = dlg.m_pd.hDevMode;
        // GetDefaults may already have produced a context, and taking that one avoids creating a
        // second.
        hDC = dlg.m_pd.hDC ? dlg.TakePrinterDC() : dlg.CreatePrinterDC();
    }
    if (!hDC)
        return FALSE;
    // The new context exists before the old one is deleted, so a failure above leaves dc as it
    // was.
    dc.DeleteDC();
    dc.Attach(hDC);
    dc.m_bPrinting = TRUE;
    return TRUE;
}
