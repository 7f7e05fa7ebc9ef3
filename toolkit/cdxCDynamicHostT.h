#pragma once
// A framework window joined to a layout engine: the window's size, sizing, timer, min-max,
// parent-notify and destroy messages go first to the window class, then to the engine, and the
// layout ends before the window goes. The dynamic dialog and form view are both made of it.
#include "framework/CmdTarget.h"
#include "framework/Wnd.h"

template <class TWnd, class TEngine>
class cdxCDynamicHostT : public TWnd, public TEngine
{
public:
    template <class... WndArgs>
    cdxCDynamicHostT(int nFreedom, int nFlags, WndArgs... wndArgs) : TWnd(wndArgs...), TEngine(nFreedom, nFlags)
    {
    }
    ~cdxCDynamicHostT() override { this->StopLayout(); }

    BOOL DestroyWindow() override
    {
        this->StopLayout();
        return TWnd::DestroyWindow();
    }

protected:
    void OnSize(UINT nType, int cx, int cy)
    {
        TWnd::OnSize(nType, cx, cy);
        this->DoOnSize(nType);
    }
    void OnSizing(UINT fwSide, LPRECT pRect)
    {
        TWnd::OnSizing(fwSide, pRect);
        this->DoOnSizing(fwSide);
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        TWnd::OnTimer(nIDEvent);
        this->DoOnTimer(nIDEvent);
    }
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI)
    {
        TWnd::OnGetMinMaxInfo(lpMMI);
        this->DoOnGetMinMaxInfo(lpMMI);
    }
    LRESULT OnParentNotify(WPARAM wParam, LPARAM lParam)
    {
        LRESULT lResult = this->Default();
        this->DoOnParentNotify((UINT)wParam, lParam);
        return lResult;
    }
    void OnDestroy()
    {
        this->StopLayout();
        TWnd::OnDestroy();
    }

    static const AFX_MSGMAP* GetThisMessageMap()
    {
        typedef cdxCDynamicHostT ThisClass;
        static const AFX_MSGMAP_ENTRY entries[] = {
            ON_WM_SIZE()
            ON_WM_SIZING()
            ON_WM_TIMER()
            ON_WM_GETMINMAXINFO()
            ON_MESSAGE(WM_PARENTNOTIFY, OnParentNotify)
            ON_WM_DESTROY()
            { 0, 0, 0, 0, nullptr, nullptr, nullptr }
        };
        static const AFX_MSGMAP messageMap = { &TWnd::GetThisMessageMap, &entries[0] };
        return &messageMap;
    }
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }
};
