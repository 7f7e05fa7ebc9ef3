// The frame's control bars: docking, floating, showing and the saved bar state.
#include <algorithm>
#include <cstring>
#include <vector>
#include "framework/CmdUI.h"
#include "framework/DockBar.h"
#include "framework/DockSides.h"
#include "framework/FrameWnd.h"
#include "framework/MemFile.h"
#include "framework/MiniDockFrameWnd.h"
#include "framework/StatusBar.h"
#include "framework/WinApp.h"

namespace {

// A small frame left without its bar goes away.
void DestroyIfEmpty(CDockBar* pOldDockBar)
{
    // Call this after the bar has been docked elsewhere, so that the count no longer includes it.
    // Dock bars along the frame's sides have no small frame and stay even when empty.
    CMiniDockFrameWnd* pMini = CMiniDockFrameWnd::FromDockBar(pOldDockBar);
    if (pMini && pOldDockBar->GetDockedCount() == 0)
        pMini->DestroyWindow();
}

// Where a bar is and whether it shows: what a saved bar state keeps of each bar.
struct BarPlacement
{
    // The fields have fixed widths because SaveBarLayout writes them as they are; a change of type
    // changes the stored format.
    UINT32 nID = 0;
    BYTE bVisible = 1, bFloating = 0, bHorz = 1;
    // nDockBarID 0 on a bar that doesn't float means "no dock place": ApplyPlacements then leaves
    // it where it is. nRow and nPos belong to docked bars, x and y to floating ones.
    INT32 nMRUWidth = 32767, nDockBarID = 0, nRow = 0, nPos = 0, x = 0, y = 0;
};

BarPlacement PlacementOf(CControlBar* pBar)
{
    BarPlacement p;
    p.nID = (UINT32)pBar->GetDlgCtrlID();
    p.bVisible = pBar->IsVisible() ? 1 : 0;
    p.bFloating = pBar->IsFloating() ? 1 : 0;
    p.bHorz = pBar->IsHorz() ? 1 : 0;
    p.nMRUWidth = pBar->m_nMRUWidth;
    // The position kept is that of the small frame around the dock bar, in screen coordinates,
    // which is also what FloatControlBar moves.
    if (pBar->IsFloating()) {
        CRect r;
        ::GetWindowRect(::GetParent(pBar->m_pDockBar->m_hWnd), &r);
        p.x = r.left;
        p.y = r.top;
    } else if (pBar->m_pDockBar) {
        p.nDockBarID = pBar->m_pDockBar->GetDlgCtrlID();
        int nRow = 0, nPos = 0;
        pBar->m_pDockBar->FindBar(pBar, nRow, nPos);
        p.nRow = nRow;
        p.nPos = nPos;
    }
    return p;
}

// The frame's bars that a saved state covers, as they are now.
std::vector<BarPlacement> PlacementsOf(const CPtrList& bars)
{
    std::vector<BarPlacement> placements;
    for (POSITION pos = bars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(bars.GetNext(pos));
        // Dock bars are in the same list but are containers, not bars the user places. A bar
        // without a window has no id to be found by.
        if (!pBar->IsDockBar() && pBar->m_hWnd)
            placements.push_back(PlacementOf(pBar));
    }
    return placements;
}

// Puts the bars back where the placements say: the docked ones row by row, then their visibility.
void ApplyPlacements(CFrameWnd* pFrame, const std::vector<BarPlacement>& placements)
{
    struct Entry
    {
        CControlBar* pBar;
        BarPlacement p;
    };
    std::vector<Entry> entries;
    for (const BarPlacement& p : placements) {
        // A saved bar that this frame doesn't have is skipped, so a state from a different set of
        // bars still applies in part.
        CControlBar* pBar = pFrame->GetControlBar(p.nID);
        if (!pBar || pBar->IsDockBar())
            continue;
        CControlBar* pDock = p.nDockBarID ? pFrame->GetControlBar(p.nDockBarID) : nullptr;
        if (!p.bFloating && p.nDockBarID && !(pDock && pDock->IsDockBar() && p.nDockBarID != (int)AFX_IDW_DOCKBAR_FLOAT))
            continue;  // a dock bar this frame does not have
        entries.push_back({ pBar, p });
        // Rows and places come from stored data, so negative ones are raised to 0.
        entries.back().p.nRow = std::max(0, p.nRow);
        entries.back().p.nPos = std::max(0, p.nPos);
    }
    // take the docked ones out first, then put them back row by row
    for (Entry& e : entries)
        if (!e.p.bFloating && e.p.nDockBarID && e.pBar->m_pDockBar && !e.pBar->IsFloating())
            e.pBar->m_pDockBar->RemoveControlBar(e.pBar);
    // Orders by dock bar, then row, then place. Bars saved at (1,0), (0,1) and (0,0) of one dock
    // bar are put back as (0,0), (0,1), (1,0), so each finds the earlier rows and places already
    // filled. Equal places keep their saved order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.p.nDockBarID != b.p.nDockBarID)
            return a.p.nDockBarID < b.p.nDockBarID;
        return a.p.nRow != b.p.nRow ? a.p.nRow < b.p.nRow : a.p.nPos < b.p.nPos;
    });
    for (Entry& e : entries) {
        // A width of 0 marks an old layout that didn't store one; the bar's present width is kept.
        if (e.p.nMRUWidth > 0)
            e.pBar->m_nMRUWidth = e.p.nMRUWidth;
        if (e.p.bFloating) {
            pFrame->FloatControlBar(e.pBar, CPoint(e.p.x, e.p.y), e.p.bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
        } else if (e.p.nDockBarID) {
            // The cast holds because entries naming anything but a dock bar of this frame were
            // dropped above.
            auto* pDock = static_cast<CDockBar*>(pFrame->GetControlBar(e.p.nDockBarID));
            CDockBar* pOld = e.pBar->m_pDockBar;
            pDock->DockControlBarAt(e.pBar, e.p.nRow, e.p.nPos);
            if (pOld != pDock)
                DestroyIfEmpty(pOld);
        }
        // Visibility is just noted here and takes effect in a layout, which calls
        // ApplyDelayedShow. A bar with neither a float flag nor a dock bar gets this and nothing
        // else about its place.
        e.pBar->DelayShow(e.p.bVisible);
    }
    if (pFrame->m_hWnd && !entries.empty())
        pFrame->RecalcLayout();
}

CString BarSection(const char* lpszProfileName, int nIndex)
{
    // Profile "Main" and index 2 give "Main-Bar2".
    CString s;
    s.Format("%s-Bar%d", lpszProfileName, nIndex);
    return s;
}

CString SummarySection(const char* lpszProfileName)
{
    return CString(lpszProfileName) + "-Summary";
}

// A bar layout kept in bytes begins with this number; the first ones had none and kept only
// each bar's id and whether it showed.
const UINT32 kLayoutVersion = 2;
// The stored size of one bar: a 4-byte id, three one-byte flags and six 4-byte numbers make 31;
// the old form has the id and one flag, 5. Keep these in step with the fields read in ReadLayout.
const int kLayoutBarBytes = 4 + 3 + 6 * 4, kOldLayoutBarBytes = 4 + 1;

std::vector<BarPlacement> ReadLayout(const CByteArray& layout)
{
    std::vector<BarPlacement> placements;
    UINT32 nVersion = 0;
    // Looks at the version without consuming it, since an old layout starts directly with its
    // count and must be read from the first byte. Fewer than four bytes leave the version 0 and
    // take the old path.
    if (layout.GetSize() >= (INT_PTR)sizeof(nVersion))
        memcpy(&nVersion, layout.GetData(), sizeof(nVersion));
    // The file works on the layout's own bytes, so the array must outlive it. The cast is needed
    // by the constructor; the archive here just loads.
    CMemFile file(const_cast<BYTE*>(layout.GetData()), static_cast<UINT>(layout.GetSize()));
    CArchive ar(&file, CArchive::load);
    if (nVersion != kLayoutVersion) {
        placements.resize(ar.ReadCountOf(kOldLayoutBarBytes));
        for (BarPlacement& p : placements) {
            ar >> p.nID >> p.bVisible;
            // The other defaults, no float and dock bar 0, make ApplyPlacements change the
            // visibility alone.
            p.nMRUWidth = 0;  // where the bar stands stays as it is
        }
        return placements;
    }
    // Moves past the version that was only looked at above.
    ar >> nVersion;
    placements.resize(ar.ReadCountOf(kLayoutBarBytes));
    for (BarPlacement& p : placements)
        ar >> p.nID >> p.bVisible >> p.bFloating >> p.bHorz >> p.nMRUWidth >> p.nDockBarID >> p.nRow >> p.nPos >> p.x >>
            p.y;
    return placements;
}

}  // namespace

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // Docking and floating both call this again for a bar already known, and a second entry would
    // make it take part in layouts twice.
    if (!m_listControlBars.Find(pBar))
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        // A bar whose window isn't there has no id to compare. If two bars share an id, the one
        // added first is returned.
        if (pBar->m_hWnd && (UINT)pBar->GetDlgCtrlID() == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    // Sides add up over several calls; DockControlBar later picks a side both this mask and the
    // bar's own allow.
    m_dwDockStyle |= dwDockStyle & CBRS_ALIGN_ANY;
    for (const DockSide& side : kDockSides) {
        // A side that already has its dock bar is passed over, so enabling it twice is harmless.
        if (!(dwDockStyle & side.dwAlign) || GetControlBar(side.nID))
            continue;
        auto* pDock = new CDockBar;
        pDock->m_bAutoDelete = TRUE;
        if (!pDock->Create(this, WS_CHILD | WS_VISIBLE | side.dwAlign, side.nID)) {
            delete pDock;
            continue;
        }
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CDockBar* pDockBar = nullptr;
    for (const DockSide& side : kDockSides) {
        // A given id selects just that side, whatever the styles say. With id 0 the first side, in
        // the order of kDockSides, that both the bar and the frame allow and that has a dock bar
        // is taken. If none fits, the bar stays as it is.
        if (nDockBarID ? side.nID != nDockBarID : !(pBar->m_dwDockStyle & m_dwDockStyle & side.dwAlign))
            continue;
        CControlBar* p = GetControlBar(side.nID);
        if (p && p->IsDockBar()) {
            pDockBar = static_cast<CDockBar*>(p);
            break;
        }
    }
    if (pDockBar)
        DockControlBar(pBar, pDockBar, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    // Remembered first, because docking changes the bar's m_pDockBar; the old one may be in a
    // small frame that is now empty.
    CDockBar* pOld = pBar->m_pDockBar;
    pBar->m_pDockSite = this;
    AddControlBar(pBar);
    pDockBar->DockControlBar(pBar, lpRect);
    if (pOld != pDockBar)
        DestroyIfEmpty(pOld);
    if (m_hWnd)
        RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    // A bar already floating keeps its small frame, which is just moved; dwStyle has no effect
    // then.
    CMiniDockFrameWnd* pMini = CMiniDockFrameWnd::FromDockBar(pBar->m_pDockBar);
    if (!pMini) {
        pMini = new CMiniDockFrameWnd;
        // The bar hasn't been touched yet, so a failure leaves it where it was.
        if (!pMini->Create(this)) {
            if (pMini->m_hWnd)
                pMini->DestroyWindow();
            else
                delete pMini;
            return;
        }
        CDockBar* pOld = pBar->m_pDockBar;
        pBar->m_pDockSite = this;
        AddControlBar(pBar);
        // The alignment is replaced before the bar goes into its new dock bar, so the bar already
        // has its new direction when it is placed.
        pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | (dwStyle & CBRS_ALIGN_ANY);
        pMini->m_wndDockBar.DockControlBarAt(pBar, 0, 0);
        DestroyIfEmpty(pOld);
    }
    ::SetWindowPos(pMini->m_hWnd, nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Placed, then laid out, then shown, so the frame doesn't appear at a wrong spot or size. A
    // hidden bar keeps its frame hidden.
    pMini->RecalcLayout();
    BOOL bShow = pBar->IsVisible();
    ::SetWindowPos(pMini->m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (m_hWnd)
        RecalcLayout();
}

void CFrameWnd::ShowFloatingBars()
{
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        CMiniDockFrameWnd* pMini = pBar->IsFloating() ? CMiniDockFrameWnd::FromDockBar(pBar->m_pDockBar) : nullptr;
        // SWP_SHOWWINDOW would bring up an empty-looking frame for a hidden bar, so those are left
        // out. The bars are raised without taking the activation from the main frame.
        if (pMini && (pBar->GetStyle() & WS_VISIBLE))
            ::SetWindowPos(pMini->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    pBar->DelayShow(bShow);
    // With bDelay both the change and the layout wait for the idle pass, so several bars can be
    // switched with one layout; otherwise both happen at once.
    if (bDelay) {
        DelayRecalcLayout();
        return;
    }
    pBar->ApplyDelayedShow();
    if (m_hWnd)
        RecalcLayout();
}

void CFrameWnd::DelayRecalcLayout(BOOL)
{
    m_bDelayedLayout = TRUE;
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    // FALSE tells the command routing that nothing was handled, so the command can go on to
    // another handler.
    if (!pBar)
        return FALSE;
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (!pBar) {
        // Without such a bar the update passes on to other handlers instead of ending here.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsVisible());
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int vk = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
    // The low bit of GetKeyState is the toggle state, as opposed to the key being held down. The
    // pane is enabled while the lock is on.
    pCmdUI->Enable((::GetKeyState(vk) & 1) != 0);
}

void CFrameWnd::SetMessageText(const char* lpszText)
{
    CControlBar* pBar = GetControlBar(AFX_IDW_STATUS_BAR);
    // The id alone doesn't prove the type, so it is checked before the cast.
    if (pBar && pBar->IsKindOf(RUNTIME_CLASS(CStatusBar)))
        static_cast<CStatusBar*>(pBar)->SetPaneText(0, lpszText);
}

// ---- bar state ----

void CFrameWnd::SaveBarState(const char* lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    std::vector<BarPlacement> placements = PlacementsOf(m_listControlBars);
    int n = 0;
    for (const BarPlacement& p : placements) {
        // Sections are numbered from 0 without gaps, as LoadBarState counts through them.
        CString section = BarSection(lpszProfileName, n++);
        pApp->WriteProfileInt(section, "BarID", (int)p.nID);
        pApp->WriteProfileInt(section, "Visible", p.bVisible);
        pApp->WriteProfileInt(section, "Floating", p.bFloating);
        pApp->WriteProfileInt(section, "Horz", p.bHorz);
        pApp->WriteProfileInt(section, "MRUWidth", p.nMRUWidth);
        pApp->WriteProfileInt(section, "DockBarID", p.nDockBarID);
        pApp->WriteProfileInt(section, "Row", p.nRow);
        pApp->WriteProfileInt(section, "Pos", p.nPos);
        pApp->WriteProfileInt(section, "XPos", p.x);
        pApp->WriteProfileInt(section, "YPos", p.y);
    }
    // The count limits what is read back. If five bars were saved earlier and three now, the
    // sections of Bar3 and Bar4 stay in the profile but are not read.
    pApp->WriteProfileInt(SummarySection(lpszProfileName), "Bars", n);
}

void CFrameWnd::LoadBarState(const char* lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    std::vector<BarPlacement> placements;
    // A profile without a saved state gives 0, and ApplyPlacements with an empty list changes
    // nothing.
    int n = (int)pApp->GetProfileInt(SummarySection(lpszProfileName), "Bars", 0);
    // The upper bound keeps a damaged count from causing an endless run of profile reads.
    for (int i = 0; i < n && i < 1024; ++i) {
        CString section = BarSection(lpszProfileName, i);
        BarPlacement p;
        p.nID = pApp->GetProfileInt(section, "BarID", 0);
        // Any non-zero number becomes 1, so it fits the one-byte flag.
        p.bVisible = pApp->GetProfileInt(section, "Visible", 1) != 0;
        p.bFloating = pApp->GetProfileInt(section, "Floating", 0) != 0;
        p.bHorz = pApp->GetProfileInt(section, "Horz", 1) != 0;
        p.nMRUWidth = (int)pApp->GetProfileInt(section, "MRUWidth", 32767);
        p.nDockBarID = (int)pApp->GetProfileInt(section, "DockBarID", 0);
        p.nRow = (int)pApp->GetProfileInt(section, "Row", 0);
        p.nPos = (int)pApp->GetProfileInt(section, "Pos", 0);
        p.x = (int)pApp->GetProfileInt(section, "XPos", 0);
        p.y = (int)pApp->GetProfileInt(section, "YPos", 0);
        placements.push_back(p);
    }
    ApplyPlacements(this, placements);
}

void CFrameWnd::SaveBarLayout(CByteArray& layout)
{
    std::vector<BarPlacement> placements = PlacementsOf(m_listControlBars);
    CMemFile file;
    {
        // The archive buffers its output; it is closed in this block so that everything is in the
        // file before the length is taken.
        CArchive ar(&file, CArchive::store);
        ar << kLayoutVersion;
        ar.WriteCount(placements.size());
        // The order of the fields must match ReadLayout, and their sizes kLayoutBarBytes. A change
        // to either needs a new version number, or layouts already stored would be misread.
        for (const BarPlacement& p : placements)
            ar << p.nID << p.bVisible << p.bFloating << p.bHorz << p.nMRUWidth << p.nDockBarID << p.nRow << p.nPos
               << p.x << p.y;
        ar.Close();
    }
    layout.SetSize(static_cast<INT_PTR>(file.GetLength()));
    file.SeekToBegin();
    if (layout.GetSize())
        file.Read(layout.GetData(), static_cast<UINT>(layout.GetSize()));
}

void CFrameWnd::LoadBarLayout(const CByteArray& layout)
{
    if (layout.IsEmpty())
        return;
    // The whole layout is read before anything is applied, so an exception halfway leaves the bars
    // untouched.
    std::vector<BarPlacement> placements;
    try {
        placements = ReadLayout(layout);
    } catch (CException* e) {
        e->Delete();
        return;
    }
    ApplyPlacements(this, placements);
}
