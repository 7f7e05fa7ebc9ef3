/*
 * Paints the system's size grip in the bottom-right corner of a size-box scroll bar and sets the
 * diagonal cursor over it. The picture and the cursor are statics loaded once and used by all
 * grips. IsShown decides for painting and cursor alike, so a grip hidden in a maximized parent
 * shows neither, though its window still exists.
 */
#include "toolkit/cdxCSizeIconCtrl.h"
#include "framework/Bitmap.h"
#include "framework/PaintDC.h"

namespace {
const UINT kOemSizeBitmap = 32766;  // OBM_SIZE
}

cdxCSizeIconCtrl::AutoOEMImageList::AutoOEMImageList()
{
    HBITMAP hBitmap = ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(kOemSizeBitmap));
    BITMAP bm = {};
    if (!hBitmap || !::GetObjectA(hBitmap, sizeof(bm), &bm))
        return;
    m_szImage = CSize(bm.bmWidth, bm.bmHeight);
    // Pixels in the button face colour become the transparent part that OnPaint leaves undrawn.
    if (Create(bm.bmWidth, bm.bmHeight, ILC_COLOR | ILC_MASK, 1, 0))
        ImageList_AddMasked(m_hImageList, hBitmap, ::GetSysColor(COLOR_BTNFACE));
    ::DeleteObject(hBitmap);
}

cdxCSizeIconCtrl::AutoOEMImageList cdxCSizeIconCtrl::M_ilImage;
HCURSOR cdxCSizeIconCtrl::M_hcSize = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32642));  // IDC_SIZENWSE

IMPLEMENT_DYNAMIC(cdxCSizeIconCtrl, CScrollBar)

BEGIN_MESSAGE_MAP(cdxCSizeIconCtrl, CScrollBar)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL cdxCSizeIconCtrl::Create(CWnd* pParent, UINT nID)
{
    // The parent's whole client area is passed on purpose: with the bottom-right alignment style
    // the system puts a size box of standard size into that corner of it.
    CRect rc;
    pParent->GetClientRect(&rc);
    if (!CScrollBar::Create(WS_CHILD | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN, rc, pParent, nID))
        return FALSE;
    ModifyStyleEx(0, WS_EX_TRANSPARENT);
    return TRUE;
}

bool cdxCSizeIconCtrl::IsShown() const
{
    CWnd* pParent = GetParent();
    return pParent && ::IsWindow(pParent->m_hWnd) && (!m_bHideIfMaximized || !pParent->IsZoomed());
}

void cdxCSizeIconCtrl::OnPaint()
{
    // Constructed before the test, since it validates the update region; returning without it
    // would make WM_PAINT come again and again.
    CPaintDC dc(this);
    if (!IsShown())
        return;
    CRect rc;
    GetClientRect(&rc);
    CSize sz = M_ilImage.GetImageSize();
    M_ilImage.Draw(&dc, 0, CPoint(rc.right - sz.cx, rc.bottom - sz.cy), ILD_TRANSPARENT);
}

BOOL cdxCSizeIconCtrl::OnSetCursor(CWnd*, UINT nHitTest, UINT)
{
    if (IsShown())
        ::SetCursor(nHitTest == HTCLIENT ? M_hcSize : nullptr);
    return TRUE;
}

// Left empty so that a double click does not reach the scroll bar's default handling.
void cdxCSizeIconCtrl::OnLButtonDblClk(UINT, CPoint)
{
}
