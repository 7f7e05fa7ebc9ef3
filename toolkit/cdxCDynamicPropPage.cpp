#include "toolkit/cdxCDynamicPropPage.h"
#include "toolkit/cdxCDynamicPropSheet.h"

IMPLEMENT_DYNAMIC(cdxCDynamicPropPage, CPropertyPage)

BEGIN_MESSAGE_MAP(cdxCDynamicPropPage, CPropertyPage)
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_TIMER()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_PARENTNOTIFY, OnParentNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

cdxCDynamicPropPage::cdxCDynamicPropPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), cdxCDynamicWnd(fdAll, flAntiFlicker)
{
}

cdxCDynamicPropPage::~cdxCDynamicPropPage()
{
    StopLayout();
}

BOOL cdxCDynamicPropPage::OnInitDialog()
{
    m_bActivated = false;
    BOOL bResult = CPropertyPage::OnInitDialog();
    StartLayout(this);
    return bResult;
}

BOOL cdxCDynamicPropPage::OnSetActive()
{
    if (!m_bActivated) {
        m_bActivated = true;
        CPropertySheet* pSheet = GetSheet();
        if (pSheet && pSheet->IsKindOf(RUNTIME_CLASS(cdxCDynamicPropSheet)))
            static_cast<cdxCDynamicPropSheet*>(pSheet)->AdoptPage(this);
    }
    return CPropertyPage::OnSetActive();
}

BOOL cdxCDynamicPropPage::DestroyWindow()
{
    StopLayout();
    return CPropertyPage::DestroyWindow();
}

void cdxCDynamicPropPage::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    DoOnSize(nType);
}

void cdxCDynamicPropPage::OnSizing(UINT fwSide, LPRECT pRect)
{
    CPropertyPage::OnSizing(fwSide, pRect);
    DoOnSizing(fwSide);
}

void cdxCDynamicPropPage::OnTimer(UINT_PTR nIDEvent)
{
    CPropertyPage::OnTimer(nIDEvent);
    DoOnTimer(nIDEvent);
}

void cdxCDynamicPropPage::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CPropertyPage::OnGetMinMaxInfo(lpMMI);
    DoOnGetMinMaxInfo(lpMMI);
}

LRESULT cdxCDynamicPropPage::OnParentNotify(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = Default();
    DoOnParentNotify((UINT)wParam, lParam);
    return lResult;
}

void cdxCDynamicPropPage::OnDestroy()
{
    StopLayout();
    CPropertyPage::OnDestroy();
}
