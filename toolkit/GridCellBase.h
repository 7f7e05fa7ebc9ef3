#pragma once
// CGridCellBase: the abstract cell of a grid. It keeps the state word; drawing,
// measuring and printing work through the virtual attribute getters.
#include <windows.h>
#include <commctrl.h>
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Types.h"

class CDC;
class CFont;
class CWnd;
class CGridCtrl;

// Cell state bits.
const DWORD GVIS_FOCUSED = 0x01;
const DWORD GVIS_SELECTED = 0x02;
const DWORD GVIS_DROPHILITED = 0x04;
const DWORD GVIS_READONLY = 0x08;
const DWORD GVIS_FIXED = 0x10;
const DWORD GVIS_FIXEDROW = 0x20;
const DWORD GVIS_FIXEDCOL = 0x40;
const DWORD GVIS_MODIFIED = 0x80;

// The colour of a selected cell's background.
const COLORREF GRID_SELECTED_BKCLR = RGB(102, 153, 204);

class CGridCellBase : public CObject
{
    DECLARE_DYNAMIC(CGridCellBase)
public:
    CGridCellBase() = default;
    CGridCellBase(const CGridCellBase&) = delete;

    virtual void SetText(const char* szText) = 0;
    virtual void SetImage(int nImage) = 0;
    virtual void SetData(LPARAM lParam) = 0;
    virtual void SetState(DWORD nState) { m_nState = nState; }
    virtual void SetFormat(DWORD nFormat) = 0;
    virtual void SetTextClr(COLORREF clr) = 0;
    virtual void SetBackClr(COLORREF clr) = 0;
    virtual void SetFont(const LOGFONT* plf) = 0;
    virtual void SetMargin(UINT nMargin) = 0;
    virtual void SetGrid(CGridCtrl* pGrid) = 0;
    virtual void SetCoords(int /*nRow*/, int /*nCol*/) {}

    virtual const char* GetText() const = 0;
    virtual const char* GetTipText() const { return GetText(); }
    virtual int GetImage() const = 0;
    virtual LPARAM GetData() const = 0;
    virtual DWORD GetState() const { return m_nState; }
    virtual DWORD GetFormat() const = 0;
    virtual COLORREF GetTextClr() const = 0;
    virtual COLORREF GetBackClr() const = 0;
    virtual const LOGFONT* GetFont() const = 0;
    virtual CFont* GetFontObject() const = 0;
    virtual CGridCtrl* GetGrid() const = 0;
    virtual CWnd* GetEditWnd() const = 0;
    virtual UINT GetMargin() const = 0;
    virtual CGridCellBase* GetDefaultCell() const;

    virtual BOOL IsDefaultFont() const = 0;
    virtual BOOL IsEditing() const = 0;
    virtual BOOL IsFocused() const { return (m_nState & GVIS_FOCUSED) != 0; }
    virtual BOOL IsFixed() const { return (m_nState & GVIS_FIXED) != 0; }
    virtual BOOL IsFixedCol() const { return (m_nState & GVIS_FIXEDCOL) != 0; }
    virtual BOOL IsFixedRow() const { return (m_nState & GVIS_FIXEDROW) != 0; }
    virtual BOOL IsSelected() const { return (m_nState & GVIS_SELECTED) != 0; }
    virtual BOOL IsReadOnly() const { return (m_nState & GVIS_READONLY) != 0; }
    virtual BOOL IsModified() const { return (m_nState & GVIS_MODIFIED) != 0; }
    virtual BOOL IsDropHighlighted() const { return (m_nState & GVIS_DROPHILITED) != 0; }

    // Copies every attribute through the virtual setters.
    virtual void operator=(const CGridCellBase& cell);
    virtual void Reset() { m_nState = 0; }

    // rect is inclusive of its right and bottom pixel.
    virtual BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE);
    virtual BOOL GetTextRect(LPRECT pRect);
    virtual BOOL GetTipTextRect(LPRECT pRect) { return GetTextRect(pRect); }
    virtual CSize GetTextExtent(const char* szText, CDC* pDC = nullptr);
    virtual CSize GetCellExtent(CDC* pDC);

    virtual BOOL Edit(int /*nRow*/, int /*nCol*/, CRect /*rect*/, CPoint /*point*/, UINT /*nID*/, UINT /*nChar*/)
    { return FALSE; }
    virtual BOOL ValidateEdit(const char* /*str*/) { return TRUE; }
    virtual void EndEdit() {}
    virtual BOOL PrintCell(CDC* pDC, int nRow, int nCol, CRect rect);
    virtual void OnEndEdit() {}

    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseLeave() {}
    virtual void OnClick(CPoint /*ptCellRelative*/) {}
    virtual void OnClickDown(CPoint /*ptCellRelative*/) {}
    virtual void OnRClick(CPoint /*ptCellRelative*/) {}
    virtual void OnDblClick(CPoint /*ptCellRelative*/) {}
    virtual BOOL OnSetCursor();

    // Asks the grid to notify its owner about (nRow, nCol); 0 without a grid.
    LRESULT SendMessageToParent(int nRow, int nCol, int nMessage);

protected:
    DWORD m_nState = 0;

    // The image's size when the grid has an image list that knows the image.
    BOOL GetImageSize(CSize& size) const;
    // The raised edge of a header cell; shrinks rect by one pixel.
    static void DrawRaisedEdge(CDC* pDC, CRect& rect);
};
