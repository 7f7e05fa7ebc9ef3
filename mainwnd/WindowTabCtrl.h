#pragma once
// The folder tab strip inside the tabs bar: one owner-drawn tab per folder. Selecting
// a tab makes its folder current; a right click offers the Folders menu.
#include "framework/Font.h"
#include "framework/TabCtrl.h"

class CWindowTabCtrl : public CTabCtrl
{
    DECLARE_DYNAMIC(CWindowTabCtrl)
public:
    CWindowTabCtrl();
    ~CWindowTabCtrl() override;

    void PreSubclassWindow() override;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    // Stores the shown note and shows the folder of the selected tab.
    void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);

    BYTE m_bDrawImages;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CFont m_fontSelected;
    CFont m_fontNormal;
    COLORREF m_clrSelected;
    COLORREF m_clrNormal;
};
