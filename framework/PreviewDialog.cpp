/*
 * Runs a print preview whose pages are drawn on demand into enhanced metafiles and kept, so that
 * going back replays an image without calling the view again. DoModal builds an empty dialog
 * template; OnInitDialog adds the buttons, starts the view's print job and shows the first page.
 * ShowPage calls RenderNextPage until the wanted page exists, and OnPaint then plays it scaled
 * into the rectangle from SheetRect. The view, m_pInfo and m_dcPrinter are used until the window
 * is destroyed, so they must outlive it.
 */
#include "framework/PreviewDialog.h"
#include "framework/PaintDC.h"
#include "framework/PrintInfo.h"
#include "framework/View.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CPreviewDialog, CDialog)

BEGIN_MESSAGE_MAP(CPreviewDialog, CDialog)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_PREVIEW_NEXT, OnNextPage)
    ON_BN_CLICKED(IDC_PREVIEW_PREV, OnPrevPage)
    ON_BN_CLICKED(IDC_PREVIEW_PRINT, OnPrintCmd)
END_MESSAGE_MAP()

namespace
{
const int kButtonWidth = 90, kButtonHeight = 24, kGap = 8;
}

CPreviewDialog::CPreviewDialog(CView* pView, CPrintInfo* pInfo) : m_pView(pView), m_pInfo(pInfo)
{
    // TakePrinterDC clears the print dialog's handle, so its destructor does not delete this
    // context as well.
    m_dcPrinter.Attach(pInfo->m_pPD->TakePrinterDC());
    m_dcPrinter.m_bPrinting = TRUE;
}

CPreviewDialog::~CPreviewDialog()
{
    for (HENHMETAFILE h : m_pages)
        ::DeleteEnhMetaFile(h);
}

INT_PTR CPreviewDialog::DoModal()
{
    // Without a printer context there is nothing to measure pages on, so no window is made.
    if (!m_dcPrinter.m_hDC)
        return IDCANCEL;
    // a sizable window with a caption and no controls: the buttons come in OnInitDialog
    DLGTEMPLATE dt = {};
    dt.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    dt.cx = 400;
    dt.cy = 300;
    // The buffer is a member so that it stays valid while CDialog::DoModal runs.
    m_template.assign(sizeof(dt) + 3 * sizeof(WORD) + sizeof(DWORD), 0);  // no menu, class or title
    memcpy(m_template.data(), &dt, sizeof(dt));
    InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), m_pView);
    return CDialog::DoModal();
}

BOOL CPreviewDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(CString(AfxGetAppName()) + " - Print Preview");
    struct { UINT nID; const char* pszText; } buttons[] = {
        { IDC_PREVIEW_PRINT, "&Print..." }, { IDC_PREVIEW_NEXT, "&Next Page" },
        { IDC_PREVIEW_PREV, "Pre&v Page" }, { IDCANCEL, "&Close" },
    };
    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    int x = kGap;
    for (auto& b : buttons) {
        HWND h = ::CreateWindowExA(0, "BUTTON", b.pszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x,
                                   kGap, kButtonWidth, kButtonHeight, m_hWnd, (HMENU)(UINT_PTR)b.nID, nullptr, nullptr);
        ::SendMessageA(h, WM_SETFONT, (WPARAM)hFont, FALSE);
        // Each step is 98 pixels: the buttons start at 8, 106, 204 and 302, which leaves 400 for
        // the page label.
        x += kButtonWidth + kGap;
    }
    HWND hPage = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, x, kGap + 5, 2 * kButtonWidth,
                                   kButtonHeight, m_hWnd, (HMENU)(UINT_PTR)IDC_PREVIEW_PAGE, nullptr, nullptr);
    ::SendMessageA(hPage, WM_SETFONT, (WPARAM)hFont, FALSE);

    // most of the owner's screen
    RECT rcWork = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    // A work area of 1920 by 1040 gives a window of 1536 by 936, centred by the offsets 192 and
    // 52.
    const int cx = (rcWork.right - rcWork.left) * 4 / 5, cy = (rcWork.bottom - rcWork.top) * 9 / 10;
    ::SetWindowPos(m_hWnd, nullptr, rcWork.left + (rcWork.right - rcWork.left - cx) / 2,
                   rcWork.top + (rcWork.bottom - rcWork.top - cy) / 2, cx, cy, SWP_NOZORDER);

    // Comes before ShowPage, so that a page limit the view sets here already holds for the first
    // page.
    m_pView->OnBeginPrinting(&m_dcPrinter, m_pInfo);
    // A range that starts at page 5 makes ShowPage draw pages 1 to 4 first.
    ShowPage(m_pInfo->GetFromPage());
    return TRUE;
}

void CPreviewDialog::OnDestroy()
{
    // Pairs with OnBeginPrinting in OnInitDialog, while the printer context is still alive.
    m_pView->OnEndPrinting(&m_dcPrinter, m_pInfo);
    CDialog::OnDestroy();
}

// The page number follows from the images kept: with 3 in m_pages, page 4 is drawn next. A page
// above the maximum, or one for which OnPrepareDC clears m_bContinuePrinting, has its metafile
// discarded, and m_bEnded stops later attempts.
BOOL CPreviewDialog::RenderNextPage()
{
    if (m_bEnded)
        return FALSE;
    HDC hRef = m_dcPrinter.m_hDC;
    // the metafile's frame is the printable area, in hundredths of a millimetre
    RECT rcFrame = { 0, 0, ::GetDeviceCaps(hRef, HORZSIZE) * 100, ::GetDeviceCaps(hRef, VERTSIZE) * 100 };
    HDC hMeta = ::CreateEnhMetaFileA(hRef, nullptr, &rcFrame, nullptr);
    if (!hMeta) {
        m_bEnded = TRUE;
        return FALSE;
    }
    CDC dc;  // draws into the metafile, measures on the printer
    dc.m_hDC = hMeta;
    dc.m_hAttribDC = hRef;
    dc.m_bPrinting = TRUE;
    m_pInfo->m_nCurPage = (UINT)m_pages.size() + 1;
    // Set again for each page, because OnPrepareDC answers by clearing it.
    m_pInfo->m_bContinuePrinting = TRUE;
    BOOL bPage = m_pInfo->m_nCurPage <= m_pInfo->GetMaxPage();
    if (bPage) {
        m_pView->OnPrepareDC(&dc, m_pInfo);
        bPage = m_pInfo->m_bContinuePrinting;
    }
    if (bPage) {
        // In printer pixels, and reset per page so that a view's change to it does not carry over.
        m_pInfo->m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(hRef, HORZRES), ::GetDeviceCaps(hRef, VERTRES));
        m_pView->OnPrint(&dc, m_pInfo);
    }
    // Both handles are only borrowed: hMeta is closed next and hRef belongs to m_dcPrinter, so dc
    // must not hold them when it is destroyed.
    dc.m_hDC = dc.m_hAttribDC = nullptr;
    HENHMETAFILE hImage = ::CloseEnhMetaFile(hMeta);
    if (!bPage) {
        ::DeleteEnhMetaFile(hImage);
        m_bEnded = TRUE;
        return FALSE;
    }
    m_pages.push_back(hImage);
    return TRUE;
}

// On failure the current page and the picture stay as they were, though pages drawn on the way are
// kept.
BOOL CPreviewDialog::ShowPage(UINT nPage)
{
    while (nPage > m_pages.size())
        if (!RenderNextPage())
            break;
    if (nPage < 1 || nPage > m_pages.size())
        return FALSE;
    m_nCurrentPage = nPage;
    UpdateControls();
    Invalidate();
    return TRUE;
}

HENHMETAFILE CPreviewDialog::GetPageImage(UINT nPage) const
{
    // Pages count from 1 and the vector from 0, so page 1 is m_pages[0].
    return nPage >= 1 && nPage <= m_pages.size() ? m_pages[nPage - 1] : nullptr;
}

void CPreviewDialog::UpdateControls()
{
    if (!m_hWnd)
        return;
    // The end is known only after a page has failed to render. With no maximum set, Next stays
    // enabled on the last page until a click finds nothing more.
    const BOOL bLastKnown = m_bEnded && m_nCurrentPage == m_pages.size();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PREVIEW_NEXT),
                   !bLastKnown && m_nCurrentPage < m_pInfo->GetMaxPage());
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PREVIEW_PREV), m_nCurrentPage > 1);
    CString strPage;
    // 0xFFFF is the starting maximum in CPrintInfo, so it stands for an unknown page count.
    if (m_pInfo->GetMaxPage() != 0xFFFF)
        strPage.Format("Page %u of %u", m_nCurrentPage, m_pInfo->GetMaxPage());
    else
        strPage.Format("Page %u", m_nCurrentPage);
    ::SetDlgItemTextA(m_hWnd, IDC_PREVIEW_PAGE, strPage);
}

CRect CPreviewDialog::SheetRect() const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcArea(rcClient.left + kGap, kButtonHeight + 2 * kGap, rcClient.right - kGap, rcClient.bottom - kGap);
    const int nPageX = ::GetDeviceCaps(m_dcPrinter.m_hDC, HORZSIZE), nPageY = ::GetDeviceCaps(m_dcPrinter.m_hDC, VERTSIZE);
    if (rcArea.Width() <= 0 || rcArea.Height() <= 0 || nPageX <= 0 || nPageY <= 0)
        return CRect();
    // as large as fits, the page's proportions kept, centred
    int cx = rcArea.Width(), cy = MulDiv(cx, nPageY, nPageX);
    // For an area of 800 by 600 and a page of 200 by 300 mm, full width needs a height of 1200;
    // the height becomes 600 and the width 400.
    if (cy > rcArea.Height()) {
        cy = rcArea.Height();
        cx = MulDiv(cy, nPageX, nPageY);
    }
    const int x = rcArea.left + (rcArea.Width() - cx) / 2, y = rcArea.top + (rcArea.Height() - cy) / 2;
    return CRect(x, y, x + cx, y + cy);
}

void CPreviewDialog::OnPaint()
{
    // Made before the early return below: without BeginPaint the window stays invalid and WM_PAINT
    // keeps coming.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The grey starts at 24 + 16 - 4 = 36, four pixels above the sheet's area.
    rcClient.top = kButtonHeight + 2 * kGap - kGap / 2;  // the buttons keep the dialog's face
    ::FillRect(dc.m_hDC, &rcClient, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    CRect rcSheet = SheetRect();
    if (rcSheet.IsRectEmpty())
        return;
    CRect rcShadow = rcSheet;
    rcShadow.OffsetRect(3, 3);
    ::FillRect(dc.m_hDC, &rcShadow, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    ::FillRect(dc.m_hDC, &rcSheet, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    // With no image for the page, the sheet stays blank.
    if (HENHMETAFILE hImage = GetPageImage(m_nCurrentPage))
        ::PlayEnhMetaFile(dc.m_hDC, hImage, &rcSheet);
}

void CPreviewDialog::OnSize(UINT, int, int)
{
    // The sheet's scale depends on the client size, so the old picture cannot be reused.
    Invalidate();
}

void CPreviewDialog::OnNextPage()
{
    // A failed step may just have found the end of the document, so Next has to be greyed; on
    // success ShowPage updates the controls itself.
    if (!ShowPage(m_nCurrentPage + 1))
        UpdateControls();
}

void CPreviewDialog::OnPrevPage()
{
    // From page 1 this asks for page 0, which ShowPage refuses.
    ShowPage(m_nCurrentPage - 1);
}

void CPreviewDialog::OnPrintCmd()
{
    EndDialog(IDC_PREVIEW_PRINT);
}
