/*
 * Splits a drop target into the class that programs derive from and a private COM object that OLE
 * calls, so derived classes see only client points and wrapped data. Events arrive between
 * Register and Revoke.
 */
#pragma once
// COleDropTarget: a window's OLE drop target; derived classes answer the drag events.
#include <ole2.h>
#include "framework/CmdTarget.h"
#include "framework/Types.h"

class CWnd;
class COleDataObject;

typedef DWORD DROPEFFECT;

class COleDropTarget : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;

    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    // Called only when OnDragOver returned an effect other than DROPEFFECT_NONE for the same
    // point.
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

protected:
    HWND m_hWnd = nullptr;  // the registered window

private:
    class CDropTargetImpl;
    CDropTargetImpl* m_pImpl;
    friend class CDropTargetImpl;
};
