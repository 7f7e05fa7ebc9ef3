/*
 * Runs a control bar's drag in a message loop of its own, then docks or floats the bar. StartDrag
 * calls Track, which holds the mouse capture and, once the drag has begun, has InitRects lay the
 * bar out for each kind of place. From then on Move shifts these rectangles together, and
 * UpdateTracker picks the target dock bar and redraws the outline. Only a drop leads to EndDrag,
 * which uses the target and rectangles of the last update.
 */
#include "framework/DockContext.h"
#include <algorithm>
#include "framework/ControlBar.h"
#include "framework/DockBar.h"
#include "framework/DockSides.h"
#include "framework/FrameWnd.h"
#include "framework/HalftoneBrush.h"
#include "framework/MiniDockFrameWnd.h"

namespace {

// A dock bar takes the bar when the cursor is over it or this close to it, an empty one too.
const int kDockZone = 12;
const int kDockThickness = 1, kFloatThickness = 4;

// A rectangle of the size at the top-left corner, moved so that it holds the point.
CRect PlaceAround(CSize size, CPoint ptTopLeft, CPoint pt)
{
    CRect r(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + size.cx, ptTopLeft.y + size.cy);
    // The right and bottom edges lie outside a rectangle, hence the + 1. A bar 200 wide at x 100
    // ends at 300; for a point at x 350 it moves by 51 to 151..351, which holds 350.
    if (pt.x >= r.right)
        r.OffsetRect(pt.x - r.right + 1, 0);
    if (pt.y >= r.bottom)
        r.OffsetRect(0, pt.y - r.bottom + 1);
    if (pt.x < r.left)
        r.OffsetRect(pt.x - r.left, 0);
    if (pt.y < r.top)
        r.OffsetRect(0, pt.y - r.top);
    return r;
}

BOOL IsHorzSide(UINT nDockBarID)
{
    return nDockBarID == AFX_IDW_DOCKBAR_TOP || nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
}

}  // namespace

void CDockContext::InitRects(CPoint ptScreen)
{
    CRect rcBar;
    m_pBar->GetWindowRect(&rcBar);
    CSize sizeHorz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
    CSize sizeVert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
    m_rectDragHorz = PlaceAround(sizeHorz, rcBar.TopLeft(), ptScreen);
    m_rectDragVert = PlaceAround(sizeVert, rcBar.TopLeft(), ptScreen);

    // A floating bar starts from its frame's present rectangle. For a docked one the frame is
    // worked out around its floating size and moved to hold the press point.
    CMiniDockFrameWnd* pMini = CMiniDockFrameWnd::FromDockBar(m_pBar->m_pDockBar);
    if (pMini) {
        pMini->GetWindowRect(&m_rectFloat);
    } else {
        CSize sizeFloat = m_pBar->CalcDynamicLayout(m_pBar->m_nMRUWidth, LM_HORZ | LM_MRUWIDTH);
        CRect rcFrame = CMiniDockFrameWnd::WindowRectAround(CRect(rcBar.TopLeft(), sizeFloat),
                                                            CMiniDockFrameWnd::IsResizable(m_pBar));
        m_rectFloat = PlaceAround(rcFrame.Size(), rcFrame.TopLeft(), ptScreen);
    }
    m_ptLast = ptScreen;
}

CDockBar* CDockContext::DockBarUnder() const
{
    if (::GetKeyState(VK_CONTROL) < 0)
        return nullptr;
    // The first match wins, so where the widened zones overlap at a corner, the top or bottom dock
    // bar is taken before the left or right one.
    for (const DockSide& side : kDockSides) {
        if (!(m_pBar->m_dwDockStyle & side.dwAlign))
            continue;
        CControlBar* p = m_pDockSite->GetControlBar(side.nID);
        if (!p || !p->IsDockBar() || !p->IsWindowVisible())
            continue;
        CRect zone;
        p->GetWindowRect(&zone);
        // The zone grows only across the dock bar: an empty top one of no height at y 50 takes the
        // cursor from 38 to 61.
        if (IsHorzSide(side.nID))
            zone.InflateRect(0, kDockZone);
        else
            zone.InflateRect(kDockZone, 0);
        if (zone.PtInRect(m_ptLast))
            return static_cast<CDockBar*>(p);
    }
    return nullptr;
}

void CDockContext::DrawTracker(const CRect& rect, int nThickness)
{
    HWND hDesktop = ::GetDesktopWindow();
    HDC hDC = ::GetDCEx(hDesktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!hDC)
        return;
    HGDIOBJ hOld = ::SelectObject(hDC, AfxGetHalftoneBrush());
    // The strips invert the screen, so drawing the same outline again removes it. They must not
    // overlap, or the shared pixels would be inverted back; with this limit a rectangle 6 high
    // gets strips of 3 instead of 4.
    int t = std::min<int>(nThickness, std::min(rect.Width(), rect.Height()) / 2);
    ::PatBlt(hDC, rect.left, rect.top, rect.Width(), t, PATINVERT);
    ::PatBlt(hDC, rect.left, rect.bottom - t, rect.Width(), t, PATINVERT);
    ::PatBlt(hDC, rect.left, rect.top + t, t, rect.Height() - 2 * t, PATINVERT);
    ::PatBlt(hDC, rect.right - t, rect.top + t, t, rect.Height() - 2 * t, PATINVERT);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hDesktop, hDC);
}

void CDockContext::EraseTracker()
{
    if (m_nShownThickness)
        DrawTracker(m_rectShown, m_nShownThickness);
    m_nShownThickness = 0;
}

void CDockContext::UpdateTracker()
{
    m_pTargetDock = DockBarUnder();
    CRect rect = m_rectFloat;
    int nThickness = kFloatThickness;
    if (m_pTargetDock) {
        rect = IsHorzSide(m_pTargetDock->GetDlgCtrlID()) ? m_rectDragHorz : m_rectDragVert;
        nThickness = kDockThickness;
    }
    // Once erased, the tracker has thickness 0, which matches neither kind of outline, so the
    // first one of a drag gets past this test.
    if (rect == m_rectShown && nThickness == m_nShownThickness)
        return;
    EraseTracker();
    DrawTracker(rect, nThickness);
    m_rectShown = rect;
    m_nShownThickness = nThickness;
}

void CDockContext::Move(CPoint ptScreen)
{
    CSize delta = ptScreen - m_ptLast;
    m_rectDragHorz.OffsetRect(delta.cx, delta.cy);
    m_rectDragVert.OffsetRect(delta.cx, delta.cy);
    m_rectFloat.OffsetRect(delta.cx, delta.cy);
    m_ptLast = ptScreen;
    UpdateTracker();
}

BOOL CDockContext::Track(CPoint ptPress)
{
    HWND hBar = m_pBar->m_hWnd;
    ::SetCapture(hBar);
    // a press becomes a drag only once the mouse left the system's drag rectangle around it;
    // until then the bar is not even laid out for the other places
    CRect rectClick(ptPress.x, ptPress.y, ptPress.x, ptPress.y);
    // With a system drag distance of 4, a press at x 100 stays a click from 96 to 103, and 104
    // starts the drag.
    rectClick.InflateRect(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    BOOL bDragging = FALSE, bDrop = FALSE;
    MSG msg;
    for (BOOL bDone = FALSE; !bDone && NextCapturedMessage(hBar, msg);) {
        switch (msg.message) {
        case WM_MOUSEMOVE:
            if (!bDragging && rectClick.PtInRect(msg.pt))
                break;
            if (!bDragging) {
                // The rectangles are set around the press point, not the present one, and Move
                // then adds the whole way since the press. The lock keeps other windows from
                // painting under the outline, which would spoil its erasing.
                InitRects(ptPress);
                ::LockWindowUpdate(::GetDesktopWindow());
                bDragging = TRUE;
            }
            Move(msg.pt);
            break;
        case WM_LBUTTONUP:
            if (bDragging)
                Move(msg.pt);
            bDrop = bDragging;
            bDone = TRUE;
            break;
        // Ctrl changes the target without any mouse move, so its press and its release both update
        // the tracker.
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (msg.wParam == VK_ESCAPE)
                bDone = TRUE;
            else if (msg.wParam == VK_CONTROL && bDragging)
                UpdateTracker();
            break;
        case WM_RBUTTONDOWN:
            bDone = TRUE;
            break;
        default:
            ::DispatchMessageA(&msg);
        }
    }
    // The outline goes before the lock is lifted, while the pixels under it are still the ones it
    // inverted.
    EraseTracker();
    if (bDragging)
        ::LockWindowUpdate(nullptr);
    if (::GetCapture() == hBar)
        ::ReleaseCapture();
    return bDrop;
}

BOOL CDockContext::NextCapturedMessage(HWND hCapture, MSG& msg)
{
    if (::GetCapture() != hCapture)
        return FALSE;
    if (!::GetMessageA(&msg, nullptr, 0, 0)) {
        ::PostQuitMessage((int)msg.wParam);  // for the loop that waits for it
        return FALSE;
    }
    return TRUE;
}

void CDockContext::RememberDock()
{
    // A floating bar leaves the saved place alone, so the last docked one is still there when
    // ToggleDocking wants it.
    if (!m_pBar->m_pDockBar || m_pBar->IsFloating())
        return;
    m_nMRUDockID = m_pBar->m_pDockBar->GetDlgCtrlID();
    m_pBar->GetWindowRect(&m_rectMRUDock);
}

void CDockContext::StartDrag(CPoint ptScreen)
{
    m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite || !m_pDockSite->m_hWnd || !m_pBar->m_dwDockStyle)
        return;
    if (Track(ptScreen))
        EndDrag();
}

void CDockContext::EndDrag()
{
    // Saves the place the bar is about to leave; the call after docking replaces it with the new
    // one.
    RememberDock();
    if (m_pTargetDock) {
        CRect rect = IsHorzSide(m_pTargetDock->GetDlgCtrlID()) ? m_rectDragHorz : m_rectDragVert;
        m_pDockSite->DockControlBar(m_pBar, m_pTargetDock, &rect);
        RememberDock();
    } else {
        m_pDockSite->FloatControlBar(m_pBar, m_rectFloat.TopLeft(), m_pBar->IsHorz() ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
    }
}

void CDockContext::ToggleDocking()
{
    m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite || !m_pDockSite->m_hWnd || !m_pBar->m_dwDockStyle)
        return;
    if (m_pBar->IsFloating()) {
        // An ID of 0 means that no docked place was saved yet, so m_rectMRUDock holds nothing to
        // pass on.
        m_pDockSite->DockControlBar(m_pBar, m_nMRUDockID, m_nMRUDockID ? &m_rectMRUDock : nullptr);
        RememberDock();
        return;
    }
    RememberDock();
    CRect rc;
    m_pBar->GetWindowRect(&rc);
    m_pDockSite->FloatControlBar(m_pBar, rc.TopLeft(), m_pBar->IsHorz() ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
}
