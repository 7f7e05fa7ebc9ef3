/*
 * Lays a progress control over a pane of the main window's status bar, to the right of a message.
 * Create saves the pane's text and Clear puts text back, on request or from the destructor. Resize
 * does the placing: it looks the status bar up afresh, writes the message and fits the bar into
 * what is left. It also runs whenever the control erases its background, so the bar follows
 * changes of the pane.
 */
#include "toolkit/ProgressBar.h"
#include <algorithm>
#include "framework/ClientDC.h"
#include "framework/FrameWnd.h"
#include "framework/StatusBar.h"
#include "mainwnd/MainFrame.h"
#include "resources/resource.h"
#include "toolkit/SelFont.h"

IMPLEMENT_DYNCREATE(CProgressBar, CProgressCtrl)

CProgressBar::CProgressBar(const char* lpszMessage, int nSize, int nMaxValue, BOOL bSmooth, int nPane)
{
    Create(lpszMessage, nSize, nMaxValue, bSmooth, nPane);
}

CProgressBar::~CProgressBar()
{
    Clear();
}

CStatusBar* CProgressBar::GetStatusBar()
{
    CWnd* pFrame = g_pMainFrame;
    // Without a main window there is no status bar; Create and Resize then return FALSE.
    if (!pFrame || !pFrame->m_hWnd)
        return nullptr;
    CWnd* pBar = pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pFrame)->GetMessageBar()
                                                            : pFrame->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
    // The class is checked before the cast, as the window found may be of another kind.
    return pBar && pBar->IsKindOf(RUNTIME_CLASS(CStatusBar)) ? static_cast<CStatusBar*>(pBar) : nullptr;
}

BOOL CProgressBar::Create(const char* lpszMessage, int nSize, int nMaxValue, BOOL bSmooth, int nPane)
{
    CStatusBar* pStatusBar = GetStatusBar();
    if (!pStatusBar || nPane < 0 || nPane >= pStatusBar->GetCount())
        return FALSE;
    CRect pane;
    pStatusBar->GetItemRect(nPane, &pane);
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | (bSmooth ? PBS_SMOOTH : 0);
    if (!CProgressCtrl::Create(dwStyle, pane, pStatusBar, 1))
        return FALSE;
    SetRange(0, nMaxValue, 1);
    SetStep(1);
    m_strMessage = lpszMessage ? lpszMessage : "";
    m_nSize = nSize;
    m_nPane = nPane;
    // Has to be read before Resize, which overwrites the pane with the message.
    m_strPrevText = pStatusBar->GetPaneText(nPane);
    Resize();
    return TRUE;
}

void CProgressBar::SetText(const char* lpszMessage)
{
    m_strMessage = lpszMessage ? lpszMessage : "";
    Resize();
}

void CProgressBar::SetSize(int nSize)
{
    m_nSize = nSize;
    Resize();
}

BOOL CProgressBar::SetRange(int nLower, int nUpper, int nStep)
{
    if (!m_hWnd)
        return FALSE;
    SendMessage(PBM_SETRANGE32, nLower, nUpper);
    SendMessage(PBM_SETSTEP, nStep);
    return TRUE;
}

void CProgressBar::Show()
{
    // Clear takes this bit away, so the next change of position or step sets it again.
    ModifyStyle(0, WS_VISIBLE);
}

int CProgressBar::SetPos(int nPos)
{
    if (!m_hWnd)
        return 0;
    Show();
    return (int)SendMessage(PBM_SETPOS, nPos);
}

int CProgressBar::OffsetPos(int nPos)
{
    if (!m_hWnd)
        return 0;
    Show();
    return (int)SendMessage(PBM_DELTAPOS, nPos);
}

int CProgressBar::SetStep(int nStep)
{
    if (!m_hWnd)
        return 0;
    Show();
    return (int)SendMessage(PBM_SETSTEP, nStep);
}

int CProgressBar::StepIt()
{
    if (!m_hWnd)
        return 0;
    Show();
    return (int)SendMessage(PBM_STEPIT);
}

COLORREF CProgressBar::SetBarColour(COLORREF clrBar)
{
    return m_hWnd ? (COLORREF)SendMessage(PBM_SETBARCOLOR, 0, clrBar) : CLR_DEFAULT;
}

COLORREF CProgressBar::SetBkColour(COLORREF clrBk)
{
    return m_hWnd ? (COLORREF)SendMessage(PBM_SETBKCOLOR, 0, clrBk) : CLR_DEFAULT;
}

BOOL CProgressBar::Resize()
{
    CStatusBar* pStatusBar = GetStatusBar();
    if (!m_hWnd || !pStatusBar || m_nPane >= pStatusBar->GetCount())
        return FALSE;
    // A hidden bar leaves the pane's text alone, so what Clear restored is not overwritten.
    if (GetStyle() & WS_VISIBLE) {
        pStatusBar->SetPaneText(m_nPane, m_strMessage);
        pStatusBar->UpdateWindow();
    }
    CSize label, blank;
    {
        // The block ends the font selection and then the device context as soon as the text is
        // measured.
        CClientDC dc(pStatusBar);
        CSelFont font(&dc, pStatusBar->GetFontHandle());
        label = dc.GetTextExtent(m_strMessage);
        blank = dc.GetTextExtent(" ");
    }
    CRect rect;
    pStatusBar->GetItemRect(m_nPane, &rect);
    // Four blanks separate message and bar. In a pane of 0..300 with a label of 80 and blanks of
    // 4, the bar starts at 96; size 50 then takes 102 off the right and ends it at 198.
    if (!m_strMessage.IsEmpty())
        rect.left += label.cx + 4 * blank.cx;
    // A size outside 0..100 would reach over the neighbouring pane.
    int nSize = std::min(std::max(m_nSize, 0), 100);
    rect.right -= rect.Width() * (100 - nSize) / 100;
    // A message wider than the pane leaves a bar of zero width instead of a negative one.
    if (rect.right < rect.left)
        rect.right = rect.left;
    // A fifth is cut off above and below, so a pane 20 high holds a bar of 12.
    int h = rect.Height() / 5;
    rect.top += h;
    rect.bottom -= h;
    // Moving repaints the control, and erasing its background calls Resize again; the comparison
    // stops that from going round.
    if (!::EqualRect(&rect, &m_rcPlacement)) {
        MoveWindow(&rect, TRUE);
        m_rcPlacement = rect;
    }
    return TRUE;
}

void CProgressBar::Clear()
{
    // The destructor also comes here when Create failed or the window is already gone.
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    ModifyStyle(WS_VISIBLE, 0);
    CStatusBar* pStatusBar = GetStatusBar();
    if (!pStatusBar || m_nPane >= pStatusBar->GetCount())
        return;
    CString text = m_strPrevText;
    // The first pane gets the standard idle message instead of its saved text.
    if (m_nPane == 0)
        text.LoadString(AFX_IDS_IDLEMESSAGE);
    pStatusBar->SetPaneText(m_nPane, text);
    pStatusBar->UpdateWindow();
}

LRESULT CProgressBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        Resize();
    return CProgressCtrl::WindowProc(message, wParam, lParam);
}
