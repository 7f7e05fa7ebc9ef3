#pragma once
// The resizable-layout engine: a second base of a window class that moves the
// window's children by their anchors whenever the window's client area changes.
#include <windows.h>
#include "framework/Map.h"
#include "framework/Object.h"
#include "framework/Types.h"
#include "framework/Wnd.h"

class cdxCSizeIconCtrl;

// What one layout pass knows of the window.
class cdxCDynamicLayoutInfo : public CObject
{
public:
    CSize m_szCurrent;
    CSize m_szInitial;
    CSize m_szBorder;  // window size minus client size at the last size seen
    CSize m_szDelta;
    int m_nCtrlCnt = 0;
    CPoint m_pntScrollPos;
    bool m_bUseScrollPos = false;
};

class cdxCDynamicWnd
{
public:
    enum Freedom { fdNone = 0, fdHoriz = 1, fdVert = 2, fdAll = 3 };
    enum Flags { flSizeIcon = 1, flAntiFlicker = 2, flSWPCopyBits = 4 };
    enum Mode { mdNone = 0, mdResize = 1, mdRepos = 2, mdRelative = 3 };
    enum { SizeIconId = 59936, TimerId = 29028, AntiFlickerDelay = 120 };

    // One registered child: its rectangle when registered, the share in percent of the
    // growth by which each edge moves, and the size below which it is parked out of sight.
    struct Position
    {
        RECT m_rcInitial;
        signed char m_anchor[4];  // left, top, right, bottom
        SIZE m_szMin;

        CRect CalcRect(const cdxCDynamicLayoutInfo& li) const;
    };

    enum LayoutKind { lkEnd = 0, lkAnchor = 1, lkMode = 2 };
    // One entry of a class's layout table; id 0 stands for every child not registered yet.
    struct LayoutEntry
    {
        int nKind;
        UINT nId;
        signed char values[4];  // anchors, or the x and y mode
    };

    cdxCDynamicWnd(int nFreedom, int nFlags);
    virtual ~cdxCDynamicWnd();
    cdxCDynamicWnd(const cdxCDynamicWnd&) = delete;
    cdxCDynamicWnd& operator=(const cdxCDynamicWnd&) = delete;

    void StartLayout(CWnd* pWnd, const CSize& szInitial);
    void StartLayout(CWnd* pWnd);
    void StopLayout();
    bool IsUp() const { return m_pWnd && ::IsWindow(m_pWnd->m_hWnd); }
    CWnd* Window() const { return m_pWnd; }

    virtual int GetControlCount() const { return (int)m_mapCtrl.GetCount(); }
    virtual CSize GetClientSize() const;
    virtual BOOL SetControlPosition(HWND hWnd, const Position& pos, BOOL bReposition);
    virtual void Layout();
    virtual BOOL CalcControlRect(HWND hWnd, UINT nId, CRect& rect, const cdxCDynamicLayoutInfo& li);
    virtual BOOL RemoveControl(HWND hWnd);
    virtual void RestoreWindowPositionHook() {}
    virtual void StoreWindowPositionHook() {}
    virtual cdxCDynamicLayoutInfo* NewLayoutInfo() const;
    virtual void OnSizingStart(bool bBottomRight);
    virtual const LayoutEntry* GetLayoutMap(const LayoutEntry*) const { return nullptr; }

    BOOL AddControl(HWND hWnd, const signed char anchors[4], const CSize& szMin = CSize(0, 0),
                    BOOL bReposition = TRUE);
    BOOL AddControlByModes(HWND hWnd, int nModeX, int nModeY, const CSize& szMin = CSize(0, 0),
                           BOOL bReposition = TRUE);
    int AddAllControls(const signed char anchors[4], BOOL bIncludeRegistered = FALSE, BOOL bRelayout = TRUE);
    BOOL RemoveControlAndRestore(HWND hWnd, BOOL bRestore = TRUE);
    void UpdateControlPosition(HWND hWnd);
    BOOL GetControlPosition(HWND hWnd, Position& pos) const { return m_mapCtrl.Lookup(hWnd, pos); }

    void DoOnSize(UINT nType);
    void DoOnSizing(UINT fwSide);
    void DoOnTimer(UINT_PTR nIDEvent);
    void DoOnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void DoOnParentNotify(UINT message, LPARAM lParam);
    // The engine's share of any of the five messages above, after the host's own handling.
    void DoOnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    CSize GetBorderSize() const;
    BOOL StretchWindow(const CSize& szGrow);
    BOOL StretchWindow(int nPercent);

    // The anchor pair (left or top, right or bottom) of a mode.
    static void ModeToAnchors(int nMode, signed char& first, signed char& second);
    // The window's rectangle as the window manager keeps it for the restored window.
    static CRect NormalRect(HWND hWnd);
    // Window size minus client size; (0, 0) for a window that is gone or an icon.
    static CSize BorderSize(HWND hWnd);
    // The window grown about its centre, by pixels or by a share of its size; FALSE when
    // that leaves no area.
    static BOOL StretchWindow(HWND hWnd, const CSize& szGrow);
    static BOOL StretchWindow(HWND hWnd, int nPercent);
    // The track sizes of a window that may not be smaller than szMin nor, where szMax is
    // above 0, larger than szMax (client sizes); an axis without freedom keeps its size.
    static void LimitTrackSize(MINMAXINFO* lpMMI, int nFreedom, const CSize& szMin, const CSize& szMax,
                               const CSize& szBorder);

    int DisabledCount = 0;
    CSize m_szMin;
    CSize m_szMax;
    bool m_bScrolled = false;

protected:
    CWnd* m_pWnd = nullptr;
    cdxCSizeIconCtrl* m_pSizeIcon = nullptr;
    bool m_bStyleChanged = false;
    DWORD m_dwClassStyle = 0;  // CS_HREDRAW|CS_VREDRAW as found at the start
    CMap<HWND, HWND, Position, const Position&> m_mapCtrl;
    int m_nFreedom;
    int m_nFlags;
    CSize m_szInitial;
    CSize m_szBorder;  // window size minus client size at the last size seen
    UINT m_nSizeIconId = SizeIconId;
    UINT m_nTimerId = 0;

private:
    void WalkLayoutMap();
    UINT MoveFlags() const;
};

// A class's layout table: DECLARE_DYNAMIC_MAP() in the class, the entries in its source.
#define DECLARE_DYNAMIC_MAP() \
    static const cdxCDynamicWnd::LayoutEntry s_layoutMap[]; \
    const cdxCDynamicWnd::LayoutEntry* GetLayoutMap(const cdxCDynamicWnd::LayoutEntry* p) const override \
    { return p == s_layoutMap ? nullptr : s_layoutMap; }
#define BEGIN_DYNAMIC_MAP(theClass) const cdxCDynamicWnd::LayoutEntry theClass::s_layoutMap[] = {
#define DYNAMIC_MAP_ENTRY(id, left, top, right, bottom) \
    { cdxCDynamicWnd::lkAnchor, (UINT)(id), { (signed char)(left), (signed char)(top), (signed char)(right), (signed char)(bottom) } },
#define DYNAMIC_MAP_XY_ENTRY(id, modeX, modeY) \
    { cdxCDynamicWnd::lkMode, (UINT)(id), { (signed char)(modeX), (signed char)(modeY), 0, 0 } },
#define DYNAMIC_MAP_DEFAULT_MODE(modeX, modeY) DYNAMIC_MAP_XY_ENTRY(0, modeX, modeY)
#define END_DYNAMIC_MAP() { cdxCDynamicWnd::lkEnd, 0, { 0, 0, 0, 0 } } };
