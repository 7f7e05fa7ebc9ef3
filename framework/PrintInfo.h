#pragma once
// CPrintInfo: the state of one print job shared by the printing callbacks.
#include "framework/PrintDialog.h"
#include "framework/Types.h"

class CPrintInfo
{
public:
    CPrintInfo() : m_pPD(new CPrintDialog(FALSE)) {}
    ~CPrintInfo() { delete m_pPD; }
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    CPrintDialog* m_pPD;           // the dialog that chose the printer and the pages
    BOOL m_bDirect = FALSE;        // on the application's printer without the dialog
    BOOL m_bPreview = FALSE;       // drawn for the print preview, not on paper
    CRect m_rectDraw;              // the printable area of the page
    UINT m_nCurPage = 1;
    BOOL m_bContinuePrinting = TRUE;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The pages asked for: the dialog's range when the user gave one, else all.
    UINT GetFromPage() const { return m_pPD->PrintRange() ? (UINT)m_pPD->GetFromPage() : m_nMinPage; }
    UINT GetToPage() const { return m_pPD->PrintRange() ? (UINT)m_pPD->GetToPage() : m_nMaxPage; }

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
};
