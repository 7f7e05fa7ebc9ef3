/*
 * Opens a WinInet session and hands out its URLs as CHttpFile objects. Two kinds of context are in
 * play: WinInet is given the session's address, which StatusCallback turns back into the object,
 * while the caller's dwContext goes only into the file and the exceptions. EnableStatusCallback
 * has to come before OpenURL, because a request handle inherits the callback when it is created.
 */
#include "framework/InternetSession.h"

#include "framework/HttpFile.h"
#include "framework/InternetException.h"

IMPLEMENT_DYNAMIC(CInternetSession, CObject)

CInternetSession::CInternetSession(const char* pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType,
                                   const char* pstrProxyName, const char* pstrProxyBypass, DWORD dwFlags)
    : m_dwContext(dwContext)
{
    m_hSession = InternetOpenA(pstrAgent ? pstrAgent : "", dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags);
    if (!m_hSession)
        AfxThrowInternetException(dwContext);
}

CInternetSession::~CInternetSession()
{
    // In a destructor the virtual call runs this class's Close, not an override.
    Close();
}

void CInternetSession::Close()
{
    if (!m_hSession)
        return;
    // Removed before the handle is closed, so that closing the session does not call back into it.
    InternetSetStatusCallbackA(m_hSession, nullptr);
    InternetCloseHandle(m_hSession);
    m_hSession = nullptr;
}

BOOL CInternetSession::SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength)
{
    return InternetSetOptionA(m_hSession, dwOption, lpBuffer, dwBufferLength);
}

BOOL CInternetSession::EnableStatusCallback(BOOL bEnable)
{
    // A null result is no error: it means that no callback was set before.
    if (InternetSetStatusCallbackA(m_hSession, bEnable ? &StatusCallback : nullptr) == INTERNET_INVALID_STATUS_CALLBACK)
        AfxThrowInternetException(m_dwContext);
    return TRUE;
}

// The requests carry their session as WinInet's context; the session's own context
// value is what OnStatusCallback receives.
void CALLBACK CInternetSession::StatusCallback(HINTERNET, DWORD_PTR dwContext, DWORD dwInternetStatus,
                                               LPVOID lpvStatusInformation, DWORD dwStatusInformationLength)
{
    if (auto* pSession = reinterpret_cast<CInternetSession*>(dwContext))
        pSession->OnStatusCallback(pSession->m_dwContext, dwInternetStatus, lpvStatusInformation,
                                   dwStatusInformationLength);
}

void CInternetSession::OnStatusCallback(DWORD_PTR, DWORD, LPVOID, DWORD) {}

CHttpFile* CInternetSession::OpenURL(const char* pstrURL, DWORD_PTR dwContext, DWORD dwFlags, const char* pstrHeaders,
                                     DWORD dwHeadersLength)
{
    // WinInet returns this pointer with each status, so the session must outlive the request's
    // callbacks.
    HINTERNET hFile = InternetOpenUrlA(m_hSession, pstrURL, pstrHeaders, pstrHeaders ? dwHeadersLength : 0, dwFlags,
                                       reinterpret_cast<DWORD_PTR>(this));
    if (!hFile)
        AfxThrowInternetException(dwContext);
    // The caller owns the file and deletes it.
    return new CHttpFile(hFile, dwContext);
}
