// The plain-text view's printing: the framework's print road, with the editor laying out
// and drawing each page on the printer's page.
#include "editors/TextView.h"
#include "framework/DC.h"
#include "framework/PrintInfo.h"
#include "scilexer/ScintillaMessages.h"

long CTextView::PrintPage(CDC* pDC, long nStart, BOOL bDraw)
{
    // the printable area of the page, in the printer's device units
    const RECT rcPage = {0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)};
    HDC hTarget = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    return m_wndScintilla.FormatRange(pDC->m_hDC, hTarget, rcPage, rcPage, nStart, bDraw);
}

BOOL CTextView::NotePageEnd(CPrintInfo* pInfo, UINT nPage, long nStart, long nNext)
{
    if (nNext <= nStart || nNext >= (long)m_wndScintilla.SendMessage(SCI_GETLENGTH))
    {
        pInfo->SetMaxPage(nPage);
        return FALSE;
    }
    if (nPage == m_pageStarts.size())
        m_pageStarts.push_back(nNext);
    return TRUE;
}

void CTextView::OnBeginPrinting(CDC*, CPrintInfo*)
{
    m_pageStarts.assign(1, 0);
}

void CTextView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pInfo || !HasEditor())
        return;
    if (m_pageStarts.empty())
        m_pageStarts.assign(1, 0);
    // the pages before the one asked for are laid out to find where it starts
    for (UINT nKnown = (UINT)m_pageStarts.size(); nKnown < pInfo->m_nCurPage && nKnown < pInfo->GetMaxPage();
         nKnown = (UINT)m_pageStarts.size())
    {
        const long nStart = m_pageStarts[nKnown - 1];
        if (!NotePageEnd(pInfo, nKnown, nStart, PrintPage(pDC, nStart, FALSE)))
            break;
    }
    pInfo->m_bContinuePrinting =
        pInfo->m_nCurPage <= (UINT)m_pageStarts.size() && pInfo->m_nCurPage <= pInfo->GetMaxPage();
}

void CTextView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    const UINT nPage = pInfo->m_nCurPage;
    const long nStart = m_pageStarts[nPage - 1];
    NotePageEnd(pInfo, nPage, nStart, PrintPage(pDC, nStart, TRUE));
}

void CTextView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_pageStarts.clear();
}
