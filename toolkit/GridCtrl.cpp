// CGridCtrl: construction, structure, cells, metrics, geometry and notifications.
#include "toolkit/GridCtrl.h"
#include <stdarg.h>
#include <algorithm>
#include <new>
#include "framework/ClientDC.h"
#include "framework/MemoryException.h"
#include "framework/OleDataSource.h"
#include "framework/ResourceException.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

// Shows the framework's message for an exception and deletes it.
static void ReportException(CException* e)
{
    char szMessage[256];
    if (e->GetErrorMessage(szMessage, sizeof(szMessage)))
        AfxMessageBox(szMessage);
    e->Delete();
}

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_SETCURSOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_IME_CHAR, OnImeChar)
    ON_NOTIFY(LVN_ENDLABELEDIT, IDC_INPLACE_CONTROL, OnEndInPlaceEdit)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
END_MESSAGE_MAP()

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : m_pRtcDefault(RUNTIME_CLASS(CGridCell)), m_SelectedCellMap(10), m_PrevSelectedCellMap(10)
{
    // The bucket count has to be chosen while the maps are still empty.
    m_SelectedCellMap.InitHashTable(17);
    m_PrevSelectedCellMap.InitHashTable(17);
    RegisterWindowClass();
    HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr))
        AfxMessageBox("OLE initialization failed. Make sure that the OLE libraries are the correct version");

    m_crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crWindowColour = ::GetSysColor(COLOR_WINDOW);
    m_cr3DFace = ::GetSysColor(COLOR_3DFACE);
    m_crShadow = ::GetSysColor(COLOR_3DSHADOW);
    m_crGridLineColour = RGB(192, 192, 192);
    m_nRowsPerWheelNotch = GetMouseScrollLines();

    // Needs the system colours read above, and must come before the counts are set, because new
    // rows, columns and cells take their sizes and format from the default cells.
    SetupDefaultCells();
    m_crGridBkColour = m_crShadow;

    SetRowCount(nRows);
    SetColumnCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);
    SetTitleTipBackClr();
    SetTitleTipTextClr();
    m_SelectedCellMap.RemoveAll();
    m_PrevSelectedCellMap.RemoveAll();
    SetPrintMarginInfo(2, 2, 4, 4, 1, 1, 1);
}

CGridCtrl::~CGridCtrl()
{
    // Cells are freed first, while the selection map and the arrays that this uses still exist.
    DeleteAllItems();
    if (m_bTitleTips && ::IsWindow(m_TitleTip.GetSafeHwnd()))
        m_TitleTip.DestroyWindow();
    m_DropTarget.Revoke();
    DestroyWindow();
    COleDataSource::FlushClipboard();
}

// Registers the window class once per module; later grids find it and return at once. A failed
// registration throws instead of returning FALSE.
BOOL CGridCtrl::RegisterWindowClass()
{
    HINSTANCE hInst = ::GetModuleHandleA(nullptr);
    WNDCLASSA wc;
    if (::GetClassInfoA(hInst, GRIDCTRL_CLASSNAME, &wc))
        return TRUE;
    wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // A system colour index plus one is the form in which a window class accepts a colour in place
    // of a brush.
    wc.hbrBackground = (HBRUSH)(COLOR_3DFACE + 1);
    wc.lpszClassName = GRIDCTRL_CLASSNAME;
    if (!::RegisterClassA(&wc))
        AfxThrowResourceException();
    return TRUE;
}

// Connects the four default cells to this grid and colours them: window colour for ordinary cells,
// button face for the three kinds of header.
void CGridCtrl::SetupDefaultCells()
{
    CGridDefaultCell* cells[] = {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef};
    for (CGridDefaultCell* pCell : cells) {
        pCell->SetGrid(this);
        pCell->SetTextClr(m_crWindowText);
        pCell->SetBackClr(pCell == &m_cellDefault ? m_crWindowColour : m_cr3DFace);
    }
}

BOOL CGridCtrl::Initialise()
{
    // The style change and the moves below send messages to the window, so a nested call is turned
    // away with FALSE. The flag is static and therefore shared by all grids.
    static BOOL bInProcedure = FALSE;
    if (bInProcedure)
        return FALSE;
    bInProcedure = TRUE;
    m_TitleTip.SetParentWnd(this);
    if (::IsWindow(m_hWnd))
        ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    CRect rect;
    GetWindowRect(rect);
    // GetWindowRect gives screen coordinates, but MoveWindow expects a child's position relative
    // to its parent.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rect);
    // Growing by one pixel and shrinking back leaves the window where it was, yet both moves
    // change its size and so make it handle a size change with the new edge style.
    rect.InflateRect(1, 1);
    MoveWindow(rect);
    rect.DeflateRect(1, 1);
    MoveWindow(rect);
    bInProcedure = FALSE;
    return TRUE;
}

// Runs when a window handle is attached to the object, so a grid made by Create and one that takes
// over a dialog control are both initialised here.
void CGridCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    Initialise();
}

// The counts may have been set before the window exists. Row heights and column widths are filled
// with the default cell's sizes here, so sizes set before this call are lost.
BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    if (!CWnd::Create(GRIDCTRL_CLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    try {
        m_arRowHeights.SetSize(m_nRows);
        m_arColWidths.SetSize(m_nCols);
    } catch (CException* e) {
        ReportException(e);
        return FALSE;
    }
    for (int i = 0; i < m_nRows; i++)
        m_arRowHeights[i] = m_cellDefault.GetHeight();
    for (int i = 0; i < m_nCols; i++)
        m_arColWidths[i] = m_cellDefault.GetWidth();
    return TRUE;
}

// ---- notifications ----

LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage) const
{
    // Without a window there is nobody to notify; this happens, for example, while cells are set
    // up in the constructor.
    if (!::IsWindow(m_hWnd))
        return 0;
    // The record lives on the stack and the message is sent synchronously, so a receiver must copy
    // what it wants to keep.
    NM_GRIDVIEW nmgv;
    nmgv.iRow = nRow;
    nmgv.iColumn = nCol;
    nmgv.hdr.hwndFrom = m_hWnd;
    nmgv.hdr.idFrom = GetDlgCtrlID();
    nmgv.hdr.code = nMessage;
    // An explicitly set owner is preferred to the parent window.
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        pOwner = GetParent();
    if (pOwner && ::IsWindow(pOwner->m_hWnd))
        return pOwner->SendMessage(WM_NOTIFY, nmgv.hdr.idFrom, (LPARAM)&nmgv);
    return 0;
}

// The receiver writes its answer into the caller's record. Because SendMessage returns after the
// message is handled, GetCell can read the item straight afterwards.
LRESULT CGridCtrl::SendDisplayRequestToParent(GV_DISPINFO* pDisplayInfo) const
{
    if (!::IsWindow(m_hWnd))
        return 0;
    pDisplayInfo->hdr.hwndFrom = m_hWnd;
    pDisplayInfo->hdr.idFrom = GetDlgCtrlID();
    pDisplayInfo->hdr.code = LVN_GETDISPINFO;
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        pOwner = GetParent();
    if (pOwner && ::IsWindow(pOwner->m_hWnd))
        return pOwner->SendMessage(WM_NOTIFY, pDisplayInfo->hdr.idFrom, (LPARAM)pDisplayInfo);
    return 0;
}

LRESULT CGridCtrl::SendCacheHintToParent(const CCellRange& range) const
{
    if (!::IsWindow(m_hWnd))
        return 0;
    GV_CACHEHINT hint;
    hint.hdr.hwndFrom = m_hWnd;
    hint.hdr.idFrom = GetDlgCtrlID();
    hint.hdr.code = LVN_ODCACHEHINT;
    // Tells the owner which block of cells is about to be needed, so that it can load them
    // together.
    hint.range = range;
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        pOwner = GetParent();
    if (pOwner && ::IsWindow(pOwner->m_hWnd))
        return pOwner->SendMessage(WM_NOTIFY, hint.hdr.idFrom, (LPARAM)&hint);
    return 0;
}

// ---- cells ----

CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const
{
    // A cell that is fixed both ways belongs to the corner and has its own default, so that case
    // is tested before the single ones.
    const CGridDefaultCell* pCell = &m_cellDefault;
    if (bFixedRow && bFixedCol)
        pCell = &m_cellFixedRowColDef;
    else if (bFixedRow)
        pCell = &m_cellFixedRowDef;
    else if (bFixedCol)
        pCell = &m_cellFixedColDef;
    return const_cast<CGridDefaultCell*>(pCell);
}

// Returns null for coordinates outside the grid. In normal mode the result is the stored cell. In
// virtual mode it is a static cell that the next request overwrites, even one from another grid,
// so it must not be kept, compared with a second result or deleted.
CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const
{
    if (!IsValid(nRow, nCol))
        return nullptr;
    if (!m_bVirtualMode) {
        GRID_ROW* pRow = m_RowData[nRow];
        return pRow ? (*pRow)[nCol] : nullptr;
    }

    // Virtual mode: one record and one cell shared by every request.
    static GV_DISPINFO gvdi;
    static CGridCell cell;
    const BOOL bFixedRow = nRow < m_nFixedRows, bFixedCol = nCol < m_nFixedCols;
    CGridDefaultCell* pDefault = GetDefaultCell(bFixedRow, bFixedCol);
    gvdi.item.row = nRow;
    gvdi.item.col = nCol;
    // All mask bits are set to ask for the complete item. The fields are filled with defaults
    // first, so the owner needs to change just what differs.
    gvdi.item.mask = 0xFFFFFFFF;
    gvdi.item.nState = 0;
    gvdi.item.nFormat = pDefault->GetFormat();
    gvdi.item.iImage = pDefault->GetImage();
    gvdi.item.crBkClr = pDefault->GetBackClr();
    gvdi.item.crFgClr = pDefault->GetTextClr();
    gvdi.item.lParam = pDefault->GetData();
    if (const LOGFONT* plf = pDefault->GetFont())
        gvdi.item.lfFont = *plf;
    gvdi.item.nMargin = pDefault->GetMargin();
    // Clears the text of the cell asked for before, which would otherwise show up when the owner
    // supplies none.
    gvdi.item.strText.Empty();
    if (IsCellSelected(nRow, nCol))
        gvdi.item.nState |= GVIS_SELECTED;
    if (bFixedRow)
        gvdi.item.nState |= GVIS_FIXED | GVIS_FIXEDROW;
    if (bFixedCol)
        gvdi.item.nState |= GVIS_FIXED | GVIS_FIXEDCOL;
    if (GetFocusCell() == CCellID(nRow, nCol))
        gvdi.item.nState |= GVIS_FOCUSED;
    // A callback, when set, replaces the notification to the owner.
    if (m_pfnCallback)
        m_pfnCallback(&gvdi, m_lParam);
    else
        SendDisplayRequestToParent(&gvdi);

    // Copied after the request, so the owner can also change the state bits worked out above.
    cell.SetState(gvdi.item.nState);
    cell.SetImage(gvdi.item.iImage);
    cell.SetFormat(gvdi.item.nFormat);
    cell.SetBackClr(gvdi.item.crBkClr);
    cell.SetTextClr(gvdi.item.crFgClr);
    cell.SetData(gvdi.item.lParam);
    cell.SetFont(&gvdi.item.lfFont);
    cell.SetMargin(gvdi.item.nMargin);
    cell.SetText(gvdi.item.strText);
    cell.SetGrid(const_cast<CGridCtrl*>(this));
    return &cell;
}

// Used by the setters: in virtual mode it returns null, so that they do not write to the shared
// cell.
CGridCellBase* CGridCtrl::StoredCell(int nRow, int nCol) const
{
    return m_bVirtualMode ? nullptr : GetCell(nRow, nCol);
}

// Puts the pointer into the slot without deleting the cell that was there; whoever replaces a cell
// has to free the old one, as SetCellType does. Null is accepted and leaves an empty slot.
BOOL CGridCtrl::SetCell(int nRow, int nCol, CGridCellBase* pCell)
{
    if (m_bVirtualMode || !IsValid(nRow, nCol))
        return FALSE;
    GRID_ROW* pRow = m_RowData[nRow];
    if (!pRow)
        return FALSE;
    if (pCell)
        pCell->SetCoords(nRow, nCol);
    (*pRow)[nCol] = pCell;
    return TRUE;
}

// Affects cells created from now on; existing cells keep their class.
BOOL CGridCtrl::SetDefaultCellType(CRuntimeClass* pRuntimeClass)
{
    if (!pRuntimeClass || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return FALSE;
    m_pRtcDefault = pRuntimeClass;
    return TRUE;
}

BOOL CGridCtrl::SetCellType(int nRow, int nCol, CRuntimeClass* pRuntimeClass)
{
    if (m_bVirtualMode || !IsValid(nRow, nCol) || !pRuntimeClass ||
        !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return FALSE;
    auto* pNewCell = static_cast<CGridCellBase*>(pRuntimeClass->CreateObject());
    if (!pNewCell)
        return FALSE;
    CGridCellBase* pCurrCell = GetCell(nRow, nCol);
    // The virtual assignment carries over text, state, grid and the other attributes, so the cell
    // changes its class but not its content.
    if (pCurrCell)
        *pNewCell = *pCurrCell;
    // The slot receives the new cell before the old one is deleted, so it does not point to freed
    // memory in between.
    SetCell(nRow, nCol, pNewCell);
    delete pCurrCell;
    return TRUE;
}

// Builds a cell of the current default class but does not store it; the caller puts the pointer
// into the row. A class that cannot be created yields null.
CGridCellBase* CGridCtrl::CreateCell(int nRow, int nCol)
{
    if (!m_pRtcDefault || !m_pRtcDefault->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return nullptr;
    auto* pCell = static_cast<CGridCellBase*>(m_pRtcDefault->CreateObject());
    if (!pCell)
        return nullptr;
    pCell->SetGrid(this);
    pCell->SetCoords(nRow, nCol);
    // The fixed bits must be in place before GetDefaultCell is asked below, because they choose
    // the default. Cell (0, 0) with one fixed row and one fixed column gets 0x10, 0x20 and 0x40,
    // together 0x70, and so the corner default.
    if (nCol < m_nFixedCols)
        pCell->SetState(pCell->GetState() | GVIS_FIXED | GVIS_FIXEDCOL);
    if (nRow < m_nFixedRows)
        pCell->SetState(pCell->GetState() | GVIS_FIXED | GVIS_FIXEDROW);
    // Copies the format as it is now. SetGrid has to come first, since without a grid there is no
    // default cell to ask.
    pCell->SetFormat(pCell->GetDefaultCell()->GetFormat());
    return pCell;
}

// Setting the state to 0 first takes the cell out of the selection map. The slot keeps its old
// pointer, so the caller must drop the slot or the row next. Not for virtual mode, where GetCell
// returns the shared cell.
void CGridCtrl::DestroyCell(int nRow, int nCol)
{
    SetItemState(nRow, nCol, 0);
    delete GetCell(nRow, nCol);
}

// ---- structure ----

BOOL CGridCtrl::SetRowCount(int nRows)
{
    if (nRows == m_nRows)
        return TRUE;
    if (nRows < 0)
        return FALSE;
    BOOL bResult = TRUE;
    // There can be no more fixed rows than rows.
    if (nRows < m_nFixedRows)
        m_nFixedRows = nRows;
    if (m_idCurrentCell.row >= nRows)
        SetFocusCell(-1, -1);
    // Negative when shrinking: from 10 rows to 7 gives -3, and rows 7, 8 and 9 are freed.
    const int nAddedRows = nRows - m_nRows;
    if (nAddedRows < 0) {
        if (!m_bVirtualMode) {
            // Runs while m_nRows still has the old value, because DestroyCell finds cells through
            // GetCell, which rejects rows beyond the count.
            for (int row = nRows; row < m_nRows; row++) {
                if (GRID_ROW* pRow = m_RowData[row]) {
                    for (int col = 0; col < m_nCols; col++)
                        DestroyCell(row, col);
                    delete pRow;
                    m_RowData[row] = nullptr;
                }
            }
        }
        m_nRows = nRows;
    }
    try {
        m_arRowHeights.SetSize(nRows);
        if (!m_bVirtualMode)
            m_RowData.SetSize(nRows);
        if (nAddedRows > 0) {
            // This is the old row count: growing from 10 to 13 gives 13 - 3 = 10.
            const int startRow = nRows - nAddedRows;
            for (int row = startRow; row < nRows; row++) {
                m_arRowHeights[row] = m_cellDefault.GetHeight();
                if (m_bVirtualMode)
                    continue;
                m_RowData[row] = new GRID_ROW;
                m_RowData[row]->SetSize(m_nCols);
                // The slots are cleared before the row is counted, so that an exception in
                // CreateCell leaves null pointers and not undefined ones.
                for (int col = 0; col < m_nCols; col++)
                    (*m_RowData[row])[col] = nullptr;
                // The count grows row by row. It covers the row whose cells are being made, and
                // after an exception it does not include rows that do not exist.
                m_nRows = row + 1;
                for (int col = 0; col < m_nCols; col++)
                    (*m_RowData[row])[col] = CreateCell(row, col);
            }
            m_nRows = nRows;
        }
    } catch (CException* e) {
        ReportException(e);
        bResult = FALSE;
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory.");
        bResult = FALSE;
    }
    if (!bResult) {
        // Keep the counts within what the arrays hold.
        if (m_nRows > (int)m_arRowHeights.GetSize())
            m_nRows = (int)m_arRowHeights.GetSize();
    }
    // A row of -1 marks the cached top-left cell as unknown; GetTopleftNonFixedCell then works it
    // out again from the scroll position.
    m_idTopLeftCell.row = -1;
    SetModified();
    ResetScrollBars();
    Refresh();
    return bResult;
}

BOOL CGridCtrl::SetColumnCount(int nCols)
{
    if (nCols == m_nCols)
        return TRUE;
    if (nCols < 0)
        return FALSE;
    BOOL bResult = TRUE;
    if (nCols < m_nFixedCols)
        m_nFixedCols = nCols;
    if (m_idCurrentCell.col >= nCols)
        SetFocusCell(-1, -1);
    const int nAddedCols = nCols - m_nCols;
    // The surplus cells are freed before the row arrays shrink, since afterwards their pointers
    // would be gone.
    if (nAddedCols < 0 && !m_bVirtualMode) {
        for (int row = 0; row < m_nRows; row++)
            for (int col = nCols; col < m_nCols; col++)
                DestroyCell(row, col);
    }
    try {
        m_arColWidths.SetSize(nCols);
        if (!m_bVirtualMode)
            for (int row = 0; row < m_nRows; row++)
                if (m_RowData[row])
                    m_RowData[row]->SetSize(nCols);
        const int oldCols = m_nCols;
        // The old count is kept in oldCols because both loops below start there, while the new
        // count makes the added columns valid.
        m_nCols = nCols;
        if (nAddedCols > 0) {
            for (int col = oldCols; col < nCols; col++)
                m_arColWidths[col] = m_cellDefault.GetWidth();
            if (!m_bVirtualMode)
                for (int row = 0; row < m_nRows; row++)
                    for (int col = oldCols; col < nCols; col++)
                        if (m_RowData[row])
                            (*m_RowData[row])[col] = CreateCell(row, col);
        }
    } catch (CException* e) {
        ReportException(e);
        bResult = FALSE;
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory.");
        bResult = FALSE;
    }
    // After a failure the count follows the number of widths, so that width lookups stay within
    // the array.
    if (!bResult)
        m_nCols = (int)m_arColWidths.GetSize();
    m_idTopLeftCell.col = -1;
    SetModified();
    ResetScrollBars();
    Refresh();
    return bResult;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    if (m_nFixedRows == nFixedRows)
        return TRUE;
    if (nFixedRows < 0)
        return FALSE;
    // Selection and focus are dropped because cells are about to change between header and data.
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    // Asking for more fixed rows than there are makes the grid grow first; if that fails, the
    // fixed count is left alone.
    if (nFixedRows > GetRowCount() && !SetRowCount(nFixedRows))
        return FALSE;
    if (!m_bVirtualMode) {
        if (nFixedRows > m_nFixedRows) {
            // Going from 1 to 3 fixed rows turns rows 1 and 2 into headers. Clearing their own
            // colours lets the header default show through.
            for (int i = m_nFixedRows; i < nFixedRows; i++)
                for (int j = 0; j < GetColumnCount(); j++) {
                    SetItemState(i, j, GetItemState(i, j) | GVIS_FIXED | GVIS_FIXEDROW);
                    SetItemBkColour(i, j, CLR_DEFAULT);
                    SetItemFgColour(i, j, CLR_DEFAULT);
                }
        } else {
            // Released rows are handled in two parts. Cells that also lie in a fixed column stay
            // headers and lose just the row bit; the others lose GVIS_FIXED too and return to the
            // default colours.
            for (int i = nFixedRows; i < m_nFixedRows; i++) {
                for (int j = 0; j < GetFixedColumnCount(); j++)
                    SetItemState(i, j, GetItemState(i, j) & ~GVIS_FIXEDROW);
                for (int j = GetFixedColumnCount(); j < GetColumnCount(); j++) {
                    SetItemState(i, j, GetItemState(i, j) & ~(GVIS_FIXED | GVIS_FIXEDROW));
                    SetItemBkColour(i, j, CLR_DEFAULT);
                    SetItemFgColour(i, j, CLR_DEFAULT);
                }
            }
        }
    }
    // Changed after the loops, which need the old count to know which rows are affected.
    m_nFixedRows = nFixedRows;
    m_idTopLeftCell.row = -1;  // the first scrolling row moved
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    if (m_nFixedCols == nFixedCols)
        return TRUE;
    if (nFixedCols < 0)
        return FALSE;
    // Growing may create columns, so it comes before the loops that mark them as fixed.
    if (nFixedCols > GetColumnCount() && !SetColumnCount(nFixedCols))
        return FALSE;
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    if (!m_bVirtualMode) {
        if (nFixedCols > m_nFixedCols) {
            for (int i = 0; i < GetRowCount(); i++)
                for (int j = m_nFixedCols; j < nFixedCols; j++) {
                    // The new bits are added to the current state because SetItemState replaces
                    // the whole word.
                    SetItemState(i, j, GetItemState(i, j) | GVIS_FIXED | GVIS_FIXEDCOL);
                    SetItemBkColour(i, j, CLR_DEFAULT);
                    SetItemFgColour(i, j, CLR_DEFAULT);
                }
        } else {
            // Cells in fixed rows remain headers, so they keep GVIS_FIXED and their colours; the
            // cells below them become ordinary in the next loop.
            for (int i = 0; i < GetFixedRowCount(); i++)
                for (int j = nFixedCols; j < m_nFixedCols; j++)
                    SetItemState(i, j, GetItemState(i, j) & ~GVIS_FIXEDCOL);
            for (int i = GetFixedRowCount(); i < GetRowCount(); i++)
                for (int j = nFixedCols; j < m_nFixedCols; j++) {
                    SetItemState(i, j, GetItemState(i, j) & ~(GVIS_FIXED | GVIS_FIXEDCOL));
                    SetItemBkColour(i, j, CLR_DEFAULT);
                    SetItemFgColour(i, j, CLR_DEFAULT);
                }
        }
    }
    m_nFixedCols = nFixedCols;
    m_idTopLeftCell.col = -1;
    Refresh();
    return TRUE;
}

// Inserts a column before nColumn, or appends when nColumn is negative or equals the column count,
// and returns its index. A position among the fixed columns or beyond the end gives -1.
int CGridCtrl::InsertColumn(const char* strHeading, UINT nFormat, int nColumn)
{
    if (nColumn >= 0 && (nColumn < m_nFixedCols || nColumn > GetColumnCount()))
        return -1;
    if (nColumn == GetColumnCount())
        nColumn = -1;
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    // The heading is written to row 0, so there has to be at least one row.
    if (m_nRows < 1)
        SetRowCount(1);
    try {
        if (nColumn < 0) {
            nColumn = m_nCols;
            // The width starts at 0 and is set from the heading's extent once the column's cells
            // exist.
            m_arColWidths.Add(0);
            if (!m_bVirtualMode)
                for (int row = 0; row < m_nRows; row++) {
                    GRID_ROW* pRow = m_RowData[row];
                    if (!pRow)
                        return -1;
                    pRow->Add(CreateCell(row, nColumn));
                }
        } else {
            m_arColWidths.InsertAt(nColumn, (UINT)0);
            if (!m_bVirtualMode)
                for (int row = 0; row < m_nRows; row++) {
                    GRID_ROW* pRow = m_RowData[row];
                    if (!pRow)
                        return -1;
                    pRow->InsertAt(nColumn, CreateCell(row, nColumn));
                }
        }
    } catch (CException* e) {
        ReportException(e);
        return 0;
    }
    // The count must include the new column before the text and format are set, because GetCell
    // rejects columns beyond it.
    m_nCols++;
    SetItemText(0, nColumn, strHeading);
    for (int row = 0; row < m_nRows; row++)
        SetItemFormat(row, nColumn, nFormat);
    // Measured through the new cell, so the width follows its font and margins. A null heading
    // gives the default cell's width, as far as GetTextExtent supplies it.
    CSize size = GetTextExtent(0, nColumn, strHeading);
    m_arColWidths[nColumn] = size.cx;
    if (m_idCurrentCell.IsValid() && m_idCurrentCell.col > nColumn)
        m_idCurrentCell.col++;
    ResetScrollBars();
    SetModified();
    return nColumn;
}

int CGridCtrl::InsertRow(const char* strHeading, int nRow)
{
    // Unlike InsertColumn, an index equal to the row count is refused; pass a negative one to
    // append. Rows cannot be inserted among the fixed ones.
    if (nRow >= 0 && (nRow < m_nFixedRows || nRow >= GetRowCount()))
        return -1;
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    if (m_nCols < 1)
        SetColumnCount(1);
    try {
        if (nRow < 0) {
            nRow = m_nRows;
            m_arRowHeights.Add(0);
            if (!m_bVirtualMode)
                m_RowData.Add(new GRID_ROW);
        } else {
            m_arRowHeights.InsertAt(nRow, (UINT)0);
            if (!m_bVirtualMode)
                m_RowData.InsertAt(nRow, new GRID_ROW);
        }
        // The row needs its full number of slots before the cells below are assigned by index.
        if (!m_bVirtualMode)
            m_RowData[nRow]->SetSize(m_nCols);
    } catch (CException* e) {
        ReportException(e);
        return 0;
    }
    // Raised before the cells are filled in, so that the new row is valid for SetItemText and
    // GetTextExtent.
    m_nRows++;
    if (!m_bVirtualMode)
        for (int col = 0; col < m_nCols; col++)
            (*m_RowData[nRow])[col] = CreateCell(nRow, col);
    SetItemText(nRow, 0, strHeading);
    // A heading decides the height through its measured extent; without one the row is as tall as
    // the fixed-row default.
    if (strHeading && *strHeading)
        m_arRowHeights[nRow] = GetTextExtent(nRow, 0, strHeading).cy;
    else
        m_arRowHeights[nRow] = m_cellFixedRowDef.GetHeight();
    if (m_idCurrentCell.IsValid() && m_idCurrentCell.row > nRow)
        m_idCurrentCell.row++;
    ResetScrollBars();
    SetModified();
    return nRow;
}

// Removes the column from each row and then from the widths. Selection and focus are cleared
// first, so that they do not refer to cells that are gone.
BOOL CGridCtrl::DeleteColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return FALSE;
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    if (!m_bVirtualMode) {
        for (int row = 0; row < GetRowCount(); row++) {
            GRID_ROW* pRow = m_RowData[row];
            if (!pRow)
                return FALSE;
            // The cell is freed while its slot still exists, because DestroyCell looks it up by
            // position; RemoveAt then closes the gap.
            DestroyCell(row, nColumn);
            pRow->RemoveAt(nColumn);
        }
    }
    m_arColWidths.RemoveAt(nColumn);
    m_nCols--;
    // Deleting a fixed column leaves one fixed column fewer, so that no data column moves into the
    // header area.
    if (nColumn < m_nFixedCols)
        m_nFixedCols--;
    if (nColumn == m_idCurrentCell.col)
        m_idCurrentCell.row = m_idCurrentCell.col = -1;
    else if (nColumn < m_idCurrentCell.col)
        m_idCurrentCell.col--;
    ResetScrollBars();
    SetModified();
    return TRUE;
}

BOOL CGridCtrl::DeleteRow(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return FALSE;
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    if (!m_bVirtualMode) {
        GRID_ROW* pRow = m_RowData[nRow];
        if (!pRow)
            return FALSE;
        // The row has to stay in m_RowData until its cells are gone, as DestroyCell reaches them
        // through it.
        for (int col = 0; col < GetColumnCount(); col++)
            DestroyCell(nRow, col);
        delete pRow;
        m_RowData.RemoveAt(nRow);
    }
    m_arRowHeights.RemoveAt(nRow);
    m_nRows--;
    if (nRow < m_nFixedRows)
        m_nFixedRows--;
    if (nRow == m_idCurrentCell.row)
        m_idCurrentCell.row = m_idCurrentCell.col = -1;
    else if (nRow < m_idCurrentCell.row)
        m_idCurrentCell.row--;
    ResetScrollBars();
    SetModified();
    return TRUE;
}

BOOL CGridCtrl::DeleteDataRows()
{
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    // Goes from the bottom up, so a deletion does not shift the rows still to come: with 5 rows
    // and 1 fixed the order is 4, 3, 2, 1.
    for (int row = GetRowCount() - 1; row >= m_nFixedRows; row--)
        DeleteRow(row);
    return TRUE;
}

// Empties the grid and sets the counts to 0, the fixed ones included; a caller that wants to go on
// using it must set them again.
BOOL CGridCtrl::DeleteAllItems()
{
    ResetSelectedRange();
    m_arColWidths.RemoveAll();
    m_arRowHeights.RemoveAll();
    if (!m_bVirtualMode) {
        for (int row = 0; row < m_nRows; row++) {
            if (GRID_ROW* pRow = m_RowData[row]) {
                // Uses the row's own size and not m_nCols, so a row of a different length is still
                // freed completely.
                for (int col = 0; col < pRow->GetSize(); col++) {
                    if (CGridCellBase* pCell = (*pRow)[col]) {
                        // Takes the cell out of the selection map. This works while the counts
                        // still have their old values, which is why they are reset last.
                        SetItemState(row, col, 0);
                        delete pCell;
                    }
                }
                delete pRow;
            }
        }
    }
    m_RowData.RemoveAll();
    m_idCurrentCell.row = m_idCurrentCell.col = -1;
    m_nRows = m_nFixedRows = m_nCols = m_nFixedCols = 0;
    ResetScrollBars();
    SetModified();
    return TRUE;
}

void CGridCtrl::SetVirtualMode(BOOL bVirtual)
{
    // Has to run before the flag changes, since stored cells are freed just when the grid is not
    // in virtual mode. Row and column counts are 0 afterwards and must be set again.
    DeleteAllItems();
    m_bVirtualMode = bVirtual;
    if (m_bVirtualMode) {
        // Switches off editing, header sorting and selection by header, and limits automatic
        // sizing to the headers.
        SetEditable(FALSE);
        SetHeaderSort(FALSE);
        SetAutoSizeStyle(GVS_HEADER);
        SetFixedColumnSelection(FALSE);
        SetFixedRowSelection(FALSE);
    }
}

// Selection and the sort mark are dropped so that nothing from the former mode remains on screen.
void CGridCtrl::SetListMode(BOOL bEnableListMode)
{
    ResetSelectedRange();
    SetSortColumn(-1);
    m_bListMode = bEnableListMode;
    SetFixedColumnSelection(FALSE);
    Refresh();
}

void CGridCtrl::FitToWindow()
{
    if (!::IsWindow(m_hWnd))
        return;
    CRect rect;
    GetClientRect(rect);
    // One more than the whole cells that fit, to cover the remainder: a width of 500 with cells of
    // 120 gives 4 + 1 = 5 columns.
    SetColumnCount(rect.Width() / m_cellDefault.GetWidth() + 1);
    SetRowCount(rect.Height() / m_cellDefault.GetHeight() + 1);
    SetFixedRowCount(1);
    SetFixedColumnCount(1);
    ExpandToFit();
    Refresh();
}

void CGridCtrl::SetFixedTextColor(COLORREF clr)
{
    m_cellFixedRowDef.SetTextClr(clr);
    m_cellFixedColDef.SetTextClr(clr);
    m_cellFixedRowColDef.SetTextClr(clr);
}

// ---- item accessors ----

BOOL CGridCtrl::SetItem(const GV_ITEM* pItem)
{
    // Virtual mode has no stored cell to write to.
    if (!pItem || m_bVirtualMode)
        return FALSE;
    CGridCellBase* pCell = GetCell(pItem->row, pItem->col);
    if (!pCell)
        return FALSE;
    SetModified(TRUE, pItem->row, pItem->col);
    if (pItem->mask & GVIF_TEXT)
        pCell->SetText(pItem->strText);
    if (pItem->mask & GVIF_PARAM)
        pCell->SetData(pItem->lParam);
    if (pItem->mask & GVIF_IMAGE)
        pCell->SetImage(pItem->iImage);
    // Goes through SetItemState to keep the selection map in step. It replaces the whole state
    // word, including the modified bit set above, so the item's state must contain the bits that
    // are to remain.
    if (pItem->mask & GVIF_STATE)
        SetItemState(pItem->row, pItem->col, pItem->nState);
    if (pItem->mask & GVIF_FORMAT)
        pCell->SetFormat(pItem->nFormat);
    if (pItem->mask & GVIF_BKCLR)
        pCell->SetBackClr(pItem->crBkClr);
    if (pItem->mask & GVIF_FGCLR)
        pCell->SetTextClr(pItem->crFgClr);
    if (pItem->mask & GVIF_FONT)
        pCell->SetFont(&pItem->lfFont);
    if (pItem->mask & GVIF_MARGIN)
        pCell->SetMargin(pItem->nMargin);
    return TRUE;
}

// Fills in just the fields named in the mask; the caller sets row, col and mask beforehand. The
// font field stays untouched when the cell has no font to report.
BOOL CGridCtrl::GetItem(GV_ITEM* pItem)
{
    if (!pItem)
        return FALSE;
    CGridCellBase* pCell = GetCell(pItem->row, pItem->col);
    if (!pCell)
        return FALSE;
    if (pItem->mask & GVIF_TEXT)
        pItem->strText = GetItemText(pItem->row, pItem->col);
    if (pItem->mask & GVIF_PARAM)
        pItem->lParam = pCell->GetData();
    if (pItem->mask & GVIF_IMAGE)
        pItem->iImage = pCell->GetImage();
    if (pItem->mask & GVIF_STATE)
        pItem->nState = pCell->GetState();
    if (pItem->mask & GVIF_FORMAT)
        pItem->nFormat = pCell->GetFormat();
    if (pItem->mask & GVIF_BKCLR)
        pItem->crBkClr = pCell->GetBackClr();
    if (pItem->mask & GVIF_FGCLR)
        pItem->crFgClr = pCell->GetTextClr();
    if (pItem->mask & GVIF_FONT)
        if (const LOGFONT* plf = pCell->GetFont())
            pItem->lfFont = *plf;
    if (pItem->mask & GVIF_MARGIN)
        pItem->nMargin = pCell->GetMargin();
    return TRUE;
}

// Shared body of the simple setters. Calling through the member pointer still reaches the override
// of the cell's class. The result is FALSE for a bad position, an empty slot or virtual mode.
template <class Arg, class Value>
BOOL CGridCtrl::SetCellAttribute(int nRow, int nCol, void (CGridCellBase::*pSetter)(Arg), Value value,
                                 BOOL bMarkModified)
{
    CGridCellBase* pCell = StoredCell(nRow, nCol);
    if (!pCell)
        return FALSE;
    (pCell->*pSetter)(value);
    if (bMarkModified)
        SetModified(TRUE, nRow, nCol);
    return TRUE;
}

// Shared body of the simple getters. It uses GetCell, so it also works in virtual mode, and
// returns the fallback when there is no cell.
template <class Result, class Value>
Result CGridCtrl::CellAttribute(int nRow, int nCol, Value (CGridCellBase::*pGetter)() const, Result fallback) const
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell ? Result((pCell->*pGetter)()) : fallback;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, const char* str)
{
    return SetCellAttribute(nRow, nCol, &CGridCellBase::SetText, str, TRUE);
}

BOOL CGridCtrl::FormatItemText(int nRow, int nCol, const char* szFmt, ...)
{
    CString strText;
    va_list args;
    va_start(args, szFmt);
    strText.FormatV(szFmt, args);
    va_end(args);
    return SetItemText(nRow, nCol, strText);
}

// The text is returned as a CString and not as the cell's pointer, which in virtual mode would
// change with the next request.
CString CGridCtrl::GetItemText(int nRow, int nCol) const
{
    return CellAttribute(nRow, nCol, &CGridCellBase::GetText, CString());
}

BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam)
{
    return SetCellAttribute(nRow, nCol, &CGridCellBase::SetData, lParam, TRUE);
}

LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const
{
    return CellAttribute(nRow, nCol, &CGridCellBase::GetData, LPARAM(0));
}

BOOL CGridCtrl::SetItemImage(int nRow, int nCol, int iImage)
{
    return SetCellAttribute(nRow, nCol, &CGridCellBase::SetImage, iImage, TRUE);
}

int CGridCtrl::GetItemImage(int nRow, int nCol) const
{
    return CellAttribute(nRow, nCol, &CGridCellBase::GetImage, -1);
}

// Replaces the cell's state and keeps the selection map in agreement with GVIS_SELECTED. To change
// single bits, combine them with GetItemState first.
BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state)
{
    const BOOL bSelected = IsCellSelected(nRow, nCol);
    if (bSelected && !(state & GVIS_SELECTED))
        m_SelectedCellMap.RemoveKey(CellKey(nRow, nCol));
    else if (!bSelected && (state & GVIS_SELECTED) && IsValid(nRow, nCol))
        m_SelectedCellMap[CellKey(nRow, nCol)] = CCellID(nRow, nCol);
    // The map is already updated here, so in virtual mode the selection changes even though FALSE
    // is returned for want of a stored cell.
    CGridCellBase* pCell = StoredCell(nRow, nCol);
    if (!pCell)
        return FALSE;
    pCell->SetState(state);
    return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    return CellAttribute(nRow, nCol, &CGridCellBase::GetState, UINT(0));
}

// Format, colours and font count as appearance and do not mark the cell as modified, unlike text,
// data and image.
BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat)
{
    return SetCellAttribute(nRow, nCol, &CGridCellBase::SetFormat, nFormat, FALSE);
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const
{
    return CellAttribute(nRow, nCol, &CGridCellBase::GetFormat, UINT(0));
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr)
{
    return SetCellAttribute(nRow, nCol, &CGridCellBase::SetBackClr, cr, FALSE);
}

// Returns the cell's own value, which can be CLR_DEFAULT. The 0 for a missing cell is the same as
// black.
COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const
{
    return CellAttribute(nRow, nCol, &CGridCellBase::GetBackClr, COLORREF(0));
}

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr)
{
    return SetCellAttribute(nRow, nCol, &CGridCellBase::SetTextClr, cr, FALSE);
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const
{
    return CellAttribute(nRow, nCol, &CGridCellBase::GetTextClr, COLORREF(0));
}

BOOL CGridCtrl::SetItemFont(int nRow, int nCol, const LOGFONT* plf)
{
    return SetCellAttribute(nRow, nCol, &CGridCellBase::SetFont, plf, FALSE);
}

// Where there is no cell, the font of the default cell for that position is returned instead.
const LOGFONT* CGridCtrl::GetItemFont(int nRow, int nCol)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (pCell)
        return pCell->GetFont();
    return GetDefaultCell(nRow < m_nFixedRows, nCol < m_nFixedCols)->GetFont();
}

BOOL CGridCtrl::IsItemEditing(int nRow, int nCol)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell && pCell->IsEditing();
}

// Writes to the cells directly and not through SetItemState, as the selected bit does not change.
void CGridCtrl::ClearAllModifiedBits()
{
    if (m_bVirtualMode)
        return;
    for (int row = 0; row < m_nRows; row++)
        for (int col = 0; col < m_nCols; col++)
            if (CGridCellBase* pCell = GetCell(row, col))
                if (pCell->GetState() & GVIS_MODIFIED)
                    pCell->SetState(pCell->GetState() & ~GVIS_MODIFIED);
}

// Marks one cell when both coordinates are given, otherwise the grid as a whole.
void CGridCtrl::SetModified(BOOL bModified, int nRow, int nCol)
{
    // A change in the sorted column, or one that concerns the whole grid, can break the order, so
    // the sort mark is removed.
    if (nCol < 0 || nCol == GetSortColumn())
        SetSortColumn(-1);
    if (nRow >= 0 && nCol >= 0) {
        if (bModified) {
            SetItemState(nRow, nCol, GetItemState(nRow, nCol) | GVIS_MODIFIED);
            m_bModified = TRUE;
        } else {
            // Clearing one cell leaves m_bModified alone: after SetModified(FALSE, 2, 3) the grid
            // still counts as modified if it did before.
            SetItemState(nRow, nCol, GetItemState(nRow, nCol) & ~GVIS_MODIFIED);
        }
    } else {
        m_bModified = bModified;
    }
    // An unmodified grid must not contain cells marked as modified.
    if (!m_bModified)
        ClearAllModifiedBits();
}

BOOL CGridCtrl::GetModified(int nRow, int nCol)
{
    if (nRow >= 0 && nCol >= 0)
        return (GetItemState(nRow, nCol) & GVIS_MODIFIED) != 0;
    return m_bModified;
}

// Starts from the cell's rectangle and lets the cell cut off the part that its image takes. FALSE
// for a cell scrolled out at the top or left.
BOOL CGridCtrl::GetTextRect(int nRow, int nCol, LPRECT pRect)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell || !GetCellRect(nRow, nCol, pRect))
        return FALSE;
    return pCell->GetTextRect(pRect);
}

CSize CGridCtrl::GetTextExtent(int nRow, int nCol, const char* str)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->GetTextExtent(str) : CSize(0, 0);
}

// ---- metrics ----

int CGridCtrl::GetRowHeight(int nRow) const
{
    // The array is checked as well as the count, since the two can differ while the grid is being
    // resized or emptied. Out of range gives -1 and not 0.
    if (nRow < 0 || nRow >= m_nRows || nRow >= m_arRowHeights.GetSize())
        return -1;
    return (int)m_arRowHeights[nRow];
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    if (nCol < 0 || nCol >= m_nCols || nCol >= m_arColWidths.GetSize())
        return -1;
    return (int)m_arColWidths[nCol];
}

BOOL CGridCtrl::SetRowHeight(int nRow, int height)
{
    // A height of 0 is accepted; a negative one is refused.
    if (nRow < 0 || nRow >= m_nRows || height < 0)
        return FALSE;
    m_arRowHeights[nRow] = height;
    ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int width)
{
    if (nCol < 0 || nCol >= m_nCols || width < 0)
        return FALSE;
    m_arColWidths[nCol] = width;
    ResetScrollBars();
    return TRUE;
}

int CGridCtrl::GetFixedRowHeight() const
{
    int nHeight = 0;
    for (int i = 0; i < m_nFixedRows; i++)
        nHeight += GetRowHeight(i);
    return nHeight;
}

int CGridCtrl::GetFixedColumnWidth() const
{
    int nWidth = 0;
    for (int i = 0; i < m_nFixedCols; i++)
        nWidth += GetColumnWidth(i);
    return nWidth;
}

// Includes the fixed columns.
long CGridCtrl::GetVirtualWidth() const
{
    long lVirtualWidth = 0;
    for (int i = 0; i < m_nCols; i++)
        lVirtualWidth += (long)m_arColWidths[i];
    return lVirtualWidth;
}

long CGridCtrl::GetVirtualHeight() const
{
    if (m_nRows <= 0)
        return 0;
    return (long)m_nRows * (long)m_arRowHeights[0];
}

// ---- geometry ----

CCellID CGridCtrl::GetTopleftNonFixedCell(BOOL bForceRecalculation)
{
    // The cell is cached because the geometry functions ask for it often. Code that changes the
    // fixed counts or the number of rows or columns resets a coordinate to -1 to have it
    // recalculated.
    if (m_idTopLeftCell.row < 0 || m_idTopLeftCell.col < 0 || bForceRecalculation) {
        int nVertScroll = GetScrollPos32(SB_VERT), nHorzScroll = GetScrollPos32(SB_HORZ);
        m_idTopLeftCell.col = m_nFixedCols;
        int nRight = 0;
        // Steps over columns until their widths reach the scroll position. With one fixed column,
        // widths of 50 and a position of 100, it passes columns 1 and 2 and stops at 3; a position
        // of 120 gives 4. The last column is not passed.
        while (nRight < nHorzScroll && m_idTopLeftCell.col < GetColumnCount() - 1)
            nRight += GetColumnWidth(m_idTopLeftCell.col++);
        m_idTopLeftCell.row = m_nFixedRows;
        int nTop = 0;
        while (nTop < nVertScroll && m_idTopLeftCell.row < GetRowCount() - 1)
            nTop += GetRowHeight(m_idTopLeftCell.row++);
    }
    return m_idTopLeftCell;
}

// Finds a cell's upper left corner in client coordinates. FALSE for an invalid cell or one
// scrolled out at the top or left; a cell beyond the right or bottom edge still gets an origin.
BOOL CGridCtrl::GetCellOrigin(int nRow, int nCol, LPPOINT p)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    CCellID idTopLeft;
    // Fixed cells do not scroll, so a corner cell needs no top-left cell.
    if (nCol >= m_nFixedCols || nRow >= m_nFixedRows)
        idTopLeft = GetTopleftNonFixedCell();
    if ((nRow >= m_nFixedRows && nRow < idTopLeft.row) || (nCol >= m_nFixedCols && nCol < idTopLeft.col))
        return FALSE;
    p->x = 0;
    if (nCol < m_nFixedCols) {
        for (int i = 0; i < nCol; i++)
            p->x += GetColumnWidth(i);
    } else {
        for (int i = 0; i < m_nFixedCols; i++)
            p->x += GetColumnWidth(i);
        // Scrolled-out columns are skipped by starting at the top-left one. With 40 for the fixed
        // columns, widths of 50 and top-left column 3, column 5 starts at 40 + 100 = 140.
        for (int i = idTopLeft.col; i < nCol; i++)
            p->x += GetColumnWidth(i);
    }
    p->y = 0;
    if (nRow < m_nFixedRows) {
        for (int i = 0; i < nRow; i++)
            p->y += GetRowHeight(i);
    } else {
        for (int i = 0; i < m_nFixedRows; i++)
            p->y += GetRowHeight(i);
        for (int i = idTopLeft.row; i < nRow; i++)
            p->y += GetRowHeight(i);
    }
    return TRUE;
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect)
{
    CPoint origin;
    if (!GetCellOrigin(nRow, nCol, &origin))
        return FALSE;
    pRect->left = origin.x;
    pRect->top = origin.y;
    // The last pixel is included: an origin of 140 and a width of 50 give 189.
    pRect->right = origin.x + GetColumnWidth(nCol) - 1;
    pRect->bottom = origin.y + GetRowHeight(nRow) - 1;
    return TRUE;
}

// Needs an origin for both corners, so a range that begins above or left of the visible part gives
// FALSE and has to be clipped first.
BOOL CGridCtrl::GetCellRangeRect(const CCellRange& cellRange, LPRECT lpRect)
{
    CPoint minOrigin, maxOrigin;
    if (!GetCellOrigin(cellRange.minRow, cellRange.minCol, &minOrigin) ||
        !GetCellOrigin(cellRange.maxRow, cellRange.maxCol, &maxOrigin))
        return FALSE;
    lpRect->left = minOrigin.x;
    lpRect->top = minOrigin.y;
    lpRect->right = maxOrigin.x + GetColumnWidth(cellRange.maxCol) - 1;
    lpRect->bottom = maxOrigin.y + GetRowHeight(cellRange.maxRow) - 1;
    return TRUE;
}

// Works out which scrolling cells are on screen. With bUnobstructed, a last row or column that is
// partly cut off is not counted.
CCellRange CGridCtrl::NonFixedCellRange(LPRECT pRect, BOOL bForceRecalculation, BOOL bUnobstructed)
{
    CRect rect;
    GetClientRect(rect);
    CCellID idTopLeft = GetTopleftNonFixedCell(bForceRecalculation);

    int bottom = GetFixedRowHeight();
    int i;
    // Adds heights until the client area is filled. With a height of 100, 20 for the fixed rows
    // and rows of 30 from row 1, the sums are 50, 80 and 110, so row 3 is the last.
    for (i = idTopLeft.row; i < GetRowCount(); i++) {
        bottom += GetRowHeight(i);
        if (bottom >= rect.bottom)
            break;
    }
    // When the loop runs to its end, i equals the row count, so it is limited to the last row.
    int maxVisibleRow = std::min(i, GetRowCount() - 1);
    // In the example above 110 exceeds 100, so row 3 is dropped and row 2 remains. A row that ends
    // exactly at the edge is kept.
    if (bUnobstructed && maxVisibleRow > 0 && bottom > rect.bottom)
        maxVisibleRow--;

    int right = GetFixedColumnWidth();
    for (i = idTopLeft.col; i < GetColumnCount(); i++) {
        right += GetColumnWidth(i);
        if (right >= rect.right)
            break;
    }
    int maxVisibleCol = std::min(i, GetColumnCount() - 1);
    if (bUnobstructed && maxVisibleCol > 0 && right > rect.right)
        maxVisibleCol--;
    // The rectangle starts at the client origin and so includes the fixed cells; it ends at the
    // cells or the window edge, whichever comes first.
    if (pRect) {
        pRect->left = pRect->top = 0;
        pRect->right = std::min(right, (int)rect.right);
        pRect->bottom = std::min(bottom, (int)rect.bottom);
    }
    return CCellRange(idTopLeft.row, idTopLeft.col, maxVisibleRow, maxVisibleCol);
}

CCellRange CGridCtrl::GetVisibleNonFixedCellRange(LPRECT pRect, BOOL bForceRecalculation)
{
    return NonFixedCellRange(pRect, bForceRecalculation, FALSE);
}

CCellRange CGridCtrl::GetUnobstructedNonFixedCellRange(BOOL bForceRecalculation)
{
    return NonFixedCellRange(nullptr, bForceRecalculation, TRUE);
}

// Both corners must lie in the grid and be in order, so a range with -1 in it is rejected.
BOOL CGridCtrl::IsValid(const CCellRange& range) const
{
    return range.minRow >= 0 && range.minCol >= 0 && range.maxRow >= 0 && range.maxCol >= 0 &&
           range.maxRow < m_nRows && range.maxCol < m_nCols && range.minRow <= range.maxRow &&
           range.minCol <= range.maxCol;
}

// Finds the cell under a client point, with column and row worked out separately. A coordinate
// that hits nothing is -1, so the caller has to check the result with IsValid.
CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck)
{
    CCellID cellID;
    CCellID idTopLeft = GetTopleftNonFixedCell();
    if (!bAllowFixedCellCheck && !IsValid(idTopLeft))
        return cellID;

    int fixedColWidth = GetFixedColumnWidth();
    if (point.x < 0 || (!bAllowFixedCellCheck && point.x < fixedColWidth)) {
        cellID.col = -1;
    } else if (point.x < fixedColWidth) {
        int xpos = 0, col = 0;
        while (col < m_nFixedCols) {
            xpos += GetColumnWidth(col);
            // The comparison is strict, so a boundary belongs to the next column: with widths of
            // 50, x = 49 is column 0 and x = 50 is column 1.
            if (xpos > point.x)
                break;
            col++;
        }
        cellID.col = col;
    } else {
        // Beyond the fixed columns, counting starts at the first visible one, because the columns
        // before it are scrolled out.
        int xpos = fixedColWidth;
        int col = idTopLeft.col;
        while (col < GetColumnCount()) {
            xpos += GetColumnWidth(col);
            if (xpos > point.x)
                break;
            col++;
        }
        // A point to the right of the last column hits no cell.
        cellID.col = col >= GetColumnCount() ? -1 : col;
    }

    int fixedRowHeight = GetFixedRowHeight();
    if (point.y < 0 || (!bAllowFixedCellCheck && point.y < fixedRowHeight)) {
        cellID.row = -1;
    } else if (point.y < fixedRowHeight) {
        int ypos = 0, row = 0;
        while (row < m_nFixedRows) {
            ypos += GetRowHeight(row);
            if (ypos > point.y)
                break;
            row++;
        }
        cellID.row = row;
    } else {
        // Rows follow the same rule, from the top-left row on.
        int ypos = fixedRowHeight;
        int row = idTopLeft.row;
        while (row < GetRowCount()) {
            ypos += GetRowHeight(row);
            if (ypos > point.y)
                break;
            row++;
        }
        cellID.row = row >= GetRowCount() ? -1 : row;
    }
    return cellID;
}

// A cell counts as visible even if it is partly cut off at the right or bottom. FALSE while there
// is no window.
BOOL CGridCtrl::IsCellVisible(int nRow, int nCol)
{
    if (!::IsWindow(m_hWnd))
        return FALSE;
    CCellID TopLeft;
    if (nCol >= GetFixedColumnCount() || nRow >= GetFixedRowCount()) {
        TopLeft = GetTopleftNonFixedCell();
        if (nCol >= GetFixedColumnCount() && nCol < TopLeft.col)
            return FALSE;
        if (nRow >= GetFixedRowCount() && nRow < TopLeft.row)
            return FALSE;
    }
    CRect rect;
    GetClientRect(rect);
    if (nCol < GetFixedColumnCount()) {
        int x = 0;
        for (int i = 0; i <= nCol; i++) {
            // Tests the left edge of the column before its width is added, so the column is
            // visible when it begins inside the client area.
            if (x >= rect.right)
                return FALSE;
            x += GetColumnWidth(i);
        }
    } else {
        int x = GetFixedColumnWidth();
        for (int i = TopLeft.col; i <= nCol; i++) {
            if (x >= rect.right)
                return FALSE;
            x += GetColumnWidth(i);
        }
    }
    if (nRow < GetFixedRowCount()) {
        int y = 0;
        for (int i = 0; i <= nRow; i++) {
            if (y >= rect.bottom)
                return FALSE;
            y += GetRowHeight(i);
        }
    } else {
        if (nRow < TopLeft.row)
            return FALSE;
        int y = GetFixedRowHeight();
        for (int i = TopLeft.row; i <= nRow; i++) {
            if (y >= rect.bottom)
                return FALSE;
            y += GetRowHeight(i);
        }
    }
    return TRUE;
}

// Converts a client point to one relative to the cell's corner. The (0, 0) returned for a cell
// without an origin looks the same as a click on its first pixel.
CPoint CGridCtrl::GetPointClicked(int nRow, int nCol, const CPoint& point)
{
    CPoint PointCellOrigin;
    if (!GetCellOrigin(nRow, nCol, &PointCellOrigin))
        return CPoint(0, 0);
    CPoint PointClickedCellRelative(point);
    PointClickedCellRelative.x -= PointCellOrigin.x;
    PointClickedCellRelative.y -= PointCellOrigin.y;
    return PointClickedCellRelative;
}

// ---- window messages of the data model ----

void CGridCtrl::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    TakeSystemColours();
}

void CGridCtrl::OnSettingChange(UINT, const char*)
{
    // called directly, not from a message: there is no message to pass on
    TakeSystemColours();
    m_nRowsPerWheelNotch = GetMouseScrollLines();
}

void CGridCtrl::TakeSystemColours()
{
    CGridDefaultCell* cells[] = {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef};
    for (CGridDefaultCell* pCell : cells) {
        // Compares with the system colour remembered from last time, so a text colour chosen by
        // the application is kept. The remembered values must therefore be renewed after these
        // tests and not before.
        if (pCell->GetTextClr() == m_crWindowText)
            pCell->SetTextClr(::GetSysColor(COLOR_WINDOWTEXT));
        if (pCell->GetBackClr() == m_crWindowColour)
            pCell->SetBackClr(::GetSysColor(COLOR_WINDOW));
    }
    if (GetGridBkColor() == m_crShadow)
        SetGridBkColor(::GetSysColor(COLOR_3DSHADOW));
    m_crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crWindowColour = ::GetSysColor(COLOR_WINDOW);
    m_cr3DFace = ::GetSysColor(COLOR_3DFACE);
    m_crShadow = ::GetSysColor(COLOR_3DSHADOW);
}

// Copies the font's description into the four default cells and does not keep the handle. Cells
// with a font of their own are unaffected; a handle that GetObject cannot read changes nothing.
LRESULT CGridCtrl::OnSetFont(WPARAM hFont, LPARAM /*lParam*/)
{
    LRESULT result = Default();
    LOGFONT lf;
    if (!::GetObjectA((HFONT)hFont, sizeof(LOGFONT), &lf))
        return result;
    m_cellDefault.SetFont(&lf);
    m_cellFixedColDef.SetFont(&lf);
    m_cellFixedRowDef.SetFont(&lf);
    m_cellFixedRowColDef.SetFont(&lf);
    Refresh();
    return result;
}

LRESULT CGridCtrl::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    CFont* pFont = m_cellDefault.GetFontObject();
    return (LRESULT)(pFont ? (HFONT)*pFont : nullptr);
}

UINT CGridCtrl::OnGetDlgCode()
{
    UINT nCode = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // GetKeyState is negative while a key is down. Tab is thus claimed just when Ctrl is up, which
    // leaves Ctrl+Tab free for moving on in a dialog.
    if (m_bHandleTabKey && ::GetKeyState(VK_CONTROL) >= 0)
        nCode |= DLGC_WANTTAB;
    return nCode;
}

void CGridCtrl::OnCaptureChanged(CWnd* pWnd)
{
    // When the capture passes to the grid itself, the operation under way continues.
    if (pWnd && pWnd->GetSafeHwnd() == GetSafeHwnd())
        return;
    // Once the capture is lost, the timer is stopped and a drag is ended; other mouse modes are
    // left as they are.
    if (m_nTimerID != 0) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    if (m_MouseMode == MOUSE_DRAGGING)
        m_MouseMode = MOUSE_NOTHING;
}
