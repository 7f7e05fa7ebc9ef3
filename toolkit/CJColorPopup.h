#pragma once
// CCJColorPopup: the popup of a CCJColorPicker: an "Automatic" box, 40 named colours
// with tooltips and a "Customize..." box that opens the colour dialog. It reports to
// the picker with CPN_ messages, captures the mouse while open and deletes itself once
// its window is gone.
#include <windows.h>
#include <commdlg.h>
#include "framework/Font.h"
#include "framework/Palette.h"
#include "framework/String.h"
#include "framework/ToolTipCtrl.h"
#include "framework/Wnd.h"

class CCJColorPicker;
class CDC;

class CCJColorPopup : public CWnd
{
public:
    enum { boxNone = -1, boxCustom = -2, boxDefault = -3 };
    static constexpr int kColourCount = 40;

    // Creates the popup at the screen point; a null text takes its default label, an
    // empty text removes its box.
    CCJColorPopup(CPoint point, COLORREF crColor, CCJColorPicker* pPicker, const char* szDefaultText = nullptr,
                  const char* szCustomText = nullptr);

    static COLORREF GetTableColour(int nIndex);
    static const char* GetTableName(int nIndex);
    // The colour of the "Automatic" box.
    static COLORREF GetAutomaticColour() { return ::GetSysColor(COLOR_WINDOW); }
    // The colour dialog; tests put their own in.
    static BOOL(WINAPI* s_pfnChooseColor)(LPCHOOSECOLORA);

    int GetHotBox() const { return m_nHot; }
    int GetChosenBox() const { return m_nChosen; }
    COLORREF GetCurrentColour() const { return m_clrCurrent; }
    // A box's rectangle in client co-ordinates (colour index or boxCustom/boxDefault).
    BOOL GetBoxRect(int nBox, CRect& rect) const;
    int GetToolCount() const { return m_tooltip.GetToolCount(); }
    // Paints the whole popup.
    void DrawAll(CDC* pDC);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override { delete this; }

    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);

protected:
    int m_nColours = kColourCount;
    int m_nColumns = 10;
    int m_nRows = 4;
    int m_nCellPixels = 18;
    int m_nEdge;
    int m_nHot = boxNone;
    int m_nChosen = boxNone;
    CString m_strAutoLabel, m_strMoreLabel;
    CRect m_rectCustom, m_rectDefault, m_rectWindow;
    CFont m_font;
    CPalette m_palette;
    COLORREF m_clrInitial, m_clrCurrent;
    CToolTipCtrl m_tooltip;
    CCJColorPicker* m_pPicker;

    void SetWindowSize();
    void CreateToolTips();
    int FindChosenBox(COLORREF clr) const;
    int BoxAt(CPoint point) const;
    int NextBox(UINT nChar) const;
    void ChangeHot(int nBox);
    void EndSelection(UINT message);
    void DrawBox(CDC* pDC, int nBox);
    void DrawBoxEdge(CDC* pDC, int nBox, CRect rect);
    DECLARE_MESSAGE_MAP()
};
