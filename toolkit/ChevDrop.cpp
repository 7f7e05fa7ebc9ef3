/*
 * Shows the buttons that no longer fit a band in a small popup window with a toolbar of its own.
 * CreatePopup has to come first, since ShowPopup creates the toolbar as a child of that window.
 * Each ShowPopup throws away the previous toolbar and image list, copies the cut-off buttons, lets
 * the toolbar wrap and then fits the window around the result. Losing the focus or pressing Escape
 * hides the window but keeps it for the next push.
 */
#include "toolkit/ChevDrop.h"
#include <algorithm>
#include <vector>
#include "framework/ToolBar.h"
#include "framework/WinApp.h"

BEGIN_MESSAGE_MAP(CChevDrop, CWnd)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
const UINT kPopupToolbarId = 0xE8A0;
const int kButtonsPerRow = 4;
}

CChevDrop::~CChevDrop()
{
    m_imageList.DeleteImageList();
    DestroyToolbar();
    DestroyWindow();
}

BOOL CChevDrop::CreatePopup(CWnd* pParent)
{
    if (m_hWnd)
        return TRUE;
    const char* cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
    return CreateEx(WS_EX_TOOLWINDOW, cls, "", WS_POPUP | WS_DLGFRAME, CRect(0, 0, 0, 0), pParent, 0);
}

HWND CChevDrop::CreateToolbar(HWND hwndParent, HWND hwndSource)
{
    ::InitCommonControls();
    HWND hwnd = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                                  WS_CHILD | TBSTYLE_FLAT | TBSTYLE_WRAPABLE | TBSTYLE_TOOLTIPS | CCS_NODIVIDER, 0, 0, 0,
                                  0, hwndParent, (HMENU)(UINT_PTR)kPopupToolbarId, AfxGetInstanceHandle(), nullptr);
    ::SendMessage(hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessage(hwnd, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    m_bar.Attach(hwnd);
    auto hSourceList = (HIMAGELIST)::SendMessage(hwndSource, TB_GETIMAGELIST, 0, 0);
    if (hSourceList) {
        // A duplicate, so that DestroyToolbar can free it without taking the images from the
        // band's toolbar. The image indexes in the copied buttons fit it unchanged.
        m_imageList.Attach(ImageList_Duplicate(hSourceList));
        ::SendMessage(hwnd, TB_SETIMAGELIST, 0, (LPARAM)m_imageList.m_hImageList);
    }
    return hwnd;
}

BOOL CChevDrop::DestroyToolbar()
{
    if (m_bar.m_hWnd) {
        // Detached first, so that m_bar does not hold the handle of a destroyed window.
        HWND hwnd = m_bar.Detach();
        ::DestroyWindow(hwnd);
    }
    if (m_imageList.m_hImageList)
        m_imageList.DeleteImageList();
    return TRUE;
}

void CChevDrop::HidePopup()
{
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE);
}

BOOL CChevDrop::ShowPopup(CWnd* pOwner, CToolBar* pBandToolbar, CRect rectVisible, CPoint point)
{
    DestroyToolbar();
    CreateToolbar(m_hWnd, pBandToolbar->m_hWnd);
    // Just the handle is kept, so the CWnd passed in need not outlive this call.
    m_hOwner = pOwner ? pOwner->m_hWnd : nullptr;
    int n = (int)pBandToolbar->SendMessage(TB_BUTTONCOUNT);
    if (n <= 0)
        return FALSE;
    int nAdded = 0;
    for (int i = 0; i < n; ++i) {
        TBBUTTON button = {};
        pBandToolbar->SendMessage(TB_GETBUTTON, i, (LPARAM)&button);
        if (button.fsStyle & TBSTYLE_SEP)
            continue;
        CRect rectButton, rectShown;
        pBandToolbar->GetItemRect(i, &rectButton);
        rectShown.IntersectRect(&rectButton, &rectVisible);
        // A button that shows in part is copied too: with 188 pixels visible, one at 180..203
        // intersects to 180..188, which differs from its full rectangle.
        if (rectShown == rectButton)
            continue;
        m_bar.SendMessage(TB_ADDBUTTONSA, 1, (LPARAM)&button);
        ++nAdded;
    }
    if (nAdded == 0)
        return FALSE;

    // The popup starts one row of buttons wide: a wrapping toolbar that sizes itself to its
    // parent then breaks its rows after four buttons wherever TB_SETROWS leaves wrapping to it.
    DWORD dwButton = (DWORD)m_bar.SendMessage(TB_GETBUTTONSIZE);
    CRect rectRow(0, 0, LOWORD(dwButton) * std::min(nAdded, (int)kButtonsPerRow), HIWORD(dwButton));
    ::AdjustWindowRectEx(&rectRow, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rectRow.Width(), rectRow.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bar.SendMessage(TB_AUTOSIZE);
    // Rounds up to whole rows: 6 buttons give (6 + 3) / 4 = 2, and 4 buttons give 7 / 4 = 1.
    int nRows = std::max(1, (m_bar.GetButtonCount() + kButtonsPerRow - 1) / kButtonsPerRow);
    CRect rectBound;
    m_bar.SendMessage(TB_SETROWS, MAKEWPARAM(nRows, TRUE), (LPARAM)&rectBound);
    SIZE sizeFull = {};
    m_bar.SendMessage(TB_GETMAXSIZE, 0, (LPARAM)&sizeFull);
    int width = rectBound.Width() ? rectBound.Width() : sizeFull.cx;
    DWORD padding = (DWORD)m_bar.SendMessage(TB_GETPADDING);
    CRect rect(point.x, point.y, point.x + width + LOWORD(padding), point.y + rectBound.Height() + HIWORD(padding));
    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // Moves the popup back by as much as it sticks out: a right edge of 1950 on a screen 1920 wide
    // shifts it 30 pixels to the left. The bottom edge is treated the same way.
    if (rect.right > cxScreen)
        rect.OffsetRect(cxScreen - rect.right, 0);
    if (rect.bottom > cyScreen)
        rect.OffsetRect(0, cyScreen - rect.bottom);
    MoveWindow(&rect, TRUE);
    m_bar.MoveWindow(0, 0, rect.Width(), rect.Height(), TRUE);
    ShowWindow(SW_SHOW);
    m_bar.ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CChevDrop::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The toolbar reports to its parent, which is this popup; the message goes on unchanged, and
    // the owner's answer is returned.
    return (BOOL)::SendMessage(m_hOwner, WM_COMMAND, wParam, lParam);
}

BOOL CChevDrop::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return (BOOL)::SendMessage(m_hOwner, WM_NOTIFY, wParam, lParam);
}

void CChevDrop::PostNcDestroy()
{
    // When the destructor destroys the window, the toolbar has already gone and this call finds no
    // handles left. The object itself is not deleted here, because CChevBar owns it.
    DestroyToolbar();
    CWnd::PostNcDestroy();
}

void CChevDrop::OnKillFocus(CWnd*)
{
    HidePopup();
}

void CChevDrop::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE)
        HidePopup();
    else
        Default();
}
