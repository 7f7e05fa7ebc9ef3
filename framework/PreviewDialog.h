#pragma once
// CPreviewDialog: the print preview. Each page is drawn by the view's printing
// callbacks into a metafile measured on the printer, and shown scaled on a sheet.
#include <vector>
#include "framework/DC.h"
#include "framework/Dialog.h"

class CView;
class CPrintInfo;

class CPreviewDialog : public CDialog
{
    DECLARE_DYNAMIC(CPreviewDialog)
public:
    enum { IDC_PREVIEW_PRINT = 0xE200, IDC_PREVIEW_NEXT, IDC_PREVIEW_PREV, IDC_PREVIEW_PAGE };

    // pInfo holds the printer context of the preview (m_pPD's hDC), which the dialog takes.
    CPreviewDialog(CView* pView, CPrintInfo* pInfo);
    ~CPreviewDialog() override;

    // IDC_PREVIEW_PRINT when the user asked to print, else IDCANCEL.
    INT_PTR DoModal() override;
    // Shows the page, drawing the pages before it first; FALSE when the document has no such page.
    BOOL ShowPage(UINT nPage);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    HENHMETAFILE GetPageImage(UINT nPage) const;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy();
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnNextPage();
    void OnPrevPage();
    void OnPrintCmd();
    DECLARE_MESSAGE_MAP()

private:
    // Draws the next page into a metafile; FALSE when the view says the document has ended.
    BOOL RenderNextPage();
    void UpdateControls();
    CRect SheetRect() const;

    CView* m_pView;
    CPrintInfo* m_pInfo;
    CDC m_dcPrinter;
    std::vector<HENHMETAFILE> m_pages;
    UINT m_nCurrentPage = 0;
    BOOL m_bEnded = FALSE;  // the page after the last rendered one does not exist
    std::vector<BYTE> m_template;
};
