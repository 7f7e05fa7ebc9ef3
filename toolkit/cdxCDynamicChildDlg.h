#pragma once
// A resizable dialog embedded in another window: it scrolls when made smaller than
// its template and keeps no placement.
#include "toolkit/cdxCDynamicDialog.h"

class cdxCDynamicChildDlg : public cdxCDynamicDialog
{
    DECLARE_DYNAMIC(cdxCDynamicChildDlg)
public:
    cdxCDynamicChildDlg(UINT nIDTemplate, CWnd* pParent = nullptr, int nFreedom = fdAll, int nFlags = flAntiFlicker);
};
