#include "framework/Exception.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)

BOOL CException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    return CopyMessage(GetMessageText(), lpszError, nMaxError, pnHelpContext);
}

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

const char* CException::GetMessageText() const
{
    return "An unknown error occurred.";
}

BOOL CException::CopyMessage(const char* pszMessage, char* lpszError, UINT nMaxError, UINT* pnHelpContext)
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    lstrcpynA(lpszError, pszMessage, static_cast<int>(nMaxError));
    return TRUE;
}
