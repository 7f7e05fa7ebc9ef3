/*
 * Settles the owner, text and caption, then either passes the call to the platform's message box
 * or shows a CDialogTemplate1, whose result goes back unchanged.
 */
#include "app/MessageBoxWithCheck.h"
#include "app/DialogTemplate1.h"
#include "framework/Wnd.h"

// The caption when none is given: the application's title, else "Error".
static CString DefaultCaption()
{
    char szTitle[CDialogItem::kMaxText + 1] = {};
    if (::LoadStringA(::GetModuleHandleA(nullptr), 57344, szTitle, sizeof szTitle) > 0)
        return szTitle;
    return "Error";
}

int MessageBoxWithCheck(CWnd* pOwner, const char* pszText, const char* pszCaption, UINT uFlags,
                        DWORD dwHelpContext)
{
    // A CWnd that has no window handle yet counts as no owner.
    HWND hOwner = pOwner && pOwner->GetSafeHwnd() ? pOwner->GetSafeHwnd() : ::GetDesktopWindow();
    CString strText = pszText ? pszText : "";
    CString strCaption = pszCaption && *pszCaption ? CString(pszCaption).Left(CDialogItem::kMaxText)
                                                   : DefaultCaption();
    if ((uFlags & 0x10) && (uFlags & MB_SYSTEMMODAL))
        return ::MessageBoxA(hOwner, strText, strCaption, uFlags);

    HFONT hFont = ::CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    int nResult;
    {
        // The inner block destroys the box before the font is deleted; the box was given that
        // handle and must not outlive it.
        CDialogTemplate1 box(strText, uFlags, hFont, dwHelpContext);
        nResult = box.Display(strCaption, hOwner);
    }
    ::DeleteObject(hFont);
    return nResult;
}
