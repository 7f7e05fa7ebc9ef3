#pragma once
// CControlBar: a bar that the frame lays out along its edges (toolbars, status bar,
// rebar, dock bars). A bar takes its share of the frame's client area on WM_SIZEPARENT.
#include "framework/Wnd.h"
#include "framework/Types.h"

class CFrameWnd;
class CDockBar;
class CDockContext;

// Bar styles, kept in m_dwStyle apart from the window style.
const DWORD CBRS_ALIGN_LEFT = 0x1000L;
const DWORD CBRS_ALIGN_TOP = 0x2000L;
const DWORD CBRS_ALIGN_RIGHT = 0x4000L;
const DWORD CBRS_ALIGN_BOTTOM = 0x8000L;
const DWORD CBRS_ALIGN_ANY = 0xF000L;
const DWORD CBRS_BORDER_LEFT = 0x0100L;
const DWORD CBRS_BORDER_TOP = 0x0200L;
const DWORD CBRS_BORDER_RIGHT = 0x0400L;
const DWORD CBRS_BORDER_BOTTOM = 0x0800L;
const DWORD CBRS_BORDER_ANY = 0x0F00L;
const DWORD CBRS_TOOLTIPS = 0x0010L;
const DWORD CBRS_FLYBY = 0x0020L;
const DWORD CBRS_FLOAT_MULTI = 0x0040L;
const DWORD CBRS_BORDER_3D = 0x0080L;
const DWORD CBRS_HIDE_INPLACE = 0x0008L;
const DWORD CBRS_SIZE_DYNAMIC = 0x0004L;
const DWORD CBRS_SIZE_FIXED = 0x0002L;
const DWORD CBRS_FLOATING = 0x0001L;
const DWORD CBRS_GRIPPER = 0x00400000L;
const DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
const DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
const DWORD CBRS_ALL = 0x0040FFFFL;
const DWORD CBRS_NOALIGN = 0;
const DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
const DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
const DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
const DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// Modes of CalcDynamicLayout.
const DWORD LM_STRETCH = 0x01;
const DWORD LM_HORZ = 0x02;
const DWORD LM_MRUWIDTH = 0x04;
const DWORD LM_HORZDOCK = 0x08;
const DWORD LM_VERTDOCK = 0x10;
const DWORD LM_LENGTHY = 0x20;
const DWORD LM_COMMIT = 0x40;

// Window ids of the standard bars.
const UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
const UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
const UINT AFX_IDW_TOOLBAR = 0xE800;
const UINT AFX_IDW_STATUS_BAR = 0xE801;
const UINT AFX_IDW_REBAR = 0xE804;
const UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
const UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
const UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
const UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
const UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;

#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    ~CControlBar() override;

    // Padding inside the border lines.
    int m_cxLeftBorder = 0, m_cxRightBorder = 0, m_cyTopBorder = 0, m_cyBottomBorder = 0;
    DWORD m_dwStyle = 0;             // CBRS_ styles
    DWORD m_dwDockStyle = 0;         // sides the bar may dock on; 0 until EnableDocking
    CFrameWnd* m_pDockSite = nullptr;  // the frame that owns the bar's layout
    CDockBar* m_pDockBar = nullptr;  // the dock bar holding the bar, or null
    int m_nMRUWidth = 32767;         // the width of the bar when it last floated
    BOOL m_bAutoDelete = FALSE;      // the object deletes itself with its window
    CDockContext* m_pDockContext = nullptr;  // the mouse drag; made by EnableDocking

    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle);
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsDockingEnabled() const { return m_dwDockStyle != 0; }
    BOOL IsFloating() const;
    BOOL IsHorz() const;
    // Visible, counting a show or hide that waits for the next layout.
    BOOL IsVisible() const;
    int GetCount() const;
    CFrameWnd* GetDockingFrame() const;

    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL IsDockBar() const { return FALSE; }
    // Shows or hides the bar at the frame's next layout.
    virtual void DelayShow(BOOL bShow);
    // Applies a pending DelayShow; TRUE when the visibility changed.
    BOOL ApplyDelayedShow();
    // The space the borders and the gripper take on each side.
    CRect GetNonClientBorders() const;
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    void DrawBorders(CDC* pDC, CRect& rect);
    void DrawGripper(CDC* pDC, const CRect& rect);
    // Recomputes the non-client frame after a style or docking change.
    void RecalcFrame();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    // A bar that can dock is dragged by its gripper and borders, and by its own area.
    LRESULT OnNcHitTest(CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

protected:
    enum { delayNone, delayShow, delayHide };
    int m_nDelayed = delayNone;
    // Splits CBRS_ bits off the window style; the rest goes to the window.
    DWORD SplitStyle(DWORD dwStyle);
    // Called once the bar has its place in the parent's layout.
    virtual void OnBarPlaced(const CRect&) {}
    CFrameWnd* FindFrame() const;
    // A point of the client area that belongs to an item of the bar (a button) and not to the drag.
    virtual BOOL HitsItem(CPoint) const { return FALSE; }
    // The size stretched to the whole length of its side when asked to.
    static CSize Stretched(CSize size, BOOL bStretch, BOOL bHorz);

    DECLARE_MESSAGE_MAP()
};
