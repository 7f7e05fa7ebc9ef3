#pragma once
// The undo and redo record of a text buffer: insertions and deletions with
// their bytes, grouped so that one undo takes back a typed run or a group the
// caller opened.
#include <string>
#include <vector>

struct SUndoAction
{
    bool bInsert;
    int nPos;
    std::string strData;
    bool bStartsGroup;  // undo stops after taking back this action
    bool bCoalesce;     // a typed character or a single deletion by key
};

class CUndoHistory
{
public:
    // Records an edit; typed edits next to the last typed edit join its group.
    void Record(bool bInsert, int nPos, const char* pData, int nLength, bool bCoalesce);
    void BeginGroup();
    void EndGroup();
    // Typed edits after this start a group of their own.
    void BreakCoalescing() { m_bBreak = true; }
    void Clear();

    bool CanUndo() const { return m_nCurrent > 0; }
    bool CanRedo() const { return m_nCurrent < (int)m_actions.size(); }
    // The actions of the group to take back, last one first.
    std::vector<SUndoAction> TakeUndoGroup();
    // The actions of the group to do again, in order.
    std::vector<SUndoAction> TakeRedoGroup();

    bool IsAtSavePoint() const { return m_nCurrent == m_nSavePoint; }
    void SetSavePoint() { m_nSavePoint = m_nCurrent; }

private:
    std::vector<SUndoAction> m_actions;
    int m_nCurrent = 0;    // actions before it are done
    int m_nSavePoint = 0;
    int m_nGroupDepth = 0;
    bool m_bGroupStarted = false;
    bool m_bBreak = false;
};
