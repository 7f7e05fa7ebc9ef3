#pragma once
// A dialog whose controls follow its size and whose placement is kept between openings.
#include "framework/Dialog.h"
#include "toolkit/cdxCDynamicWndEx.h"

class cdxCDynamicDialog : public CDialog, public cdxCDynamicWndEx
{
    DECLARE_DYNAMIC(cdxCDynamicDialog)
public:
    cdxCDynamicDialog(UINT nIDTemplate, CWnd* pParent = nullptr, int nFreedom = fdAll,
                      int nFlags = flSizeIcon | flAntiFlicker);
    ~cdxCDynamicDialog() override;

    BOOL DestroyWindow() override;
    BOOL OnInitDialog() override;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnTimer(UINT_PTR nIDEvent);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    LRESULT OnParentNotify(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
