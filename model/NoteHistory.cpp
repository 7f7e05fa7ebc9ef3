/*
 * Keeps a folder's visited notes as held references; entries whose notes are gone stay until
 * GetSize removes them.
 */
#include "model/NoteHistory.h"
#include <algorithm>

void CNoteHistory::Add(XMLelement* pNote)
{
    m_entries.emplace_back(m_pFolder, pNote);
}

int CNoteHistory::GetSize()
{
    // Removal shifts later entries down, so indexes taken before this call may no longer match.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const CHeldNote& entry) { return entry.Get() == nullptr; }),
                    m_entries.end());
    return (int)m_entries.size();
}

XMLelement* CNoteHistory::operator[](int nIndex) const
{
    return m_entries.at((size_t)nIndex).Get();
}

void CNoteHistory::RemoveAt(int nIndex)
{
    m_entries.erase(m_entries.begin() + nIndex);
}
