// The view's print road: preparation, the page loop on the printer, the print preview.
#include "framework/View.h"
#include "framework/DC.h"
#include "framework/Document.h"
#include "framework/PreviewDialog.h"
#include "framework/PrintInfo.h"
#include "framework/WinApp.h"

namespace
{
const char* const kNoPrinter = "No printer is installed. Install a printer and try again.";
const char* const kPrintFailed = "The document could not be printed: the printer refused it.";
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // A maximum of 0xFFFF ends the job after page 1: for page 2 the flag turns FALSE and
    // PrintPages leaves its loop. With another maximum the flag stays TRUE and the page range
    // alone ends the loop.
    if (pInfo && pDC && pDC->IsPrinting())
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

void CView::OnPrint(CDC*, CPrintInfo*)
{
}

void CView::OnEndPrinting(CDC*, CPrintInfo*)
{
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD;
    PRINTDLGA pdDefaults = {};
    if (!pApp || !pApp->GetPrinterDeviceDefaults(&pdDefaults)) {
        AfxMessageBox(kNoPrinter, MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Direct printing and preview show no dialog. Detach hands the context over to m_pd, so the
    // local dc no longer owns it when it goes out of scope.
    if (pInfo->m_bDirect || pInfo->m_bPreview) {
        CDC dc;
        if (!pApp->CreatePrinterDC(dc)) {
            AfxMessageBox(kNoPrinter, MB_ICONEXCLAMATION);
            return FALSE;
        }
        pPD->m_pd.hDC = dc.Detach();
        return TRUE;
    }
    pPD->m_pd.nMinPage = (WORD)pInfo->GetMinPage();
    pPD->m_pd.nMaxPage = (WORD)pInfo->GetMaxPage();
    pPD->m_pd.nFromPage = pPD->m_pd.nMinPage;
    pPD->m_pd.nToPage = pPD->m_pd.nMaxPage;
    pPD->m_pd.hwndOwner = GetSafeHwnd() ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr;
    return pApp->DoPrintDialog(pPD) == IDOK && pPD->m_pd.hDC != nullptr;
}

BOOL CView::PrintPages(CDC* pDC, CPrintInfo* pInfo)
{
    // OnPrepareDC runs before StartPage, so a view that clears m_bContinuePrinting there ends the
    // job without feeding out an empty page.
    for (UINT nPage = pInfo->GetFromPage(); nPage <= pInfo->GetToPage() && nPage <= pInfo->GetMaxPage(); ++nPage) {
        pInfo->m_nCurPage = nPage;
        OnPrepareDC(pDC, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        if (::StartPage(pDC->m_hDC) <= 0)
            return FALSE;
        // The page size is in device pixels, and DPtoLP turns it into logical units. This has to
        // follow OnPrepareDC, where a view may change the mapping.
        pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        pDC->DPtoLP(&pInfo->m_rectDraw);
        OnPrint(pDC, pInfo);
        if (::EndPage(pDC->m_hDC) <= 0)
            return FALSE;
    }
    return TRUE;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    CDC dc;
    dc.Attach(info.m_pPD->TakePrinterDC());
    dc.m_bPrinting = TRUE;
    CString strTitle = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (strTitle.IsEmpty())
        strTitle = AfxGetAppName();
    DOCINFOA di = {};
    di.cbSize = sizeof(di);
    di.lpszDocName = strTitle;
    if (::StartDocA(dc.m_hDC, &di) <= 0) {
        AfxMessageBox(kPrintFailed, MB_ICONEXCLAMATION);
        return;
    }
    OnBeginPrinting(&dc, &info);
    const BOOL bPrinted = PrintPages(&dc, &info);
    OnEndPrinting(&dc, &info);
    // A view that stops early through m_bContinuePrinting still counts as printed, since
    // PrintPages then returns TRUE. A failed StartPage or EndPage discards the job instead.
    if (bPrinted) {
        ::EndDoc(dc.m_hDC);
    } else {
        ::AbortDoc(dc.m_hDC);
        AfxMessageBox(kPrintFailed, MB_ICONEXCLAMATION);
    }
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    CPreviewDialog dlg(this, &info);
    // Printing from the preview starts afresh with a new CPrintInfo, whose m_bPreview is not set
    // here, so OnPreparePrinting runs a second time.
    if (dlg.DoModal() == CPreviewDialog::IDC_PREVIEW_PRINT)
        OnFilePrint();
}
