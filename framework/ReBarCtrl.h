/*
 * Gives typed access to a rebar window. Apart from Create, each call sends a single RB_ message
 * and returns the control's answer, so no band state is kept here and the window must exist first.
 */
#pragma once
// CReBarCtrl: a rebar control holding bands of child windows.
#include <windows.h>
#include <commctrl.h>
#include "framework/Wnd.h"

// CReBar::GetReBarCtrl views its own object as this type, so keep it free of data members and
// virtual methods.
class CReBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CReBarCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The caller sets the structure's cbSize and mask.
    BOOL InsertBand(UINT uIndex, REBARBANDINFOA* prbbi) { return (BOOL)SendMessage(RB_INSERTBANDA, uIndex, (LPARAM)prbbi); }
    // Bands are addressed by position: after band 1 is deleted, the former band 2 is band 1.
    BOOL DeleteBand(UINT uBand) { return (BOOL)SendMessage(RB_DELETEBAND, uBand); }
    UINT GetBandCount() const { return (UINT)SendMessage(RB_GETBANDCOUNT); }
    // The caller sets cbSize and fMask here too; the mask chooses the fields read.
    BOOL GetBandInfo(UINT uBand, REBARBANDINFOA* prbbi) const { return (BOOL)SendMessage(RB_GETBANDINFOA, uBand, (LPARAM)prbbi); }
    BOOL SetBandInfo(UINT uBand, REBARBANDINFOA* prbbi) { return (BOOL)SendMessage(RB_SETBANDINFOA, uBand, (LPARAM)prbbi); }
    UINT GetBarHeight() const { return (UINT)SendMessage(RB_GETBARHEIGHT); }
    UINT GetRowCount() const { return (UINT)SendMessage(RB_GETROWCOUNT); }
    void GetRect(UINT uBand, LPRECT prc) const { SendMessage(RB_GETRECT, uBand, (LPARAM)prc); }
    // Gives -1 when no band has the identifier.
    int IDToIndex(UINT uBandID) const { return (int)SendMessage(RB_IDTOINDEX, uBandID); }
    BOOL ShowBand(UINT uBand, BOOL fShow = TRUE) { return (BOOL)SendMessage(RB_SHOWBAND, uBand, fShow); }
    void MaximizeBand(UINT uBand) { SendMessage(RB_MAXIMIZEBAND, uBand); }
    void MinimizeBand(UINT uBand) { SendMessage(RB_MINIMIZEBAND, uBand); }
};
