#pragma once
// A property page whose controls follow its size; its dynamic sheet sizes it.
#include "framework/PropertyPage.h"
#include "toolkit/cdxCDynamicWnd.h"

class cdxCDynamicPropPage : public CPropertyPage, public cdxCDynamicWnd
{
    DECLARE_DYNAMIC(cdxCDynamicPropPage)
public:
    explicit cdxCDynamicPropPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~cdxCDynamicPropPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL DestroyWindow() override;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnTimer(UINT_PTR nIDEvent);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    LRESULT OnParentNotify(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool m_bActivated = false;
};
