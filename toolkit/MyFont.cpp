/*
 * Keeps one font handle with a flag for ownership, which decides in Release whether the font is
 * deleted.
 */
#include "toolkit/MyFont.h"

void CMyFont::Release()
{
    if (m_bOwned)
        DeleteObject();
    m_hObject = nullptr;  // a referred font never entered the handle map
    m_bOwned = FALSE;
}

void CMyFont::SetFont(HFONT hFont)
{
    if (hFont == (HFONT)m_hObject && !m_bOwned)
        return;
    Release();
    m_hObject = hFont;
}

void CMyFont::TakeOver(HFONT hFont)
{
    if (hFont == (HFONT)m_hObject && m_bOwned)
        return;
    // Clearing the handle lets Attach take it without deleting the font first.
    if (hFont == (HFONT)m_hObject)
        m_hObject = nullptr;  // referred until now
    else
        Release();
    if (hFont) {
        Attach(hFont);
        m_bOwned = TRUE;
    }
}
