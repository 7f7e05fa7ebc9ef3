/*
 * Lets a note be dragged to another place within its own tree window. A drag carries only a mark
 * made of the process id and the tree's window handle, never the note itself, which is taken from
 * the tree's selection. OnDragOver checks that mark through SourceOf and keeps the item under the
 * mouse in m_hTarget. OnDrop checks the mark again and moves or copies the selected note under
 * that item, so the selection must stay unchanged during the drag.
 */
#include "mainwnd/TreeDropTarget.h"
#include "framework/OleDataObject.h"
#include "framework/OleDataSource.h"
#include "mainwnd/CheckedTreeCtrl.h"
#include "model/NoteStore.h"
#include "model/XMLTree.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CTreeDropTarget, COleDropTarget)

namespace
{
struct CDragMark
{
    DWORD dwProcessId;
    UINT64 hTree;  // the tree window, widened so that both builds write the same record
};

CLIPFORMAT DragFormat()
{
    static const CLIPFORMAT cf = (CLIPFORMAT)::RegisterClipboardFormatA("Velmora Note Drag");
    return cf;
}

const int kEdgeBand = 10;
}

COleDataSource* CTreeDropTarget::NewDragData(const CCheckedTreeCtrl& tree)
{
    HGLOBAL hMark = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(CDragMark));
    if (!hMark)
        return nullptr;
    CDragMark mark = { ::GetCurrentProcessId(), (UINT64)(UINT_PTR)tree.GetSafeHwnd() };
    memcpy(::GlobalLock(hMark), &mark, sizeof mark);
    ::GlobalUnlock(hMark);
    auto* pData = new COleDataSource;
    pData->CacheGlobalData(DragFormat(), hMark);
    return pData;
}

CCheckedTreeCtrl* CTreeDropTarget::SourceOf(CWnd* pWnd, COleDataObject* pDataObject)
{
    HGLOBAL hMark = pDataObject ? pDataObject->GetGlobalData(DragFormat()) : nullptr;
    if (!hMark)
        return nullptr;
    CDragMark mark = {};
    // A block that is too short leaves the mark zeroed, and process id 0 never equals the current
    // process, so the test below refuses it.
    if (::GlobalSize(hMark) >= sizeof mark) {
        memcpy(&mark, ::GlobalLock(hMark), sizeof mark);
        ::GlobalUnlock(hMark);
    }
    ::GlobalFree(hMark);
    // The handle from the data is only compared, never used as a window: handle values mean
    // something only together with the process id.
    if (mark.dwProcessId != ::GetCurrentProcessId() || !pWnd || (UINT64)(UINT_PTR)pWnd->GetSafeHwnd() != mark.hTree)
        return nullptr;
    // Finds only a lasting wrapper object, not a temporary CWnd, so the cast after the class check
    // is valid.
    CWnd* pSource = CWnd::FromHandlePermanent(pWnd->GetSafeHwnd());
    return pSource && pSource->IsKindOf(RUNTIME_CLASS(CCheckedTreeCtrl)) ? static_cast<CCheckedTreeCtrl*>(pSource)
                                                                          : nullptr;
}

DROPEFFECT CTreeDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CTreeDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CCheckedTreeCtrl* pTree = SourceOf(pWnd, pDataObject);
    if (!pTree || CNoteStore(*pTree->GetCurrentFolder()).HoldsNotesOnDisk())
        return DROPEFFECT_NONE;
    m_pDropTree = pTree;
    UINT nFlags = 0;
    // Over blank space the previous target stays. Expanding the item under the mouse lets the drag
    // reach notes below it.
    if (HTREEITEM hItem = pTree->HitTest(point, &nFlags)) {
        pTree->Expand(hItem, TVE_EXPAND);
        pTree->SelectDropTarget(hItem);
        m_hTarget = hItem;
    }
    ScrollNearEdges(pWnd, point);
    // A copy returns before the containment test, since copying a note below itself makes no
    // cycle, while moving it there would.
    if ((dwKeyState & MK_CONTROL) || ::GetKeyState(VK_CONTROL) < 0)
        return DROPEFFECT_COPY;
    XMLelement* pDragged = pTree->GetSelectedNote();
    XMLelement* pTarget = pTree->NoteOf(m_hTarget);
    return pDragged && pDragged->Contains(pTarget) ? DROPEFFECT_NONE : DROPEFFECT_MOVE;
}

// One line down or up, one column left or right, when the point is within the band
// along an edge of the client area.
void CTreeDropTarget::ScrollNearEdges(CWnd* pWnd, CPoint point)
{
    CRect rc;
    pWnd->GetClientRect(&rc);
    // With a client height of 300, y from 290 on scrolls down and y up to 10 scrolls up. The
    // horizontal test is separate, so a corner scrolls both ways.
    if (point.y >= rc.bottom - kEdgeBand)
        pWnd->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    else if (point.y <= rc.top + kEdgeBand)
        pWnd->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    if (point.x <= rc.left + kEdgeBand)
        pWnd->SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    else if (point.x >= rc.right - kEdgeBand)
        pWnd->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
}

void CTreeDropTarget::OnDragLeave(CWnd* pWnd)
{
    m_pDropTree = nullptr;
    // Forgotten here so that a later drag does not start with this one's target.
    m_hTarget = nullptr;
    if (pWnd)
        pWnd->SendMessage(TVM_SELECTITEM, TVGN_DROPHILITE, 0);
}

BOOL CTreeDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint)
{
    CCheckedTreeCtrl* pTree = SourceOf(pWnd, pDataObject);
    if (!pTree)
        return FALSE;
    m_pSourceTree = pTree;
    XMLelement* pDragged = pTree->GetSelectedNote();
    // Read before the next lines clear the target and the highlight.
    XMLelement* pTarget = pTree->NoteOf(m_hTarget);
    m_hTarget = nullptr;
    pTree->SelectDropTarget(nullptr);
    CXMLTree* pFolder = pTree->GetCurrentFolder();
    // FitsBelowOrWarn stands last because it may show a warning, which is wanted only when nothing
    // else has refused the drop.
    if (!pDragged || CNoteStore(*pFolder).HoldsNotesOnDisk() || (dropEffect == DROPEFFECT_MOVE && pDragged->Contains(pTarget)) ||
        !pTree->FitsBelowOrWarn(pTarget, pDragged))
        return FALSE;
    CCheckedTreeCtrl::StoreActiveView();
    if (dropEffect == DROPEFFECT_MOVE)
        return pFolder->RelinkNote(pDragged, pTarget);
    return dropEffect == DROPEFFECT_COPY && pFolder->CopyNoteInto(pDragged, pTarget);
}
