/*
 * Switches the layout to scrolling and clears the window name that the base constructor made from
 * the template id.
 */
#include "toolkit/cdxCDynamicChildDlg.h"

IMPLEMENT_DYNAMIC(cdxCDynamicChildDlg, cdxCDynamicDialog)

cdxCDynamicChildDlg::cdxCDynamicChildDlg(UINT nIDTemplate, CWnd* pParent, int nFreedom, int nFlags)
    : cdxCDynamicDialog(nIDTemplate, pParent, nFreedom, nFlags)
{
    m_bScrolled = true;
    m_strWindowName.Empty();
}
