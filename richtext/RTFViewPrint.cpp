// The rich-text view's printing: the framework's print road with Print Direct and the
// preview's margin lines.
#include "richtext/RTFView.h"
#include "framework/DC.h"
#include "framework/Pen.h"
#include "framework/PrintInfo.h"
#include "framework/WinApp.h"

namespace
{
const int kTwipsPerInch = 1440;
const int kMarginLineLength = 10000;  // device units
}

void CRTFView::OnPrintDirect()
{
    // OnPreparePrinting reads the flag while OnFilePrint runs, and the direct mode skips the print
    // dialog. The flag is cleared afterwards so that the next ordinary print shows the dialog
    // again.
    m_bPrintDirect = TRUE;
    OnFilePrint();
    m_bPrintDirect = FALSE;
}

BOOL CRTFView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->m_bDirect = m_bPrintDirect;
    return DoPreparePrinting(pInfo);
}

void CRTFView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CNoteEditView::OnPrint(pDC, pInfo);
    // The margin lines belong to the preview alone and never reach paper. They are drawn after the
    // base class has drawn the page.
    if (!pInfo->m_bPreview || !pDC->m_hAttribDC)
        return;
    const int nPerInchX = pDC->GetDeviceCaps(LOGPIXELSX), nPerInchY = pDC->GetDeviceCaps(LOGPIXELSY);
    const CSize sizePaper = PaperSizeOn(pDC);
    // Margins and paper size are in twips. At 600 dots per inch a left margin of 1440 gives x =
    // 600; paper 12240 wide with a right margin of 1440 gives 10800 * 600 / 1440 = 4500.
    const int xLeft = MulDiv(m_rectMargin.left, nPerInchX, kTwipsPerInch);
    const int xRight = MulDiv(sizePaper.cx - m_rectMargin.right, nPerInchX, kTwipsPerInch);
    const int yTop = MulDiv(m_rectMargin.top, nPerInchY, kTwipsPerInch);
    const int yBottom = MulDiv(sizePaper.cy - m_rectMargin.bottom, nPerInchY, kTwipsPerInch);
    CPen pen(PS_DOT, 0, pDC->GetTextColor());
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (int x : { xLeft, xRight }) {
        pDC->MoveTo(x, 0);
        pDC->LineTo(x, kMarginLineLength);
    }
    for (int y : { yTop, yBottom }) {
        pDC->MoveTo(0, y);
        pDC->LineTo(kMarginLineLength, y);
    }
    // The old pen goes back before the local one is destroyed, as a pen must not be deleted while
    // selected.
    pDC->SelectObject(pOldPen);
}

void CRTFView::ApplyPrinterDC()
{
    CDC dc;
    if (AfxGetApp() && AfxGetApp()->CreatePrinterDC(dc))
        OnPrinterChanged(dc);
}
