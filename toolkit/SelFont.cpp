/*
 * Keeps the font the DC had before the first selection, however many follow, and puts that one
 * back on Restore.
 */
#include "toolkit/SelFont.h"

void CSelFont::SelectHandle(HFONT hFont)
{
    HGDIOBJ hOld = m_pDC->SelectObject((HGDIOBJ)hFont);
    if (!m_hOldFont)
        m_hOldFont = hOld;
}

void CSelFont::Select(HFONT hFont)
{
    if (!hFont)
        return;
    SelectHandle(hFont);
    m_font.SetFont(hFont);  // after selecting: an owned font may have been the selected one
}

BOOL CSelFont::Select(const LOGFONT& lf)
{
    HFONT hFont = ::CreateFontIndirectA(&lf);
    if (!hFont)
        return FALSE;
    SelectHandle(hFont);
    m_font.TakeOver(hFont);
    return TRUE;
}

void CSelFont::Restore()
{
    // The old font goes back first, since GDI does not delete a font still selected into a DC.
    if (m_hOldFont)
        m_pDC->SelectObject(m_hOldFont);
    m_hOldFont = nullptr;
    m_font.SetFont(nullptr);
}
