#pragma once
// CPrintDialog: the system's Print or Print Setup dialog. Every call of the system's
// dialog goes through s_pfnPrintDlg, which a test may replace to answer for the user.
#include <windows.h>
#include <commdlg.h>

class CWnd;

class CPrintDialog
{
public:
    CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION,
                 CWnd* pParentWnd = nullptr);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // IDOK with the choice in m_pd (and a printer context unless it is the setup), else IDCANCEL.
    INT_PTR DoModal();
    // The default printer without a dialog; FALSE when there is none.
    BOOL GetDefaults();
    // The printer context the dialog returned; the caller takes it over.
    HDC TakePrinterDC();
    // A new context for the chosen printer, or null.
    HDC CreatePrinterDC() const;

    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }

    PRINTDLGA m_pd;

    static BOOL(WINAPI* s_pfnPrintDlg)(LPPRINTDLGA);
};
