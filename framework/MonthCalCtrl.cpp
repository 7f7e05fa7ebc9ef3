/*
 * Creates the month calendar window.
 */
#include "framework/MonthCalCtrl.h"
#include "framework/CommonControls.h"

IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The class MONTHCAL_CLASSA must be registered before Create names it.
    AfxInitCommonControls(ICC_DATE_CLASSES);
    return CWnd::Create(MONTHCAL_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}
