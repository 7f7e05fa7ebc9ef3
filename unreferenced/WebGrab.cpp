/*
 * Downloads run synchronously over one session that is kept between calls. Time-out and proxy
 * settings are only stored until Initialize builds a session and applies them, so they must be set
 * before it. GetFile creates a session if there is none, opens the prepared URL, appends the body
 * piece by piece, and reads the status code and headers last.
 */
#include "unreferenced/WebGrab.h"

#include "framework/HttpFile.h"
#include "framework/InternetException.h"

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

const UINT kPiece = 4095;
const UINT kMessageChars = 255;

CString MessageOf(CException* e)
{
    // The zero fill makes the result an empty string if the exception supplies no message.
    char text[kMessageChars + 1] = {};
    e->GetErrorMessage(text, sizeof text);
    return text;
}

} // namespace

CWebGrab::~CWebGrab()
{
    CloseSession();
}

void CWebGrab::CloseSession()
{
    if (m_pSession)
        m_pSession->Close();
    // Deleting null is harmless and the pointer is reset, so repeated calls are fine, as when the
    // destructor follows an explicit close.
    delete m_pSession;
    m_pSession = nullptr;
}

void CWebGrab::SetProxy(const char* lpszServer, USHORT nPort, BOOL bUse)
{
    SetProxyServer(lpszServer);
    SetProxyPort(nPort);
    SetUseProxy(bUse);
}

BOOL CWebGrab::Initialize(const char* lpszAgent, CWnd* pStatusWnd)
{
    // The old session goes first, so a failed construction leaves m_pSession null.
    CloseSession();
    m_dwHttpStatus = 0;
    try {
        m_pSession = new CWebGrabSession(lpszAgent, pStatusWnd);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    // Zero keeps WinInet's own time-out.
    if (m_dwTimeOut != 0)
        m_pSession->SetOption(INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, m_dwTimeOut);
    if (m_bUseProxy) {
        CString strProxy;
        strProxy.Format("%s:%lu", m_strProxyServer, static_cast<unsigned long>(m_nProxyPort));
        INTERNET_PROXY_INFO info = {INTERNET_OPEN_TYPE_PROXY, strProxy, nullptr};
        m_pSession->SetOption(INTERNET_OPTION_PROXY, &info, sizeof info);
    }
    return m_pSession != nullptr;
}

CString CWebGrab::PrepareUrl(const char* lpszURL, DWORD& dwFlags)
{
    CString strURL(lpszURL);
    bool bSecure = strURL.Left(8).CompareNoCase("https://") == 0;
    dwFlags = bSecure ? kSecureFlags : kPlainFlags;
    if (!bSecure && strURL.Left(7).CompareNoCase("http://") != 0)
        strURL = "http://" + strURL;
    return strURL;
}

int CWebGrab::GetFile(const char* lpszURL, CString& strBuffer, const char* lpszAgent, CWnd* pStatusWnd)
{
    m_strRawHeaders.Empty();
    m_dwHttpStatus = 0;
    strBuffer.Empty();
    // The error of an earlier download does not hang over this one.
    m_strErrorMsg.Empty();
    // An existing session is reused, and lpszAgent then has no effect.
    if (!m_pSession && !Initialize(lpszAgent, pStatusWnd))
        return 0;
    if (pStatusWnd)
        m_pSession->m_pStatusWnd = pStatusWnd;

    DWORD dwFlags;
    CString strURL = PrepareUrl(lpszURL, dwFlags);
    std::unique_ptr<CHttpFile> pFile;
    try {
        pFile.reset(m_pSession->OpenURL(strURL, 1, dwFlags));
    } catch (CInternetException* e) {
        // An open failure reaches only the status text; m_strErrorMsg stays empty, so HasError
        // remains false.
        m_pSession->SetStatus(MessageOf(e));
        e->Delete();
        return 0;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    time_t start = time(nullptr);
    if (!pFile) {
        m_pSession->SetStatus("");
        return 0;
    }

    char buffer[kPiece + 1];
    int nTotal = 0;
    try {
        UINT nRead;
        while ((nRead = pFile->Read(buffer, kPiece)) > 0) {
            // The explicit length keeps zero bytes in the body and needs no terminator.
            strBuffer += CString(buffer, static_cast<int>(nRead));
            nTotal += static_cast<int>(nRead);
            long nSeconds = static_cast<long>(difftime(time(nullptr), start) + 0.5);
            if (nSeconds > 0) {
                // 51200 bytes after 2 seconds give 51200 / 1024 / 2 = 25.0. Until a full second
                // has been counted there is no divisor, so the other branch reports bytes alone.
                m_dRate = nTotal / 1024.0 / nSeconds;
                m_pSession->ReportStatus("Read %d bytes (%0.1f Kb/s)", nTotal, m_dRate);
            } else {
                m_pSession->ReportStatus("Read %d bytes", nTotal);
                m_dRate = nTotal;
            }
        }
    } catch (CException* e) {
        m_strErrorMsg = MessageOf(e);
        m_pSession->SetStatus(m_strErrorMsg);
        e->Delete();
        return 0;
    }
    // A body that ends before the length its reply gave was cut short.
    CString strLength;
    // With a stated length of 1000 and 600 bytes read, the call returns 0, though strBuffer keeps
    // the 600. A reply without a length skips this check.
    if (pFile->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, strLength) &&
        _strtoui64(strLength, nullptr, 10) > static_cast<unsigned long long>(nTotal)) {
        m_strErrorMsg.Format("The connection closed after %d of %s bytes.", nTotal, strLength);
        m_pSession->SetStatus(m_strErrorMsg);
        return 0;
    }
    // Both queries need the file still open. Earlier returns leave the code 0 and the headers
    // empty.
    pFile->QueryInfoStatusCode(m_dwHttpStatus);
    pFile->QueryInfo(HTTP_QUERY_RAW_HEADERS, m_strRawHeaders);
    pFile->Close();
    m_pSession->SetStatus("");
    return nTotal;
}
