/*
 * Drives a Win32 toolbar control and works out how its buttons break into rows. The control holds
 * the buttons; a layout copies them out, marks the row ends in the copy with TBSTATE_WRAP,
 * measures the rows and, when it commits, writes the marks back. An upright docked bar commits its
 * trial widths too, because its size depends on where the control really puts the items. When a
 * bar is loaded, sizes come before images and images before buttons. Command states reach the
 * buttons through a small CCmdUI class at update time.
 */
#include "framework/ToolBar.h"
#include <algorithm>
#include <climits>
#include "framework/CmdUI.h"
#include "framework/DockBar.h"
#include "framework/FrameWnd.h"
#include "framework/ToolBarCtrl.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
END_MESSAGE_MAP()

BOOL CToolBar::HitsItem(CPoint point) const
{
    // The control answers with a negative value when the point is on no button.
    return (int)::SendMessageA(m_hWnd, TB_HITTEST, 0, (LPARAM)&point) >= 0;
}

namespace {

const int kSeparatorWidth = 8;

// Carries a command's state to one toolbar button.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn, 0));
    }
    // 0 is off, 1 checked and 2 indeterminate. Both messages go out each time, so a change from 2
    // to 1 also clears the indeterminate state.
    void SetCheck(int nCheck) override
    {
        m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck != 0, 0));
        m_pOther->SendMessage(TB_INDETERMINATE, m_nID, MAKELPARAM(nCheck == 2, 0));
    }
    void SetText(const char*) override {}
};

BOOL IsSeparator(const TBBUTTON& b)
{
    return (b.fsStyle & TBSTYLE_SEP) != 0;
}

// In a separator iBitmap is a width, not an image index; 0 or less falls back to the default of 8.
int SeparatorWidth(const TBBUTTON& b)
{
    return b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth;
}

}  // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_cxLeftBorder = rcBorders.left;
    m_cyTopBorder = rcBorders.top;
    m_cxRightBorder = rcBorders.right;
    m_cyBottomBorder = rcBorders.bottom;
    // The CCS_ styles stop the control from placing and sizing itself, which would work against
    // the layout computed here.
    DWORD dwWindowStyle = SplitStyle(dwStyle) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NORESIZE |
                          CCS_NODIVIDER;
    if (m_dwStyle & CBRS_TOOLTIPS)
        dwWindowStyle |= TBSTYLE_TOOLTIPS;
    ::InitCommonControls();
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The control must know the structure size before it is given any button.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Sizes set before the window existed were only stored; this sends them to the control and
    // reads back the button size it uses.
    SetSizes(m_sizeButton, m_sizeImage);
    RecalcFrame();
    return TRUE;
}

void CToolBar::SetBarStyle(DWORD dwStyle)
{
    CControlBar::SetBarStyle(dwStyle);
    if (HWND hTips = m_hWnd ? (HWND)SendMessage(TB_GETTOOLTIPS) : nullptr)
        ::SendMessageA(hTips, TTM_ACTIVATE, (m_dwStyle & CBRS_TOOLTIPS) != 0, 0);
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    // the control wrapper adds no data to CWnd: both see the same window
    return *reinterpret_cast<CToolBarCtrl*>(const_cast<CWnd*>(static_cast<const CWnd*>(this)));
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    HGLOBAL hGlobal = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    const WORD* pData = hGlobal ? static_cast<const WORD*>(::LockResource(hGlobal)) : nullptr;
    DWORD cbData = hRes ? ::SizeofResource(hInst, hRes) : 0;
    // The four header words must be present before any is read, and only version 1 is accepted.
    if (!pData || cbData < 4 * sizeof(WORD) || pData[0] != 1)
        return FALSE;
    WORD nCount = pData[3];
    // Three ids, for example, need (4 + 3) * 2 = 14 bytes. Extra bytes at the end are allowed.
    if (cbData < (4 + (DWORD)nCount) * sizeof(WORD))
        return FALSE;  // the id list is cut short
    std::vector<UINT> ids(pData + 4, pData + 4 + nCount);
    // A button is 7 pixels larger than its image each way: 16 x 15 gives 23 x 22, the class
    // defaults. This must come before LoadBitmap, which divides the strip by the image width.
    SetSizes(CSize(pData[1] + 7, pData[2] + 7), CSize(pData[1], pData[2]));
    if (!LoadBitmap(nIDResource))
        return FALSE;
    return SetButtons(ids.data(), (int)ids.size());
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    // The bitmap is loaded only to measure its width and is deleted again; the control gets the
    // module and resource id and loads the images itself.
    HBITMAP hbm = ::LoadBitmapA(hInst, MAKEINTRESOURCEA(nIDResource));
    if (!hbm)
        return FALSE;
    BITMAP bm = {};
    ::GetObjectA(hbm, sizeof(bm), &bm);
    ::DeleteObject(hbm);
    TBADDBITMAP tbab = { hInst, nIDResource };
    // A strip 80 pixels wide with 16-pixel images holds 5.
    int nImages = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
    return SendMessage(TB_ADDBITMAP, nImages, (LPARAM)&tbab) != (LRESULT)-1;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // Deleting from the end keeps the remaining indexes valid.
    for (int i = GetCount() - 1; i >= 0; --i)
        SendMessage(TB_DELETEBUTTON, i);
    if (!lpIDArray || nIDCount <= 0)
        return TRUE;
    std::vector<TBBUTTON> buttons(nIDCount);
    // Counts images apart from buttons, since separators use none: ids 100, 0, 101 get image 0, a
    // width of 8, and image 1.
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON& b = buttons[i];
        b = TBBUTTON();
        b.idCommand = (int)lpIDArray[i];
        if (lpIDArray[i] == ID_SEPARATOR) {
            b.fsStyle = TBSTYLE_SEP;
            b.iBitmap = kSeparatorWidth;
        } else {
            b.fsStyle = TBSTYLE_BUTTON;
            b.fsState = TBSTATE_ENABLED;
            b.iBitmap = iImage++;
            // -1 means no text; 0 would name the first string in the control's string pool.
            b.iString = -1;
        }
    }
    BOOL ok = (BOOL)SendMessage(TB_ADDBUTTONSA, nIDCount, (LPARAM)buttons.data());
    m_bDelayedButtonLayout = TRUE;
    return ok;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeImage = sizeImage;
    if (m_hWnd) {
        SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
        // The control may settle on another size than the one asked for, so the real one is kept
        // for measuring.
        DWORD actual = (DWORD)SendMessage(TB_GETBUTTONSIZE);
        m_sizeButton = CSize(LOWORD(actual), HIWORD(actual));
    } else {
        m_sizeButton = sizeButton;
    }
}

void CToolBar::SetHeight(int cyHeight)
{
    m_cyFixedHeight = cyHeight;
}

int CToolBar::GetCount() const
{
    // Without a window the count is 0, which also makes GetButtons return an empty list.
    return m_hWnd ? (int)SendMessage(TB_BUTTONCOUNT) : 0;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return (int)SendMessage(TB_COMMANDTOINDEX, nIDFind);
}

// The result is a copy: a layout can change its states freely, and the control sees them only
// after CommitLayout.
std::vector<TBBUTTON> CToolBar::GetButtons() const
{
    std::vector<TBBUTTON> buttons(GetCount());
    for (size_t i = 0; i < buttons.size(); ++i)
        SendMessage(TB_GETBUTTON, i, (LPARAM)&buttons[i]);
    return buttons;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON b = {};
    // 0 stands both for an index the control rejects and for a plain separator.
    return SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&b) ? (UINT)b.idCommand : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    // The control gives no rectangle for a hidden button, so callers get an empty one rather than
    // stale values.
    if (!SendMessage(TB_GETITEMRECT, nIndex, (LPARAM)lpRect))
        ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON b = {};
    if (!SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&b))
        return 0;
    return MAKELONG(b.fsStyle, b.fsState);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    // Both words are written, so an nStyle with a zero high word clears the whole state,
    // TBSTATE_ENABLED included. SetButtonInfo instead keeps the state in that case.
    TBBUTTONINFOA info = { sizeof(info) };
    info.dwMask = TBIF_BYINDEX | TBIF_STYLE | TBIF_STATE;
    info.fsStyle = (BYTE)LOWORD(nStyle);
    info.fsState = (BYTE)HIWORD(nStyle);
    SendMessage(TB_SETBUTTONINFOA, nIndex, (LPARAM)&info);
    Invalidate();
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    // Starts zeroed, so an index the control rejects yields zeros in all three results.
    TBBUTTON b = {};
    SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&b);
    nID = (UINT)b.idCommand;
    nStyle = MAKELONG(b.fsStyle, b.fsState);
    iImage = b.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON b = {};
    // Reading the button first preserves the fields the caller does not pass, such as dwData.
    if (!SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&b))
        return;
    b.idCommand = (int)nID;
    b.fsStyle = (BYTE)LOWORD(nStyle);
    if (HIWORD(nStyle))
        b.fsState = (BYTE)HIWORD(nStyle);
    b.iBitmap = iImage;
    // Drawing is off while the button is briefly missing. Turning it on again repaints nothing by
    // itself, hence the Invalidate below.
    SendMessage(WM_SETREDRAW, FALSE);
    SendMessage(TB_DELETEBUTTON, nIndex);
    SendMessage(TB_INSERTBUTTONA, nIndex, (LPARAM)&b);
    SendMessage(WM_SETREDRAW, TRUE);
    m_bDelayedButtonLayout = TRUE;
    Invalidate();
}

BOOL CToolBar::SetButtonText(int nIndex, const char* lpszText)
{
    TBBUTTONINFOA info = { sizeof(info) };
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    info.pszText = const_cast<char*>(lpszText);
    return (BOOL)SendMessage(TB_SETBUTTONINFOA, nIndex, (LPARAM)&info);
}

CString CToolBar::GetButtonText(int nIndex) const
{
    // Zeroed so that a failed query returns an empty string.
    char buf[256] = {};
    TBBUTTONINFOA info = { sizeof(info) };
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    info.pszText = buf;
    info.cchText = sizeof(buf) - 1;
    SendMessage(TB_GETBUTTONINFOA, nIndex, (LPARAM)&info);
    return CString(buf);
}

// ---- layout ----

BOOL CToolBar::IsPlaceholder(const TBBUTTON&) const
{
    // A plain toolbar has no placeholders. A derived bar that says yes here keeps such an item in
    // the layout even while its button is hidden.
    return FALSE;
}

CSize CToolBar::MeasureButton(int nIndex, const TBBUTTON& button, BOOL, BOOL bEndsRow) const
{
    if (button.fsState & TBSTATE_HIDDEN)
        return CSize(0, 0);
    // A separator that ends a row adds no width, and its height counts only if it exceeds the rest
    // of the row.
    if (IsSeparator(button))
        return bEndsRow ? CSize(0, SeparatorWidth(button)) : CSize(SeparatorWidth(button), m_sizeButton.cy);
    CRect r;
    // The control's own rectangle accounts for buttons of differing width; the standard button
    // size steps in when there is none.
    GetItemRect(nIndex, &r);
    return CSize(r.Width() > 0 ? r.Width() : m_sizeButton.cx, std::max<LONG>(m_sizeButton.cy, r.Height()));
}

// Fills rows greedily. When an item would overflow, the row ends at the nearest separator behind
// it, so groups stay together, or else at the button before it. With buttons of 23, separators of
// 8 and a width of 60, the items A | B C reach 23, 31, 54 and 77: C overflows, the row ends at the
// separator, and B and C share the next row. Without the separator, A B C would break after B.
void CToolBar::WrapButtons(std::vector<TBBUTTON>& buttons, int nWidth, BOOL bVertical) const
{
    int n = (int)buttons.size();
    // Marks from an earlier layout must go, or they would add row ends to this one.
    for (TBBUTTON& b : buttons)
        b.fsState &= ~TBSTATE_WRAP;
    auto visible = [&](int j) { return !(buttons[j].fsState & TBSTATE_HIDDEN) || IsPlaceholder(buttons[j]); };
    int i = 0;
    while (i < n) {
        int rowStart = i, x = 0;
        bool rowHasButtons = false, wrapped = false;
        for (; i < n && !wrapped; ++i) {
            if (!visible(i))
                continue;
            CSize s = MeasureButton(i, buttons[i], bVertical, FALSE);
            // A row takes its first item whatever its width, so even a width of 0 makes progress
            // and gives one button a row.
            if (rowHasButtons && x + s.cx > nWidth) {
                // The search starts at the overflowing item itself: if that is a separator, it can
                // end the row, where it needs no width.
                int wrapAt = -1;
                for (int j = i; j >= rowStart && wrapAt < 0; --j)
                    if (visible(j) && IsSeparator(buttons[j]) && buttons[j].idCommand == 0)
                        wrapAt = j;
                for (int j = i - 1; j >= rowStart && wrapAt < 0; --j)
                    if (visible(j) && !IsPlaceholder(buttons[j]))
                        wrapAt = j;
                // With no place to break, as when the row holds only placeholders, the item stays
                // and the row runs past the width.
                if (wrapAt >= 0) {
                    buttons[wrapAt].fsState |= TBSTATE_WRAP;
                    i = wrapAt;  // the loop steps past it
                    wrapped = true;
                    continue;
                }
            }
            x += s.cx;
            rowHasButtons = true;
        }
    }
}

// The width is that of the widest row and the height is the sum of the rows. Two 23 x 22 buttons
// ending in a wrapped separator, then one more button, give 46 x 44.
CSize CToolBar::SizeOfWrapped(const std::vector<TBBUTTON>& buttons, BOOL bVertical) const
{
    CSize total;
    int rowWidth = 0, rowHeight = 0;
    for (int i = 0; i < (int)buttons.size(); ++i) {
        const TBBUTTON& b = buttons[i];
        BOOL bEndsRow = (b.fsState & TBSTATE_WRAP) != 0;
        if (!(b.fsState & TBSTATE_HIDDEN) || IsPlaceholder(b)) {
            CSize s = MeasureButton(i, b, bVertical, bEndsRow);
            rowWidth += s.cx;
            rowHeight = std::max<LONG>(rowHeight, s.cy);
        }
        if (bEndsRow || i + 1 == (int)buttons.size()) {
            total.cx = std::max<LONG>(total.cx, rowWidth);
            total.cy += rowHeight;
            rowWidth = rowHeight = 0;
        }
    }
    return total;
}

// Does nothing here; a derived bar can hide or show items in the copy before it is wrapped.
void CToolBar::PrepareLayout(std::vector<TBBUTTON>&, BOOL) const
{
}

void CToolBar::CommitLayout(const std::vector<TBBUTTON>& buttons, BOOL)
{
    const BYTE kLaidOut = TBSTATE_WRAP | TBSTATE_HIDDEN;
    // Only the wrap and hidden bits come from the layout. The rest is taken from the control now,
    // so enabled and checked states are not overwritten by older copies.
    std::vector<TBBUTTON> current = GetButtons();
    for (size_t i = 0; i < buttons.size() && i < current.size(); ++i) {
        // Buttons whose bits already match are skipped, which spares the control needless updates.
        if ((current[i].fsState & kLaidOut) == (buttons[i].fsState & kLaidOut))
            continue;
        TBBUTTONINFOA info = { sizeof(info) };
        info.dwMask = TBIF_BYINDEX | TBIF_STATE;
        info.fsState = (BYTE)((current[i].fsState & ~kLaidOut) | (buttons[i].fsState & kLaidOut));
        SendMessage(TB_SETBUTTONINFOA, i, (LPARAM)&info);
    }
    m_bDelayedButtonLayout = FALSE;
}

// Chooses a row width from the mode, wraps a copy of the buttons at it and returns the window
// size, borders included. Without LM_COMMIT neither the control nor the remembered width changes,
// so sizes can be tried freely.
CSize CToolBar::CalcLayout(DWORD dwMode, int nLength)
{
    std::vector<TBBUTTON> buttons = GetButtons();
    BOOL bVertical = (dwMode & LM_VERTDOCK) || !(dwMode & LM_HORZ);
    PrepareLayout(buttons, bVertical);
    CRect nc = GetNonClientBorders();
    int ncx = nc.left + nc.right, ncy = nc.top + nc.bottom;
    int nWidth;
    if (dwMode & LM_HORZDOCK) {
        // Wide enough to keep a normal bar in one row.
        nWidth = 32767;
    } else if (dwMode & LM_VERTDOCK) {
        nWidth = 0;
    } else if (dwMode & LM_MRUWIDTH) {
        // The remembered width includes the borders, while wrapping works on the room inside them.
        nWidth = m_nMRUWidth - ncx;
    } else if (nLength >= 0 && (dwMode & LM_LENGTHY)) {
        // the narrowest wrapping whose height fits: halve between narrowest and widest
        int lo = 0, hi = 32767;
        WrapButtons(buttons, hi, bVertical);
        // One unbroken row is the widest useful layout, so its width bounds the search.
        hi = SizeOfWrapped(buttons, bVertical).cx;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            WrapButtons(buttons, mid, bVertical);
            // Too tall means the rows must be wider; otherwise this width becomes the new upper
            // bound. If even a single row is too tall, the search ends at its full width.
            if (SizeOfWrapped(buttons, bVertical).cy + ncy > nLength)
                lo = mid + 1;
            else
                hi = mid;
        }
        nWidth = hi;
    } else if (nLength >= 0) {
        nWidth = nLength - ncx;
    } else {
        nWidth = 32767;
    }
    WrapButtons(buttons, nWidth, bVertical);
    CSize size = SizeOfWrapped(buttons, bVertical);
    size.cx += ncx;
    size.cy += ncy;
    if (dwMode & LM_COMMIT) {
        // Must run before FittedToItems, which reads the rectangles the control gives the items
        // once their wrap states are set.
        CommitLayout(buttons, bVertical);
        if (!(dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
            size = FittedToItems(size, ncx, ncy);
        // Only a floating layout is remembered, so docking does not replace the width the bar
        // returns to.
        if (!(dwMode & (LM_HORZDOCK | LM_VERTDOCK | LM_MRUWIDTH)))
            m_nMRUWidth = size.cx;
    }
    return size;
}

// A floating or upright bar holds every row the control drew, also where the control spaces its
// rows wider than the measures gave.
CSize CToolBar::FittedToItems(CSize size, int ncx, int ncy) const
{
    std::vector<TBBUTTON> buttons = GetButtons();
    for (int i = 0; i < (int)buttons.size(); ++i) {
        // a separator that ends a row takes no room: the control puts it beside the row's end
        if ((buttons[i].fsState & TBSTATE_HIDDEN) ||
            (IsSeparator(buttons[i]) && (buttons[i].fsState & TBSTATE_WRAP)))
            continue;
        CRect r;
        GetItemRect(i, &r);
        // Item rectangles are in client coordinates, so the borders are added. If two rows
        // measured 44 high but the last item ends at 50, the height becomes 50 + ncy; the size
        // never shrinks.
        size.cx = std::max<LONG>(size.cx, r.right + ncx);
        size.cy = std::max<LONG>(size.cy, r.bottom + ncy);
    }
    return size;
}

CSize CToolBar::CalcUprightLayout()
{
    std::vector<TBBUTTON> buttons = GetButtons();
    PrepareLayout(buttons, TRUE);
    CRect nc = GetNonClientBorders();
    const int ncx = nc.left + nc.right, ncy = nc.top + nc.bottom;
    // Each trial is written to the control, because FittedToItems can only measure a wrapping that
    // the control has laid out.
    auto commitWrappedAt = [&](int nWidth) {
        WrapButtons(buttons, nWidth, TRUE);
        CommitLayout(buttons, TRUE);
        CSize size = SizeOfWrapped(buttons, TRUE);
        return FittedToItems(CSize(size.cx + ncx, size.cy + ncy), ncx, ncy);
    };
    CSize size = commitWrappedAt(0);
    // Without a dock bar there is no limit, and the single column is taken.
    const int nSideLength = m_pDockBar ? m_pDockBar->RowSpan(FALSE) : INT_MAX;
    if (size.cy <= nSideLength)
        return size;
    // the narrowest wrapping whose height fits the side: halve between one column and one row
    int lo = 0, hi = commitWrappedAt(32767).cx - ncx;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (commitWrappedAt(mid).cy > nSideLength)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The last trial may have used another width, so the chosen one is committed again to leave
    // the control matching the returned size.
    return commitWrappedAt(hi);
}


CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!bHorz)
        return Stretched(CalcUprightLayout(), bStretch, bHorz);
    // The length of -1 is not used, since LM_HORZDOCK alone decides the width.
    CSize size = CalcLayout(LM_HORZ | LM_HORZDOCK | LM_COMMIT, -1);
    if (m_cyFixedHeight > 0)
        size.cy = m_cyFixedHeight;
    return Stretched(size, bStretch, bHorz);
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    // A docked query with no length goes to the fixed layout, which commits its wrapping even
    // though LM_COMMIT was not given.
    if (nLength == -1 && !(dwMode & (LM_MRUWIDTH | LM_COMMIT)) && (dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
    return CalcLayout(dwMode, nLength);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    // Enable and SetCheck send their messages to this bar and address the button by command id,
    // not by index.
    state.m_pOther = this;
    std::vector<TBBUTTON> buttons = GetButtons();
    state.m_nIndexMax = (UINT)buttons.size();
    for (UINT i = 0; i < state.m_nIndexMax; ++i) {
        // Separators have no command state, even one that carries an id.
        if (IsSeparator(buttons[i]) || buttons[i].idCommand == 0)
            continue;
        state.m_nIndex = i;
        state.m_nID = (UINT)buttons[i].idCommand;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Child controls on the bar are not toolbar buttons, so they are updated separately.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
