/*
 * Wraps the Windows month calendar; apart from Create, each method sends one message to the
 * existing window.
 */
#pragma once
// CMonthCalCtrl: a month calendar control.
#include <windows.h>
#include <commctrl.h>
#include "framework/Wnd.h"

class CMonthCalCtrl : public CWnd
{
    DECLARE_DYNAMIC(CMonthCalCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Fails on a control with MCS_MULTISELECT, which has a range instead.
    BOOL GetCurSel(SYSTEMTIME* pDate) const { return (BOOL)SendMessage(MCM_GETCURSEL, 0, (LPARAM)pDate); }
    BOOL SetCurSel(const SYSTEMTIME* pDate) { return (BOOL)SendMessage(MCM_SETCURSEL, 0, (LPARAM)pDate); }
    BOOL GetToday(SYSTEMTIME* pDate) const { return (BOOL)SendMessage(MCM_GETTODAY, 0, (LPARAM)pDate); }
    // 0 is Monday.
    void SetFirstDayOfWeek(int nDay) { SendMessage(MCM_SETFIRSTDAYOFWEEK, 0, nDay); }
    // Returns the region's previous colour.
    COLORREF SetColor(int nRegion, COLORREF clr) { return (COLORREF)SendMessage(MCM_SETCOLOR, nRegion, clr); }
};
