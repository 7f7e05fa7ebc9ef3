/*
 * Collects a message's parts and passes them to a mail library loaded at run time. The setters for
 * addresses and attachments load the library through Store and Initialize; subject and text are
 * just kept. Send and CMCSend each build plain C structures from the same members, log on, send
 * and log off. Those structures only point into the object's strings, so the members must not
 * change until the call returns. Failures leave their text in m_strError.
 */
#include "app/MailMsg.h"
#include <mapi.h>
#include <xcmc.h>
#include <vector>

namespace
{
// GetProcAddress returns untyped pointers, so these types must match the library's parameters and
// calling convention exactly.
typedef CMC_return_code(WINAPI* CmcQueryConfigurationFn)(CMC_session_id, CMC_enum, CMC_buffer, CMC_extension*);
typedef CMC_return_code(WINAPI* CmcLogonFn)(CMC_string, CMC_string, CMC_string, CMC_object_identifier, CMC_ui_id,
                                            CMC_uint16, CMC_flags, CMC_session_id*, CMC_extension*);
typedef CMC_return_code(WINAPI* CmcSendFn)(CMC_session_id, CMC_message*, CMC_flags, CMC_ui_id, CMC_extension*);
typedef CMC_return_code(WINAPI* CmcLogoffFn)(CMC_session_id, CMC_ui_id, CMC_flags, CMC_extension*);

const CMC_flags kCmcLogonFlags = CMC_ERROR_UI_ALLOWED | CMC_LOGON_UI_ALLOWED;
const CMC_flags kCmcLogoffFlags = CMC_LOGON_UI_ALLOWED;

// The CMC structures take non-const text. The result points into str, which must outlive its use.
CMC_string Text(const CString& str)
{
    return const_cast<char*>((const char*)str);
}
}

CMailMsg::CMailMsg(const char* pszMailLibrary)
    : m_strLibrary(pszMailLibrary), m_hMapi(nullptr), m_lpCmcQueryConfiguration(nullptr), m_lpCmcLogon(nullptr),
      m_lpCmcSend(nullptr), m_lpCmcLogoff(nullptr), m_lpMapiLogon(nullptr), m_lpMapiSendMail(nullptr),
      m_lpMapiLogoff(nullptr), m_bReady(FALSE)
{
}

CMailMsg::~CMailMsg()
{
    // The function pointers lead into this library and are useless once it is freed.
    if (m_hMapi)
        ::FreeLibrary(m_hMapi);
}

CMailMsg& CMailMsg::SetSubject(const CString& strSubject)
{
    m_strSubject = strSubject;
    return *this;
}

CMailMsg& CMailMsg::SetMessage(const CString& strMessage)
{
    m_strMessage = strMessage;
    return *this;
}

BOOL CMailMsg::Store(CTextMap& map, const CString& strKey, const CString& strValue)
{
    if (!m_bReady && !Initialize())
        return FALSE;
    // The address or path is the key, so adding the same one again replaces its name instead of
    // making a second entry. Nothing is stored while the library is not ready.
    map[strKey] = strValue;
    return TRUE;
}

CMailMsg& CMailMsg::SetTo(const CString& strAddress, const CString& strName)
{
    Store(m_to, strAddress, strName);
    return *this;
}

CMailMsg& CMailMsg::SetFrom(const CString& strAddress, const CString& strName)
{
    Store(m_from, strAddress, strName);
    return *this;
}

CMailMsg& CMailMsg::SetCc(const CString& strAddress, const CString& strName)
{
    Store(m_cc, strAddress, strName);
    return *this;
}

CMailMsg& CMailMsg::SetBcc(const CString& strAddress, const CString& strName)
{
    Store(m_bcc, strAddress, strName);
    return *this;
}

CMailMsg& CMailMsg::AddAttachment(const CString& strPath, const CString& strShownName)
{
    Store(m_attachments, strPath, strShownName);
    return *this;
}

BOOL CMailMsg::Initialize()
{
    // A library already loaded is kept, so repeated calls do not add references that the single
    // FreeLibrary would leave behind.
    if (!m_hMapi)
        m_hMapi = ::LoadLibraryA(m_strLibrary);
    if (!m_hMapi) {
        m_strError = "The mail library \"" + m_strLibrary + "\" could not be loaded.";
        return m_bReady = FALSE;
    }
    m_lpCmcQueryConfiguration = ::GetProcAddress(m_hMapi, "cmc_query_configuration");
    m_lpCmcLogon = ::GetProcAddress(m_hMapi, "cmc_logon");
    m_lpCmcSend = ::GetProcAddress(m_hMapi, "cmc_send");
    m_lpCmcLogoff = ::GetProcAddress(m_hMapi, "cmc_logoff");
    m_lpMapiLogon = ::GetProcAddress(m_hMapi, "MAPILogon");
    m_lpMapiSendMail = ::GetProcAddress(m_hMapi, "MAPISendMail");
    m_lpMapiLogoff = ::GetProcAddress(m_hMapi, "MAPILogoff");
    // One complete set of functions is enough. The object can therefore be ready while one of the
    // two send methods still has nothing to call, which is why each checks its own set.
    m_bReady = (m_lpCmcLogon && m_lpCmcSend && m_lpCmcLogoff) ||
               (m_lpMapiLogon && m_lpMapiSendMail && m_lpMapiLogoff);
    if (!m_bReady)
        m_strError = "The mail library \"" + m_strLibrary + "\" has no mail functions.";
    return m_bReady;
}

BOOL CMailMsg::Send()
{
    if (!m_bReady && !Initialize())
        return FALSE;
    if (!m_lpMapiLogon || !m_lpMapiSendMail || !m_lpMapiLogoff) {
        m_strError = "The mail library \"" + m_strLibrary + "\" has no Simple MAPI functions.";
        return FALSE;
    }
    // Removes the message of an earlier attempt, so a success or a cancel leaves the text empty.
    m_strError.Empty();

    std::vector<MapiRecipDesc> recipients;
    auto addRecipient = [&recipients](ULONG ulClass, const CString& strAddress, const CString& strName) {
        // Zeroing sets the reserved and unused fields to the values the library expects.
        MapiRecipDesc r = {};
        r.ulRecipClass = ulClass;
        r.lpszName = const_cast<char*>((const char*)strName);
        r.lpszAddress = const_cast<char*>((const char*)strAddress);
        recipients.push_back(r);
    };
    // The originator must be added first, because the recipient list below is taken to start right
    // after it. The map is sorted by address, so among several senders the lowest one is used.
    if (!m_from.empty())
        addRecipient(MAPI_ORIG, m_from.begin()->first, m_from.begin()->second);
    if (!m_to.empty())
        addRecipient(MAPI_TO, m_to.begin()->first, m_to.begin()->second);
    for (const auto& cc : m_cc)
        addRecipient(MAPI_CC, cc.first, cc.second);
    for (const auto& bcc : m_bcc)
        addRecipient(MAPI_BCC, bcc.first, bcc.second);

    std::vector<MapiFileDesc> files;
    for (const auto& a : m_attachments) {
        MapiFileDesc f = {};
        // This value tells Simple MAPI that the attachment has no set place in the text.
        f.nPosition = (ULONG)-1;
        f.lpszPathName = const_cast<char*>((const char*)a.first);
        f.lpszFileName = const_cast<char*>((const char*)a.second);
        files.push_back(f);
    }

    MapiMessage message = {};
    message.lpszSubject = const_cast<char*>((const char*)m_strSubject);
    message.lpszNoteText = const_cast<char*>((const char*)m_strMessage);
    // With a sender, one To and one Cc the vector holds 3 entries: entry 0 is the originator,
    // nRecipCount is 2 and lpRecips points to entry 1. Without a sender the list starts at entry
    // 0.
    size_t nOriginators = m_from.empty() ? 0 : 1;
    if (nOriginators)
        message.lpOriginator = &recipients[0];
    message.nRecipCount = (ULONG)(recipients.size() - nOriginators);
    // Pointers into the vector are taken only after the last push_back, since growth may move its
    // elements. An empty list is passed as null.
    message.lpRecips = message.nRecipCount ? &recipients[nOriginators] : nullptr;
    message.nFileCount = (ULONG)files.size();
    message.lpFiles = files.empty() ? nullptr : files.data();

    LHANDLE hSession = 0;
    ((LPMAPILOGON)m_lpMapiLogon)(0, nullptr, nullptr, 0, 0, &hSession);
    // MAPI_DIALOG opens the compose window, where the user can still edit or cancel.
    ULONG nResult = ((LPMAPISENDMAIL)m_lpMapiSendMail)(hSession, 0, &message, MAPI_DIALOG, 0);
    ((LPMAPILOGOFF)m_lpMapiLogoff)(hSession, 0, 0, 0);
    if (nResult == SUCCESS_SUCCESS)
        return TRUE;
    // Cancelling is the user's choice, so it returns FALSE without an error text.
    if (nResult != MAPI_USER_ABORT)
        m_strError.Format("The mail program could not take the message (error %lu).", nResult);
    return FALSE;
}

BOOL CMailMsg::CMCSend()
{
    if (!m_bReady && !Initialize())
        return FALSE;
    if (!m_lpCmcLogon || !m_lpCmcSend || !m_lpCmcLogoff) {
        m_strError = "The mail library \"" + m_strLibrary + "\" has no CMC functions.";
        return FALSE;
    }
    m_strError.Empty();

    std::vector<CMC_recipient> recipients;
    // Unlike Simple MAPI, CMC keeps the originator in the same list as the other recipients and
    // tells them apart by role.
    auto addRecipients = [&recipients](const CTextMap& map, CMC_enum role) {
        for (const auto& entry : map) {
            CMC_recipient r = {};
            r.name = Text(entry.second);
            r.name_type = CMC_TYPE_INDIVIDUAL;
            r.address = Text(entry.first);
            r.role = role;
            recipients.push_back(r);
        }
    };
    addRecipients(m_from, CMC_ROLE_ORIGINATOR);
    addRecipients(m_to, CMC_ROLE_TO);
    addRecipients(m_cc, CMC_ROLE_CC);
    addRecipients(m_bcc, CMC_ROLE_BCC);
    // CMC gets no element count; it reads until an entry carries this flag. It has to be set after
    // the last entry is added, and an empty vector has no last entry to mark.
    if (!recipients.empty())
        recipients.back().recip_flags = CMC_RECIP_LAST_ELEMENT;

    std::vector<CMC_attachment> attachments;
    for (const auto& a : m_attachments) {
        CMC_attachment att = {};
        att.attach_title = Text(a.second);
        att.attach_filename = Text(a.first);
        attachments.push_back(att);
    }
    // The attachment array ends by the same kind of mark.
    if (!attachments.empty())
        attachments.back().attach_flags = CMC_ATT_LAST_ELEMENT;

    CMC_message message = {};
    message.subject = Text(m_strSubject);
    message.text_note = Text(m_strMessage);
    message.recipients = recipients.empty() ? nullptr : recipients.data();
    message.attachments = attachments.empty() ? nullptr : attachments.data();

    CMC_boolean bUiAvailable = CMC_FALSE;
    if (m_lpCmcQueryConfiguration)
        ((CmcQueryConfigurationFn)m_lpCmcQueryConfiguration)(0, CMC_CONFIG_UI_AVAIL, &bUiAvailable, nullptr);
    CMC_session_id session = 0;
    CMC_return_code nResult = ((CmcLogonFn)m_lpCmcLogon)(nullptr, nullptr, nullptr, nullptr, 0, CMC_VERSION,
                                                         kCmcLogonFlags, &session, nullptr);
    // Sending and logging off need a session, so both are skipped when logon fails. nResult then
    // holds the logon error, otherwise the result of the send; the logoff does not alter it.
    if (nResult == CMC_SUCCESS) {
        nResult = ((CmcSendFn)m_lpCmcSend)(session, &message, CMC_SEND_UI_REQUESTED, 0, nullptr);
        ((CmcLogoffFn)m_lpCmcLogoff)(session, 0, kCmcLogoffFlags, nullptr);
    }
    if (nResult == CMC_SUCCESS)
        return TRUE;
    if (nResult != CMC_E_USER_CANCEL)
        m_strError.Format("The mail program could not take the message (error %lu).", (unsigned long)nResult);
    return FALSE;
}
