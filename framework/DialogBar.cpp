/*
 * Turns a modeless dialog made from a template into a child control bar, and reports the
 * template's size to the layout code.
 */
#include "framework/DialogBar.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

INT_PTR CALLBACK DialogBarProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE at WM_INITDIALOG lets the system set the first focus; other messages get default
    // handling.
    return message == WM_INITDIALOG;
}

} // namespace

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    HWND hDialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nIDTemplate),
                                        pParentWnd->GetSafeHwnd(), &DialogBarProc, 0);
    if (!hDialog)
        return FALSE;
    ::SetWindowLongPtrA(hDialog, GWL_STYLE, (::GetWindowLongPtrA(hDialog, GWL_STYLE) & ~(WS_POPUP | WS_CAPTION)) |
                                                WS_CHILD | WS_VISIBLE);
    ::SetParent(hDialog, pParentWnd->GetSafeHwnd());
    ::SetWindowLongPtrA(hDialog, GWLP_ID, static_cast<LONG_PTR>(nID));
    CRect rect;
    ::GetWindowRect(hDialog, &rect);
    // Measured before any layout can resize the window.
    m_sizeDefault = rect.Size();
    SubclassWindow(hDialog);
    SetBarStyle(nStyle & CBRS_ALL);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Only the length stretches: a 300 by 40 template gives 32767 by 40 when horizontal and 300 by
    // 32767 when vertical.
    if (bStretch)
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}
