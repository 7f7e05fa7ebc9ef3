/*
 * Puts up the program's message boxes over the given window or, without one, over the window
 * AfxGetModalOwner finds. The plain boxes go straight to the platform, while AskOnce uses the box
 * with a check box and remembers a ticked Yes in the settings.
 */
#include "app/MessageBoxes.h"
#include <windows.h>
#include "app/MessageBoxWithCheck.h"
#include "app/VelmoraSettings.h"
#include "framework/Dialog.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

// The given window, else the program's window in front (the main window or the modal box over
// it); no owner before the main window exists.
static HWND OwnerOf(CWnd* pOwner)
{
    if (pOwner && pOwner->GetSafeHwnd())
        return pOwner->GetSafeHwnd();
    return AfxGetModalOwner(nullptr);
}

void ShowWarning(const CString& text, const CString& caption, CWnd* pOwner)
{
    ::MessageBoxA(OwnerOf(pOwner), text, caption, MB_OK | MB_ICONWARNING);
}

void ShowInformation(const CString& text, CWnd* pOwner)
{
    ::MessageBoxA(OwnerOf(pOwner), text, "Information", MB_OK | MB_ICONINFORMATION);
}

void ShowError(const CString& text)
{
    ::MessageBoxA(OwnerOf(nullptr), text, "Error", MB_OK | MB_ICONERROR);
}

int AskQuestion(const CString& text)
{
    return ::MessageBoxA(OwnerOf(nullptr), text, "Question", MB_YESNO | MB_ICONQUESTION);
}

int AskWarning(const CString& text)
{
    return ::MessageBoxA(OwnerOf(nullptr), text, "Warning", MB_YESNO | MB_ICONWARNING);
}

BOOL AskToGoOn(const CString& text)
{
    return ::MessageBoxA(OwnerOf(nullptr), text, "Warning", MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

int AskOnce(const CString& text, const CString& key, const CString& caption)
{
    if (g_pSettings && g_pSettings->GetInt("Settings", key, 0) != 0)
        return IDYES;
    int nResult = MessageBoxWithCheck(CWnd::FromHandle(OwnerOf(nullptr)), text, caption,
                                      MB_DONT_ASK_AGAIN | MB_SYSTEMMODAL | MB_ICONQUESTION | MB_YESNO, 0);
    // The sign is tested first because a negative result such as -1 has the check-box bit set too.
    BOOL bTicked = nResult > 0 && (nResult & MB_DONT_ASK_AGAIN);
    // The bit must go before the comparison below: a ticked Yes arrives as 0x1000006 and becomes
    // 6, IDYES.
    if (bTicked)
        nResult &= ~MB_DONT_ASK_AGAIN;
    if (nResult != IDYES)
        return IDNO;
    // A ticked No has already returned above, so it is not stored and the question comes again.
    if (bTicked && g_pSettings)
        g_pSettings->WriteInt("Settings", key, 1);
    return IDYES;
}
