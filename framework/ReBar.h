#pragma once
// CReBar: a control bar over the rebar common control; its bands hold other bars or
// controls.
#include <windows.h>
#include <commctrl.h>
#include "framework/ControlBar.h"

class CBitmap;
class CReBarCtrl;

class CReBar : public CControlBar
{
    DECLARE_DYNAMIC(CReBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    // Adds a band holding the window, sized to it (a control bar by its horizontal layout).
    BOOL AddBar(CWnd* pBar, const char* pszText = nullptr, CBitmap* pbmp = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    BOOL AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, const char* pszText = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS);
    CReBarCtrl& GetReBarCtrl() const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    void OnHeightChange(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    BOOL AddBandFor(CWnd* pBar, REBARBANDINFOA& info);
    DECLARE_MESSAGE_MAP()
};
