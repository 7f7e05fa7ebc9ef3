/*
 * Lets the user drag tabs into a new order while callers keep using their own indices. m_order
 * holds the caller's index for each position, and WindowProc translates tab messages through it
 * while m_bTranslate is set; the drag code turns that off to work on positions. A drag starts in
 * OnLButtonDown, moves the drop bar with the mouse and ends in OnLButtonUp, where MoveTab reorders
 * the control and m_order together and notifies the parent. Losing the capture ends it without a
 * move.
 */
#include "unreferenced/TabControl.h"

#include "framework/ClientDC.h"

#include <vector>

BEGIN_MESSAGE_MAP(TabControl, CTabCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

TabControl::~TabControl()
{
    if (m_pScroller) {
        m_pScroller->Detach();
        delete m_pScroller;
    }
}

// An index that is not in m_order, such as the one after the last tab, comes back unchanged, which
// lets an insert at the end work.
int TabControl::PositionOf(int nIndex) const
{
    for (INT_PTR i = 0; i < m_order.GetSize(); ++i)
        if (static_cast<int>(m_order[i]) == nIndex)
            return static_cast<int>(i);
    return nIndex;
}

int TabControl::IndexAt(int nPosition) const
{
    return nPosition >= 0 && nPosition < m_order.GetSize() ? static_cast<int>(m_order[nPosition]) : nPosition;
}

LRESULT TabControl::SendUntranslated(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The old value is put back instead of 1, so a call made while translation is off leaves it
    // off.
    BYTE bOld = m_bTranslate;
    m_bTranslate = 0;
    LRESULT lResult = SendMessage(message, wParam, lParam);
    m_bTranslate = bOld;
    return lResult;
}

LRESULT TabControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_bTranslate)
        return CTabCtrl::WindowProc(message, wParam, lParam);
    int nIndex = static_cast<int>(wParam);
    switch (message) {
    case TCM_INSERTITEMA: {
        if (nIndex < 0)
            return -1;
        // With m_order 1, 2, 0 an insert at index 1 goes to position 0. Entries from 1 up are
        // raised first, giving 2, 3, 0, and then 1 is put in front. The other way round, the new
        // entry would be raised too.
        int nPosition = std::min(PositionOf(nIndex), static_cast<int>(m_order.GetSize()));
        LRESULT lResult = CTabCtrl::WindowProc(message, nPosition, lParam);
        if (lResult < 0)
            return lResult;
        for (INT_PTR i = 0; i < m_order.GetSize(); ++i)
            if (static_cast<int>(m_order[i]) >= nIndex)
                ++m_order[i];
        m_order.InsertAt(lResult, nIndex);
        return nIndex;
    }
    case TCM_DELETEITEM: {
        int nPosition = PositionOf(nIndex);
        LRESULT lResult = CTabCtrl::WindowProc(message, nPosition, lParam);
        // m_order follows only a delete that the control reports as done. Deleting index 1 from 1,
        // 2, 0 leaves 2, 0, and closing the gap makes it 1, 0.
        if (lResult && nPosition >= 0 && nPosition < m_order.GetSize()) {
            m_order.RemoveAt(nPosition);
            for (INT_PTR i = 0; i < m_order.GetSize(); ++i)
                if (static_cast<int>(m_order[i]) > nIndex)
                    --m_order[i];
        }
        return lResult;
    }
    case TCM_DELETEALLITEMS:
        m_order.RemoveAll();
        return CTabCtrl::WindowProc(message, wParam, lParam);
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
    case TCM_HITTEST:
        return IndexAt(static_cast<int>(CTabCtrl::WindowProc(message, wParam, lParam)));
    case TCM_SETCURSEL:
        return IndexAt(static_cast<int>(CTabCtrl::WindowProc(message, PositionOf(nIndex), lParam)));
    case TCM_SETITEMA:
    case TCM_GETITEMA:
    case TCM_GETITEMRECT:
    case TCM_SETCURFOCUS:
    case TCM_HIGHLIGHTITEM:
        return CTabCtrl::WindowProc(message, PositionOf(nIndex), lParam);
    default:
        return CTabCtrl::WindowProc(message, wParam, lParam);
    }
}

BOOL TabControl::DetectDrag(CPoint point)
{
    // DragDetect takes screen coordinates and waits until the mouse leaves the drag rectangle or
    // the button is released, so a plain click goes on to the default selection.
    ClientToScreen(&point);
    return ::DragDetect(m_hWnd, point);
}

void TabControl::OnLButtonDown(UINT, CPoint point)
{
    if (!DetectDrag(point)) {
        Default();
        return;
    }
    m_bDragging = 1;
    TCHITTESTINFO hit = {point, 0};
    m_nSource = m_nDrop = static_cast<int>(SendUntranslated(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    m_rcMarker.SetRectEmpty();
    UpdateDropBar(point);
    // The capture keeps mouse moves coming from outside the control, which ScrollAtTheEdges
    // depends on.
    SetCapture();
}

void TabControl::UpdateDropBar(CPoint point)
{
    CRect rcFirst;
    SendUntranslated(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rcFirst));
    // The hit test uses the top of the first tab, so the height of the mouse does not matter.
    // After a miss, a drop position behind the last tab is stepped back so that there is a tab to
    // measure.
    TCHITTESTINFO hit = {{point.x, rcFirst.top}, 0};
    int nHit = static_cast<int>(SendUntranslated(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    int nCount = static_cast<int>(SendUntranslated(TCM_GETITEMCOUNT));
    if (nHit >= 0)
        m_nDrop = nHit;
    else if (m_nDrop == nCount)
        m_nDrop = nCount - 1;

    CRect rcDrop;
    SendUntranslated(TCM_GETITEMRECT, m_nDrop, reinterpret_cast<LPARAM>(&rcDrop));
    CRect rcBar(rcDrop.left - 1, rcDrop.top, rcDrop.left + 1, rcDrop.bottom);
    // m_nDrop names the gap to insert at. For tab 2 spanning 100 to 180 the middle is 140: x 139
    // marks the left edge with drop 2, x 140 the right edge with drop 3.
    if (point.x >= rcDrop.right - rcDrop.Width() / 2) {
        ++m_nDrop;
        rcBar = CRect(rcDrop.right - 1, rcDrop.top, rcDrop.right + 1, rcDrop.bottom);
    }
    if (rcBar != m_rcMarker) {
        InvalidateRect(&m_rcMarker, TRUE);
        m_rcMarker = rcBar;
    }
    CClientDC dc(this);
    HBRUSH hBrush = ::CreateSolidBrush(::GetSysColor(COLOR_HOTLIGHT));
    HPEN hPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HOTLIGHT));
    HGDIOBJ hOldBrush = dc.SelectObject(hBrush), hOldPen = dc.SelectObject(hPen);
    dc.Rectangle(&m_rcMarker);
    dc.SelectObject(hOldBrush);
    dc.SelectObject(hOldPen);
    ::DeleteObject(hBrush);
    ::DeleteObject(hPen);
}

void TabControl::EraseDropBar()
{
    InvalidateRect(&m_rcMarker, TRUE);
    m_rcMarker.SetRectEmpty();
}

void TabControl::ScrollAtTheEdges(CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!m_pScroller) {
        // The control has this up-down child only when the tabs do not fit, so the search is
        // repeated until it succeeds. The destructor detaches it because the window belongs to the
        // control.
        if (HWND hUpDown = ::FindWindowExA(m_hWnd, nullptr, "msctls_updown32", nullptr)) {
            m_pScroller = new CSpinButtonCtrl;
            m_pScroller->Attach(hUpDown);
        }
    }
    if (!m_pScroller)
        return;
    int nPos = LOWORD(m_pScroller->SendMessage(UDM_GETPOS));
    if (point.x < rcClient.left && nPos != 0) {
        EraseDropBar();
        SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, nPos - 1));
    } else if (point.x > rcClient.right && m_pScroller->IsWindowVisible()) {
        EraseDropBar();
        SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, nPos + 1));
    }
}

void TabControl::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    if (!(nFlags & MK_LBUTTON)) {
        m_bDragging = 0;
        return;
    }
    if (!m_bDragging)
        return;
    UpdateDropBar(point);
    ScrollAtTheEdges(point);
}

void TabControl::OnLButtonUp(UINT, CPoint)
{
    Default();
    if (!m_bDragging)
        return;
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED at once and OnCaptureChanged
    // would take it for an aborted drag.
    m_bDragging = 0;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_bHotTrackAfterDrop)
        ModifyStyle(0, TCS_HOTTRACK);
    MoveTab(m_nSource, m_nDrop);
}

void TabControl::MoveTab(int nSource, int nDrop)
{
    int nCount = static_cast<int>(SendUntranslated(TCM_GETITEMCOUNT));
    // On its own right half the tab is taken out and put back in its place.
    if (nSource == nDrop || nSource < 0 || nSource >= nCount || nDrop < 0 || nDrop > nCount)
        return;
    m_bTranslate = 0;
    int nSelected = static_cast<int>(SendMessage(TCM_GETCURSEL));
    // The caption whole, however long it is.
    std::vector<char> text(256);
    TCITEMA item = {};
    for (;;) {
        // A buffer of 256 holds 255 characters. A caption that fills it may be cut, so the size is
        // doubled and the item read again, up to 65536.
        item = {};
        item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        text[0] = '\0';
        SendMessage(TCM_GETITEMA, nSource, reinterpret_cast<LPARAM>(&item));
        if (strnlen(item.pszText, text.size()) < text.size() - 1 || text.size() >= 65536)
            break;
        text.resize(text.size() * 2);
    }
    SendMessage(TCM_DELETEITEM, nSource);
    // Taking the tab out moves the later ones down by one: source 1 with drop 4 gives position 3,
    // while source 3 with drop 1 gives 1.
    int nNew = nSource < nDrop ? nDrop - 1 : nDrop;
    SendMessage(TCM_INSERTITEMA, nNew, reinterpret_cast<LPARAM>(&item));
    // WindowProc leaves m_order alone while translation is off, so the entry is moved here to
    // match the control.
    if (nSource < m_order.GetSize()) {
        UINT nEntry = m_order[nSource];
        m_order.RemoveAt(nSource);
        m_order.InsertAt(std::min<INT_PTR>(nNew, m_order.GetSize()), nEntry);
    }
    if (nSelected == nSource)
        SendMessage(TCM_SETCURSEL, nNew);
    else if (nSource < nSelected && nSelected < nDrop)
        SendMessage(TCM_SETCURSEL, nSelected - 1);
    else if (nDrop < nSelected && nSelected < nSource)
        SendMessage(TCM_SETCURSEL, nSelected + 1);
    UpdateWindow();
    m_bTranslate = 1;
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the parent is told here. Translation is back on by
    // then, so a parent that asks for the selection gets its own index.
    NMHDR nm = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(TCN_SELCHANGE)};
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void TabControl::OnCaptureChanged(CWnd*)
{
    if (m_bDragging) {
        m_bDragging = 0;
        InvalidateRect(&m_rcMarker, TRUE);
    }
}
