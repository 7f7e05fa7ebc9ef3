/*
 * Joins a property page to the layout engine. WindowProc lets the page class handle a message
 * first and the engine second, except that the layout is stopped ahead of WM_DESTROY. OnInitDialog
 * starts the layout, and the first activation after it registers the page with its dynamic sheet.
 */
#include "toolkit/cdxCDynamicPropPage.h"
#include "toolkit/cdxCDynamicPropSheet.h"

IMPLEMENT_DYNAMIC(cdxCDynamicPropPage, CPropertyPage)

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
    // Cleared for each new window, because the sheet's record is tied to a window handle and a
    // recreated page must be adopted again.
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
        // A sheet of another class has no layout record to give, so the cast is made only after
        // this test.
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

LRESULT cdxCDynamicPropPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        StopLayout();
    LRESULT lResult = CPropertyPage::WindowProc(message, wParam, lParam);
    DoOnMessage(message, wParam, lParam);
    return lResult;
}
