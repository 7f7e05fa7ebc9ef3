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

    // The tab stays while the shown note holds an edit the note cannot take.
    void OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    // Stores the shown note and shows the folder of the selected tab.
    void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);

    // Look setters; the strip as the program shows it keeps the look its constructor and
    // drawing give it. With bButtons FALSE a button style goes; a flat style once set stays.
    void SetButtonStyle(BOOL bButtons, BOOL bFlat);
    // The selected text colour (replaced at the next drawing of the selected tab), a colour
    // no drawing reads, and the text colour of the other tabs.
    void SetColors(COLORREF clrSelected, COLORREF clrUnused, COLORREF clrNormal);
    // New tab fonts made from the given ones; the one of the greater lfHeight (a signed
    // comparison) is the control's font.
    void SetFonts(CFont* pSelected, CFont* pNormal);
    // A new selected or normal tab font made from the given one, also the control's font.
    void SetTabFont(CFont* pFont, BOOL bSelected);
    // Both tab fonts made anew from the control's font with these weights, italics and
    // underlines; the heavier one is the control's font.
    void SetFontStyles(int nSelectedWeight, BOOL bSelectedItalic, BOOL bSelectedUnderline, int nNormalWeight,
                       BOOL bNormalItalic, BOOL bNormalUnderline);

    BYTE m_bDrawImages;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CFont m_fontSelected;
    CFont m_fontNormal;
    COLORREF m_clrSelected;
    COLORREF m_clrNormal;
    COLORREF m_clrUnused;

private:
    static void Remake(CFont& font, const LOGFONT& lf);
    void UseFont(CFont& font);
};
