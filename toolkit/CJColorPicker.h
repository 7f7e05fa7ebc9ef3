#pragma once
// CCJColorPicker: an owner-drawn button showing a colour swatch and a drop-down arrow;
// a click opens CCJColorPopup below it. The popup's reports go on to the parent as
// CPN_ messages (wParam the colour, lParam the button's control id).
#include "framework/Button.h"
#include "framework/String.h"

class CDataExchange;

const UINT CPN_SELCHANGE = WM_USER + 1001;     // a colour hovered
const UINT CPN_DROPDOWN = WM_USER + 1002;      // the popup opened (to the parent only)
const UINT CPN_CLOSEUP = WM_USER + 1003;       // the popup closed (to the parent only)
const UINT CPN_SELENDOK = WM_USER + 1004;      // a colour accepted
const UINT CPN_SELENDCANCEL = WM_USER + 1005;  // the choice cancelled

class CCJColorPicker : public CButton
{
    DECLARE_DYNCREATE(CCJColorPicker)
public:
    enum { modeText = 1, modeBackground = 2 };

    CCJColorPicker();

    BOOL m_bPopupOpen = FALSE;
    BOOL m_bFollowHover = FALSE;  // hovering in the popup changes the swatch too
    COLORREF m_clrBack;           // CLR_DEFAULT draws button face
    COLORREF m_clrText;           // CLR_DEFAULT draws black
    int m_nMode = modeBackground;
    CRect m_rectArrow;
    CString m_strAutoLabel = "Automatic";
    CString m_strMoreLabel = "Customize...";

    // The colour the picker edits: the text colour in text mode, else the background.
    COLORREF GetColor() const { return m_nMode == modeText ? m_clrText : m_clrBack; }
    void SetColor(COLORREF clr);
    void SetBkColor(COLORREF clr);
    void SetTextColor(COLORREF clr);

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClicked();
    LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);

protected:
    void SetWindowSize();
    void StoreColor(COLORREF clr);
    void RedrawIfCreated();
    LRESULT SendToParent(UINT message, COLORREF clr);
    void CloseWith(UINT message, COLORREF clr);
    void DrawArrow(CDC* pDC, const CRect& rect, BOOL bPushed, BOOL bDisabled);
    DECLARE_MESSAGE_MAP()
};

void DDX_ColorButton(CDataExchange* pDX, int nIDC, COLORREF& crColor);
