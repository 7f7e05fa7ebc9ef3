// Window messages the frame passes on to its ruler and its note view, and the bar layout
// kept for each document type.
#include "mainwnd/MainFrame.h"
#include "framework/View.h"
#include "mainwnd/NoteViews.h"
#include "richtext/ForRTF.h"

namespace
{
const int kHtmlSourceType = 5, kEmptyType = 6;

LRESULT SendToView(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    HWND hView = g_pActiveView ? g_pActiveView->GetSafeHwnd() : nullptr;
    return hView ? ::SendMessageA(hView, nMessage, wParam, lParam) : 0;
}
}

// wParam 0 keeps the bars' layout for the document type lParam, otherwise it is put back.
LRESULT CMainFrame::OnBarState(WPARAM wParam, LPARAM lParam)
{
    if (lParam == -1 || !g_pForRTF)
        return 0;
    CByteArray& layout = g_pForRTF->GetTypeDockState((int)lParam, TRUE);
    if (wParam == 0) {
        layout.RemoveAll();
        SaveBarLayout(layout);
        return 0;
    }
    if (lParam == kHtmlSourceType || lParam == kEmptyType)
        for (UINT nBar : { (UINT)35009, (UINT)CRulerBar::kRulerId })
            if (CControlBar* pBar = GetControlBar(nBar))
                ShowControlBar(pBar, FALSE, FALSE);
    // a type that names no icon of the window leaves the big icon as it is
    if (HICON hIcon = (HICON)SendMessage(WM_GETICON, (WPARAM)lParam))
        SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hIcon);
    LoadBarLayout(layout);
    return 0;
}

void CMainFrame::OnSysColorChange()
{
    Default();
    if (m_wndRulerBar.GetSafeHwnd())
        m_wndRulerBar.SendMessage(WM_SYSCOLORCHANGE);
}

void CMainFrame::OnMove(int x, int y)
{
    CBasedMainFrame::OnMove(x, y);
    SendToView(WM_MOVE, 0, MAKELPARAM(x, y));
}

LRESULT CMainFrame::OnPaletteChanged(WPARAM wParam, LPARAM)
{
    SendToView(WM_PALETTECHANGED, wParam, 0);
    return 0;
}

LRESULT CMainFrame::OnQueryNewPalette(WPARAM, LPARAM)
{
    return SendToView(WM_QUERYNEWPALETTE, 0, 0);
}
