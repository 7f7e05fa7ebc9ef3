// CToolBarEx: the layout of buttons and child controls, and painting.
#include <algorithm>
#include "framework/Button.h"
#include "framework/ClientDC.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/ToolBarCtrl.h"
#include "framework/WindowDC.h"
#include "toolkit/ToolBarEx.h"

// ---- layout of buttons and child controls ----

CWnd* CToolBarEx::ControlOf(const TBBUTTON& button) const
{
    // A plain separator has command 0 and can never stand for a control. One with an id counts
    // only while a child window of that id exists, so the answer can change once InsertControl has
    // run.
    if (!(button.fsStyle & TBSTYLE_SEP) || button.idCommand == 0 || !m_hWnd)
        return nullptr;
    HWND hwnd = ::GetDlgItem(m_hWnd, button.idCommand);
    return hwnd ? CWnd::FromHandle(hwnd) : nullptr;
}

BOOL CToolBarEx::IsPlaceholder(const TBBUTTON& button) const
{
    return ControlOf(button) != nullptr;
}

// Judged by the control id of the parent, so a bar without a window or with any other parent
// counts as not vertical.
BOOL CToolBarEx::IsDockedVertically() const
{
    HWND hParent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    UINT nParentID = hParent ? (UINT)::GetDlgCtrlID(hParent) : 0;
    return nParentID == AFX_IDW_DOCKBAR_LEFT || nParentID == AFX_IDW_DOCKBAR_RIGHT;
}

// Sizes come from the live control where it has a rectangle for the item, and from the child
// window, the separator's stored width or the base class where it has none.
CSize CToolBarEx::MeasureButton(int nIndex, const TBBUTTON& button, BOOL bVertical, BOOL bEndsRow) const
{
    CWnd* pControl = ControlOf(button);
    if (pControl && bVertical && m_bHideChildWndOnVertical)
        return CSize(0, 0);
    // CommitLayout hides placeholders in a vertical layout, and a hidden item has no usable
    // rectangle. When the bar is measured for a layout that shows the controls again, the size
    // must come from the child window itself.
    if (pControl && (button.fsState & TBSTATE_HIDDEN)) {
        CRect r;
        pControl->GetWindowRect(&r);
        return r.Size();
    }
    if (button.fsState & TBSTATE_HIDDEN)
        return CSize(0, 0);
    CRect r;
    GetItemRect(nIndex, &r);
    CSize size = r.Size();
    if (!(button.fsStyle & TBSTYLE_SEP))
        return size.cx > 0 ? size : CToolBar::MeasureButton(nIndex, button, bVertical, bEndsRow);
    // For a separator iBitmap holds its width in pixels, not an image index; 8 is used when none
    // is set.
    if (size.cx <= 0)
        size.cx = button.iBitmap > 0 ? button.iBitmap : 8;
    size.cy = std::min<LONG>(size.cy > 0 ? size.cy : m_sizeButton.cy, m_sizeButton.cy);
    // A separator that ends a row takes no width and becomes the gap below that row. MAKELONG(71,
    // 4) is version 4.71, with the major number in the high word. For a separator 8 wide and 22
    // high the gap is 19 before 4.71, 22 at 4.71 and 8 after it.
    if (bEndsRow && !pControl) {
        DWORD version = GetComCtlVersion();
        int height = version < MAKELONG(71, 4) ? size.cy - 3 : version == MAKELONG(71, 4) ? size.cy : size.cx;
        return CSize(0, height);
    }
    return size;
}

// With controls hidden, the row combo, separator, A, separator, B loses its first separator, as
// nothing shown precedes it, and keeps the second, because A set bButtonBefore. A kept separator
// resets the flag, so of two separators with only a hidden combo between them the second is
// hidden.
void CToolBarEx::PrepareLayout(std::vector<TBBUTTON>& buttons, BOOL bVertical) const
{
    // with the controls hidden, a plain separator with no shown button before it would only be a gap
    const BOOL bControlsHidden = bVertical && m_bHideChildWndOnVertical;
    bool bButtonBefore = false;
    for (TBBUTTON& button : buttons) {
        if (ControlOf(button)) {
            bButtonBefore = bButtonBefore || !bControlsHidden;
        } else if (!(button.fsStyle & TBSTYLE_SEP) || button.idCommand != 0) {
            bButtonBefore = bButtonBefore || !(button.fsState & TBSTATE_HIDDEN);
        } else if (bControlsHidden && !bButtonBefore) {
            button.fsState |= TBSTATE_HIDDEN;
        } else {
            // Clears what an earlier vertical layout may have set, so separators return when the
            // controls are shown again.
            button.fsState &= ~TBSTATE_HIDDEN;
            bButtonBefore = false;
        }
    }
}

void CToolBarEx::CommitLayout(const std::vector<TBBUTTON>& buttons, BOOL bVertical)
{
    // The base class must place the buttons first: the loop below addresses items by index and
    // reads their new rectangles.
    CToolBar::CommitLayout(buttons, bVertical);
    BOOL bHide = bVertical && m_bHideChildWndOnVertical;
    for (int i = 0; i < (int)buttons.size(); ++i) {
        CWnd* pControl = ControlOf(buttons[i]);
        if (!pControl)
            continue;
        CRect rectControl;
        pControl->GetWindowRect(&rectControl);
        TBBUTTONINFOA info = { sizeof(info) };
        info.dwMask = TBIF_BYINDEX | TBIF_SIZE | TBIF_STATE;
        // The state is read first so that only the hidden bit changes and the item's other state
        // bits survive the write. Setting the width to the child's own keeps the next buttons
        // clear of it.
        SendMessage(TB_GETBUTTONINFOA, i, (LPARAM)&info);
        info.cx = (WORD)rectControl.Width();
        info.fsState = (BYTE)(bHide ? (info.fsState | TBSTATE_HIDDEN) : (info.fsState & ~TBSTATE_HIDDEN));
        SendMessage(TB_SETBUTTONINFOA, i, (LPARAM)&info);
        if (bHide) {
            pControl->ShowWindow(SW_HIDE);
            continue;
        }
        CRect rectItem;
        GetItemRect(i, &rectItem);
        // Centres the control in its item: 16 pixels in a height of 22 start 3 down. A control
        // taller than the item starts at the item's top rather than above it.
        int top = rectItem.top + std::max<int>(0, (rectItem.Height() - rectControl.Height()) / 2);
        pControl->SetWindowPos(nullptr, rectItem.left, top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
        pControl->ShowWindow(SW_SHOW);
    }
}

// Creates the child window and turns the button of the same id, if the bar has one, into its
// placeholder. Any class other than the three named gives a plain CWnd. On failure the object is
// deleted and null returned; on success m_listControls owns it, so the caller must not delete the
// result.
CWnd* CToolBarEx::InsertControl(CRuntimeClass* pClass, const char* lpszWindowName, CRect& rect, UINT nID,
                                DWORD dwStyle)
{
    CWnd* pControl = nullptr;
    const char* cls = nullptr;
    if (pClass == RUNTIME_CLASS(CComboBox)) {
        pControl = new CComboBox;
        cls = "COMBOBOX";
    } else if (pClass == RUNTIME_CLASS(CEdit)) {
        pControl = new CEdit;
        cls = "EDIT";
    } else if (pClass == RUNTIME_CLASS(CButton)) {
        pControl = new CButton;
        cls = "BUTTON";
    } else {
        pControl = new CWnd;
        cls = AfxRegisterWndClass(0);
    }
    if (!pControl->Create(cls, lpszWindowName, dwStyle | WS_CHILD | WS_VISIBLE, rect, this, nID)) {
        delete pControl;
        return nullptr;
    }
    m_listControls.AddTail(pControl);
    int nIndex = CommandToIndex(nID);
    // Without a button of this id the control stays at the caller's rect, and no layout moves it.
    if (nIndex >= 0) {
        CRect rectControl;
        pControl->GetWindowRect(&rectControl);
        // As a separator that keeps the command id, the item is from now on found by ControlOf;
        // its last argument is the width to reserve.
        SetButtonInfo(nIndex, nID, TBSTYLE_SEP, rectControl.Width());
        CRect rectItem;
        GetItemRect(nIndex, &rectItem);
        int top = rectItem.top + std::max<int>(0, (rectItem.Height() - rectControl.Height()) / 2);
        pControl->SetWindowPos(nullptr, rectItem.left, top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    pControl->SetFont(GetFontHandle());
    BOOL bHide = IsDockedVertically() && m_bHideChildWndOnVertical;
    GetToolBarCtrl().HideButton(nID, bHide);
    pControl->ShowWindow(bHide ? SW_HIDE : SW_SHOW);
    // Keeps the bar's own drawing out of the child windows' areas.
    ModifyStyle(0, WS_CLIPCHILDREN);
    return pControl;
}

// ---- painting ----

void CToolBarEx::OnPaint()
{
    // The control paints first and validates the window, so the additions below use a client DC
    // instead of a second paint DC.
    Default();
    std::vector<TBBUTTON> buttons = GetButtons();
    CClientDC dc(this);
    for (int i = 0; i < (int)buttons.size(); ++i) {
        CWnd* pControl = ControlOf(buttons[i]);
        if (!pControl)
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        // Covers whatever the control drew for the separator around the child, which is then
        // redrawn at once.
        dc.FillSolidRect(&rect, m_clrBtnFace);
        pControl->RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // Comes last because the chevron has to cover the buttons beneath it.
    DrawChevron(dc);
}

void CToolBarEx::DrawFlatBorders(CDC* pDC, CRect& rect)
{
    // DrawBorders changes rect, while the etched line needs the full outer width.
    CRect outer = rect;
    DrawBorders(pDC, rect);
    if (!m_dwDockStyle) {
        // a bar that cannot dock gets an etched line along its top
        pDC->FillSolidRect(outer.left, outer.top, outer.Width(), 1, m_clrBtnShadow);
        pDC->FillSolidRect(outer.left, outer.top + 1, outer.Width(), 1, m_clrBtnHilight);
    }
}

void CToolBarEx::OnNcPaint()
{
    if (!(GetStyle() & TBSTYLE_FLAT)) {
        CToolBar::OnNcPaint();
        return;
    }
    CWindowDC dc(this);
    CRect rectClient, rectWindow;
    GetClientRect(&rectClient);
    GetWindowRect(&rectWindow);
    ScreenToClient(&rectWindow);
    // A window DC has its origin at the window's corner. If the window starts at (-2, -2) in
    // client coordinates, the client area moves to (2, 2). This must precede the shift of
    // rectWindow below, which sets the offsets used here to zero.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    // Leaves the client area to OnPaint, as the drawing below covers the whole window rectangle.
    dc.ExcludeClipRect(&rectClient);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    DrawFlatBorders(&dc, rectWindow);
    SendMessage(WM_ERASEBKGND, (WPARAM)dc.m_hDC);
    DrawGripper(&dc, rectWindow);
}
