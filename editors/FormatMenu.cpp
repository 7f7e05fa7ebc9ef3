/*
 * Builds a popup from a list of names and maps a command id back to its name through its own copy
 * of that list.
 */
#include "editors/FormatMenu.h"

BOOL CFormatMenu::Fill(const std::vector<CString>& names, const CString& strCurrent)
{
    DestroyMenu();
    m_names.clear();
    if (!CreatePopupMenu())
        return FALSE;
    // Ids 200 to 300 leave room for 101 names; later ones are left out.
    for (size_t i = 0; i < names.size() && kFirstId + i <= kLastId; i++)
    {
        m_names.push_back(names[i]);
        AppendMenu(MF_STRING | (names[i] == strCurrent ? MF_CHECKED : MF_UNCHECKED), kFirstId + i, names[i]);
    }
    return TRUE;
}

BOOL CFormatMenu::NameOf(UINT nID, CString& strName) const
{
    // The lower bound is tested first because the unsigned subtraction would wrap.
    if (nID < kFirstId || nID - kFirstId >= m_names.size())
        return FALSE;
    strName = m_names[nID - kFirstId];
    return TRUE;
}
