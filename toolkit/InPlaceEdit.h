#pragma once
// CInPlaceEdit: the edit box over a cell while its text is edited. It ends on Enter,
// Tab, Escape, a leaving arrow key or loss of focus, reports the text to the grid in a
// WM_NOTIFY (LVN_ENDLABELEDIT) and deletes itself after its window is destroyed.
#include "framework/Edit.h"

class CInPlaceEdit : public CEdit
{
    DECLARE_DYNAMIC(CInPlaceEdit)
public:
    CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn, CString sInitText,
                 UINT nFirstChar);

    void EndEdit();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT GetEndKey() const { return m_nLastChar; }

protected:
    void PostNcDestroy() override;
    void OnKillFocus(CWnd* pNewWnd);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();

    int m_nRow;
    int m_nColumn;
    CString m_sInitText;
    UINT m_nLastChar = 0;
    BOOL m_bExitOnArrows;
    CRect m_Rect;

    DECLARE_MESSAGE_MAP()
};
