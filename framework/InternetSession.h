// CInternetSession: a WinInet session (InternetOpen) that opens URLs as files and
// reports the progress of its requests through OnStatusCallback.
#pragma once

#include <windows.h>
#include <wininet.h>
#include "framework/CmdTarget.h"
#include "framework/String.h"

class CHttpFile;

class CInternetSession : public CObject
{
    DECLARE_DYNAMIC(CInternetSession)
public:
    // Throws CInternetException when the session cannot be opened.
    CInternetSession(const char* pstrAgent = nullptr, DWORD_PTR dwContext = 1,
                     DWORD dwAccessType = INTERNET_OPEN_TYPE_PRECONFIG, const char* pstrProxyName = nullptr,
                     const char* pstrProxyBypass = nullptr, DWORD dwFlags = 0);
    ~CInternetSession() override;

    // The resource of an http or https URL (dwContext 1 when 1 is given); throws CInternetException.
    CHttpFile* OpenURL(const char* pstrURL, DWORD_PTR dwContext = 1, DWORD dwFlags = INTERNET_FLAG_TRANSFER_ASCII,
                       const char* pstrHeaders = nullptr, DWORD dwHeadersLength = 0);
    BOOL SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);
    BOOL SetOption(DWORD dwOption, DWORD dwValue) { return SetOption(dwOption, &dwValue, sizeof dwValue); }
    // Routes WinInet's status of this session's requests to OnStatusCallback; throws CInternetException.
    BOOL EnableStatusCallback(BOOL bEnable = TRUE);
    virtual void Close();

    virtual void OnStatusCallback(DWORD_PTR dwContext, DWORD dwInternetStatus, LPVOID lpvStatusInformation,
                                  DWORD dwStatusInformationLength);

    HINTERNET GetHandle() const { return m_hSession; }
    DWORD_PTR GetContext() const { return m_dwContext; }

private:
    static void CALLBACK StatusCallback(HINTERNET hInternet, DWORD_PTR dwContext, DWORD dwInternetStatus,
                                        LPVOID lpvStatusInformation, DWORD dwStatusInformationLength);

    HINTERNET m_hSession = nullptr;
    DWORD_PTR m_dwContext;
};
