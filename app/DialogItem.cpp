/*
 * Fills in the record of one dialog control, turning its pixel rectangle into the dialog units a
 * template stores.
 */
#include "app/DialogItem.h"

void CDialogItem::PixelsToDialogUnits(const RECT& rc, short& x, short& y, short& cx, short& cy)
{
    LONG nBase = ::GetDialogBaseUnits();
    int nBaseX = LOWORD(nBase), nBaseY = HIWORD(nBase);
    x = (short)(rc.left * 4 / nBaseX);
    y = (short)(rc.top * 8 / nBaseY);
    // Whole-number division drops the fraction: with base units 8 and 16, a button of 75 by 23
    // pixels becomes 37 by 11 units.
    cx = (short)((rc.right - rc.left) * 4 / nBaseX);
    cy = (short)((rc.bottom - rc.top) * 8 / nBaseY);
}

void CDialogItem::Initialize(DWORD dwClass, UINT nID, const RECT* pRect, const char* pszText, DWORD dwStyle)
{
    RECT rc = {};
    if (pRect)
        rc = *pRect;
    PixelsToDialogUnits(rc, m_x, m_y, m_cx, m_cy);
    m_dwStyle = dwStyle;
    m_dwExtendedStyle = 0;
    m_wId = (WORD)nID;
    m_dwClass = dwClass;
    ::lstrcpynA(m_szText, pszText ? pszText : "", sizeof m_szText);
}
