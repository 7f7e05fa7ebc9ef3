/*
 * Hosts other bars and controls in the bands of a rebar window and lets the docking frame place
 * that window. Both AddBar forms fill in the look of a band and hand it to AddBandFor, which adds
 * the child window and its size and inserts the band. When rows wrap or bands move, the control
 * reports a new height, OnHeightChange asks the frame for a new layout, and CalcFixedLayout
 * supplies the height. Create must succeed before a band is added.
 */
#include "framework/ReBar.h"
#include "framework/Bitmap.h"
#include "framework/FrameWnd.h"
#include "framework/ReBarCtrl.h"

IMPLEMENT_DYNAMIC(CReBar, CControlBar)

BEGIN_MESSAGE_MAP(CReBar, CControlBar)
    ON_NOTIFY_REFLECT(RBN_HEIGHTCHANGE, OnHeightChange)
END_MESSAGE_MAP()

// The band record size of the common controls the program is built for.
static const UINT kBandInfoSize = 80;

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // The CCS_ styles keep the control from aligning or sizing itself in its parent; the frame's
    // layout does both.
    DWORD dwWindowStyle = SplitStyle(dwStyle) | dwCtrlStyle | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES };
    ::InitCommonControlsEx(&icc);
    if (!CWnd::CreateEx(0, REBARCLASSNAMEA, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Only cbSize is filled in; the zero fMask means the bar has no image list.
    REBARINFO info = { sizeof(info) };
    SendMessage(RB_SETBARINFO, 0, (LPARAM)&info);
    return TRUE;
}

CReBarCtrl& CReBar::GetReBarCtrl() const
{
    // The result is this same object seen as a CReBarCtrl. That works because CReBarCtrl adds only
    // non-virtual calls to CWnd; a data member added there would have no storage here.
    return *reinterpret_cast<CReBarCtrl*>(const_cast<CWnd*>(static_cast<const CWnd*>(this)));
}

BOOL CReBar::AddBandFor(CWnd* pBar, REBARBANDINFOA& info)
{
    if (!pBar || !pBar->m_hWnd)
        return FALSE;
    // A band's child has to be a child window of the rebar, so a bar made with the frame as parent
    // is moved over first.
    if (::GetParent(pBar->m_hWnd) != m_hWnd)
        ::SetParent(pBar->m_hWnd, m_hWnd);
    CSize size;
    if (pBar->IsKindOf(RUNTIME_CLASS(CControlBar))) {
        size = static_cast<CControlBar*>(pBar)->CalcFixedLayout(FALSE, TRUE);
    } else {
        CRect r;
        pBar->GetWindowRect(&r);
        size = r.Size();
    }
    info.cbSize = kBandInfoSize;
    // The caller's mask bits are kept and the child and size bits added. A 200 by 24 child gives a
    // band that starts 200 wide and cannot shrink its child below 200 by 24.
    info.fMask |= RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
    info.hwndChild = pBar->m_hWnd;
    info.cxMinChild = size.cx;
    info.cyMinChild = size.cy;
    info.cx = size.cx;
    // Index -1 appends the band after the existing ones.
    return (BOOL)SendMessage(RB_INSERTBANDA, (WPARAM)-1, (LPARAM)&info);
}

BOOL CReBar::AddBar(CWnd* pBar, const char* pszText, CBitmap* pbmp, DWORD dwStyle)
{
    REBARBANDINFOA info = {};
    info.fMask = RBBIM_STYLE;
    info.fStyle = dwStyle;
    if (pszText) {
        info.fMask |= RBBIM_TEXT;
        info.lpText = const_cast<char*>(pszText);
    }
    // A bitmap object without a GDI handle counts as no background.
    if (pbmp && pbmp->GetSafeHandle()) {
        info.fMask |= RBBIM_BACKGROUND;
        info.hbmBack = (HBITMAP)pbmp->GetSafeHandle();
    }
    return AddBandFor(pBar, info);
}

BOOL CReBar::AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, const char* pszText, DWORD dwStyle)
{
    REBARBANDINFOA info = {};
    info.fMask = RBBIM_STYLE | RBBIM_COLORS;
    info.fStyle = dwStyle;
    info.clrFore = clrFore;
    info.clrBack = clrBack;
    if (pszText) {
        info.fMask |= RBBIM_TEXT;
        info.lpText = const_cast<char*>(pszText);
    }
    return AddBandFor(pBar, info);
}

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CRect nc = GetNonClientBorders();
    // The control reports the height of its rows only, so the borders are added: rows of 50 with
    // borders of 2 and 2 give 54. The height is the same for both orientations.
    int height = (int)SendMessage(RB_GETBARHEIGHT) + nc.top + nc.bottom;
    return CSize(bStretch && bHorz ? 32767 : 0, height);
}

void CReBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CReBar::OnHeightChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CFrameWnd* pFrame = GetDockingFrame();
    // The control does not resize itself, so without this the frame would keep the old height.
    if (pFrame)
        pFrame->RecalcLayout();
}
