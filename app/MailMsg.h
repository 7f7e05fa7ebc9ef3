#pragma once
// A mail with recipients and attached files, handed to the user's mail program through
// Simple MAPI ("mapi32.dll", loaded at run time) for the user to send from its compose window.
#include <windows.h>
#include <map>
#include "framework/String.h"

class CMailMsg
{
public:
    explicit CMailMsg(const char* pszMailLibrary = "mapi32.dll");
    virtual ~CMailMsg();
    CMailMsg(const CMailMsg&) = delete;
    CMailMsg& operator=(const CMailMsg&) = delete;

    CMailMsg& SetSubject(const CString& strSubject);
    CMailMsg& SetMessage(const CString& strMessage);
    CMailMsg& SetTo(const CString& strAddress, const CString& strName);
    CMailMsg& SetFrom(const CString& strAddress, const CString& strName);
    CMailMsg& SetCc(const CString& strAddress, const CString& strName);
    CMailMsg& SetBcc(const CString& strAddress, const CString& strName);
    CMailMsg& AddAttachment(const CString& strPath, const CString& strShownName);

    // TRUE when the mail program took the message; FALSE when there is no usable mail library,
    // the mail program reported an error or the user cancelled (see GetErrorText).
    BOOL Send();
    // The same hand-over through the library's CMC functions.
    BOOL CMCSend();
    BOOL Initialize();
    BOOL IsInitialized() const { return m_bReady; }
    // Why the last Send failed; empty after a success or a cancel.
    const CString& GetErrorText() const { return m_strError; }

private:
    typedef std::map<CString, CString> CTextMap;  // ordered by case-sensitive comparison
    BOOL Store(CTextMap& map, const CString& strKey, const CString& strValue);

    CTextMap m_from, m_to, m_cc, m_bcc, m_attachments;
    CString m_strSubject, m_strMessage;
    CString m_strLibrary;
    HMODULE m_hMapi;
    FARPROC m_lpCmcQueryConfiguration, m_lpCmcLogon, m_lpCmcSend, m_lpCmcLogoff;
    FARPROC m_lpMapiLogon, m_lpMapiSendMail, m_lpMapiLogoff;
    BOOL m_bReady;
    CString m_strError;
};
