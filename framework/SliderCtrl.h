/*
 * Wraps the trackbar window class, turning the calls into TBM_ messages. The control itself holds
 * range, position and step sizes, so nothing is cached here.
 */
#pragma once
// CSliderCtrl: a trackbar control.
#include <windows.h>
#include <commctrl.h>
#include "framework/Wnd.h"

class CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The minimum goes first without a redraw; bRedraw applies to the second message, so the
    // control repaints once at most.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    { SendMessage(TBM_SETRANGEMIN, FALSE, nMin); SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
    void GetRange(int& nMin, int& nMax) const
    { nMin = (int)SendMessage(TBM_GETRANGEMIN); nMax = (int)SendMessage(TBM_GETRANGEMAX); }
    int GetPos() const { return (int)SendMessage(TBM_GETPOS); }
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, nFreq); }
    int SetPageSize(int nSize) { return (int)SendMessage(TBM_SETPAGESIZE, 0, nSize); }
    int SetLineSize(int nSize) { return (int)SendMessage(TBM_SETLINESIZE, 0, nSize); }
};
