/*
 * Turns WinInet error codes into text and throws them as heap-allocated exceptions.
 */
#include "framework/InternetException.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CInternetException, CException)

CInternetException::CInternetException(DWORD dwError, DWORD_PTR dwContext)
    : m_dwError(dwError), m_dwContext(dwContext)
{
}

BOOL CInternetException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    char text[512] = {};
    // The module flag is needed because WinInet's messages are in wininet.dll, not in the system
    // table.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             GetModuleHandleA("wininet.dll"), m_dwError, 0, text, sizeof text, nullptr);
    // Message texts end in a line break, which is cut off here; n stays the length of what is
    // left.
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r'))
        text[--n] = '\0';
    if (n == 0)
        snprintf(text, sizeof text, "Internet error %lu.", static_cast<unsigned long>(m_dwError));
    return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError)
{
    throw new CInternetException(dwError ? dwError : GetLastError(), dwContext);
}
