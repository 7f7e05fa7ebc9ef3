#pragma once
// A form view whose controls follow its size; smaller than its template, it scrolls.
#include "framework/FormView.h"
#include "toolkit/cdxCDynamicWnd.h"

class cdxCDynamicFormView : public CFormView, public cdxCDynamicWnd
{
    DECLARE_DYNAMIC(cdxCDynamicFormView)
public:
    cdxCDynamicFormView(UINT nIDTemplate, int nFreedom = fdAll, int nFlags = flAntiFlicker);
    ~cdxCDynamicFormView() override;

    BOOL DestroyWindow() override;
    void OnInitialUpdate() override;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnTimer(UINT_PTR nIDEvent);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    LRESULT OnParentNotify(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
