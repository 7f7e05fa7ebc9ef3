// The rich-edit view's pages: EM_FORMATRANGE lays out one page at a time.
#include "framework/RichEditView.h"
#include "framework/DC.h"
#include "framework/PrintInfo.h"

namespace
{
// Twips are 1/1440 inch: an offset of 150 pixels at 600 per inch becomes 150 * 1440 / 600 = 360.
const int kTwipsPerInch = 1440;

// A device length in twips.
long Twips(const CDC* pDC, int nIndex, int nPixelsIndex)
{
    const int nPerInch = pDC->GetDeviceCaps(nPixelsIndex);
    return nPerInch > 0 ? MulDiv(pDC->GetDeviceCaps(nIndex), kTwipsPerInch, nPerInch) : 0;
}
}

void CRichEditView::OnBeginPrinting(CDC*, CPrintInfo*)
{
    // Entry n - 1 holds the first character of page n, so page 1 is known before anything is laid
    // out.
    m_aPageStart.RemoveAll();
    m_aPageStart.Add(0);
}

BOOL CRichEditView::NotePageEnd(CPrintInfo* pInfo, UINT nPage, long nStart, long nNext)
{
    // Either the layout made no progress, which would repeat the same page forever, or the text is
    // used up. Both make nPage the last page.
    if (nNext <= nStart || nNext >= GetTextLength()) {
        pInfo->SetMaxPage(nPage);
        return FALSE;
    }
    // Only the last known page adds an entry, so printing an earlier page again leaves the list as
    // it is.
    if (nPage == (UINT)m_aPageStart.GetSize())
        m_aPageStart.Add((DWORD)nNext);
    return TRUE;
}

void CRichEditView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pInfo)
        return;
    // Measures without drawing until the current page's start is known. Each successful
    // NotePageEnd adds one start: going to page 4 with only page 1 known lays out pages 1 to 3.
    for (UINT nKnown = (UINT)m_aPageStart.GetSize(); nKnown < pInfo->m_nCurPage && nKnown < pInfo->GetMaxPage();
         nKnown = (UINT)m_aPageStart.GetSize()) {
        const long nStart = (long)m_aPageStart[nKnown - 1];
        if (!NotePageEnd(pInfo, nKnown, nStart, FormatRange(pDC, nStart, -1, FALSE)))
            break;
    }
    pInfo->m_bContinuePrinting =
        pInfo->m_nCurPage <= (UINT)m_aPageStart.GetSize() && pInfo->m_nCurPage <= pInfo->GetMaxPage();
}

void CRichEditView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    const UINT nPage = pInfo->m_nCurPage;
    const long nStart = (long)m_aPageStart[nPage - 1];  // a page never reached is an invalid argument
    NotePageEnd(pInfo, nPage, nStart, PrintPage(pDC, nStart, -1));
}

void CRichEditView::OnEndPrinting(CDC*, CPrintInfo*)
{
    SendMessage(EM_FORMATRANGE, FALSE, 0);  // lets go of the layout the control kept
    m_aPageStart.RemoveAll();
}

long CRichEditView::FormatRange(CDC* pDC, long nStart, long nStop, BOOL bDisplay)
{
    // the context's origin is the corner of the printable area
    const CSize sizePaper = PaperSizeOn(pDC);
    const long xOffset = Twips(pDC, PHYSICALOFFSETX, LOGPIXELSX), yOffset = Twips(pDC, PHYSICALOFFSETY, LOGPIXELSY);
    // The paper's corner lies up and left of the origin, hence the negative offsets: 360 twips of
    // unprintable edge put the left side at -360. Margins therefore count from the paper's edge.
    const RECT rectPage = { -xOffset, -yOffset, sizePaper.cx - xOffset, sizePaper.cy - yOffset };
    RECT rectLayout = { rectPage.left + m_rectMargin.left, rectPage.top + m_rectMargin.top,
                        rectPage.right - m_rectMargin.right, rectPage.bottom - m_rectMargin.bottom };
    return SendFormatRange(pDC, rectPage, rectLayout, nStart, nStop, bDisplay);
}

CSize CRichEditView::PaperSizeOn(const CDC* pDC) const
{
    const long cxPaper = Twips(pDC, PHYSICALWIDTH, LOGPIXELSX), cyPaper = Twips(pDC, PHYSICALHEIGHT, LOGPIXELSY);
    // A context without a physical page, such as a screen, reports 0 here and gets the size
    // remembered from the last printer.
    return cxPaper > 0 && cyPaper > 0 ? CSize(cxPaper, cyPaper) : m_sizePaper;
}

void CRichEditView::OnPrinterChanged(const CDC& dcPrinter)
{
    m_sizePaper = PaperSizeOn(&dcPrinter);
    if (m_nWordWrap == 2)
        WrapChanged();
}
