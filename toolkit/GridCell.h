/*
 * Holds one grid cell's values behind the virtual getters that the base class draws, measures and
 * prints with. Colours come back raw, so a caller can meet CLR_DEFAULT and has to resolve it,
 * whereas format, font and margin are resolved in their getters.
 */
#pragma once
// CGridCell: the ordinary cell of a grid with its own text, data, image and attributes;
// an unset attribute falls back to the grid's default cell.
#include "toolkit/GridCellBase.h"

class CGridCell : public CGridCellBase
{
    DECLARE_DYNCREATE(CGridCell)
public:
    CGridCell();
    ~CGridCell() override;

    // A memberwise copy would leave two cells deleting the same LOGFONT. The base operator goes
    // through the setters instead, so the font is duplicated and the edit state is not taken over.
    void operator=(const CGridCell& cell)
    {
        if (this != &cell)
            CGridCellBase::operator=(cell);
    }
    using CGridCellBase::operator=;

    void SetText(const char* szText) override { m_strText = szText ? szText : ""; }
    void SetImage(int nImage) override { m_nImage = nImage; }
    void SetData(LPARAM lParam) override { m_lParam = lParam; }
    void SetFormat(DWORD nFormat) override { m_nFormat = nFormat; }
    void SetTextClr(COLORREF clr) override { m_crFgClr = clr; }
    void SetBackClr(COLORREF clr) override { m_crBkClr = clr; }
    void SetFont(const LOGFONT* plf) override;
    void SetMargin(UINT nMargin) override { m_nMargin = nMargin; }
    void SetGrid(CGridCtrl* pGrid) override { m_pGrid = pGrid; }

    const char* GetText() const override { return m_strText; }
    int GetImage() const override { return m_nImage; }
    LPARAM GetData() const override { return m_lParam; }
    DWORD GetFormat() const override;
    COLORREF GetTextClr() const override { return m_crFgClr; }
    COLORREF GetBackClr() const override { return m_crBkClr; }
    const LOGFONT* GetFont() const override;
    CFont* GetFontObject() const override;
    CGridCtrl* GetGrid() const override { return m_pGrid; }
    CWnd* GetEditWnd() const override { return m_pEditWnd; }
    UINT GetMargin() const override;

    BOOL IsDefaultFont() const override { return m_plfFont == nullptr; }
    BOOL IsEditing() const override { return m_bEditing; }

    void Reset() override;
    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    void EndEdit() override;
    void OnEndEdit() override;

protected:
    CString m_strText;
    LPARAM m_lParam = 0;
    int m_nImage = -1;
    // With every bit set the format counts as unset; m_nMargin uses the same mark.
    DWORD m_nFormat = (DWORD)-1;
    COLORREF m_crFgClr = CLR_DEFAULT;
    COLORREF m_crBkClr = CLR_DEFAULT;
    // Owned by the cell; null means that the default cell's font applies.
    LOGFONT* m_plfFont = nullptr;
    UINT m_nMargin = (UINT)-1;
    BOOL m_bEditing = FALSE;
    CGridCtrl* m_pGrid = nullptr;
    // Set by Edit and cleared by OnEndEdit, which does not delete the window.
    CWnd* m_pEditWnd = nullptr;
};
