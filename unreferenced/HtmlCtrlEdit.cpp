/*
 * Turns navigation to "app:" addresses into command calls and lets other addresses go ahead.
 * OnBeforeNavigate2 has ReadAppLink split the address, stores the kept text, calls OnAppLink if
 * there is a command, and then cancels the navigation. OnAppLink does nothing here, so a derived
 * class overrides it to act on the commands.
 */
#include "unreferenced/HtmlCtrlEdit.h"
#include <cstring>

IMPLEMENT_DYNAMIC(CHtmlCtrlEdit, CHtmlEditView)

BEGIN_MESSAGE_MAP(CHtmlCtrlEdit, CHtmlEditView)
    ON_WM_DRAWITEM()
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivateDefault)
END_MESSAGE_MAP()

BOOL CHtmlCtrlEdit::ReadAppLink(const char* lpszUrl, AppLink& link)
{
    if (!lpszUrl || _strnicmp(lpszUrl, "app:", 4) != 0)
        return FALSE;
    const char* pszRest = lpszUrl + 4;
    // Clears a used struct, so that "app:dialog" leaves bCall FALSE whatever the caller's link
    // held before.
    link = AppLink();
    link.strKept = lpszUrl;
    // Just the first character is tested. "app:0" alone keeps an empty string, and the check on
    // pszRest[1] stops the pointer from passing the terminator.
    if (pszRest[0] == '0')
    {
        // "app:0?name=1" keeps "name=1": the prefix, the digit and one separator go.
        link.strKept = pszRest[1] ? pszRest + 2 : "";
        link.bCall = TRUE;
        link.strCommand = "0";
    }
    else if (std::strncmp(pszRest, "dialog", 6) != 0)
    {
        // "app:save" keeps "app:save" and calls "save". Unlike the prefix, "dialog" is compared
        // with case, so "app:Dialog" comes here as a command.
        link.bCall = TRUE;
        link.strCommand = pszRest;
    }
    return TRUE;
}

void CHtmlCtrlEdit::OnAppLink(const char*)
{
}

void CHtmlCtrlEdit::OnBeforeNavigate2(const char* lpszUrl, DWORD, const char*, CByteArray&, const char*,
                                      BOOL* pbCancel)
{
    AppLink link;
    // For an ordinary address *pbCancel is left as the caller set it.
    if (!ReadAppLink(lpszUrl, link))
        return;
    // Stored before the call so that an OnAppLink override can read this link's text through
    // GetLastAppLink.
    m_strLastAppLink = link.strKept;
    if (link.bCall)
        OnAppLink(link.strCommand);
    *pbCancel = TRUE;
}

LRESULT CHtmlCtrlEdit::OnMouseActivateDefault(WPARAM wParam, LPARAM lParam)
{
    // Goes straight to the window's default handling and so bypasses the base class's own answer
    // to this message.
    return DefWindowProc(WM_MOUSEACTIVATE, wParam, lParam);
}
