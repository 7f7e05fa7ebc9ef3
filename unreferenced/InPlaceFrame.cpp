/*
 * Puts up the window in which an embedded object is edited inside a container, together with the
 * bars that go with it. OnCreate builds what belongs to the window itself: the resize bar, the
 * ruler and the drop target. OnCreateControlBars puts the other bars into the container's frame,
 * remembers both container frames and finally restores the stored layouts. RepositionFrame and
 * ChildRequestPosition translate positions in opposite directions, so their offsets have to stay
 * equal.
 */
#include "unreferenced/InPlaceFrame.h"

#include <iterator>

#include "framework/ReBarCtrl.h"
#include "richtext/ForRTF.h"

IMPLEMENT_DYNCREATE(CInPlaceFrame, COleDocIPFrameWnd)

namespace {

// A 0 makes a separator. OnPen shows either all ten entries or the first five, and the fifth is
// Pen itself, so the command that brings the others back stays on the bar. Keep it among the first
// five when reordering.
const UINT kToolButtons[] = {57635, 57634, 57637, 0, 33004, 32992, 32994, 32997, 32999, 33005};
const UINT kFormatButtons[] = {0, 0, 0, 0, 33026, 33027, 33029, 33028, 0, 33030, 33031, 33032, 0, 32950};
const UINT kFormatBitmap = 164;
const UINT kFormatTitle = 238;
const UINT kPen = 33004;
const UINT kColor = 33028;
const UINT kStyleBar = 283;
const COLORREF kMagenta = RGB(255, 0, 255);

// The buttons the Pen command shows next: 10 entries of the table, then 5, alternately.
int s_nPenCounter = 0;

} // namespace

BEGIN_MESSAGE_MAP(CInPlaceFrame, COleDocIPFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(kColor, OnColorDropDown)
    ON_COMMAND(kPen, OnPen)
    ON_COMMAND_EX(CInPlaceFrame::kToolBarId, OnBarCheck)
    ON_UPDATE_COMMAND_UI(CInPlaceFrame::kToolBarId, OnUpdateControlBarMenu)
    ON_COMMAND_EX(CInPlaceFrame::kFormatBarId, OnBarCheck)
    ON_UPDATE_COMMAND_UI(CInPlaceFrame::kFormatBarId, OnUpdateControlBarMenu)
    ON_COMMAND_EX(kStyleBar, OnBarCheck)
    ON_UPDATE_COMMAND_UI(kStyleBar, OnUpdateControlBarMenu)
    ON_COMMAND_EX(CInPlaceFrame::kRulerId, OnBarCheck)
    ON_UPDATE_COMMAND_UI(CInPlaceFrame::kRulerId, OnUpdateControlBarMenu)
    ON_MESSAGE(WM_SIZECHILD, OnResizeChild)
    ON_MESSAGE(WM_USER, OnBarState)
END_MESSAGE_MAP()

CInPlaceFrame::~CInPlaceFrame() = default;

int CInPlaceFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (COleDocIPFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndResizeBar.Create(this, WS_CHILD | WS_VISIBLE, kResizeBarId))
        return -1;
    // A missing ruler does not stop the window from being created, but the drop target is then not
    // registered.
    if (CreateRuler(this))
        m_dropTarget.Register(this);
    return 0;
}

// kRulerId has the same value as kDialogBarId. The ruler made in OnCreate is a child of this
// window while the dialog bar sits in the container's frame, so they are not siblings.
BOOL CInPlaceFrame::CreateRuler(CFrameWnd* pParent)
{
    return m_wndRulerBar.Create(pParent, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, kRulerId);
}

BOOL CInPlaceFrame::CreateFormatBar(CFrameWnd* pParent)
{
    // The steps run from left to right and stop at the first failure; OnCreateControlBars then
    // fails as well.
    if (!m_wndFormatBar.Create(pParent, 0x5000283C, kFormatBarId) || !m_wndFormatBar.LoadBitmap(kFormatBitmap) ||
        !m_wndFormatBar.SetButtons(kFormatButtons, static_cast<int>(std::size(kFormatButtons))))
        return FALSE;
    m_wndFormatBar.SetImageLists(kFormatBitmap, kMagenta);
    m_wndFormatBar.ModifyStyle(0, TBSTYLE_FLAT);
    // A button must leave 7 pixels across and 6 down around its image: 16 + 7 = 23 and 16 + 6 = 22
    // both fit into 25.
    m_wndFormatBar.SetSizes(CSize(25, 25), CSize(16, 16));
    // With this extended style a TBSTYLE_DROPDOWN button gets a separate arrow section beside its
    // image.
    m_wndFormatBar.SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    for (UINT nID : {57721u, 57722u}) {
        // The index is negative for a command the bar does not hold, and that command is passed
        // over.
        int nIndex = m_wndFormatBar.CommandToIndex(nID);
        if (nIndex >= 0)
            m_wndFormatBar.SetButtonStyle(nIndex, m_wndFormatBar.GetButtonStyle(nIndex) | TBSTYLE_DROPDOWN);
    }
    CString strTitle;
    strTitle.LoadString(kFormatTitle);
    m_wndFormatBar.SetWindowText(strTitle);
    m_wndFormatBar.LayoutCombos();
    return TRUE;
}

// pWndDoc is null when the container has no separate document window; ExchangeBarLayouts skips it
// then.
BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)
{
    m_pMainFrame = pWndFrame;
    m_pDocFrame = pWndDoc;
    if (!m_wndToolBar.CreateEx(pWndFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0),
                               kToolBarId) ||
        !m_wndToolBar.LoadToolBar(kResourceId))
        return FALSE;
    if (!m_wndDlgBar.Create(pWndFrame, kResourceId, CBRS_ALIGN_TOP, kDialogBarId))
        return FALSE;
    // Both bars must have been created by now, because AddBar places their existing windows in
    // bands.
    if (!m_wndReBar.Create(pWndFrame, RBS_BANDBORDERS, 0x56002800, kReBarId) ||
        !m_wndReBar.AddBar(&m_wndToolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP) ||
        !m_wndReBar.AddBar(&m_wndDlgBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP))
        return FALSE;
    for (CControlBar* pBar : {static_cast<CControlBar*>(&m_wndToolBar), static_cast<CControlBar*>(&m_wndDlgBar)})
        pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    // The toolbar is this frame's: its commands come here.
    m_wndToolBar.SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(m_hWnd));
    if (!CreateFormatBar(pWndFrame))
        return FALSE;
    // Docking has to be enabled on the bar and on the frame before DockControlBar. The frame
    // accepts any side, the bar only top and bottom.
    m_wndFormatBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    pWndFrame->EnableDocking(CBRS_ALIGN_ANY);
    pWndFrame->DockControlBar(&m_wndFormatBar);
    // Comes last because a layout can only be applied to bars that exist.
    ExchangeBarLayouts(TRUE);
    return TRUE;
}

void CInPlaceFrame::ExchangeBarLayouts(BOOL bLoad)
{
    if (!g_pForRTF)
        return;
    // The order matters: index 0 selects the stored layout of this window, index 1 that of the
    // document frame.
    CFrameWnd* pFrames[] = {this, m_pDocFrame};
    for (int i = 0; i < 2; ++i) {
        if (!pFrames[i])
            continue;
        CByteArray& layout = g_pForRTF->GetTypeDockState(kDockStateType, i == 0);
        if (bLoad)
            pFrames[i]->LoadBarLayout(layout);
        else
            pFrames[i]->SaveBarLayout(layout);
    }
}

// A nonzero wParam loads the layouts and zero saves them; an lParam of -1 leaves them alone.
LRESULT CInPlaceFrame::OnBarState(WPARAM wParam, LPARAM lParam)
{
    if (lParam != -1)
        ExchangeBarLayouts(wParam != 0);
    return 0;
}

void CInPlaceFrame::OnDestroy()
{
    // The toolbar and format bar were created in the container's frame, so destroying this window
    // would not take them along.
    if (m_wndToolBar.m_hWnd)
        m_wndToolBar.DestroyWindow();
    if (m_wndFormatBar.m_hWnd)
        m_wndFormatBar.DestroyWindow();
    COleDocIPFrameWnd::OnDestroy();
}

void CInPlaceFrame::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // Goes straight to CWnd, so the adjustment of the direct base class is not applied.
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}

// The ruler is raised last and so ends up above the view.
void CInPlaceFrame::BringViewAndRulerToTop()
{
    if (CView* pView = GetActiveView())
        pView->BringWindowToTop();
    if (m_wndRulerBar.m_hWnd)
        m_wndRulerBar.BringWindowToTop();
}

void CInPlaceFrame::RecalcLayout(BOOL bNotify)
{
    COleDocIPFrameWnd::RecalcLayout(bNotify);
    BringViewAndRulerToTop();
}

CRect CInPlaceFrame::FramePosition(const CRect& rectPos)
{
    // Only left and top move, so the window grows: (100, 50, 300, 200) becomes (85, 45, 300, 200).
    CRect rect = rectPos;
    rect.left -= 15;
    rect.top -= 5;
    return rect;
}

void CInPlaceFrame::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    CRect rect = FramePosition(*lpPosRect);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // to the top
    COleDocIPFrameWnd::RepositionFrame(&rect, lpClipRect);
    BringViewAndRulerToTop();
}

CRect CInPlaceFrame::ChildRequestPosition(const CRect& rectRequest)
{
    CRect rect = rectRequest;
    ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    // A hidden ruler takes no room and must not be counted.
    if (m_wndRulerBar.m_hWnd && m_wndRulerBar.IsWindowVisible()) {
        CRect rcRuler;
        m_wndRulerBar.GetWindowRect(&rcRuler);
        rect.top += rcRuler.Height();
    }
    // Takes back the shift of FramePosition: a container position of 100 put the frame at 85, a
    // child at client 0 maps to 85 again, and 15 more gives 100.
    rect.OffsetRect(15, 5);
    if (CWnd* pView = GetDlgItem(AFX_IDW_PANE_FIRST))
        pView->CalcWindowRect(&rect);
    return rect;
}

LRESULT CInPlaceFrame::OnResizeChild(WPARAM, LPARAM lParam)
{
    CRect rect = ChildRequestPosition(*reinterpret_cast<LPCRECT>(lParam));
    RequestPositionChange(&rect);
    return 0;
}

void CInPlaceFrame::OnPen()
{
    // With the counter at 0 this shows 10 - 0 buttons and stores 5; the next call shows 10 - 5 and
    // stores 0. The counter is static, so it is shared by all frames of this class.
    m_wndToolBar.SetButtons(kToolButtons, 10 - s_nPenCounter);
    s_nPenCounter = s_nPenCounter ? 0 : 5;
    m_wndToolBar.Invalidate();
    // The bar's width has changed, so its neighbours need a new layout. The pointer is only set
    // once OnCreateControlBars has run.
    if (m_pMainFrame)
        m_pMainFrame->RecalcLayout();
}

void CInPlaceFrame::OnColorDropDown()
{
    // The Color button has no colour menu to drop down.
}
