// cdxCDynamicFormView: the scrolled layout and its start at the template's size; the
// messages are the host's.
#include "toolkit/cdxCDynamicFormView.h"

IMPLEMENT_DYNAMIC(cdxCDynamicFormView, CFormView)

cdxCDynamicFormView::cdxCDynamicFormView(UINT nIDTemplate, int nFreedom, int nFlags)
    : cdxCDynamicHostT(nFreedom, nFlags, nIDTemplate)
{
    m_bScrolled = true;
}

void cdxCDynamicFormView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    StartLayout(this, GetTemplateSize());
}
