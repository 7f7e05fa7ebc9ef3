/*
 * Keeps a background and a text colour for an owner-drawn button and lets the user change the one
 * m_nMode selects. A click creates the popup, whose messages come back to the handlers here; they
 * store the colour, repaint and tell the parent. SetWindowSize fixes the button's height and the
 * arrow area that DrawItem paints by. m_bPopupOpen keeps the button sunken from the click until
 * the popup's closing message. DDX_ColorButton carries the edited colour between a dialog and its
 * data.
 */
#include "toolkit/CJColorPicker.h"
#include <algorithm>
#include "framework/Brush.h"
#include "framework/DC.h"
#include "framework/Dialog.h"
#include "toolkit/CJColorPopup.h"

IMPLEMENT_DYNCREATE(CCJColorPicker, CButton)

BEGIN_MESSAGE_MAP(CCJColorPicker, CButton)
    ON_WM_CREATE()
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_MESSAGE(CPN_SELCHANGE, OnSelChange)
    ON_MESSAGE(CPN_SELENDOK, OnSelEndOK)
    ON_MESSAGE(CPN_SELENDCANCEL, OnSelEndCancel)
END_MESSAGE_MAP()

CCJColorPicker::CCJColorPicker()
    : m_clrBack(::GetSysColor(COLOR_BTNFACE)), m_clrText(::GetSysColor(COLOR_BTNTEXT))
{
}

void CCJColorPicker::StoreColor(COLORREF clr)
{
    if (m_nMode == modeText)
        m_clrText = clr;
    else
        m_clrBack = clr;
}

void CCJColorPicker::RedrawIfCreated()
{
    if (m_hWnd)
        RedrawWindow();
}

void CCJColorPicker::SetColor(COLORREF clr)
{
    StoreColor(clr);
    RedrawIfCreated();
}

void CCJColorPicker::SetBkColor(COLORREF clr)
{
    m_clrBack = clr;
    RedrawIfCreated();
}

void CCJColorPicker::SetTextColor(COLORREF clr)
{
    m_clrText = clr;
    RedrawIfCreated();
}

// Adds the style without which DrawItem would not be called. The size is set here too, because a
// control taken over from a dialog template was created earlier and OnCreate does not run for it.
void CCJColorPicker::PreSubclassWindow()
{
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    SetWindowSize();
}

int CCJColorPicker::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CButton::OnCreate(lpcs) == -1)
        return -1;
    SetWindowSize();
    return 0;
}

void CCJColorPicker::SetWindowSize()
{
    int cxEdge = ::GetSystemMetrics(SM_CXEDGE), cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    int cxArrow = std::max(5 * cxEdge, ::GetSystemMetrics(SM_CXHTHUMB));
    int cyArrow = std::max(5 * cyEdge, ::GetSystemMetrics(SM_CYVTHUMB));
    int d = std::max(cxArrow, cyArrow);
    CRect rect;
    GetWindowRect(&rect);
    // MoveWindow takes a child's position in its parent's client coordinates.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rect);
    // With edges of 2 and thumbs of 17, d is 17: a width below 38 is raised to 38, and the height
    // becomes 21 whatever it was.
    int width = std::max<int>(rect.Width(), 2 * (cxEdge + d));
    int height = d + 2 * cyEdge;
    MoveWindow(rect.left, rect.top, width, height, TRUE);
    GetClientRect(&rect);
    m_rectArrow = CRect(rect.right - d - cxEdge, cyEdge, rect.right - cxEdge, rect.bottom - cyEdge);
}

// ---- the popup's reports ----

LRESULT CCJColorPicker::SendToParent(UINT message, COLORREF clr)
{
    CWnd* pParent = GetParent();
    return pParent ? pParent->SendMessage(message, clr, GetDlgCtrlID()) : 0;
}

void CCJColorPicker::OnClicked()
{
    m_bPopupOpen = TRUE;
    CRect rect;
    GetWindowRect(&rect);
    // The pointer is not kept: the popup closes itself, and its last message leads to CloseWith.
    new CCJColorPopup(CPoint(rect.left, rect.bottom), GetColor(), this, m_strAutoLabel, m_strMoreLabel);
    SendToParent(CPN_DROPDOWN, GetColor());
}

LRESULT CCJColorPicker::OnSelChange(WPARAM wParam, LPARAM)
{
    // The parent hears of the hover either way. If the swatch follows it, a cancel still puts the
    // old colour back, since the popup then sends its initial colour.
    if (m_bFollowHover)
        SetColor((COLORREF)wParam);
    SendToParent(CPN_SELCHANGE, (COLORREF)wParam);
    return TRUE;
}

// The flag is cleared first so that the repaint in SetColor shows the button raised, and the
// colour is stored before the parent is told, so GetColor is already up to date in its handlers.
// The popup's window still exists at this point.
void CCJColorPicker::CloseWith(UINT message, COLORREF clr)
{
    m_bPopupOpen = FALSE;
    SetColor(clr);
    SendToParent(CPN_CLOSEUP, clr);
    SendToParent(message, clr);
}

LRESULT CCJColorPicker::OnSelEndOK(WPARAM wParam, LPARAM)
{
    CloseWith(CPN_SELENDOK, (COLORREF)wParam);
    return TRUE;
}

LRESULT CCJColorPicker::OnSelEndCancel(WPARAM wParam, LPARAM)
{
    CloseWith(CPN_SELENDCANCEL, (COLORREF)wParam);
    return TRUE;
}

// ---- drawing ----

void CCJColorPicker::DrawArrow(CDC* pDC, const CRect& rect, BOOL bPushed, BOOL bDisabled)
{
    CRect arrow = rect;
    arrow.left = arrow.right - ::GetSystemMetrics(SM_CXHTHUMB);
    if (bPushed)
        arrow.OffsetRect(1, 1);
    ::DrawFrameControl(pDC->m_hDC, &arrow, DFC_SCROLL, DFCS_SCROLLDOWN | (bDisabled ? DFCS_INACTIVE : 0));
    // keep the arrow, not the scroll button's frame
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    CRect frame = arrow;
    pDC->FrameRect(&frame, &face);
    frame.DeflateRect(1, 1);
    pDC->FrameRect(&frame, &face);
    // the separator left of the arrow
    int x = arrow.left - 1;
    pDC->FillSolidRect(x - 1, rect.top + 2, 1, rect.Height() - 4, ::GetSysColor(COLOR_BTNSHADOW));
    pDC->FillSolidRect(x, rect.top + 2, 1, rect.Height() - 4, ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CCJColorPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect = lpDrawItemStruct->rcItem;
    UINT state = lpDrawItemStruct->itemState;
    BOOL bPushed = (state & ODS_SELECTED) || m_bPopupOpen;
    BOOL bDisabled = (state & ODS_DISABLED) != 0;

    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    // Until SetWindowSize has run the arrow area is empty, and the whole button stands in for it.
    CRect arrowArea = m_rectArrow.IsRectEmpty() ? rect : m_rectArrow;
    DrawArrow(pDC, arrowArea, bPushed, bDisabled);
    pDC->DrawEdge(&rect, bPushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    rect.DeflateRect(2, 2);
    if (state & ODS_FOCUS)
        pDC->DrawFocusRect(&rect);
    if (bPushed)
        rect.OffsetRect(1, 1);
    rect.DeflateRect(2, 2);
    // Ends four pixels before the arrow: two for the separator and two as a gap.
    rect.right = arrowArea.right - ::GetSystemMetrics(SM_CXHTHUMB) - 4;

    COLORREF clrSwatch = (bDisabled || m_clrBack == CLR_DEFAULT) ? ::GetSysColor(COLOR_BTNFACE) : m_clrBack;
    CBrush brush(clrSwatch);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CGdiObject* pOldPen = pDC->SelectStockObject(bDisabled ? WHITE_PEN : BLACK_PEN);
    pDC->Rectangle(&rect);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    CString text;
    GetWindowText(text);
    if (text.IsEmpty())
        return;
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (bDisabled) {
        // A highlight copy one pixel down and right, under the shadow-coloured text, gives the
        // engraved look.
        CRect shifted = rect;
        shifted.OffsetRect(1, 1);
        pDC->SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
        pDC->DrawText(text, &shifted, format);
        pDC->SetTextColor(::GetSysColor(COLOR_3DSHADOW));
    } else {
        pDC->SetTextColor(m_clrText == CLR_DEFAULT ? RGB(0, 0, 0) : m_clrText);
    }
    pDC->DrawText(text, &rect, format);
    pDC->SetBkMode(nOldMode);
}

void DDX_ColorButton(CDataExchange* pDX, int nIDC, COLORREF& crColor)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    // Finds only a window already attached to a C++ object, so the control must be subclassed
    // before the exchange. A control of another class is left alone, and crColor keeps its value.
    auto* pPicker = static_cast<CCJColorPicker*>(CWnd::FromHandlePermanent(hWnd));
    if (!pPicker || !pPicker->IsKindOf(RUNTIME_CLASS(CCJColorPicker)))
        return;
    if (pDX->m_bSaveAndValidate)
        crColor = pPicker->GetColor();
    else
        pPicker->SetColor(crColor);
}
