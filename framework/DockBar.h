#pragma once
// CDockBar: the strip along one side of a frame (or the inside of a floating frame)
// that holds docked control bars in rows.
#include "framework/ControlBar.h"
#include "framework/PtrArray.h"
#include <climits>
#include <vector>

class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE) : m_bFloating(bFloating) {}
    // The border that neighbouring docked bars, and a docked bar and the frame's edge, share.
    enum { kSharedBorder = 2 };

    BOOL m_bFloating;
    // The docked bars in order; a null entry ends a row.
    CPtrArray m_arrBars;
    // The frame area the dock bar was offered at its last layout.
    CRect m_rectLayout;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    BOOL IsDockBar() const override { return TRUE; }

    // Docks at the row and place that the screen rectangle names (a row of its own before the
    // first row, or beside a row far deeper than the bar); on a new last row without one.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Docks at a row (a new last row when nRow is past the end) before the bar nPos of it.
    void DockControlBarAt(CControlBar* pBar, int nRow, int nPos);
    // Docks in a row of its own before the row nRow (the last row when nRow is past the end).
    void DockControlBarInNewRow(CControlBar* pBar, int nRow);
    BOOL RemoveControlBar(CControlBar* pBar);
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // The row and place of a docked bar; FALSE when it is not here.
    BOOL FindBar(const CControlBar* pBar, int& nRow, int& nPos) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Pixels by which neighbouring bars overlap (their borders are shared).
    virtual int GetBarOverlap(CControlBar* pBar) const;
    // Places the docked bars and returns the size they need. A bar that does not fit the rest of
    // its row's length starts a row of its own on the screen; the rows of the array stay.
    CSize LayoutBars(BOOL bCommit);
    // The length a row's bars may cover: the side of the frame area offered at the last layout
    // and the borders they share with the frame's edges at both ends; without limit when
    // floating or not yet laid out.
    int RowSpan(BOOL bHorz) const;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

protected:
    // Where a dropped bar goes: into a row before its bar nPos, or into a new row before nRow.
    struct DropPlace
    {
        int nRow = INT_MAX, nPos = INT_MAX;
        bool bNewRow = false;
    };
    // The place for a bar dropped at a screen rectangle.
    DropPlace FindDropPlace(const CRect& rectScreen) const;
    // A visible bar with its size for the layout; a null bar ends a row of the array.
    struct MeasuredBar
    {
        CControlBar* pBar;
        CSize size;
        int nOverlap;
    };
    std::vector<MeasuredBar> MeasureBars(BOOL bHorz, BOOL bCommit);
    void OnBarPlaced(const CRect& rect) override;
    void AttachBar(CControlBar* pBar);
    void PackRows();
    DECLARE_MESSAGE_MAP()
};
