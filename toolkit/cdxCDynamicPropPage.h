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
    // The layout engine follows the window's size, sizing, timer, limits and children.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_bActivated = false;
};
