#pragma once
// The older layout manager of the family, a second base of a window class: groups of child
// windows, each group one rectangle with its anchors, all moved in one batch whenever the
// window's client area changes. The host calls DoInitWindow once its window exists and the
// Do... helpers after the default handling of their messages.
#include "toolkit/cdxCDynamicWnd.h"
#include "toolkit/cdxCDynamicWndEx.h"

class cdxCDynamicControlsManager
{
public:
    // A group's rectangle in the parent's client coordinates when it was made, the share in
    // percent of the growth by which each edge moves, and the size below which it is parked.
    typedef cdxCDynamicWnd::Position ControlPosition;

    // One group: its position and the windows that take it.
    class ControlData
    {
    public:
        struct ControlEntry
        {
            HWND hWnd;
            ControlEntry* pNext;
        };

        ControlData(const ControlPosition& pos, ControlData* pNext) : m_pos(pos), m_pNext(pNext) {}
        ~ControlData();
        ControlData(const ControlData&) = delete;
        ControlData& operator=(const ControlData&) = delete;

        void Add(HWND hWnd);
        // FALSE when the window is not in the group.
        BOOL Remove(HWND hWnd);
        BOOL IsEmpty() const { return m_pFirst == nullptr; }

        ControlPosition m_pos;
        ControlEntry* m_pFirst = nullptr;
        ControlData* m_pNext;
    };

    cdxCDynamicControlsManager() = default;
    virtual ~cdxCDynamicControlsManager() { DoDestroyWindow(); }
    cdxCDynamicControlsManager(const cdxCDynamicControlsManager&) = delete;
    cdxCDynamicControlsManager& operator=(const cdxCDynamicControlsManager&) = delete;

    // Starts on the window: its client size now is where growth counts from and the least it
    // may be made; a size grip sits in the bottom-right corner when asked.
    void DoInitWindow(CWnd& wnd, int nFreedom = cdxCDynamicWnd::fdAll, bool bSizeIcon = true);
    bool IsUp() const { return m_pWnd && ::IsWindow(m_pWnd->m_hWnd); }

    // A new group of one window at its current rectangle, its edges moved by the modes
    // (cdxCDynamicWnd::Mode, x then y) or by the anchors; null when the window is not one.
    ControlData* AddSzControl(HWND hWnd, int nModeX, int nModeY);
    ControlData* AddSzControlEx(HWND hWnd, const signed char anchors[4], const CSize& szMin = CSize(0, 0));
    // Takes the window out of its group; an emptied group goes.
    BOOL RemSzControl(HWND hWnd);
    int GetGroupCount() const;

    // One layout pass, then the window drawn again when asked.
    void ReorganizeControls(bool bRedraw = true);

    void DoOnSize(UINT nType);
    void DoOnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // Ends: the groups and the grip go; the window is left as it is.
    void DoDestroyWindow();

    BOOL StretchWindow(const CSize& szGrow) { return IsUp() && cdxCDynamicWnd::StretchWindow(m_pWnd->m_hWnd, szGrow); }
    BOOL StretchWindow(int nPercent) { return IsUp() && cdxCDynamicWnd::StretchWindow(m_pWnd->m_hWnd, nPercent); }
    BOOL StoreWindowPosition(const CString& strSection) { return cdxCDynamicWndEx::StorePlacement(m_pWnd, strSection); }
    BOOL RestoreWindowPosition(const CString& strSection, UINT nFlags = cdxCDynamicWndEx::rflgAll)
    { return cdxCDynamicWndEx::RestorePlacement(m_pWnd, strSection, nFlags); }

    CSize m_szMin;
    CSize m_szMax;  // 0: no limit on that axis

private:
    CWnd* m_pWnd = nullptr;
    ControlData* m_pFirst = nullptr;
    cdxCSizeIconCtrl* m_pSizeIcon = nullptr;
    CSize m_szInitial;
    int m_nFreedom = cdxCDynamicWnd::fdAll;
};
