/*
 * Shows the system's pickers for a colour, a font and an icon. The colour and font pickers write
 * to the caller's variables only after OK. Both icon pickers share CallPickIcon, which works on
 * wide text, so the char version converts the path on the way in and out.
 */
#include "app/PickerHelpers.h"
#include <vector>
#include "framework/ColorDialog.h"
#include "framework/FontDialog.h"
#include "framework/Wnd.h"

BOOL PickColor(COLORREF& clr)
{
    CColorDialog dlg(clr, 0, nullptr);
    dlg.m_cc.rgbResult = clr;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    clr = dlg.GetColor();
    return TRUE;
}

BOOL PickFont(COLORREF& clr, LOGFONTA& lf)
{
    CFontDialog dlg(&lf, CF_EFFECTS | CF_SCREENFONTS);
    dlg.m_cf.rgbColors = clr;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    dlg.GetCurrentFont(&lf);
    clr = dlg.GetColor();
    return TRUE;
}

namespace {

typedef int(WINAPI* PickIconDlgProc)(HWND, wchar_t*, UINT, int*);

int CallPickIcon(HWND hOwner, wchar_t* pszPath, UINT nChars, int& nIndex)
{
    // The function is fetched by its ordinal at run time; if the library or the entry is missing,
    // the result is 0, as for a cancelled dialog.
    HMODULE hShell = ::LoadLibraryA("shell32.dll");
    if (!hShell)
        return 0;
    int nResult = 0;
    if (auto pick = (PickIconDlgProc)(void*)::GetProcAddress(hShell, MAKEINTRESOURCEA(62)))
        nResult = pick(hOwner, pszPath, nChars, &nIndex);
    ::FreeLibrary(hShell);
    return nResult;
}

}  // namespace

int PickIconDialog(CWnd* pOwner, char* pszPath, UINT nChars, int& nIndex)
{
    if (!pszPath || nChars == 0)
        return 0;
    std::vector<wchar_t> wide(nChars, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, pszPath, -1, wide.data(), (int)nChars);
    // A path that fills the buffer is converted without a closing zero, so one is set here.
    wide[nChars - 1] = L'\0';
    int nResult = CallPickIcon(pOwner ? pOwner->GetSafeHwnd() : nullptr, wide.data(), nChars, nIndex);
    // A wide character may need two bytes, so the chosen path can outgrow the caller's buffer; the
    // conversion then fails and the last byte is set to zero to end the text.
    if (nResult > 0 && !::WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, pszPath, (int)nChars, nullptr, nullptr))
        pszPath[nChars - 1] = '\0';
    return nResult;
}

int PickIconDialogW(CWnd* pOwner, wchar_t* pszPath, UINT nChars, int& nIndex)
{
    if (!pszPath || nChars == 0)
        return 0;
    // The dialog edits the caller's buffer directly, so nChars must be its true size in
    // characters.
    return CallPickIcon(pOwner ? pOwner->GetSafeHwnd() : nullptr, pszPath, nChars, nIndex);
}
