/*
 * Runs a status bar whose panes are kept in m_panes and mirrored into the system's status control.
 * SetIndicators builds the panes; changes to ID, width or stretching go through UpdateParts, which
 * recomputes the edges and sends the texts again, while a text or another style change refreshes
 * one pane through UpdatePaneText. Both do nothing without a window. Command updating walks the
 * panes and lets handlers change them through CStatusCmdUI.
 */
#include "framework/StatusBar.h"
#include <algorithm>
#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/StatusBarCtrl.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Room around a pane's text, inside its part.
const int kPaneMargin = 6;

// Translates a command handler's calls into pane changes: enabling shows or blanks the text, a
// check mark becomes the raised look. m_pBar must be set before use, and m_nIndex selects the
// pane.
class CStatusCmdUI : public CCmdUI
{
public:
    CStatusBar* m_pBar = nullptr;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        UINT nStyle = m_pBar->GetPaneStyle((int)m_nIndex);
        m_pBar->SetPaneStyle((int)m_nIndex, bOn ? nStyle & ~SBPS_DISABLED : nStyle | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        UINT nStyle = m_pBar->GetPaneStyle((int)m_nIndex);
        m_pBar->SetPaneStyle((int)m_nIndex, nCheck ? nStyle | SBPS_POPOUT : nStyle & ~SBPS_POPOUT);
    }
    void SetText(const char* lpszText) override { m_pBar->SetPaneText((int)m_nIndex, lpszText); }
};

}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // the control draws its own edges
    DWORD dwWindowStyle = SplitStyle(dwStyle) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NORESIZE | CCS_NODIVIDER;
    m_dwStyle &= ~CBRS_BORDER_ANY;
    ::InitCommonControls();
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The same font is selected again in TextWidth, so measured widths match what the control
    // draws.
    SetFont((HFONT)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return TRUE;
}

CStatusBarCtrl& CStatusBar::GetStatusBarCtrl() const
{
    return *reinterpret_cast<CStatusBarCtrl*>(const_cast<CWnd*>(static_cast<const CWnd*>(this)));
}

int CStatusBar::TextWidth(const char* lpszText) const
{
    HDC hdc = ::GetDC(m_hWnd);
    HFONT hFont = GetFontHandle();
    // A fresh device context carries the system font; measuring with it would give wrong pane
    // widths.
    HGDIOBJ hOld = hFont ? ::SelectObject(hdc, hFont) : nullptr;
    SIZE size = {};
    ::GetTextExtentPoint32A(hdc, lpszText, (int)strlen(lpszText), &size);
    // The old font goes back before the context is released, so the control's font does not stay
    // selected in it.
    if (hOld)
        ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
    return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    BOOL ok = TRUE;
    bool stretchGiven = false;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane = { lpIDArray[i], SBPS_NORMAL, 0, CString() };
        // Only the first separator stretches. Later ones keep a text width of 0 and take just the
        // margin.
        if (pane.nID == ID_SEPARATOR) {
            if (!stretchGiven)
                pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
            stretchGiven = true;
        } else {
            CString sizing;
            if (!sizing.LoadString(pane.nID))
                ok = FALSE;  // no sizing text: the pane stays empty and narrow
            // The string resource only sets the width. It is not stored as the pane's text, which
            // stays empty until SetPaneText.
            pane.cxText = TextWidth(sizing);
        }
        m_panes.push_back(pane);
    }
    UpdateParts();
    return ok;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind)
            return (int)i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[nIndex].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    // An index the control does not know yields an empty rectangle, not stale coordinates.
    if (!SendMessage(SB_GETRECT, nIndex, (LPARAM)lpRect))
        ::SetRectEmpty(lpRect);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    // at() throws std::out_of_range for a bad index, unlike GetItemID and SetPaneText, which check
    // it and return 0 or FALSE.
    const Pane& pane = m_panes.at(nIndex);
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    Pane& pane = m_panes.at(nIndex);
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = cxWidth;
    UpdateParts();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return m_panes.at(nIndex).nStyle;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    Pane& pane = m_panes.at(nIndex);
    if (pane.nStyle == nStyle)
        return;
    // XOR leaves the bits that differ; only a change of the stretch bit moves edges and calls for
    // a new layout.
    BOOL bWidthChange = (pane.nStyle ^ nStyle) & SBPS_STRETCH;
    pane.nStyle = nStyle;
    if (bWidthChange)
        UpdateParts();
    else
        UpdatePaneText(nIndex);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return m_panes.at(nIndex).strText;
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[nIndex];
    CString text(lpszNewText ? lpszNewText : "");
    // Idle updates tend to send the same text over and over; stopping here avoids needless
    // repainting.
    if (pane.strText == text)
        return TRUE;
    pane.strText = text;
    UpdatePaneText(nIndex);
    if (bUpdate && m_hWnd)
        UpdateWindow();
    return TRUE;
}

void CStatusBar::UpdatePaneText(int nIndex)
{
    if (!m_hWnd)
        return;
    const Pane& pane = m_panes[nIndex];
    // A disabled pane is shown blank but keeps strText, so enabling it brings the text back.
    const char* text = (pane.nStyle & SBPS_DISABLED) ? "" : (const char*)pane.strText;
    // Only drawing bits the control understands may pass; they share wParam with the pane index,
    // and other style bits would corrupt it.
    UINT nType = pane.nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
    SendMessage(SB_SETTEXTA, nIndex | nType, (LPARAM)text);
}

void CStatusBar::UpdateParts()
{
    if (!m_hWnd || m_panes.empty())
        return;
    CRect client;
    GetClientRect(&client);
    int fixed = 0;
    for (const Pane& pane : m_panes)
        if (!(pane.nStyle & SBPS_STRETCH))
            fixed += pane.cxText + kPaneMargin;
    // Never negative: in a window too narrow for the fixed panes the stretching pane shrinks to
    // nothing.
    int stretch = std::max(0, (int)client.Width() - fixed);
    std::vector<int> edges(m_panes.size());
    int right = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // Edges are running right-hand positions. In a width of 400, a stretching pane followed by
        // text widths of 50 and 40 gives 400 - 56 - 46 = 298, so the edges are 298, 354 and 400,
        // the last then replaced by -1.
        right += (m_panes[i].nStyle & SBPS_STRETCH) ? stretch : m_panes[i].cxText + kPaneMargin;
        edges[i] = right;
    }
    edges.back() = -1;  // the last pane reaches the edge
    SendMessage(SB_SETPARTS, edges.size(), (LPARAM)edges.data());
    for (int i = 0; i < GetCount(); ++i)
        UpdatePaneText(i);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    // The control handles the new size first, then the parts are fitted to the resulting client
    // width.
    Default();
    UpdateParts();
    (void)nType, (void)cx, (void)cy;
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    HDC hdc = ::GetDC(m_hWnd);
    HFONT hFont = GetFontHandle();
    HGDIOBJ hOld = hFont ? ::SelectObject(hdc, hFont) : nullptr;
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hdc, &tm);
    if (hOld)
        ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
    CRect nc = GetNonClientBorders();
    // 32767 asks for as much width as the frame can give. The height is one text line plus 6
    // pixels and the top and bottom borders.
    CSize size(bStretch && bHorz ? 32767 : 0, tm.tmHeight + 6 + nc.top + nc.bottom);
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_panes.size();
    for (UINT i = 0; i < state.m_nIndexMax; ++i) {
        state.m_nIndex = i;
        state.m_nID = m_panes[i].nID;
        // Separators share one ID and stand for no command, so no handler is asked about them.
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
