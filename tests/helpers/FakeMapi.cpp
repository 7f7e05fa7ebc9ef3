// A stand-in "mapi32.dll": records the last message handed to MAPISendMail.
#include <windows.h>
#include <mapi.h>
#include <string>

namespace {

std::string g_strLast;
ULONG g_nResult = SUCCESS_SUCCESS;

std::string Text(const char* psz)
{
    return psz ? psz : "(null)";
}

}  // namespace

extern "C" {

__declspec(dllexport) ULONG WINAPI MAPILogon(ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG, LPLHANDLE lplhSession)
{
    *lplhSession = 7;
    return SUCCESS_SUCCESS;
}

__declspec(dllexport) ULONG WINAPI MAPILogoff(LHANDLE, ULONG_PTR, FLAGS, ULONG)
{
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
    s += "files " + std::to_string(m->nFileCount) + (m->lpFiles ? " array\n" : " none\n");
    for (ULONG i = 0; i < m->nFileCount; ++i)
        s += "file " + std::to_string((long)m->lpFiles[i].nPosition) + " " + Text(m->lpFiles[i].lpszPathName) +
             " as " + Text(m->lpFiles[i].lpszFileName) + "\n";
    g_strLast = s;
    return g_nResult;
}

__declspec(dllexport) const char* FakeMapiLastMessage()
{
    return g_strLast.c_str();
}

__declspec(dllexport) void FakeMapiSetResult(ULONG nResult)
{
    g_nResult = nResult;
}

}
