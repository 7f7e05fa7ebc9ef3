#include "framework/DockBar.h"
#include <algorithm>
#include <climits>
#include <vector>
#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/MiniDockFrameWnd.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    DWORD dwWindowStyle = SplitStyle(dwStyle) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const char* cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    return CreateEx(0, cls, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CDockBar::OnPaint()
{
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CDockBar::OnEraseBkgnd(CDC* pDC)
{
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    m_rectLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam)->rect;
    return CControlBar::OnSizeParent(wParam, lParam);
}

int CDockBar::GetBarOverlap(CControlBar*) const
{
    return m_bFloating ? 0 : kSharedBorder;
}

void CDockBar::PackRows()
{
    // no empty rows, and the array always ends a row
    std::vector<void*> packed;
    bool rowHasBars = false;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i) {
        void* p = m_arrBars[i];
        if (p) {
            packed.push_back(p);
            rowHasBars = true;
        } else if (rowHasBars) {
            packed.push_back(nullptr);
            rowHasBars = false;
        }
    }
    if (rowHasBars)
        packed.push_back(nullptr);
    m_arrBars.RemoveAll();
    for (void* p : packed)
        m_arrBars.Add(p);
}

void CDockBar::AttachBar(CControlBar* pBar)
{
    CDockBar* pOld = pBar->m_pDockBar;
    if (pOld && pOld != this)
        pOld->RemoveControlBar(pBar);
    if (pOld == this)
        RemoveControlBar(pBar);
    pBar->m_pDockBar = this;
    DWORD align = m_bFloating ? (pBar->m_dwStyle & CBRS_ALIGN_ANY) : (m_dwStyle & CBRS_ALIGN_ANY);
    pBar->m_dwStyle = (pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | align |
                      (m_bFloating ? CBRS_FLOATING : 0);
    if (::GetParent(pBar->m_hWnd) != m_hWnd)
        ::SetParent(pBar->m_hWnd, m_hWnd);
    pBar->RecalcFrame();
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (pBar->m_pDockBar == this)
        RemoveControlBar(pBar);  // rows and places are counted without it
    DropPlace place;
    if (lpRect && m_hWnd)
        place = FindDropPlace(*lpRect);
    if (place.bNewRow)
        DockControlBarInNewRow(pBar, place.nRow);
    else
        DockControlBarAt(pBar, place.nRow, place.nPos);
}

CDockBar::DropPlace CDockBar::FindDropPlace(const CRect& rectScreen) const
{
    CRect r(rectScreen);
    ScreenToClient(&r);
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const int along = bHorz ? r.left : r.top;
    const int across = bHorz ? r.CenterPoint().y : r.CenterPoint().x;
    const int depth = bHorz ? r.Height() : r.Width();
    // the extent of each row across, from its visible bars
    std::vector<std::pair<int, int>> rows(1, { INT_MAX, INT_MIN });
    DropPlace place;
    int pos = 0;
    bool bPlaced = false;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i) {
        auto* p = static_cast<CControlBar*>(m_arrBars[i]);
        if (!p) {
            rows.push_back({ INT_MAX, INT_MIN });
            pos = 0;
            continue;
        }
        if (!p->IsVisible()) {  // a hidden bar keeps its place but has no extent
            ++pos;
            continue;
        }
        CRect rb;
        p->GetWindowRect(&rb);
        ScreenToClient(&rb);
        const int barStart = bHorz ? rb.left : rb.top;
        const int rowStart = bHorz ? rb.top : rb.left, rowEnd = bHorz ? rb.bottom : rb.right;
        rows.back().first = std::min(rows.back().first, rowStart);
        rows.back().second = std::max(rows.back().second, rowEnd);
        if (!bPlaced && across >= rowStart && across < rowEnd) {
            // the row under the middle, before the first bar that starts after the leading edge
            place.nRow = (int)rows.size() - 1;
            place.nPos = along < barStart ? pos : pos + 1;
            bPlaced = along < barStart;
        }
        ++pos;
    }
    if (place.nRow == INT_MAX) {
        // before the first row: a row of its own there
        if (rows.front().first != INT_MAX && across < rows.front().first)
            place = { 0, 0, true };
        return place;
    }
    // beside a row far deeper than the bar (a pane) the bar stands in a row of its own, on the
    // side of the row where it was dropped, and leaves no empty band beside itself
    const std::pair<int, int>& row = rows[place.nRow];
    if (row.second - row.first > 2 * depth)
        place = { across < (row.first + row.second) / 2 ? place.nRow : place.nRow + 1, 0, true };
    return place;
}

void CDockBar::DockControlBarInNewRow(CControlBar* pBar, int nRow)
{
    AttachBar(pBar);
    PackRows();
    INT_PTR i = 0;
    for (int row = 0; i < m_arrBars.GetSize() && row < nRow; ++i)
        if (!m_arrBars[i])
            ++row;
    m_arrBars.InsertAt(i, (void*)nullptr);
    m_arrBars.InsertAt(i, pBar);
    if (pBar->m_pDockSite && pBar->m_pDockSite->m_hWnd)
        pBar->m_pDockSite->RecalcLayout();
}

void CDockBar::DockControlBarAt(CControlBar* pBar, int nRow, int nPos)
{
    AttachBar(pBar);
    PackRows();
    // find the index where row nRow starts
    int row = 0;
    INT_PTR i = 0;
    while (i < m_arrBars.GetSize() && row < nRow) {
        if (!m_arrBars[i])
            ++row;
        ++i;
    }
    if (i >= m_arrBars.GetSize()) {
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
    } else {
        for (int pos = 0; pos < nPos && m_arrBars[i]; ++pos)
            ++i;
        m_arrBars.InsertAt(i, pBar);
    }
    if (pBar->m_pDockSite && pBar->m_pDockSite->m_hWnd)
        pBar->m_pDockSite->RecalcLayout();
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar)
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i) {
        if (m_arrBars[i] == pBar) {
            m_arrBars.RemoveAt(i);
            PackRows();
            if (pBar->m_pDockBar == this)
                pBar->m_pDockBar = nullptr;
            return TRUE;
        }
    }
    return FALSE;
}

int CDockBar::GetDockedCount() const
{
    int n = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
        n += m_arrBars[i] != nullptr;
    return n;
}

int CDockBar::GetDockedVisibleCount() const
{
    int n = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i) {
        auto* p = static_cast<CControlBar*>(m_arrBars[i]);
        n += p && p->IsVisible();
    }
    return n;
}

BOOL CDockBar::FindBar(const CControlBar* pBar, int& nRow, int& nPos) const
{
    nRow = nPos = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i) {
        if (!m_arrBars[i]) {
            ++nRow;
            nPos = 0;
        } else if (m_arrBars[i] == pBar) {
            return TRUE;
        } else {
            ++nPos;
        }
    }
    return FALSE;
}

std::vector<CDockBar::MeasuredBar> CDockBar::MeasureBars(BOOL bHorz, BOOL bCommit)
{
    std::vector<MeasuredBar> measured;
    // measuring may move a bar within the array (a sizing bar too long for its row takes a row of
    // its own): the bars are then measured again where they now are
    for (int nPass = 0; nPass < 3; ++nPass) {
        std::vector<void*> before(m_arrBars.GetData(), m_arrBars.GetData() + m_arrBars.GetSize());
        measured.clear();
        for (void* pEntry : before) {
            auto* p = static_cast<CControlBar*>(pEntry);
            if (!p) {
                measured.push_back({ nullptr, CSize(), 0 });
                continue;
            }
            if (!p->IsVisible() || !p->m_hWnd)
                continue;
            CSize size;
            if (m_bFloating)
                size = p->CalcDynamicLayout(p->m_nMRUWidth, LM_HORZ | LM_MRUWIDTH | (bCommit ? LM_COMMIT : 0));
            else if (p->m_dwStyle & CBRS_SIZE_DYNAMIC)  // a bar that sizes itself in its row
                size = p->CalcDynamicLayout(-1, bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
            else
                size = p->CalcFixedLayout(FALSE, bHorz);
            measured.push_back({ p, size, GetBarOverlap(p) });
        }
        if (before.size() == (size_t)m_arrBars.GetSize() && std::equal(before.begin(), before.end(), m_arrBars.GetData()))
            break;
    }
    return measured;
}

int CDockBar::RowSpan(BOOL bHorz) const
{
    if (m_bFloating || m_rectLayout.IsRectEmpty())
        return INT_MAX / 2;
    return (bHorz ? m_rectLayout.Width() : m_rectLayout.Height()) + 2 * kSharedBorder;
}

CSize CDockBar::LayoutBars(BOOL bCommit)
{
    BOOL bHorz = m_bFloating ? TRUE : (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    std::vector<MeasuredBar> measured = MeasureBars(bHorz, bCommit);
    // docked rows start under the frame's edge by the border they share; the top rows also under
    // the edge above them
    const int rowStart = m_bFloating ? 0 : -kSharedBorder;
    const int rowEnd = rowStart + RowSpan(bHorz);
    int along = rowStart, across = GetDlgCtrlID() == (int)AFX_IDW_DOCKBAR_TOP ? -kSharedBorder : 0;
    int rowDepth = 0, maxLength = 0, lastOverlap = 0;
    bool rowHasBars = false, anyRow = false;
    auto endRow = [&] {
        if (rowHasBars) {
            across += rowDepth - lastOverlap;
            maxLength = std::max(maxLength, along + lastOverlap);
            anyRow = true;
        }
        along = rowStart;
        rowDepth = 0;
        rowHasBars = false;
    };
    for (const MeasuredBar& m : measured) {
        if (!m.pBar) {
            endRow();
            continue;
        }
        int length = bHorz ? m.size.cx : m.size.cy;
        int depth = bHorz ? m.size.cy : m.size.cx;
        if (rowHasBars && along + length > rowEnd)
            endRow();  // a bar that does not fit the rest of its row starts the next one
        if (bCommit) {
            // no bits carried along: where the bar stood may not be painted, or may be clipped
            // by the dock bar's old size, and its buttons would keep that for good
            CPoint pt = bHorz ? CPoint(along, across) : CPoint(across, along);
            ::SetWindowPos(m.pBar->m_hWnd, nullptr, pt.x, pt.y, m.size.cx, m.size.cy,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        }
        along += length - m.nOverlap;
        rowDepth = std::max(rowDepth, depth);
        lastOverlap = m.nOverlap;
        rowHasBars = true;
    }
    endRow();  // a row that the array did not close
    if (!anyRow)
        return CSize(0, 0);
    across += lastOverlap;  // the last row keeps its far border
    return bHorz ? CSize(maxLength, across) : CSize(across, maxLength);
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return Stretched(LayoutBars(FALSE), bStretch, bHorz);
}

void CDockBar::OnBarPlaced(const CRect&)
{
    LayoutBars(TRUE);
}
