#pragma once
// The shortcut editor's list of a command's shortcuts: locked ones drawn greyed.
#include "framework/ListBox.h"

class CAccelListBox : public CListBox
{
    DECLARE_DYNAMIC(CAccelListBox)
public:
    CAccelListBox();
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    COLORREF m_crHighlight, m_crHighlightText, m_crGrayText, m_crWindow;

protected:
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void RepaintSelected();
    DECLARE_MESSAGE_MAP()
};
