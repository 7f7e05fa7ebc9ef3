/*
 * Keeps edits in one list, with m_nCurrent as the border between what can be undone and what can
 * be redone. Record adds at the border or lengthens the last typed edit, and the two Take methods
 * move the border by a group and hand out copies. Applying those copies to the text is left to the
 * caller.
 */
#include "scilexer/UndoHistory.h"

void CUndoHistory::Record(bool bInsert, int nPos, const char* pData, int nLength, bool bCoalesce)
{
    m_actions.resize(m_nCurrent);  // a new edit drops what could be redone
    // The saved state lay among the dropped edits and can't be reached again; m_nCurrent is never
    // -1.
    if (m_nSavePoint > m_nCurrent)
        m_nSavePoint = -1;
    bool bStartsGroup = m_nGroupDepth == 0 || !m_bGroupStarted;
    if (m_nGroupDepth > 0)
        m_bGroupStarted = true;
    // At the save point nothing is joined, since a longer last action would change the saved state
    // unnoticed.
    if (!m_actions.empty() && m_nSavePoint != m_nCurrent && bCoalesce && m_nGroupDepth == 0 && !m_bBreak)
    {
        SUndoAction& last = m_actions.back();
        if (last.bCoalesce && last.bInsert == bInsert)
        {
            if (bInsert && last.nPos + (int)last.strData.size() == nPos)
            {
                last.strData.append(pData, nLength);
                return;
            }
            if (!bInsert && last.nPos == nPos)  // Delete key
            {
                last.strData.append(pData, nLength);
                return;
            }
            // Backspace at 5 after one at 6: 5 + 1 == 6, so the byte goes in front.
            if (!bInsert && nPos + nLength == last.nPos)  // Backspace
            {
                last.strData.insert(0, pData, nLength);
                last.nPos = nPos;
                return;
            }
        }
    }
    m_bBreak = false;
    m_actions.push_back({ bInsert, nPos, std::string(pData, nLength), bStartsGroup, bCoalesce });
    m_nCurrent = (int)m_actions.size();
}

void CUndoHistory::BeginGroup()
{
    if (m_nGroupDepth++ == 0)
        m_bGroupStarted = false;
}

void CUndoHistory::EndGroup()
{
    if (m_nGroupDepth > 0)
        --m_nGroupDepth;
    m_bBreak = true;
}

void CUndoHistory::Clear()
{
    m_actions.clear();
    m_nCurrent = 0;
    m_nSavePoint = 0;
    m_bBreak = false;
}

std::vector<SUndoAction> CUndoHistory::TakeUndoGroup()
{
    std::vector<SUndoAction> group;
    while (m_nCurrent > 0)
    {
        const SUndoAction& action = m_actions[--m_nCurrent];
        group.push_back(action);
        if (action.bStartsGroup)
            break;
    }
    // Typing after an undo must not lengthen an action recorded before it.
    m_bBreak = true;
    return group;
}

std::vector<SUndoAction> CUndoHistory::TakeRedoGroup()
{
    std::vector<SUndoAction> group;
    while (m_nCurrent < (int)m_actions.size())
    {
        group.push_back(m_actions[m_nCurrent++]);
        if (m_nCurrent < (int)m_actions.size() && m_actions[m_nCurrent].bStartsGroup)
            break;
    }
    m_bBreak = true;
    return group;
}
