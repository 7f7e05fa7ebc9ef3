#pragma once
// The note tree's drop target: notes dragged inside the tree are moved or copied under
// the note they are dropped on. Only drags that the tree itself started are taken; they
// carry a private clipboard format naming the tree (and process) they came from.
#include "framework/OleDropTarget.h"
#include <commctrl.h>

class CCheckedTreeCtrl;
class COleDataSource;

class CTreeDropTarget : public COleDropTarget
{
    DECLARE_DYNAMIC(CTreeDropTarget)
public:
    // The data a drag started in the tree carries: the private format naming it.
    static COleDataSource* NewDragData(const CCheckedTreeCtrl& tree);

    // Ctrl held: copy, else move; none for data from anywhere else, in a shared folder,
    // or for a move onto the dragged note or below it. Highlights, expands and scrolls.
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // A move relinks the dragged note under the highlighted one (the top level when none);
    // a copy appends a deep copy with new body keys there. FALSE when refused.
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

    CCheckedTreeCtrl* m_pSourceTree = nullptr;  // the tree the last accepted drag came from
    CCheckedTreeCtrl* m_pDropTree = nullptr;    // the tree under the mouse
    // The note item a drop goes under, the last one the mouse was over (none: the top
    // level); kept here, as the tree cannot drop-highlight its caret item everywhere.
    HTREEITEM m_hTarget = nullptr;

private:
    // The tree named by the data, when it is this process's tree under the mouse.
    static CCheckedTreeCtrl* SourceOf(CWnd* pWnd, COleDataObject* pDataObject);
    static void ScrollNearEdges(CWnd* pWnd, CPoint point);
};
