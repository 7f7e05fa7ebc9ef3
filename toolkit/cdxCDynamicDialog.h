#pragma once
// A dialog whose controls follow its size and whose placement is kept between openings.
#include "framework/Dialog.h"
#include "toolkit/cdxCDynamicHostT.h"
#include "toolkit/cdxCDynamicWndEx.h"

class cdxCDynamicDialog : public cdxCDynamicHostT<CDialog, cdxCDynamicWndEx>
{
    DECLARE_DYNAMIC(cdxCDynamicDialog)
public:
    cdxCDynamicDialog(UINT nIDTemplate, CWnd* pParent = nullptr, int nFreedom = fdAll,
                      int nFlags = flSizeIcon | flAntiFlicker);

    BOOL OnInitDialog() override;
};
