// CGridCtrl: clipboard, edit commands, drag start, printing, saving and loading text files.
#include <time.h>
#include <windows.h>
#include <commdlg.h>
#include <algorithm>
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/Edit.h"
#include "framework/FileException.h"
#include "framework/OleDataObject.h"
#include "framework/OleDataSource.h"
#include "framework/Pen.h"
#include "framework/PrintInfo.h"
#include "framework/StdioFile.h"
#include "framework/WinApp.h"
#include "toolkit/GridCtrl.h"

// ---- clipboard ----

COleDataSource* CGridCtrl::CopyTextFromGrid()
{
    // Builds the clipboard text from the rectangle that bounds the selection: fields are parted by
    // tabs, rows by newlines. The result is a new data source that OnEditCut and OnEditCopy put on
    // the clipboard, or null if there is nothing to copy or no memory.
    CCellRange Selection = GetSelectedCellRange();
    if (Selection.minRow < 0 || Selection.minCol < 0 || Selection.maxRow < 0 || Selection.maxCol < 0 ||
        Selection.maxRow >= GetRowCount() || Selection.maxCol >= GetColumnCount() ||
        Selection.minRow > Selection.maxRow || Selection.minCol > Selection.maxCol)
        return nullptr;
    // In virtual mode the parent is told which range is about to be read; a default-constructed
    // range follows once the reading is done.
    if (m_bVirtualMode)
        SendCacheHintToParent(Selection);
    CString text;
    for (int row = Selection.minRow; row <= Selection.maxRow; row++) {
        // Hidden rows and columns add neither text nor separators, which suits PasteTextToGrid, as
        // it also steps over hidden ones.
        if (GetRowHeight(row) <= 0)
            continue;
        CString line;
        for (int col = Selection.minCol; col <= Selection.maxCol; col++) {
            if (GetColumnWidth(col) <= 0)
                continue;
            // An unselected cell inside the rectangle gives an empty field but keeps its tab, so
            // columns stay aligned: with only the first and third of three cells selected the line
            // is "a\t\tc".
            if (IsCellSelected(row, col))
                line += GetItemText(row, col);
            if (col != Selection.maxCol)
                line += "\t";
        }
        if (row != Selection.maxRow)
            line += "\n";
        text += line;
    }
    if (m_bVirtualMode)
        SendCacheHintToParent(CCellRange());

    // CF_TEXT needs a terminating zero, hence the extra byte, and clipboard memory has to be
    // movable.
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, text.GetLength() + 1);
    if (!hMem)
        return nullptr;
    memcpy(::GlobalLock(hMem), (const char*)text, text.GetLength() + 1);
    ::GlobalUnlock(hMem);
    auto* pSource = new COleDataSource;
    // The block now belongs to the data source, so it is not freed here.
    pSource->CacheGlobalData(CF_TEXT, hMem);
    return pSource;
}

void CGridCtrl::CutSelectedText()
{
    if (!IsEditable())
        return;
    // The cells are listed before the first write, so the loop does not depend on the selection
    // staying the same while SetTextWithNotify runs.
    CArray<CCellID, const CCellID&> cells;
    GetSelectedCells(cells);
    for (INT_PTR i = 0; i < cells.GetSize(); i++)
        SetTextWithNotify(cells[i].row, cells[i].col, "");
}

// Splits the text into lines and fields and writes them from the given cell to the right and down,
// stepping over hidden rows and columns. Returns FALSE only if the start cell or the data is
// unusable; fields that fall outside the grid are dropped and the result is still TRUE.
BOOL CGridCtrl::PasteTextToGrid(CCellID cell, COleDataObject* pDataObject, BOOL bSelectPastedCells)
{
    if (!IsValid(cell) || !IsCellEditable(cell) || !pDataObject || !pDataObject->IsDataAvailable(CF_TEXT))
        return FALSE;
    HGLOBAL hmem = pDataObject->GetGlobalData(CF_TEXT);
    if (!hmem)
        return FALSE;
    // The block need not end in a zero: read no further than its size.
    SIZE_T nSize = ::GlobalSize(hmem);
    const char* pData = (const char*)::GlobalLock(hmem);
    // The text is copied into a string first, because the global block is unlocked and freed right
    // after.
    CString strText(pData, (int)strnlen(pData, nSize));
    ::GlobalUnlock(hmem);
    ::GlobalFree(hmem);

    // The extent starts at the target cell, so the range selected at the end is valid even if no
    // field was written.
    int nMaxRow = cell.row, nMaxCol = cell.col;
    int nRowSkip = 0;
    int nLineStart = 0;
    // An empty line writes nothing but still counts, so the row it stands for keeps its contents.
    // The empty piece after a final newline is handled the same way.
    for (int nLine = 0; nLineStart <= strText.GetLength(); nLine++) {
        int nLineEnd = strText.Find('\n', nLineStart);
        if (nLineEnd < 0)
            nLineEnd = strText.GetLength();
        CString strLine = strText.Mid(nLineStart, nLineEnd - nLineStart);
        nLineStart = nLineEnd + 1;

        int iRowVis = cell.row + nLine + nRowSkip;
        while (iRowVis < GetRowCount() && GetRowHeight(iRowVis) <= 0) {
            nRowSkip++;
            iRowVis++;
        }
        // The column skip restarts with each line, since every line begins again at the column of
        // the start cell.
        int nColSkip = 0, nField = 0, nFieldStart = 0;
        while (nFieldStart <= strLine.GetLength()) {
            int nFieldEnd = nFieldStart;
            // A comma parts fields just as a tab does, so "1,5" fills two cells.
            while (nFieldEnd < strLine.GetLength() && strLine[nFieldEnd] != '\t' && strLine[nFieldEnd] != ',')
                nFieldEnd++;
            CString strField = strLine.Mid(nFieldStart, nFieldEnd - nFieldStart);
            BOOL bLast = nFieldEnd >= strLine.GetLength();
            nFieldStart = nFieldEnd + 1;
            // This also removes the carriage return that a CR LF line end leaves on the last
            // field.
            strField.Trim(" \r");
            // An empty field at the end of a line is not written, while one in the middle clears
            // its cell: "a\t\tb" empties the second cell, but "a\t" leaves it alone.
            if (bLast && strField.IsEmpty())
                break;
            int iColVis = cell.col + nField + nColSkip;
            while (iColVis < GetColumnCount() && GetColumnWidth(iColVis) <= 0) {
                nColSkip++;
                iColVis++;
            }
            if (IsValid(iRowVis, iColVis)) {
                SetTextWithNotify(iRowVis, iColVis, strField);
                SetItemState(iRowVis, iColVis, GetItemState(iRowVis, iColVis) & ~GVIS_SELECTED);
                nMaxRow = std::max(nMaxRow, iRowVis);
                nMaxCol = std::max(nMaxCol, iColVis);
            }
            nField++;
            if (bLast)
                break;
        }
        if (nLineEnd >= strText.GetLength())
            break;
    }
    // Either the pasted block becomes the new selection, or the old selection is dropped and the
    // grid redrawn.
    if (bSelectPastedCells) {
        SetSelectedRange(cell.row, cell.col, nMaxRow, nMaxCol, TRUE);
    } else {
        ResetSelectedRange();
        Refresh();
    }
    return TRUE;
}

// Copies before clearing, so the cells keep their text if no data source could be made.
void CGridCtrl::OnEditCut()
{
    if (!IsEditable())
        return;
    COleDataSource* pSource = CopyTextFromGrid();
    if (!pSource)
        return;
    pSource->SetClipboard();
    CutSelectedText();
}

void CGridCtrl::OnEditCopy()
{
    if (COleDataSource* pSource = CopyTextFromGrid())
        pSource->SetClipboard();
}

void CGridCtrl::OnEditPaste()
{
    if (!IsEditable())
        return;
    // The target is the top left of the selection, else the focus cell, else the first non-fixed
    // cell.
    CCellRange range = GetSelectedCellRange();
    CCellID cell;
    if (IsValid(range))
        cell = range.GetTopLeft();
    else if (IsValid(GetFocusCell()))
        cell = GetFocusCell();
    else
        cell = GetTopleftNonFixedCell();
    if (!IsValid(cell))
        return;
    CGridCellBase* pCell = GetCell(cell.row, cell.col);
    // While the target cell has an open edit control, the text goes into that control at its caret
    // instead of over the cells.
    if (pCell && pCell->IsEditing() && pCell->GetEditWnd() && pCell->GetEditWnd()->IsKindOf(RUNTIME_CLASS(CEdit))) {
        pCell->GetEditWnd()->SendMessage(WM_PASTE);
        return;
    }
    COleDataObject obj;
    if (obj.AttachClipboard())
        PasteTextToGrid(cell, &obj);
}

void CGridCtrl::OnEditSelectAll()
{
    // The parent hears of the change both before and after it. The first message carries the cell
    // last clicked, the second the current cell.
    SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, LVN_ITEMCHANGING);
    SelectAllCells();
    SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, LVN_ITEMCHANGED);
}

void CGridCtrl::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSelectedCount() > 0);
}

void CGridCtrl::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsEditable() && GetSelectedCount() > 0);
}

void CGridCtrl::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    CCellID cell = GetFocusCell();
    // Windows can supply CF_TEXT from Unicode text, so text copied by Unicode programs counts as
    // available too.
    BOOL bCanPaste = IsValid(cell) && IsCellEditable(cell) && ::IsClipboardFormatAvailable(CF_TEXT);
    pCmdUI->Enable(bCanPaste);
}

void CGridCtrl::OnUpdateEditSelectAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bEnableSelection);
}

// ---- drag and drop ----

void CGridCtrl::OnBeginDrag()
{
    if (!m_bAllowDragAndDrop)
        return;
    // Tells the parent which cell the drag starts from, then switches the mouse mode and clears
    // the button flag, so the grid no longer treats the movement as an ordinary press.
    CCellRange range = GetSelectedCellRange();
    SendMessageToParent(range.minRow, range.minCol, LVN_BEGINDRAG);
    m_MouseMode = MOUSE_DRAGGING;
    m_bLMouseButtonDown = FALSE;
    // CGridDropTarget::Register refuses a target that is already registered, so Revoke has to come
    // first to reset its flag.
    m_DropTarget.Revoke();
    m_DropTarget.Register(this);
}

// The grid accepts no drops through these handlers: each drag gets DROPEFFECT_NONE and OnDrop
// reports FALSE.
DROPEFFECT CGridCtrl::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT CGridCtrl::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void CGridCtrl::OnDragLeave() {}
BOOL CGridCtrl::OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

// ---- printing ----

void CGridCtrl::SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin, int nRightMargin,
                                   int nTopMargin, int nBottomMargin, int nGap)
{
    // A negative argument leaves that setting as it is. Left and right margins count in average
    // character widths, the other values in character heights. Set them before OnBeginPrinting,
    // because OnPrint combines them with the page size worked out there.
    if (nHeaderHeight >= 0)
        m_nHeaderHeight = nHeaderHeight;
    if (nFooterHeight >= 0)
        m_nFooterHeight = nFooterHeight;
    if (nLeftMargin >= 0)
        m_nLeftMargin = nLeftMargin;
    if (nRightMargin >= 0)
        m_nRightMargin = nRightMargin;
    if (nTopMargin >= 0)
        m_nTopMargin = nTopMargin;
    if (nBottomMargin >= 0)
        m_nBottomMargin = nBottomMargin;
    if (nGap >= 0)
        m_nGap = nGap;
}

void CGridCtrl::GetPrintMarginInfo(int& nHeaderHeight, int& nFooterHeight, int& nLeftMargin, int& nRightMargin,
                                   int& nTopMargin, int& nBottomMargin, int& nGap) const
{
    nHeaderHeight = m_nHeaderHeight;
    nFooterHeight = m_nFooterHeight;
    nLeftMargin = m_nLeftMargin;
    nRightMargin = m_nRightMargin;
    nTopMargin = m_nTopMargin;
    nBottomMargin = m_nBottomMargin;
    nGap = m_nGap;
}

// Climbs the chain of parents until one has a non-empty window title; the result is empty if none
// has.
static CString ParentTitle(const CWnd* pWnd)
{
    CString strTitle;
    for (CWnd* pParent = pWnd->GetParent(); pParent && strTitle.IsEmpty(); pParent = pParent->GetParent())
        pParent->GetWindowText(strTitle);
    return strTitle;
}

// Reads the title from the string resources of the running executable. The buffer starts out
// empty, so without that resource the result is empty and callers can fall back or leave the title
// out.
static CString ApplicationTitle()
{
    char szTitle[256] = "";
    ::LoadStringA(::GetModuleHandleA(nullptr), 57344, szTitle, sizeof(szTitle));
    return szTitle;
}

// Runs a whole print job: OnBeginPrinting lays out the pages, OnPrint draws each one and
// OnEndPrinting drops the font. Without a printer DC from the caller, the user picks a printer in
// a dialog first, and cancelling it ends the call.
void CGridCtrl::Print(CDC* pPrinterDC)
{
    // Declared out here because pPrinterDC points to it after the dialog block has ended.
    CDC dc;
    if (!pPrinterDC) {
        CPrintDialog dlg(FALSE, PD_NOSELECTION | PD_NOPAGENUMS, this);
        const BOOL bChosen = dlg.DoModal() == IDOK && dlg.m_pd.hDC;
        // Both handles are released whether or not a printer was chosen, so this stands before the
        // early return.
        if (dlg.m_pd.hDevMode)
            ::GlobalFree(dlg.m_pd.hDevMode);
        if (dlg.m_pd.hDevNames)
            ::GlobalFree(dlg.m_pd.hDevNames);
        if (!bChosen)
            return;
        dc.Attach(dlg.TakePrinterDC());
        dc.m_bPrinting = TRUE;
        pPrinterDC = &dc;
    }
    CString strTitle = ApplicationTitle();
    if (strTitle.IsEmpty())
        strTitle = ParentTitle(this);
    DOCINFOA di = {};
    di.cbSize = sizeof(di);
    di.lpszDocName = strTitle;
    if (::StartDocA(pPrinterDC->m_hDC, &di) <= 0)
        return;
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, pPrinterDC->GetDeviceCaps(HORZRES), pPrinterDC->GetDeviceCaps(VERTRES));
    OnBeginPrinting(pPrinterDC, &info);
    BOOL bPrintingOK = TRUE;
    // The last page is known only after OnBeginPrinting has called SetMaxPage. A failed StartPage
    // or EndPage stops the loop, and the job is then aborted instead of ended.
    for (info.m_nCurPage = info.GetMinPage(); info.m_nCurPage <= info.GetMaxPage() && bPrintingOK; info.m_nCurPage++) {
        if (::StartPage(pPrinterDC->m_hDC) <= 0) {
            bPrintingOK = FALSE;
            break;
        }
        OnPrint(pPrinterDC, &info);
        bPrintingOK = ::EndPage(pPrinterDC->m_hDC) > 0;
    }
    OnEndPrinting(pPrinterDC, &info);
    if (bPrintingOK)
        ::EndDoc(pPrinterDC->m_hDC);
    else
        ::AbortDoc(pPrinterDC->m_hDC);
}

// The number of non-fixed rows from nFirstRow that fit in nPageHeight (at least one).
int CGridCtrl::PageOfRows(int nFirstRow, int nPageHeight) const
{
    int nTotal = 0, nRow = nFirstRow;
    // Hidden rows add no height. With rows of 20 and a page height of 50 the sums are 20, 40 and
    // 60, so two rows fit. A first row of 80 is still taken alone, which keeps the page loops
    // moving forward. From beyond the last row the result is 0.
    while (nRow < GetRowCount()) {
        nTotal += GetRowHeight(nRow);
        if (nTotal > nPageHeight && nRow > nFirstRow)
            break;
        nRow++;
    }
    return nRow - nFirstRow;
}

// Works out the font, character size, logical page size and page count that OnPrint relies on, so
// it must run before the first page. Row heights, column widths and margins should not change
// until printing ends, because OnPrint repeats the same division into pages.
void CGridCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    m_PrinterFont.DeleteObject();
    m_PrinterFont.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                             CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    CFont* pOldFont = pDC->SelectObject(&m_PrinterFont);
    static const char szAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
    m_CharSize = pDC->GetTextExtent(szAlphabet, 52);
    // The mean letter width; margins are multiples of it, while the heights of header, footer and
    // gaps are multiples of cy.
    m_CharSize.cx /= 52;
    pDC->SelectObject(pOldFont);

    m_PaperSize = CSize(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    if (m_bWysiwygPrinting) {
        HDC hScreen = ::GetDC(nullptr);
        int nScreenX = ::GetDeviceCaps(hScreen, LOGPIXELSX), nScreenY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
        ::ReleaseDC(nullptr, hScreen);
        int nPrinterX = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
        int nPrinterY = std::max(1, pDC->GetDeviceCaps(LOGPIXELSY));
        // The paper is converted to screen pixels and cut to three quarters, which enlarges the
        // print by a third. A width of 4800 dots at 600 dpi on a 96 dpi screen gives 4800 * 96 /
        // 600 = 768, then 576.
        m_LogicalPageSize.cx = m_PaperSize.cx * nScreenX / nPrinterX * 3 / 4;
        m_LogicalPageSize.cy = m_PaperSize.cy * nScreenY / nPrinterY * 3 / 4;
    } else {
        // Otherwise the page is made just wide enough for the whole grid and its margins, so all
        // columns fit side by side. The height follows the paper's proportions: a width of 1000 on
        // paper of 4800 by 6400 gives 1333.
        m_LogicalPageSize.cx = GetVirtualWidth() + (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
        m_LogicalPageSize.cy = m_PaperSize.cx > 0 ? m_LogicalPageSize.cx * m_PaperSize.cy / m_PaperSize.cx : 0;
    }
    // The height left for non-fixed rows, since the headings are repeated on every page. With a
    // page of 1333, headings of 20, header and footer of 2 lines, a gap of 1 and characters 16
    // high: 1333 - 20 - 6 * 16 = 1217.
    m_nPageHeight = m_LogicalPageSize.cy - GetFixedRowHeight() -
                    (m_nHeaderHeight + m_nFooterHeight + 2 * m_nGap) * m_CharSize.cy;

    m_nNumPages = 0;
    for (int nRow = GetFixedRowCount(); nRow < GetRowCount(); nRow += PageOfRows(nRow, m_nPageHeight))
        m_nNumPages++;
    // The multiplier is how many pages lie side by side for one band of rows; it stays 1 when the
    // grid is scaled to the paper's width.
    m_nPageMultiplier = 1;
    if (m_bWysiwygPrinting) {
        m_nPageWidth = m_LogicalPageSize.cx - GetFixedColumnWidth() - (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
        int nColPages = 0;
        // Fills pages with columns the way PageOfRows does with rows, taking at least one each
        // time. Three columns of 100 on a page width of 250 need two pages, so three bands of rows
        // make six pages. OnPrint has to break the columns in the same places.
        for (int nCol = GetFixedColumnCount(); nCol < GetColumnCount();) {
            int nTotal = 0, nFirst = nCol;
            while (nCol < GetColumnCount()) {
                nTotal += GetColumnWidth(nCol);
                if (nTotal > m_nPageWidth && nCol > nFirst)
                    break;
                nCol++;
            }
            nColPages++;
        }
        m_nPageMultiplier = std::max(1, nColPages);
        m_nNumPages *= m_nPageMultiplier;
    }
    // A grid without non-fixed rows still prints one page with its headings.
    if (m_nNumPages < 1)
        m_nNumPages = 1;
    pInfo->SetMaxPage(m_nNumPages);
    pInfo->m_nCurPage = 1;
}

// Draws one page by moving the window origin, so each part can use coordinates that start near
// zero: header, fixed columns, headings, cells and footer in turn.
void CGridCtrl::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pDC || !pInfo)
        return;
    CFont* pOldFont = pDC->SelectObject(&m_PrinterFont);
    // Window and viewport extents stretch the logical page over the whole printable area, so
    // everything below is drawn in logical units.
    pDC->SetMapMode(MM_ANISOTROPIC);
    ::SetWindowExtEx(pDC->m_hDC, m_LogicalPageSize.cx, m_LogicalPageSize.cy, nullptr);
    ::SetViewportExtEx(pDC->m_hDC, m_PaperSize.cx, m_PaperSize.cy, nullptr);
    // A negative origin shifts output right: x = 0 now falls just inside the left margin.
    pDC->SetWindowOrg(-m_nLeftMargin * m_CharSize.cx, 0);

    CRect rcBand(0, 0, m_LogicalPageSize.cx - (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx,
                 m_nHeaderHeight * m_CharSize.cy);
    pInfo->m_rectDraw = rcBand;
    PrintHeader(pDC, pInfo);
    pDC->OffsetWindowOrg(0, -(m_nHeaderHeight + m_nGap) * m_CharSize.cy);
    // From here y = 0 is the top of the first non-fixed row, and the column headings are drawn
    // above it at negative y.
    pDC->OffsetWindowOrg(0, -GetFixedRowHeight());

    // This page's first row and column.
    const int nRowPage = (int)((pInfo->m_nCurPage - 1) / m_nPageMultiplier);
    // Pages run across first, then down. With a multiplier of 3, page 5 gives 4 / 3 = 1 and 4 % 3
    // = 1: the second band of rows and the second group of columns.
    const int nColPage = (int)((pInfo->m_nCurPage - 1) % m_nPageMultiplier);
    // The start is found by walking over the earlier pages again, so pages can be drawn in any
    // order.
    m_nCurrPrintRow = GetFixedRowCount();
    for (int i = 0; i < nRowPage && m_nCurrPrintRow < GetRowCount(); i++)
        m_nCurrPrintRow += PageOfRows(m_nCurrPrintRow, m_nPageHeight);
    m_nPrintColumn = GetFixedColumnCount();
    for (int i = 0; i < nColPage && m_nPrintColumn < GetColumnCount(); i++) {
        int nTotal = 0, nFirst = m_nPrintColumn;
        while (m_nPrintColumn < GetColumnCount()) {
            nTotal += GetColumnWidth(m_nPrintColumn);
            if (nTotal > m_nPageWidth && m_nPrintColumn > nFirst)
                break;
            m_nPrintColumn++;
        }
    }

    // Both helpers read the starting row and column just set, so they cannot run earlier.
    PrintRowButtons(pDC, pInfo);
    PrintColumnHeadings(pDC, pInfo);

    const int nLastRow = m_nCurrPrintRow + PageOfRows(m_nCurrPrintRow, m_nPageHeight) - 1;
    CPen blackPen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&blackPen);
    CRect rect;
    // Rectangles include their last unit, and each starts one past the previous end; -1 thus puts
    // the first row at 0.
    rect.bottom = -1;
    BOOL bFirstPrintedRow = TRUE;
    for (int row = m_nCurrPrintRow; row <= nLastRow && row < GetRowCount(); row++) {
        if (GetRowHeight(row) <= 0)
            continue;
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + GetRowHeight(row) - 1;
        // Cells start to the right of the fixed columns, which PrintRowButtons has already drawn.
        rect.right = GetFixedColumnWidth() - 1;
        BOOL bFirstPrintedColumn = TRUE;
        for (int col = m_nPrintColumn; col < GetColumnCount(); col++) {
            if (GetColumnWidth(col) <= 0)
                continue;
            rect.left = rect.right + 1;
            rect.right = rect.left + GetColumnWidth(col) - 1;
            if (m_bWysiwygPrinting && rect.right > m_nPageWidth + GetFixedColumnWidth())
                break;
            PrintCellWithLines(pDC, row, col, rect, bFirstPrintedRow, bFirstPrintedColumn);
            bFirstPrintedColumn = FALSE;
        }
        bFirstPrintedRow = FALSE;
    }
    pDC->SelectObject(pOldPen);

    // The origin is set afresh and then moved so that y = 0 is the top of the footer, whose band
    // ends at the bottom of the page.
    pDC->SetWindowOrg(-m_nLeftMargin * m_CharSize.cx, 0);
    pDC->OffsetWindowOrg(0, -(m_LogicalPageSize.cy - m_nFooterHeight * m_CharSize.cy));
    pInfo->m_rectDraw = CRect(rcBand.left, 0, rcBand.right, m_nFooterHeight * m_CharSize.cy);
    PrintFooter(pDC, pInfo);
    pDC->SetWindowOrg(0, 0);
    pDC->SelectObject(pOldFont);
}

// Appends cells to the right of rect.right. Both rect and bFirst come back updated, so a second
// call carries on where the first stopped and only the first visible cell of the row gets a left
// line.
void CGridCtrl::PrintFixedRowCells(int nStartColumn, int nStopColumn, int& row, CRect& rect, CDC* pDC, BOOL& bFirst)
{
    for (int col = nStartColumn; col <= nStopColumn; col++) {
        if (GetColumnWidth(col) <= 0)
            continue;
        rect.left = rect.right + 1;
        rect.right = rect.left + GetColumnWidth(col) - 1;
        PrintCellWithLines(pDC, row, col, rect, row == 0, bFirst);
        bFirst = FALSE;
    }
}

// A printed cell with its grid lines: right and bottom always, top and left only on
// the first row and column printed, so neighbouring cells share their lines.
void CGridCtrl::PrintCellWithLines(CDC* pDC, int row, int col, const CRect& rect, BOOL bTopLine, BOOL bLeftLine)
{
    // A position without a cell object still gets its grid lines.
    if (CGridCellBase* pCell = GetCell(row, col))
        pCell->PrintCell(pDC, row, col, rect);
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_HORZ) {
        pDC->MoveTo(rect.left - 1, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
        if (bTopLine) {
            // The coordinates one unit before left and top are the right and bottom edges of the
            // neighbouring cells, where those draw their own lines.
            pDC->MoveTo(rect.left - 1, rect.top - 1);
            pDC->LineTo(rect.right, rect.top - 1);
        }
    }
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_VERT) {
        pDC->MoveTo(rect.right, rect.top - 1);
        pDC->LineTo(rect.right, rect.bottom);
        if (bLeftLine) {
            pDC->MoveTo(rect.left - 1, rect.top - 1);
            pDC->LineTo(rect.left - 1, rect.bottom);
        }
    }
}

void CGridCtrl::PrintColumnHeadings(CDC* pDC, CPrintInfo* /*pInfo*/)
{
    CPen blackPen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&blackPen);
    CRect rect;
    // Starts above y = 0 by the height of the fixed rows, so the last heading row ends at -1,
    // right against the first data row.
    rect.bottom = -GetFixedRowHeight() - 1;
    for (int row = 0; row < GetFixedRowCount(); row++) {
        if (GetRowHeight(row) <= 0)
            continue;
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + GetRowHeight(row) - 1;
        rect.right = -1;
        BOOL bFirst = TRUE;
        // The fixed columns come first on every page, then the columns from this page's first one;
        // the shared rect joins the two runs.
        PrintFixedRowCells(0, GetFixedColumnCount() - 1, row, rect, pDC, bFirst);
        PrintFixedRowCells(m_nPrintColumn, GetColumnCount() - 1, row, rect, pDC, bFirst);
    }
    pDC->SelectObject(pOldPen);
}

void CGridCtrl::PrintRowButtons(CDC* pDC, CPrintInfo* /*pInfo*/)
{
    CPen blackPen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&blackPen);
    // The same row range as in OnPrint, so the fixed cells line up with the data rows beside them.
    const int nLastRow = m_nCurrPrintRow + PageOfRows(m_nCurrPrintRow, m_nPageHeight) - 1;
    CRect rect;
    rect.bottom = -1;
    for (int row = m_nCurrPrintRow; row <= nLastRow && row < GetRowCount(); row++) {
        if (GetRowHeight(row) <= 0)
            continue;
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + GetRowHeight(row) - 1;
        rect.right = -1;
        BOOL bFirst = TRUE;
        PrintFixedRowCells(0, GetFixedColumnCount() - 1, row, rect, pDC, bFirst);
    }
    pDC->SelectObject(pOldPen);
}

// Prints the parent window's title in the centre and the application title at the right, in a bold
// copy of the printer font, with a line below. The area comes from m_rectDraw, which OnPrint sets
// just before the call.
void CGridCtrl::PrintHeader(CDC* pDC, CPrintInfo* pInfo)
{
    LOGFONT lf;
    m_PrinterFont.GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    CFont BoldFont;
    BoldFont.CreateFontIndirect(&lf);
    CFont* pNormalFont = pDC->SelectObject(&BoldFont);
    int nPrevBkMode = pDC->SetBkMode(TRANSPARENT);
    CRect rc(pInfo->m_rectDraw);
    CString strHeaderString = ParentTitle(this);
    if (!strHeaderString.IsEmpty())
        pDC->DrawText(strHeaderString, rc, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    CString strRight = ApplicationTitle();
    if (!strRight.IsEmpty())
        pDC->DrawText(strRight, rc, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    pDC->SetBkMode(nPrevBkMode);
    // The bold font is local, so it must be out of the DC before the function ends and destroys
    // it.
    pDC->SelectObject(pNormalFont);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(rc.left, rc.bottom);
    pDC->LineTo(rc.right, rc.bottom);
}

// The counterpart of PrintHeader: a line on top, the page number at the left and the time at the
// right. The time is taken anew for each page, so it can differ within one job.
void CGridCtrl::PrintFooter(CDC* pDC, CPrintInfo* pInfo)
{
    CRect rc(pInfo->m_rectDraw);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(rc.left, rc.top);
    pDC->LineTo(rc.right, rc.top);
    LOGFONT lf;
    m_PrinterFont.GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    CFont BoldFont;
    BoldFont.CreateFontIndirect(&lf);
    CFont* pNormalFont = pDC->SelectObject(&BoldFont);
    int nPrevBkMode = pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    CString strLeft;
    strLeft.Format("Page %d of %d", (int)pInfo->m_nCurPage, (int)pInfo->GetMaxPage());
    char szTime[128] = "";
    time_t now = time(nullptr);
    strftime(szTime, sizeof(szTime), "%c", localtime(&now));
    CString strRight = szTime;
    if (!strLeft.IsEmpty())
        pDC->DrawText(strLeft, rc, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    if (!strRight.IsEmpty())
        pDC->DrawText(strRight, rc, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    pDC->SetBkMode(nPrevBkMode);
    pDC->SelectObject(pNormalFont);
}

void CGridCtrl::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    m_PrinterFont.DeleteObject();
}

// ---- text files ----

BOOL CGridCtrl::Save(const char* filename, char chSeparator)
{
    CStdioFile File;
    CFileException ex;
    if (!File.Open(filename, CFile::modeWrite | CFile::modeCreate | CFile::typeText, &ex)) {
        char szMessage[512];
        if (ex.GetErrorMessage(szMessage, sizeof(szMessage)))
            AfxMessageBox(szMessage);
        return FALSE;
    }
    const char szSeparator[2] = {chSeparator, 0};
    try {
        for (int row = 0; row < GetRowCount(); row++) {
            for (int col = 0; col < GetColumnCount(); col++) {
                File.WriteString(GetItemText(row, col));
                File.WriteString(col == GetColumnCount() - 1 ? "\n" : szSeparator);
            }
        }
        File.Close();
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox("Unable to save grid list");
        return FALSE;
    }
    return TRUE;
}

// Replaces the grid's contents with the file's: the first line makes the columns, and each later
// line makes a row from its first field and fills the cells after it.
BOOL CGridCtrl::LoadFromTextFile(const char* szFileName, char chSeparator)
{
    if (m_bVirtualMode)
        return FALSE;
    CStdioFile File;
    CFileException ex;
    if (!File.Open(szFileName, CFile::modeRead | CFile::typeText, &ex)) {
        char szMessage[512];
        if (ex.GetErrorMessage(szMessage, sizeof(szMessage)))
            AfxMessageBox(szMessage);
        return FALSE;
    }
    // Cleared only once the file is open, so a file that cannot be opened leaves the grid
    // untouched. An error while reading leaves the rows loaded so far.
    DeleteAllItems();
    try {
        char buffer[1024];
        int nLine = 0;
        while (File.ReadString(buffer, sizeof(buffer))) {
            CString strLine = buffer;
            int nField = 0, nStart = 0, nRow = -1;
            // With a comma as separator, "a,\n" gives two fields, the second empty, because the
            // newline is still there to be read; "a," at the end of the file gives one. A blank
            // line adds a row with an empty first cell.
            while (nStart < strLine.GetLength()) {
                int nEnd = nStart;
                while (nEnd < strLine.GetLength() && strLine[nEnd] != chSeparator && strLine[nEnd] != '\n')
                    nEnd++;
                CString strField = strLine.Mid(nStart, nEnd - nStart);
                if (nLine == 0)
                    InsertColumn(strField, DT_CENTER | DT_VCENTER | DT_SINGLELINE, -1);
                else if (nField == 0)
                    nRow = InsertRow(strField, -1);
                else
                    SetItemText(nRow, nField, strField);
                nField++;
                if (nEnd >= strLine.GetLength() || strLine[nEnd] == '\n')
                    break;
                nStart = nEnd + 1;
            }
            nLine++;
        }
        AutoSizeColumns(GetAutoSizeStyle());
        File.Close();
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox("Unable to load grid data");
        return FALSE;
    }
    return TRUE;
}
