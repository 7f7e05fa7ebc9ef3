/*
 * Progress reaches the user by one path: WinInet calls OnStatusCallback, which picks a text, and
 * SetStatus stores it and paints it. CWebGrab feeds its own read progress and errors through the
 * same SetStatus, so the last text stored may come from either side.
 */
#include "unreferenced/WebGrabSession.h"

#include "framework/InternetException.h"

namespace {

const int kStatusChars = 511;

} // namespace

CWebGrabSession::CWebGrabSession(const char* pstrAgent, CWnd* pStatusWnd)
    : CInternetSession(pstrAgent, 1, INTERNET_OPEN_TYPE_PRECONFIG), m_pStatusWnd(pStatusWnd)
{
    // A session without callbacks can still download, so this failure is swallowed here and does
    // not reach the caller; only the progress texts from WinInet are lost.
    try {
        EnableStatusCallback();
    } catch (CException* e) {
        e->Delete();
    }
}

CWebGrabSession::~CWebGrabSession() = default;

void CWebGrabSession::SetStatus(const CString& strText)
{
    // A 600-character text keeps its first 511, both in the stored copy and in the window.
    m_strLastStatus = strText.Left(kStatusChars);
    // GetSafeHwnd accepts a null pointer, so this one test covers both no window and a window not
    // yet created.
    if (m_pStatusWnd->GetSafeHwnd()) {
        m_pStatusWnd->SetWindowText(m_strLastStatus);
        // GetFile's read loop pumps no messages, so the window is repainted at once instead of
        // waiting for a later paint message.
        m_pStatusWnd->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    }
}

void CWebGrabSession::OnStatusCallback(DWORD_PTR, DWORD dwInternetStatus, LPVOID lpvStatusInformation,
                                       DWORD dwStatusInformationLength)
{
    const char* pszInfo = static_cast<const char*>(lpvStatusInformation);
    // The length bounds the scan, so text without a terminator is not overrun, and a terminator
    // inside the length ends it early.
    CString strInfo = pszInfo ? CString(pszInfo, static_cast<int>(strnlen(pszInfo, dwStatusInformationLength)))
                              : CString();
    switch (dwInternetStatus) {
    case INTERNET_STATUS_RESOLVING_NAME: ReportStatus("Resolving name for %s", (const char*)strInfo); break;
    case INTERNET_STATUS_NAME_RESOLVED: ReportStatus("Resolved name for %s", (const char*)strInfo); break;
    case INTERNET_STATUS_CONNECTING_TO_SERVER: SetStatus("Connecting to socket address "); break;
    case INTERNET_STATUS_CONNECTED_TO_SERVER: SetStatus("Connected to socket address"); break;
    case INTERNET_STATUS_SENDING_REQUEST: SetStatus("Sending request..."); break;
    case INTERNET_STATUS_REQUEST_SENT: SetStatus("Request sent"); break;
    // These two leave the previous text standing.
    case INTERNET_STATUS_RECEIVING_RESPONSE:
    case INTERNET_STATUS_HANDLE_CLOSING: break;
    case INTERNET_STATUS_RESPONSE_RECEIVED: SetStatus("Response received"); break;
    case INTERNET_STATUS_CLOSING_CONNECTION: SetStatus("Closing the connection to the server"); break;
    case INTERNET_STATUS_CONNECTION_CLOSED: SetStatus("Connection to the server closed"); break;
    case INTERNET_STATUS_HANDLE_CREATED: SetStatus(""); break;
    case INTERNET_STATUS_REQUEST_COMPLETE:
        // Eight bytes are exactly the two DWORDs printed below; with other sizes the fields are
        // not read.
        if (lpvStatusInformation && dwStatusInformationLength == 8) {
            const DWORD* pFields = static_cast<const DWORD*>(lpvStatusInformation);
            ReportStatus("Request complete, dwResult = %8.8X, dwError = %8.8X", pFields[0], pFields[1]);
        } else {
            SetStatus("Request complete");
        }
        break;
    default: ReportStatus("Unknown status: %d", static_cast<int>(dwInternetStatus)); break;
    }
}
