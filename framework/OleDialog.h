#pragma once
// COleDialog: what the system's OLE dialogs share: their answer, read as a dialog's, and
// the icon picture an object chosen to show as an icon takes.
#include <windows.h>
#include <oledlg.h>

class COleDialog
{
public:
    // The system's own code of the last run (OLEUI_OK, OLEUI_CANCEL, an error code).
    UINT GetResult() const { return m_nResult; }

protected:
    // Runs the system's dialog: IDOK, IDCANCEL, or -1 when it could not run. A dialog that
    // answers a cancel with OLEUI_FALSE (as Wine's do) is cancelled; OLEUI_FALSE with
    // ERROR_CALL_NOT_IMPLEMENTED is a dialog the system does not have.
    template <class F, class S>
    INT_PTR Run(F pfnDialog, S* pStruct)
    {
        ::SetLastError(ERROR_SUCCESS);
        m_nResult = pfnDialog(pStruct);
        return ResultOf(m_nResult, ::GetLastError());
    }
    static INT_PTR ResultOf(UINT nResult, DWORD dwLastError);
    // Puts the dialog's icon picture (a METAFILEPICT, which stays the caller's) into the
    // object's cache, where its icon aspect draws from.
    static HRESULT CacheIcon(IOleObject* pObject, HGLOBAL hMetaPict);
    // Completes an object just made with the result hr: an object shown as an icon gets the
    // icon's picture; on failure no object is left (*ppObject is NULL). The final result.
    static HRESULT FinishObject(HRESULT hr, DWORD dwAspect, HGLOBAL hMetaPict, IOleObject** ppObject);
    // Frees an icon picture the system's dialog made.
    static void FreeMetafilePict(HGLOBAL hMetaPict);

    UINT m_nResult = OLEUI_FALSE;
};
