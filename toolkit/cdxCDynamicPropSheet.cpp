/*
 * Runs the layout engine over a property sheet and its pages. OnInitDialog starts the layout,
 * which registers the platform controls named in the map below, and then keeps the active page's
 * layout record. Dynamic pages call AdoptPage on their first activation to get that same record,
 * since a page's window may not exist before it is shown. Messages go to the sheet class first and
 * then to the engine, but the layout stops ahead of WM_DESTROY.
 */
#include "toolkit/cdxCDynamicPropSheet.h"
#include "toolkit/cdxCDynamicPropPage.h"

namespace {
// The platform sheet's own controls.
const UINT kTabControl = 0x3020, kApplyNow = 0x3021, kWizardBack = 0x3023, kWizardNext = 0x3024,
           kWizardFinish = 0x3025;
}  // namespace

IMPLEMENT_DYNAMIC(cdxCDynamicPropSheet, CPropertySheet)

BEGIN_DYNAMIC_MAP(cdxCDynamicPropSheet)
    DYNAMIC_MAP_XY_ENTRY(kTabControl, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(kApplyNow, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDHELP, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(kWizardBack, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(kWizardNext, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(kWizardFinish, mdRepos, mdRepos)
END_DYNAMIC_MAP()

cdxCDynamicPropSheet::cdxCDynamicPropSheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), cdxCDynamicWndEx(fdAll, flSizeIcon | flAntiFlicker | flSWPCopyBits)
{
    // The thick frame gives the sheet a border that can be dragged.
    m_dwAddStyle = WS_THICKFRAME | WS_SYSMENU;
}

cdxCDynamicPropSheet::cdxCDynamicPropSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), cdxCDynamicWndEx(fdAll, flSizeIcon | flAntiFlicker | flSWPCopyBits)
{
    m_dwAddStyle = WS_THICKFRAME | WS_SYSMENU;
}

cdxCDynamicPropSheet::~cdxCDynamicPropSheet()
{
    StopLayout();
}

BOOL cdxCDynamicPropSheet::OnInitDialog()
{
    BOOL bResult = CPropertySheet::OnInitDialog();
    // Map entries whose control does not exist are skipped, so one map can name tab, wizard and
    // help controls together.
    StartLayout(this);
    ModifyStyle(0, WS_CLIPSIBLINGS);
    m_bHavePageRecord = false;
    if (CPropertyPage* pPage = GetActivePage()) {
        // Left and top stay while right and bottom take the full growth, so the page stretches
        // with the sheet.
        const signed char fill[4] = { 0, 0, 100, 100 };
        if (pPage->m_hWnd && AddControl(pPage->m_hWnd, fill))
            m_bHavePageRecord = GetControlPosition(pPage->m_hWnd, m_pageRecord) != FALSE;
    }
    return bResult;
}

void cdxCDynamicPropSheet::AdoptPage(cdxCDynamicPropPage* pPage)
{
    // The final TRUE places the page at once. If the sheet has already grown by 80 and the
    // recorded right edge is 300, a page first shown now gets 380 without waiting for the next
    // size message.
    if (m_bHavePageRecord && pPage && pPage->m_hWnd)
        SetControlPosition(pPage->m_hWnd, m_pageRecord, TRUE);
}

BOOL cdxCDynamicPropSheet::DestroyWindow()
{
    StopLayout();
    return CPropertySheet::DestroyWindow();
}

LRESULT cdxCDynamicPropSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Stopping here lets the engine run its store hook and put the class style back while the
    // window still exists.
    if (message == WM_DESTROY)
        StopLayout();
    LRESULT lResult = CPropertySheet::WindowProc(message, wParam, lParam);
    DoOnMessage(message, wParam, lParam);
    return lResult;
}
