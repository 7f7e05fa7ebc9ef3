#pragma once
// CWebGrab: the resource at a URL downloaded into a string over WinInet, with
// progress texts in its session and in an optional status window, a receive
// time-out, a proxy, and the status code, raw headers, last read error and
// transfer rate of the last download.
#include "unreferenced/WebGrabSession.h"

class CWebGrab : public CObject
{
public:
    // The flags a URL is opened with.
    static const DWORD kPlainFlags = 0x840C0002;   // reload, no cache, cookies or auth; binary
    static const DWORD kSecureFlags = 0x008C0002;  // secure, no cookies or auth; binary

    CWebGrab() = default;
    ~CWebGrab() override;

    void CloseSession();
    // Takes effect with the next session.
    void SetTimeOut(DWORD dwMilliseconds) { m_dwTimeOut = dwMilliseconds; }
    double GetRate() const { return m_dRate; }
    void SetProxyServer(const char* lpszServer) { m_strProxyServer = lpszServer; }
    void SetProxyPort(USHORT nPort) { m_nProxyPort = nPort; }
    void SetUseProxy(BOOL bUse) { m_bUseProxy = bUse ? 1 : 0; }
    void SetProxy(const char* lpszServer, USHORT nPort, BOOL bUse = TRUE);
    BOOL HasError() const { return !m_strErrorMsg.IsEmpty(); }
    const CString& GetErrorMessage() const { return m_strErrorMsg; }
    DWORD GetStatusCode() const { return m_dwHttpStatus; }
    const CString& GetRawHeaders() const { return m_strRawHeaders; }
    // The session's last status text; empty without a session.
    CString GetStatus() const { return m_pSession ? m_pSession->m_strLastStatus : CString(); }
    CWebGrabSession* GetSession() const { return m_pSession; }

    BOOL Initialize(const char* lpszAgent = "WebGrab", CWnd* pStatusWnd = nullptr);
    // The number of bytes received into strBuffer; 0 on failure or when nothing came.
    int GetFile(const char* lpszURL, CString& strBuffer, const char* lpszAgent = "WebGrab",
                CWnd* pStatusWnd = nullptr);

    // The URL as it is opened ("http://" before one without a scheme) and its flags:
    // only the scheme at its start, in any case, decides.
    static CString PrepareUrl(const char* lpszURL, DWORD& dwFlags);

private:
    CWebGrabSession* m_pSession = nullptr;
    DWORD m_dwTimeOut = 0;
    double m_dRate = 0;
    BYTE m_bUseProxy = 0;
    DWORD m_nProxyPort = 0;
    DWORD m_dwHttpStatus = 0;
    CString m_strErrorMsg;
    CString m_strProxyServer;
    CString m_strRawHeaders;
};
