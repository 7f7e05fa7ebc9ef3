#pragma once
// CWebGrabSession: the internet session of CWebGrab. Its status callback turns
// WinInet's progress into texts, kept as the last status and shown in a status
// window when there is one.
#include "framework/InternetSession.h"
#include "framework/Wnd.h"

class CWebGrabSession : public CInternetSession
{
public:
    explicit CWebGrabSession(const char* pstrAgent, CWnd* pStatusWnd = nullptr);
    ~CWebGrabSession() override;

    void OnStatusCallback(DWORD_PTR dwContext, DWORD dwInternetStatus, LPVOID lpvStatusInformation,
                          DWORD dwStatusInformationLength) override;
    // Formats the text (cut to 511 characters), keeps it and shows it in the status window at once.
    template <class... Args>
    void ReportStatus(const char* lpszFormat, const Args&... args)
    {
        CString strText;
        strText.Format(lpszFormat, args...);
        SetStatus(strText);
    }
    void SetStatus(const CString& strText);

    CWnd* m_pStatusWnd;
    CString m_strLastStatus;
};
