#pragma once
// CSizingControlBar: a docking bar whose size the user drags, kept for each docking
// side, with a gripper and a close button in its non-client area. Bars sharing a row
// of a dock bar divide the row's length between them.
#include "framework/ControlBar.h"
#include "framework/PtrArray.h"
#include "framework/TypedPtrArray.h"

class CSizingControlBar;
typedef CTypedPtrArray<CPtrArray, CSizingControlBar*> CSCBArray;

const UINT HTSCBCLOSE = HTCLOSE;  // the close button's hit-test code

class CSizingControlBar : public CControlBar
{
    DECLARE_DYNAMIC(CSizingControlBar)
public:
    enum { kEdgeWidth = 5, kGripperSize = 12, kCloseSize = 11 };
    // Sizing edges; the last bit draws the edges as 3D frames outside the client area.
    enum { edgeLeft = 1, edgeRight = 2, edgeTop = 4, edgeBottom = 8, edge3D = 0x10 };

    CSizingControlBar();
    ~CSizingControlBar() override;

    virtual BOOL Create(const char* lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                        UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    BOOL DestroyWindow() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // Sizes under "<profile>-SCBar-<id>"; nothing in the program calls these.
    virtual void LoadState(const char* lpszProfileName);
    virtual void SaveState(const char* lpszProfileName);
    static void LoadAllStates(const char* lpszProfileName);
    static void SaveAllStates(const char* lpszProfileName);

    BOOL IsHorzDocked() const;
    BOOL IsVertDocked() const;
    BOOL IsDocked() const { return IsHorzDocked() || IsVertDocked(); }
    BOOL IsTracking() const { return m_bTracking; }
    CSize GetHorzSize() const { return m_szHorz; }
    CSize GetVertSize() const { return m_szVert; }
    CSize GetFloatSize() const { return m_szFloat; }
    DWORD GetSizingEdges() const { return m_dwSCBStyle; }
    // The close button in window coordinates.
    CRect GetCloseButtonRect() const;
    BOOL IsClosePushed() const { return m_bClosePushed; }
    BOOL IsCloseRaised() const { return m_bCloseRaised; }

    // Every sizing bar of the process, in creation order.
    static CSCBArray& AllBars();

    CSize m_szHorz, m_szVert, m_szFloat;
    CSize m_szMin;

protected:
    DWORD m_dwSCBStyle = 0;
    UINT m_htEdge = 0;
    CSize m_szMinT, m_szMaxT, m_szOld;
    CPoint m_ptOld;
    BOOL m_bTracking = FALSE;
    BOOL m_bKeepSize = FALSE;
    BOOL m_bParentSizing = FALSE;
    BOOL m_bDragShowContent = FALSE;
    UINT m_nDockBarID = 0;
    int m_cxEdge = kEdgeWidth;
    int m_cyGripper = 0;
    BOOL m_bClosePushed = FALSE, m_bCloseRaised = FALSE;
    CPoint m_ptClose;  // top-left of the close button, window coordinates

    virtual void StartTracking(UINT nHitTest);
    virtual void StopTracking();
    virtual void OnTrackUpdateSize(CPoint& point);
    virtual void OnTrackInvertTracker();
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    virtual void AlignControlBars();
    BOOL NegotiateSpace(int nLengthTotal, BOOL bHorz);

    // Indexes into the dock bar's array: first and last entry of this bar's row and its own.
    void GetRowInfo(int& nFirst, int& nLast, int& nThis) const;
    void GetRowSizingBars(CSCBArray& arrBars) const;
    void GetRowSizingBars(CSCBArray& arrBars, int& nThis) const;
    static BOOL IsSizingBar(const void* p);
    // The strip of the window rectangle along one sizing edge; screen coordinates.
    CRect GetEdgeRect(UINT nHitTest) const;
    BOOL IsSideTracking() const;
    CSize& DockedSize() { return IsHorzDocked() ? m_szHorz : m_szVert; }

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonUp(UINT nHitTest, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    void OnSettingChange(UINT uFlags, const char* lpszSection);
    LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
