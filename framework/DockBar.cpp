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
    int nRow = INT_MAX, nPos = INT_MAX;
    bool bBeforeFirstRow = false;
    if (lpRect && m_hWnd) {
        // the row under the rectangle's middle, before the first bar that starts after its leading edge
        CRect r(*lpRect);
        ScreenToClient(&r);
        BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
        int along = bHorz ? r.left : r.top;
        int across = bHorz ? r.CenterPoint().y : r.CenterPoint().x;
        int row = 0, pos = 0, firstRowStart = INT_MAX;
        bool found = false;
        for (INT_PTR i = 0; i < m_arrBars.GetSize() && !found; ++i) {
            auto* p = static_cast<CControlBar*>(m_arrBars[i]);
            if (!p) {
                ++row;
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
            int barStart = bHorz ? rb.left : rb.top;
            int rowStart = bHorz ? rb.top : rb.left, rowEnd = bHorz ? rb.bottom : rb.right;
            firstRowStart = std::min(firstRowStart, rowStart);
            if (across >= rowStart && across < rowEnd) {
                nRow = row;
                nPos = pos;
                if (along < barStart) {
                    found = true;
                    continue;
                }
                nPos = pos + 1;
            }
            ++pos;
        }
        bBeforeFirstRow = nRow == INT_MAX && firstRowStart != INT_MAX && across < firstRowStart;
    }
    if (!bBeforeFirstRow) {
        DockControlBarAt(pBar, nRow, nPos);
        return;
    }
    AttachBar(pBar);
    PackRows();
    m_arrBars.InsertAt(0, (void*)nullptr);
    m_arrBars.InsertAt(0, pBar);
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
            if (bHorz)
                ::MoveWindow(m.pBar->m_hWnd, along, across, m.size.cx, m.size.cy, TRUE);
            else
                ::MoveWindow(m.pBar->m_hWnd, across, along, m.size.cx, m.size.cy, TRUE);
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
