// cdxCDynamicDialog: its window name and the layout's start; the messages are the host's.
#include "toolkit/cdxCDynamicDialog.h"

IMPLEMENT_DYNAMIC(cdxCDynamicDialog, CDialog)

cdxCDynamicDialog::cdxCDynamicDialog(UINT nIDTemplate, CWnd* pParent, int nFreedom, int nFlags)
    : cdxCDynamicHostT(nFreedom, nFlags, nIDTemplate, pParent)
{
    m_strWindowName = MakeWindowName(nIDTemplate);
}

BOOL cdxCDynamicDialog::OnInitDialog()
{
    BOOL bResult = CDialog::OnInitDialog();
    StartLayout(this);
    return bResult;
}
