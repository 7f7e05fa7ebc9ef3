#pragma once
// CGridDropTarget: the grid's OLE drop target; it passes the drag events of the grid's
// window to the grid.
#include "framework/OleDropTarget.h"

class CGridCtrl;

class CGridDropTarget : public COleDropTarget
{
    DECLARE_DYNAMIC(CGridDropTarget)
public:
    // Only a CGridCtrl, and only once.
    BOOL Register(CGridCtrl* pGridCtrl);
    void Revoke() override;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

    CGridCtrl* GetGrid() const { return m_pGridCtrl; }

protected:
    CGridCtrl* m_pGridCtrl = nullptr;
    BOOL m_bRegistered = FALSE;
    BOOL IsOurGrid(CWnd* pWnd) const;
};
