/*
 * Stores one cell's own attributes and works out what an unset one stands for. Format, margin and
 * font keep a sentinel until set, and their getters then ask the default cell, which is reached
 * through m_pGrid and the fixed bits of the state. Edit opens an edit window and OnEndEdit makes
 * the cell forget it again.
 */
#include "toolkit/GridCell.h"
#include "framework/Font.h"
#include "toolkit/GridCtrl.h"
#include "toolkit/InPlaceEdit.h"

IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)

CGridCell::CGridCell()
{
    Reset();
}

CGridCell::~CGridCell()
{
    delete m_plfFont;
}

void CGridCell::Reset()
{
    CGridCellBase::Reset();
    m_strText.Empty();
    m_nImage = -1;
    m_nFormat = (DWORD)-1;
    m_nMargin = (UINT)-1;
    m_pGrid = nullptr;
    m_bEditing = FALSE;
    m_pEditWnd = nullptr;
    m_crFgClr = CLR_DEFAULT;
    m_crBkClr = CLR_DEFAULT;
    delete m_plfFont;
    m_plfFont = nullptr;
}

// Copies the LOGFONT into a heap block that the cell owns and reuses on later calls; null frees
// the block and returns the cell to the default font.
void CGridCell::SetFont(const LOGFONT* plf)
{
    if (!plf) {
        delete m_plfFont;
        m_plfFont = nullptr;
        return;
    }
    if (!m_plfFont)
        m_plfFont = new LOGFONT;
    *m_plfFont = *plf;
}

DWORD CGridCell::GetFormat() const
{
    if (m_nFormat != (DWORD)-1)
        return m_nFormat;
    CGridCellBase* pDefault = GetDefaultCell();
    return pDefault ? pDefault->GetFormat() : 0;
}

const LOGFONT* CGridCell::GetFont() const
{
    if (m_plfFont)
        return m_plfFont;
    CGridCellBase* pDefault = GetDefaultCell();
    return pDefault ? pDefault->GetFont() : nullptr;
}

UINT CGridCell::GetMargin() const
{
    if (m_nMargin != (UINT)-1)
        return m_nMargin;
    CGridCellBase* pDefault = GetDefaultCell();
    return pDefault ? pDefault->GetMargin() : 0;
}

CFont* CGridCell::GetFontObject() const
{
    if (!m_plfFont) {
        CGridCellBase* pDefault = GetDefaultCell();
        return pDefault ? pDefault->GetFontObject() : nullptr;
    }
    // One object for every cell with its own font, made anew at each request.
    static CFont sharedFont;
    // A pointer handed out earlier is this same object, so it now stands for the new font. Use the
    // result before asking another cell.
    sharedFont.DeleteObject();
    sharedFont.CreateFontIndirect(m_plfFont);
    return &sharedFont;
}

BOOL CGridCell::Edit(int nRow, int nCol, CRect rect, CPoint /*point*/, UINT nID, UINT nChar)
{
    // A further call during an edit passes the typed character to the open window instead of
    // creating a second one.
    if (m_bEditing) {
        if (m_pEditWnd)
            m_pEditWnd->SendMessage(WM_CHAR, nChar);
        return TRUE;
    }
    DWORD dwStyle = ES_LEFT;
    if (GetFormat() & DT_RIGHT)
        dwStyle = ES_RIGHT;
    else if (GetFormat() & DT_CENTER)
        dwStyle = ES_CENTER;
    m_bEditing = TRUE;
    m_pEditWnd = new CInPlaceEdit(m_pGrid, rect, dwStyle, nID, nRow, nCol, GetText(), nChar);
    ::Sleep(100);
    return TRUE;
}

void CGridCell::EndEdit()
{
    if (m_pEditWnd)
        static_cast<CInPlaceEdit*>(m_pEditWnd)->EndEdit();
}

void CGridCell::OnEndEdit()
{
    m_bEditing = FALSE;
    m_pEditWnd = nullptr;
}
