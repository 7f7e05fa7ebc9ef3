#include "framework/OleDialog.h"

INT_PTR COleDialog::ResultOf(UINT nResult, DWORD dwLastError)
{
    if (nResult == OLEUI_OK)
        return IDOK;
    if (nResult == OLEUI_CANCEL || (nResult == OLEUI_FALSE && dwLastError != ERROR_CALL_NOT_IMPLEMENTED))
        return IDCANCEL;
    return -1;
}
