/*
 * Starts the default cell with the system's message font and derives its margin, width and height
 * from whatever font is set, so a later SetFont overwrites sizes given through SetWidth and
 * SetHeight.
 */
#include "toolkit/GridDefaultCell.h"
#include "framework/DC.h"

IMPLEMENT_DYNCREATE(CGridDefaultCell, CGridCell)

CGridDefaultCell::CGridDefaultCell()
{
    m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        SetFont(&ncm.lfMessageFont);
}

void CGridDefaultCell::SetFont(const LOGFONT* plf)
{
    if (!plf)
        return;
    m_Font.DeleteObject();
    m_Font.CreateFontIndirect(plf);
    CGridCell::SetFont(plf);

    HDC hScreen = ::GetDC(nullptr);
    // Without a screen DC nothing can be measured, so fixed sizes are used.
    if (!hScreen) {
        m_nMargin = 3;
        m_nWidth = 40;
        m_nHeight = 16;
        return;
    }
    HGDIOBJ hOld = ::SelectObject(hScreen, m_Font.GetSafeHandle());
    SIZE blank = {}, sample = {};
    ::GetTextExtentPoint32A(hScreen, " ", 1, &blank);
    ::GetTextExtentPoint32A(hScreen, " XXXXXXXXXXXX ", 14, &sample);
    ::SelectObject(hScreen, hOld);
    ::ReleaseDC(nullptr, hScreen);
    m_nMargin = blank.cx;
    m_nWidth = sample.cx;
    // Half a line is added as spacing: text 16 high gives 16 * 3 / 2 = 24.
    m_nHeight = sample.cy * 3 / 2;
}

CFont* CGridDefaultCell::GetFontObject() const
{
    return m_Font.GetSafeHandle() ? const_cast<CFont*>(&m_Font) : nullptr;
}
