// A stand-in "mapi32.dll": records the last message handed to MAPISendMail or cmc_send.
#include <windows.h>
#include <mapi.h>
#include <xcmc.h>
#include <string>

namespace {

// MAPISendMail overwrites this record. On the CMC side the configuration query starts it afresh,
// and logon, send and logoff append to it, so it shows the order of the calls.
std::string g_strLast;
// Outcome for both ways of sending; logon and logoff succeed regardless of it.
ULONG g_nResult = SUCCESS_SUCCESS;

// Makes a null pointer visible in the record, distinct from an empty text.
std::string Text(const char* psz)
{
    return psz ? psz : "(null)";
}

}  // namespace

extern "C" {

__declspec(dllexport) ULONG WINAPI MAPILogon(ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG, LPLHANDLE lplhSession)
{
    *lplhSession = 7;
    // The fixed handle 7 reappears in the record of MAPISendMail when the caller passes its
    // session on.
    return SUCCESS_SUCCESS;
}

__declspec(dllexport) ULONG WINAPI MAPILogoff(LHANDLE, ULONG_PTR, FLAGS, ULONG)
{
    // Logging off leaves the record alone, so the message can still be read afterwards.
    return SUCCESS_SUCCESS;
}

__declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE hSession, ULONG_PTR, lpMapiMessage m, FLAGS flFlags, ULONG)
{
    std::string s = "session " + std::to_string(hSession) + " flags " + std::to_string(flFlags) + "\n";
    s += "subject " + Text(m->lpszSubject) + "\nbody " + Text(m->lpszNoteText) + "\n";
    if (m->lpOriginator)
        s += "from " + Text(m->lpOriginator->lpszName) + " <" + Text(m->lpOriginator->lpszAddress) + ">\n";
    for (ULONG i = 0; i < m->nRecipCount; ++i)
        s += "rcpt " + std::to_string(m->lpRecips[i].ulRecipClass) + " " + Text(m->lpRecips[i].lpszName) + " <" +
             Text(m->lpRecips[i].lpszAddress) + ">\n";
    // The count and the presence of the array are recorded separately, so a count of 0 with a
    // non-null pointer shows up.
    s += "files " + std::to_string(m->nFileCount) + (m->lpFiles ? " array\n" : " none\n");
    // The cast makes the position signed: 0xFFFFFFFF is written as -1.
    for (ULONG i = 0; i < m->nFileCount; ++i)
        s += "file " + std::to_string((long)m->lpFiles[i].nPosition) + " " + Text(m->lpFiles[i].lpszPathName) +
             " as " + Text(m->lpFiles[i].lpszFileName) + "\n";
    g_strLast = s;
    return g_nResult;
}

__declspec(dllexport) CMC_return_code WINAPI cmc_query_configuration(CMC_session_id, CMC_enum item, CMC_buffer reference,
                                                                     CMC_extension*)
{
    g_strLast = "query " + std::to_string(item) + "\n";
    // Only the question about a user interface gets an answer. For other items the caller's buffer
    // stays untouched, although the call succeeds.
    if (item == CMC_CONFIG_UI_AVAIL)
        *static_cast<CMC_boolean*>(reference) = CMC_TRUE;
    return CMC_SUCCESS;
}

__declspec(dllexport) CMC_return_code WINAPI cmc_logon(CMC_string, CMC_string, CMC_string, CMC_object_identifier,
                                                       CMC_ui_id, CMC_uint16 version, CMC_flags flags,
                                                       CMC_session_id* session, CMC_extension*)
{
    g_strLast += "logon " + std::to_string(version) + " flags " + std::to_string(flags) + "\n";
    *session = 9;
    return CMC_SUCCESS;
}

__declspec(dllexport) CMC_return_code WINAPI cmc_send(CMC_session_id session, CMC_message* m, CMC_flags flags,
                                                      CMC_ui_id, CMC_extension*)
{
    std::string s = "send session " + std::to_string(session) + " flags " + std::to_string(flags) + "\n";
    s += "subject " + Text(m->subject) + "\nbody " + Text(m->text_note) + "\n";
    // CMC passes no count. The array ends at the element flagged as last, so the flag is tested
    // after that element has been recorded. A null array is skipped.
    for (CMC_recipient* r = m->recipients; r; ++r) {
        s += "rcpt " + std::to_string(r->role) + " " + Text(r->name) + " <" + Text(r->address) + ">\n";
        if (r->recip_flags & CMC_RECIP_LAST_ELEMENT)
            break;
    }
    s += m->attachments ? "files\n" : "no files\n";
    // Attachments are walked the same way, with a flag of their own marking the last one.
    for (CMC_attachment* a = m->attachments; a; ++a) {
        s += "file " + Text(a->attach_filename) + " as " + Text(a->attach_title) + "\n";
        if (a->attach_flags & CMC_ATT_LAST_ELEMENT)
            break;
    }
    g_strLast += s;
    // The result is set as a MAPI code, so any value but success becomes the general CMC failure.
    return g_nResult == SUCCESS_SUCCESS ? CMC_SUCCESS : CMC_E_FAILURE;
}

__declspec(dllexport) CMC_return_code WINAPI cmc_logoff(CMC_session_id session, CMC_ui_id, CMC_flags flags, CMC_extension*)
{
    g_strLast += "logoff " + std::to_string(session) + " flags " + std::to_string(flags) + "\n";
    return CMC_SUCCESS;
}

__declspec(dllexport) const char* FakeMapiLastMessage()
{
    // The pointer leads into the record itself and holds only until the next call that changes it;
    // callers that need the text longer must copy it.
    return g_strLast.c_str();
}

// The value stays in force until it is set again, so a test that asks for a failure has to restore
// SUCCESS_SUCCESS.
__declspec(dllexport) void FakeMapiSetResult(ULONG nResult)
{
    g_nResult = nResult;
}

}
