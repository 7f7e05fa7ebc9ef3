/*
 * Keeps a table of cell objects together with the sizes, selection and scroll state that turn it
 * into a window, and declares the records and callbacks through which the owner takes part. The
 * table is an array of row arrays of cell pointers, with the fixed rows and columns first and
 * counted in the totals. Painting runs from OnPaint to OnDraw, which works out the visible cells
 * from the scroll position, fills the background and lets DrawCells paint block by block. Scroll
 * messages end in ScrollStep, which moves the bar and makes the remembered top-left cell stale.
 * While m_bAllowDraw is off, painting and the layout of the scroll bars are held back.
 */
#pragma once
// CGridCtrl: a child window (class "MFCGridCtrl") showing rows x columns of cells with
// fixed header rows and columns, selection, in-place editing, sorting, resizing of rows
// and columns by mouse, the clipboard as tab-separated text, printing and text files.
// The owner hears about it through WM_NOTIFY with the list-view codes.
#include <windows.h>
#include <commctrl.h>
#include "framework/Array.h"
#include "framework/Font.h"
#include "framework/Map.h"
#include "framework/Wnd.h"
#include "toolkit/CellRange.h"
#include "toolkit/GridDefaultCell.h"
#include "toolkit/GridDropTarget.h"
#include "toolkit/TitleTip.h"

// Only pointers to these classes appear below, so naming them is enough and their headers stay out
// of the files that include this one.
class CImageList;
class CCmdUI;
class CPrintInfo;
class COleDataSource;
class COleDataObject;

#define GRIDCTRL_CLASSNAME "MFCGridCtrl"

#ifndef ID_EDIT_COPY
// The test above looks at ID_EDIT_COPY alone, so a header that defines it beforehand has to define
// the other three ids as well. The numbers are the ones MFC gives to its standard edit commands.
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_SELECT_ALL 57642
#endif

// Grid lines.
const int GVL_NONE = 0;
const int GVL_HORZ = 1;
const int GVL_VERT = 2;
// The union of the two bits, 1 | 2. EnableScrollBars borrows GVL_HORZ and GVL_VERT as the bits of
// m_nBarState too, so a change of these values reaches the scroll bars as well as the lines.
const int GVL_BOTH = 3;

// Auto-size styles.
const UINT GVS_HEADER = 0x01;
const UINT GVS_DATA = 0x02;
const UINT GVS_BOTH = 0x03;

// Item masks of GV_ITEM.
const UINT GVIF_TEXT = 0x01;
const UINT GVIF_IMAGE = 0x02;
const UINT GVIF_PARAM = 0x04;
const UINT GVIF_STATE = 0x08;
const UINT GVIF_BKCLR = 0x10;
const UINT GVIF_FGCLR = 0x20;
const UINT GVIF_FORMAT = 0x40;
const UINT GVIF_FONT = 0x80;
const UINT GVIF_MARGIN = 0x100;
// The nine bits above taken together: 0x01 to 0x80 give 0xFF, and 0x100 makes it 0x1FF. A new mask
// bit must be added here as well.
const UINT GVIF_ALL = 0x1FF;

// GetNextItem flags.
const UINT GVNI_FOCUSED = 0x0001;
const UINT GVNI_SELECTED = 0x0002;
const UINT GVNI_DROPHILITED = 0x0004;
const UINT GVNI_READONLY = 0x0008;
const UINT GVNI_FIXED = 0x0010;
const UINT GVNI_MODIFIED = 0x0020;
// The directions sit in the second byte and the cell states above in the first, so one flags
// argument can carry both, for example GVNI_SELECTED | GVNI_BELOW = 0x0202.
const UINT GVNI_ABOVE = 0x0100;
const UINT GVNI_BELOW = 0x0200;
const UINT GVNI_TOLEFT = 0x0400;
const UINT GVNI_TORIGHT = 0x0800;
const UINT GVNI_ALL = GVNI_BELOW | GVNI_TOLEFT | GVNI_TORIGHT;
const UINT GVNI_AREA = GVNI_BELOW | GVNI_TORIGHT;

// The control id the in-place editor reports under.
const UINT IDC_INPLACE_CONTROL = 8;
// The timer that scrolls while the mouse selects outside the window.
const UINT_PTR GRID_SELECTION_TIMER = 513;

// An item's attributes, for GetItem/SetItem and the virtual-mode display request.
struct GV_ITEM
{
    int row = 0;
    int col = 0;
    // The GVIF_ bits that say which of the fields below count. The default 0 names none of them,
    // so filling in a field without its bit is not enough.
    UINT mask = 0;
    UINT nState = 0;
    DWORD nFormat = 0;
    int iImage = -1;
    COLORREF crBkClr = CLR_DEFAULT;
    COLORREF crFgClr = CLR_DEFAULT;
    LPARAM lParam = 0;
    LOGFONT lfFont = {};
    UINT nMargin = 0;
    // A CString makes this a type with a constructor and a destructor. Neither this struct nor
    // GV_DISPINFO, which contains it, may be cleared with memset or copied as raw bytes.
    CString strText;
};

// Notification records; all start with NMHDR.
struct NM_GRIDVIEW
{
    // Must stay the first member: WM_NOTIFY carries a pointer to an NMHDR, and the receiver casts
    // that pointer to the whole record once it has looked at the code. The same holds for the two
    // records below.
    NMHDR hdr;
    int iRow;
    int iColumn;
};
struct GV_DISPINFO
{
    NMHDR hdr;
    GV_ITEM item;
};
struct GV_CACHEHINT
{
    NMHDR hdr;
    // The non-fixed cells about to be painted. OnDraw sends a default-constructed range in the
    // same record when the painting is over, so the owner must be ready for both.
    CCellRange range;
};

// Virtual mode's callback: fills the item for its row and column.
typedef BOOL(CALLBACK* GRIDCALLBACK)(GV_DISPINFO* pDispInfo, LPARAM lParam);
// Sort compare: negative when the first cell sorts first; either may be null.
typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

// Rows and columns are numbered from 0 with the fixed ones in front, and the counts include them.
// A grid of 10 rows with 1 fixed has its headings in row 0 and its data in rows 1 to 9, and the
// first scrolling cell is (m_nFixedRows, m_nFixedCols).
class CGridCtrl : public CWnd
{
    // Creation through the runtime class needs a constructor that can be called without arguments,
    // which is why each parameter of the constructor below has a default.
    DECLARE_DYNCREATE(CGridCtrl)
public:
    explicit CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CGridCtrl() override;

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
    // Static because a window class has to be registered before a window of that class can exist.
    static BOOL RegisterWindowClass();
    BOOL Initialise();

    // ---- structure ----
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    BOOL SetRowCount(int nRows = 10);
    BOOL SetColumnCount(int nCols = 10);
    BOOL SetFixedRowCount(int nFixedRows = 1);
    BOOL SetFixedColumnCount(int nFixedCols = 1);
    int InsertColumn(const char* strHeading, UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE, int nColumn = -1);
    int InsertRow(const char* strHeading, int nRow = -1);
    BOOL DeleteColumn(int nColumn);
    BOOL DeleteRow(int nRow);
    BOOL DeleteDataRows();
    BOOL DeleteAllItems();
    void SetVirtualMode(BOOL bVirtual);
    // The mode also changes painting: OnDraw sends cache hints to the owner only while it is on.
    BOOL GetVirtualMode() const { return m_bVirtualMode; }
    // Stores the pair and nothing else, so cells already on the screen stay as they are until the
    // next paint. The callback type takes an LPARAM as its second argument for the owner's own
    // context, and whatever it points to must live as long as the callback is set.
    void SetCallbackFunc(GRIDCALLBACK pCallback, LPARAM lParam) { m_pfnCallback = pCallback; m_lParam = lParam; }
    void FitToWindow();

    // ---- cells ----
    CGridCellBase* GetCell(int nRow, int nCol) const;
    // The cell whose own fields a setter may change: none in virtual mode or outside the grid.
    CGridCellBase* StoredCell(int nRow, int nCol) const;
    BOOL SetCell(int nRow, int nCol, CGridCellBase* pCell);
    // The two flags choose among the four default cells: both set means the corner, one set means
    // a fixed row or a fixed column, none means an ordinary cell. EraseBkgnd takes the background
    // of each block from here.
    CGridDefaultCell* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const;
    BOOL SetDefaultCellType(CRuntimeClass* pRuntimeClass);
    BOOL SetCellType(int nRow, int nCol, CRuntimeClass* pRuntimeClass);
    BOOL SetItem(const GV_ITEM* pItem);
    BOOL GetItem(GV_ITEM* pItem);
    BOOL SetItemText(int nRow, int nCol, const char* str);
    BOOL FormatItemText(int nRow, int nCol, const char* szFmt, ...);
    CString GetItemText(int nRow, int nCol) const;
    BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
    LPARAM GetItemData(int nRow, int nCol) const;
    BOOL SetItemImage(int nRow, int nCol, int iImage);
    int GetItemImage(int nRow, int nCol) const;
    BOOL SetItemState(int nRow, int nCol, UINT state);
    UINT GetItemState(int nRow, int nCol) const;
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
    UINT GetItemFormat(int nRow, int nCol) const;
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemBkColour(int nRow, int nCol) const;
    BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemFgColour(int nRow, int nCol) const;
    BOOL SetItemFont(int nRow, int nCol, const LOGFONT* lf);
    const LOGFONT* GetItemFont(int nRow, int nCol);
    BOOL IsItemEditing(int nRow, int nCol);
    // Sets or clears the modified mark of a cell, or of the grid with a negative row or column.
    void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1);
    BOOL GetModified(int nRow = -1, int nCol = -1);
    BOOL GetTextRect(int nRow, int nCol, LPRECT pRect);
    CSize GetTextExtent(int nRow, int nCol, const char* str);

    // ---- metrics and geometry ----
    int GetRowHeight(int nRow) const;
    int GetColumnWidth(int nCol) const;
    // A height below 1 takes the row out of view: DrawCells and the grid lines pass over it, and
    // the line steps of ScrollStep skip it. Column widths work the same way.
    BOOL SetRowHeight(int row, int height);
    BOOL SetColumnWidth(int col, int width);
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    long GetVirtualWidth() const;
    long GetVirtualHeight() const;
    // Gives the first scrolling cell in view. The answer is remembered in m_idTopLeftCell, and
    // OnDraw, ScrollStep and the visible-range methods have to agree on it.
    CCellID GetTopleftNonFixedCell(BOOL bForceRecalculation = FALSE);
    BOOL GetCellOrigin(int nRow, int nCol, LPPOINT p);
    BOOL GetCellOrigin(const CCellID& cell, LPPOINT p) { return GetCellOrigin(cell.row, cell.col, p); }
    BOOL GetCellRect(int nRow, int nCol, LPRECT pRect);
    BOOL GetCellRect(const CCellID& cell, LPRECT pRect) { return GetCellRect(cell.row, cell.col, pRect); }
    BOOL GetCellRangeRect(const CCellRange& cellRange, LPRECT lpRect);
    // A caller that passes pRect also gets the client area these cells cover. EraseBkgnd calls it
    // for that area alone and treats its right and bottom as the place where the cells end and the
    // bare grid background begins.
    CCellRange GetVisibleNonFixedCellRange(LPRECT pRect = nullptr, BOOL bForceRecalculation = FALSE);
    CCellRange GetUnobstructedNonFixedCellRange(BOOL bForceRecalculation = FALSE);
    // An empty grid gives (0, 0, -1, -1), over which a loop from minimum to maximum runs zero
    // times, so callers that loop need no special case.
    CCellRange GetCellRange() const { return CCellRange(0, 0, m_nRows - 1, m_nCols - 1); }
    CCellID GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck = TRUE);
    BOOL IsCellVisible(int nRow, int nCol);
    BOOL IsCellVisible(const CCellID& cell) { return IsCellVisible(cell.row, cell.col); }
    CPoint GetPointClicked(int nRow, int nCol, const CPoint& point);
    // The upper bounds are exclusive: with 10 rows, row 9 is valid and row 10 is not. A grid
    // without rows or without columns has no valid cell at all.
    BOOL IsValid(int nRow, int nCol) const { return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols; }
    BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
    BOOL IsValid(const CCellRange& range) const;
    // Compares with the upper limits only and does not check that the cell exists. With 1 fixed
    // row and no fixed column, (0, 5) is fixed and (1, 5) is not, but a row of -1 also answers
    // TRUE, so test IsValid first where the index may be out of range.
    BOOL IsCellFixed(int nRow, int nCol) const { return nRow < m_nFixedRows || nCol < m_nFixedCols; }

    // ---- notifications ----
    LRESULT SendMessageToParent(int nRow, int nCol, int nMessage) const;
    LRESULT SendDisplayRequestToParent(GV_DISPINFO* pDisplayInfo) const;
    // Meant for virtual mode, where the owner can load the whole range in one go before the single
    // cells are asked for.
    LRESULT SendCacheHintToParent(const CCellRange& range) const;

    // ---- selection and focus ----
    CCellID GetFocusCell() const { return m_idCurrentCell; }
    CCellID SetFocusCell(int nRow, int nCol);
    CCellID SetFocusCell(CCellID cell) { return SetFocusCell(cell.row, cell.col); }
    BOOL IsCellSelected(int nRow, int nCol) const;
    BOOL IsCellSelected(const CCellID& cell) const { return IsCellSelected(cell.row, cell.col); }
    // The selection is a map with one entry for each selected cell, so this is a count of cells,
    // not of rows or ranges.
    int GetSelectedCount() const { return (int)m_SelectedCellMap.GetCount(); }
    CCellRange GetSelectedCellRange() const;
    CCellID GetNextItem(CCellID& cell, int nFlags) const;
    int SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE);
    int SelectCellRange(const CCellRange& range, BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE)
    { return SetSelectedRange(range.minRow, range.minCol, range.maxRow, range.maxCol, bForceRepaint, bSelectCells); }
    void SelectAll();
    void ClearSelection();
    void ResetSelectedRange();

    // ---- editing ----
    BOOL IsCellEditable(int nRow, int nCol) const;
    BOOL IsCellEditable(const CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }
    BOOL ClearRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol);

    // ---- sorting ----
    void SetCompareFunction(PFNLVCOMPARE pfnCompare) { m_pfnCompare = pfnCompare; }
    void SetSortColumn(int nCol);
    int GetSortColumn() const { return m_nSortColumn; }
    // Records the direction without reordering any rows; a sort method has to be called for that.
    void SetSortAscending(BOOL bAscending) { m_bAscending = bAscending; }
    BOOL GetSortAscending() const { return m_bAscending; }
    BOOL SortItems(int nCol, BOOL bAscending, LPARAM data = 0);
    BOOL SortByText(int nCol, BOOL bAscending, LPARAM data = 0);
    BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data, int low, int high);
    // Static, as are the two below, because PFNLVCOMPARE is a plain function pointer without an
    // object. What a comparison needs has to arrive through its three arguments, and by the rule
    // of that type either cell may be null.
    static int CALLBACK CellTextCompare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    static int CALLBACK CellNumericCompare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    static int CALLBACK CellNumberThenTextCompare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    // ---- sizing ----
    BOOL AutoSizeColumn(int nCol, UINT nAutoSizeStyle = GVS_DEFAULT, BOOL bResetScroll = TRUE);
    BOOL AutoSizeRow(int nRow, BOOL bResetScroll = TRUE);
    void AutoSizeColumns(UINT nAutoSizeStyle = GVS_DEFAULT);
    void AutoSize(UINT nAutoSizeStyle = GVS_DEFAULT);
    void ExpandColumnsToFit(BOOL bExpandFixed = TRUE);
    void ExpandLastColumn();
    void ExpandRowsToFit(BOOL bExpandFixed = TRUE);
    void ExpandToFit(BOOL bExpandFixed = TRUE);
    BOOL MouseOverRowResizeArea(CPoint& point);
    BOOL MouseOverColumnResizeArea(CPoint& point);

    // ---- painting and scrolling ----
    BOOL RedrawCell(int nRow, int nCol, CDC* pDC = nullptr);
    BOOL RedrawCell(const CCellID& cell, CDC* pDC = nullptr) { return RedrawCell(cell.row, cell.col, pDC); }
    BOOL RedrawRow(int row);
    BOOL RedrawColumn(int col);
    BOOL InvalidateCellRect(int row, int col);
    BOOL InvalidateCellRect(const CCellID& cell) { return InvalidateCellRect(cell.row, cell.col); }
    BOOL InvalidateCellRect(const CCellRange& cellRange);
    void SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars = FALSE);
    void Refresh();
    void SetGridLines(int nWhichLines = GVL_BOTH);
    int GetGridLines() const { return m_nGridLines; }
    void ResetScrollBars();
    void EnableScrollBars(int nBar, BOOL bEnable = TRUE);
    int GetScrollPos32(int nBar, BOOL bGetTrackPos = FALSE);
    BOOL SetScrollPos32(int nBar, int nPos, BOOL bRedraw = TRUE);
    void EnsureVisible(int nRow, int nCol);
    void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }
    static int GetMouseScrollLines();
    // A settings change: the system colours as on WM_SYSCOLORCHANGE, then the wheel lines read
    // again. Not in the message map; an owner may pass the message on.
    void OnSettingChange(UINT uFlags, const char* lpszSection);
    void EraseBkgnd(CDC* pDC);

    // ---- clipboard, printing and files ----
    void Print(CDC* pPrinterDC = nullptr);
    void SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin, int nRightMargin,
                            int nTopMargin, int nBottomMargin, int nGap);
    void GetPrintMarginInfo(int& nHeaderHeight, int& nFooterHeight, int& nLeftMargin, int& nRightMargin,
                            int& nTopMargin, int& nBottomMargin, int& nGap) const;
    BOOL Save(const char* filename, char chSeparator = ',');
    BOOL LoadFromTextFile(const char* szFileName, char chSeparator = ',');
    BOOL PasteTextToGrid(CCellID cell, COleDataObject* pDataObject, BOOL bSelectPastedCells = TRUE);

    // ---- small accessors ----
    void SetImageList(CImageList* pList) { m_pImageList = pList; }
    CImageList* GetImageList() const { return m_pImageList; }
    void SetTrackFocusCell(BOOL bTrack) { m_bTrackFocusCell = bTrack; }
    BOOL GetTrackFocusCell() const { return m_bTrackFocusCell; }
    void SetFrameFocusCell(BOOL bFrame) { m_bFrameFocus = bFrame; }
    BOOL GetFrameFocusCell() const { return m_bFrameFocus; }
    void SetShadedPrintOut(BOOL bEnable = TRUE) { m_bShadedPrintOut = bEnable; }
    BOOL GetShadedPrintOut() const { return m_bShadedPrintOut; }
    void SetTitleTipBackClr(COLORREF clr = CLR_DEFAULT) { m_crTTipBackClr = clr; }
    COLORREF GetTitleTipBackClr() const { return m_crTTipBackClr; }
    void SetTitleTipTextClr(COLORREF clr = CLR_DEFAULT) { m_crTTipTextClr = clr; }
    COLORREF GetTitleTipTextClr() const { return m_crTTipTextClr; }
    void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
    BOOL IsEditable() const { return m_bEditable; }
    void SetListMode(BOOL bEnableListMode = TRUE);
    BOOL GetListMode() const { return m_bListMode; }
    void SetSingleRowSelection(BOOL bSing = TRUE) { m_bSingleRowSelection = bSing; }
    // Holds only in list mode. After SetSingleRowSelection(TRUE) this still answers FALSE until
    // list mode is on, while the column counterpart below has no such condition.
    BOOL GetSingleRowSelection() const { return m_bSingleRowSelection && m_bListMode; }
    void SetSingleColSelection(BOOL bSing = TRUE) { m_bSingleColSelection = bSing; }
    BOOL GetSingleColSelection() const { return m_bSingleColSelection; }
    // The selection is reset on both sides of the switch, once under the old setting and once
    // under the new one, so a change in either direction does not start from the former selection.
    void EnableSelection(BOOL bEnable = TRUE) { ResetSelectedRange(); m_bEnableSelection = bEnable; ResetSelectedRange(); }
    BOOL IsSelectable() const { return m_bEnableSelection; }
    void SetFixedColumnSelection(BOOL bSelect) { m_bFixedColumnSelection = bSelect; }
    BOOL GetFixedColumnSelection() const { return m_bFixedColumnSelection; }
    void SetFixedRowSelection(BOOL bSelect) { m_bFixedRowSelection = bSelect; }
    BOOL GetFixedRowSelection() const { return m_bFixedRowSelection; }
    void SetHeaderSort(BOOL bSortOnClick = TRUE) { m_bSortOnClick = bSortOnClick; }
    BOOL GetHeaderSort() const { return m_bSortOnClick; }
    void SetAutoSizeStyle(UINT nStyle = GVS_BOTH) { m_nAutoSizeColumnStyle = nStyle; }
    UINT GetAutoSizeStyle() const { return m_nAutoSizeColumnStyle; }
    void EnableDragAndDrop(BOOL bAllow = TRUE) { m_bAllowDragAndDrop = bAllow; }
    BOOL GetDragAndDrop() const { return m_bAllowDragAndDrop; }
    void SetRowResize(BOOL bResize = TRUE) { m_bAllowRowResize = bResize; }
    BOOL GetRowResize() const { return m_bAllowRowResize; }
    void SetColumnResize(BOOL bResize = TRUE) { m_bAllowColumnResize = bResize; }
    BOOL GetColumnResize() const { return m_bAllowColumnResize; }
    void EnableHiddenColUnhide(BOOL bEnable = TRUE) { m_bHiddenColUnhide = bEnable; }
    void EnableHiddenRowUnhide(BOOL bEnable = TRUE) { m_bHiddenRowUnhide = bEnable; }
    void EnableColumnHide(BOOL bEnable = TRUE) { m_bAllowColHide = bEnable; }
    void EnableRowHide(BOOL bEnable = TRUE) { m_bAllowRowHide = bEnable; }
    void EnableTitleTips(BOOL bEnable = TRUE) { m_bTitleTips = bEnable; }
    BOOL GetTitleTips() const { return m_bTitleTips; }
    void SetHandleTabKey(BOOL bHandle = TRUE) { m_bHandleTabKey = bHandle; }
    BOOL GetHandleTabKey() const { return m_bHandleTabKey; }
    void SetDoubleBuffering(BOOL bBuffer = TRUE) { m_bDoubleBuffer = bBuffer; }
    BOOL GetDoubleBuffering() const { return m_bDoubleBuffer; }
    // The colour of the client area beyond the last column and below the last row. This and the
    // line colour are only stored, so call Refresh afterwards to see them; SetGridLines, by
    // contrast, repaints by itself.
    void SetGridBkColor(COLORREF clr) { m_crGridBkColour = clr; }
    COLORREF GetGridBkColor() const { return m_crGridBkColour; }
    void SetGridLineColor(COLORREF clr) { m_crGridLineColour = clr; }
    COLORREF GetGridLineColor() const { return m_crGridLineColour; }
    void SetTextColor(COLORREF clr) { m_cellDefault.SetTextClr(clr); }
    COLORREF GetTextColor() const { return m_cellDefault.GetTextClr(); }
    // Reaches further than the text: EraseBkgnd fills the area of the non-fixed cells with the
    // background of the default cell.
    void SetTextBkColor(COLORREF clr) { m_cellDefault.SetBackClr(clr); }
    COLORREF GetTextBkColor() const { return m_cellDefault.GetBackClr(); }
    // The text colour of the three fixed default cells.
    void SetFixedTextColor(COLORREF clr);
    // Reads one of the three fixed default cells. They agree as long as the colour is set through
    // SetFixedTextColor, not on a single default cell.
    COLORREF GetFixedTextColor() const { return m_cellFixedRowDef.GetTextClr(); }
    int GetMouseMode() const { return m_MouseMode; }
    BOOL IsRedrawAllowed() const { return m_bAllowDraw; }
    // A combination of GVL_HORZ and GVL_VERT for the bars now shown: 0 for none, 1 for the
    // horizontal one, 2 for the vertical one, 3 for both.
    int GetScrollBarState() const { return m_nBarState; }

    // ---- overridables ----
    virtual void CutSelectedText();
    virtual COleDataSource* CopyTextFromGrid();
    // The overridable form, which hands over to the CCellID overload. A derived class that
    // overrides it hides that other overload under the same name, unless it brings it back with a
    // using declaration.
    virtual BOOL PasteTextToGrid(int nRow, int nCol, COleDataObject* pDataObject, BOOL bSelectPastedCells)
    { return PasteTextToGrid(CCellID(nRow, nCol), pDataObject, bSelectPastedCells); }
    virtual void OnBeginDrag();
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditSelectAll();
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndEditCell(int nRow, int nCol, CString str);
    virtual void PrintFixedRowCells(int nStartColumn, int nStopColumn, int& row, CRect& rect, CDC* pDC, BOOL& bFirst);
    void PrintCellWithLines(CDC* pDC, int row, int col, const CRect& rect, BOOL bTopLine, BOOL bLeftLine);
    virtual void PrintColumnHeadings(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintHeader(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintFooter(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintRowButtons(CDC* pDC, CPrintInfo* pInfo);
    // The base has no picture to offer and leaves *pHotSpot untouched. An override that returns an
    // image list has to fill in the hot spot as well.
    virtual HIMAGELIST CreateDragImage(CPoint* pHotSpot) { (void)pHotSpot; return nullptr; }
    virtual void OnFixedColumnClick(CCellID& cell);
    virtual void OnFixedRowClick(CCellID& cell);
    virtual void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar);
    virtual BOOL ValidateEdit(int nRow, int nCol, const char* str);
    // Called before anything that shifts the cells: OnSize and ScrollStep both end the editing
    // first, because the editor was placed over a cell at its old position.
    virtual void EndEditing();
    virtual void OnDraw(CDC* pDC);
    // Overridable together with DestroyCell. A derived class that obtains its cells in another way
    // has to override both, so that each cell is given back the way it was made.
    virtual CGridCellBase* CreateCell(int nRow, int nCol);
    virtual void DestroyCell(int nRow, int nCol);

    void PreSubclassWindow() override;

    // Zero has none of the GVS_ bits, so it can be told from a real choice of header, data or
    // both. It may stand after its use in the default arguments above, since those are looked up
    // in the complete class.
    static const UINT GVS_DEFAULT = 0;

protected:
    // One row of the table. Since the table holds pointers to such arrays, whole rows can change
    // places by moving a pointer while their cells stay where they are.
    typedef CArray<CGridCellBase*, CGridCellBase*> GRID_ROW;
    // Maps the key made by CellKey to the cell itself, so a walk through the map gets the position
    // without taking the key apart. Row 2, column 1 has the key (1 << 32) | 2 = 4294967298. The
    // cast of the row to UINT keeps a negative row from spreading its sign into the column half.
    typedef CMap<ULONGLONG, ULONGLONG, CCellID, const CCellID&> CELL_MAP;

    // Mouse modes.
    enum eMouseModes {
        // The values count up from 0, so MOUSE_SELECT_CELLS, the mode a new grid starts in, is 4.
        // GetMouseMode hands them out as plain numbers, and a mode inserted in the middle would
        // shift those after it.
        MOUSE_NOTHING, MOUSE_SELECT_ALL, MOUSE_SELECT_COL, MOUSE_SELECT_ROW, MOUSE_SELECT_CELLS,
        MOUSE_SCROLLING_CELLS, MOUSE_OVER_ROW_DIVIDE, MOUSE_SIZING_ROW, MOUSE_OVER_COL_DIVIDE,
        MOUSE_SIZING_COL, MOUSE_PREPARE_EDIT, MOUSE_PREPARE_DRAG, MOUSE_DRAGGING
    };

    // The key of a cell in the selected-cell maps.
    static ULONGLONG CellKey(int nRow, int nCol) { return ((ULONGLONG)(UINT)nCol << 32) | (UINT)nRow; }

    BOOL SortTextItems(int nCol, BOOL bAscending, LPARAM data);
    void SetupDefaultCells();
    void ResetStructure();
    BOOL SetTextWithNotify(int nRow, int nCol, const char* str);
    void SelectAllCells();
    void SelectColumns(CCellID currentCell, BOOL bForceRedraw = FALSE, BOOL bSelectCells = TRUE);
    void SelectRows(CCellID currentCell, BOOL bForceRedraw = FALSE, BOOL bSelectCells = TRUE);
    void SelectCells(CCellID currentCell, BOOL bForceRedraw = FALSE, BOOL bSelectCells = TRUE);
    void OnSelecting(const CCellID& currentCell);
    // One attribute of a stored cell through its setter, optionally marking the cell modified;
    // FALSE without such a cell.
    template <class Arg, class Value>
    BOOL SetCellAttribute(int nRow, int nCol, void (CGridCellBase::*pSetter)(Arg), Value value, BOOL bMarkModified);
    // One attribute of a cell through its getter; the fallback when there is no cell.
    template <class Result, class Value>
    Result CellAttribute(int nRow, int nCol, Value (CGridCellBase::*pGetter)() const, Result fallback) const;
    void DrawTrackerLine(const CRect& rect);
    // Draws a block of cells, the first one's top-left corner at origin, skipping rows and columns
    // of no size; with a clip box, cells outside it are passed over and the block ends past it.
    void DrawCells(CDC* pDC, const CCellRange& cells, CPoint origin, const CRect* pClip);
    BOOL HandleKey(UINT nChar);
    CCellID NextCellForKey(UINT nChar, BOOL& bChangeLine);
    void ShowTitleTipFor(const CCellID& cell);
    void ClearAllModifiedBits();
    int PageOfRows(int nFirstRow, int nPageHeight) const;
    CCellRange NonFixedCellRange(LPRECT pRect, BOOL bForceRecalculation, BOOL bUnobstructed);
    // A copy of the selected cells, safe to walk while the selection changes.
    void GetSelectedCells(CArray<CCellID, const CCellID&>& cells) const;

    // Message handlers.
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // One step of a scroll bar (SB_HORZ scrolls columns, SB_VERT rows).
    void ScrollStep(int nBar, UINT nSBCode);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Keys that come before the mouse has visited the grid select all the same.
    void OnSetFocus(CWnd* pOldWnd);
    UINT OnGetDlgCode();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnSysColorChange();
    // Default cells and grid background that follow the system colours take the new ones.
    void TakeSystemColours();
    void OnCaptureChanged(CWnd* pWnd);
    LRESULT OnSetFont(WPARAM hFont, LPARAM lParam);
    LRESULT OnGetFont(WPARAM hFont, LPARAM lParam);
    LRESULT OnImeChar(WPARAM wCharCode, LPARAM lParam);
    void OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateEditCut(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditSelectAll(CCmdUI* pCmdUI);

    // Colours.
    COLORREF m_crGridBkColour, m_crGridLineColour;
    COLORREF m_crWindowText, m_crWindowColour, m_cr3DFace, m_crShadow;
    COLORREF m_crTTipBackClr = CLR_DEFAULT, m_crTTipTextClr = CLR_DEFAULT;

    // Modes and switches.
    BOOL m_bVirtualMode = FALSE;
    LPARAM m_lParam = 0;
    GRIDCALLBACK m_pfnCallback = nullptr;
    int m_nGridLines = GVL_BOTH;
    BOOL m_bEditable = FALSE;
    BOOL m_bModified = FALSE;
    BOOL m_bAllowDragAndDrop = FALSE;
    BOOL m_bListMode = FALSE;
    BOOL m_bSingleRowSelection = TRUE;
    BOOL m_bSingleColSelection = TRUE;
    // While this is FALSE, OnDraw, RedrawCell, InvalidateCellRect, Refresh and EnsureVisible
    // return without effect, and ResetScrollBars only forgets the top-left cell. Paint messages
    // that arrive meanwhile are used up, which is why SetRedraw repaints the whole grid when
    // drawing is allowed again.
    BOOL m_bAllowDraw = TRUE;
    BOOL m_bEnableSelection = TRUE;
    BOOL m_bFixedColumnSelection = TRUE, m_bFixedRowSelection = FALSE;
    BOOL m_bSortOnClick = FALSE;
    BOOL m_bHandleTabKey = TRUE;
    BOOL m_bDoubleBuffer = TRUE;
    BOOL m_bTitleTips = TRUE;
    // Mirrors which scroll bars the window shows. EnableScrollBars trusts it and skips a bar that
    // already has the wanted state, so showing or hiding a bar elsewhere would bring the two out
    // of step.
    int m_nBarState = 0;
    BOOL m_bWysiwygPrinting = FALSE;
    BOOL m_bHiddenColUnhide = TRUE, m_bHiddenRowUnhide = TRUE;
    BOOL m_bAllowColHide = TRUE, m_bAllowRowHide = TRUE;
    BOOL m_bTrackFocusCell = TRUE;
    BOOL m_bFrameFocus = TRUE;
    UINT m_nAutoSizeColumnStyle = GVS_BOTH;

    // Sizes.
    int m_nRows = 0, m_nFixedRows = 0, m_nCols = 0, m_nFixedCols = 0;
    // Sizes in pixels. Zero means hidden; the entry stays in the array, so the indexes of the
    // other rows and columns do not change.
    CArray<UINT, UINT> m_arRowHeights, m_arColWidths;
    // The last scroll position of each bar's range, which is the size of the scrolling cells less
    // one, or 0 when the bar is not needed. ResetScrollBars sets them and ScrollStep uses them as
    // its upper limit.
    int m_nVScrollMax = 0, m_nHScrollMax = 0;

    // Cells.
    CRuntimeClass* m_pRtcDefault;
    // Held by value, so pointers from GetDefaultCell stay good for the life of the grid and must
    // not be deleted.
    CGridDefaultCell m_cellDefault, m_cellFixedColDef, m_cellFixedRowDef, m_cellFixedRowColDef;
    CFont m_PrinterFont;
    // The pointer from SetImageList as it came, with no copy of the list, so the list must live as
    // long as the grid may draw from it.
    CImageList* m_pImageList = nullptr;
    // Indexed by row first and then, inside the GRID_ROW, by column.
    CArray<GRID_ROW*, GRID_ROW*> m_RowData;

    // Mouse and keyboard.
    int m_MouseMode = MOUSE_SELECT_CELLS;
    BOOL m_bLMouseButtonDown = FALSE, m_bRMouseButtonDown = FALSE;
    CPoint m_LeftClickDownPoint, m_LastMousePoint;
    CCellID m_LeftClickDownCell, m_SelectionStartCell;
    // A row of -1 in m_idTopLeftCell marks it as stale. SetScrollPos32 and ResetScrollBars set it
    // so that the next GetTopleftNonFixedCell works the cell out anew. Code that changes the
    // scroll position in another way must do the same, or painting goes on from the old cell.
    CCellID m_idCurrentCell, m_idTopLeftCell;
    UINT_PTR m_nTimerID = 0;
    int m_nTimerInterval = 25;
    int m_nResizeCaptureRange = 3;
    BOOL m_bAllowRowResize = TRUE, m_bAllowColumnResize = TRUE;
    // Lines to scroll for one wheel notch; -1 stands for a whole page, see OnMouseWheel.
    int m_nRowsPerWheelNotch;

    // Selection.
    CELL_MAP m_SelectedCellMap, m_PrevSelectedCellMap;

    CTitleTip m_TitleTip;
    CCellID m_LastDragOverCell;
    // Registered from OnSize, since it needs the window to exist.
    CGridDropTarget m_DropTarget;

    // Printing.
    CSize m_CharSize;
    int m_nPageHeight = 0;
    CSize m_LogicalPageSize, m_PaperSize;
    int m_nPageWidth = 0;
    int m_nPrintColumn = 0, m_nCurrPrintRow = 0;
    int m_nNumPages = 0, m_nPageMultiplier = 1;
    BOOL m_bShadedPrintOut = TRUE;
    int m_nHeaderHeight = 2, m_nFooterHeight = 2, m_nLeftMargin = 4, m_nRightMargin = 4;
    int m_nTopMargin = 1, m_nBottomMargin = 1, m_nGap = 1;

    // Sorting.
    BOOL m_bAscending = TRUE;
    // A column of -1 is no valid index and means that no sort column is set.
    int m_nSortColumn = -1;
    PFNLVCOMPARE m_pfnCompare = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    // The resize mode a point over a column or row divider gives (as far as resizing is allowed),
    // else MOUSE_NOTHING; and the cursor that shows a mode.
    int DividerModeAt(CPoint point);
    static LPCTSTR DividerCursor(int nMode);
};
