#pragma once
// A form view whose controls follow its size; smaller than its template, it scrolls.
#include "framework/FormView.h"
#include "toolkit/cdxCDynamicHostT.h"
#include "toolkit/cdxCDynamicWnd.h"

class cdxCDynamicFormView : public cdxCDynamicHostT<CFormView, cdxCDynamicWnd>
{
    DECLARE_DYNAMIC(cdxCDynamicFormView)
public:
    cdxCDynamicFormView(UINT nIDTemplate, int nFreedom = fdAll, int nFlags = flAntiFlicker);

    void OnInitialUpdate() override;
};
