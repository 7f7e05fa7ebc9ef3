/*
 * Runs the system font dialog for a LOGFONTA or a CHARFORMATA behind replaceable function
 * pointers, and moves fixed-size structures to and from binary values in the "Settings" section.
 */
#include "tools/SettingsFontDialogs.h"
#include <cstring>
#include "app/BasedApp.h"
#include "framework/FontDialog.h"

namespace {

BOOL PickLogFont(LOGFONTA& lf, COLORREF& clr, DWORD dwFlags)
{
    CFontDialog dlg(&lf, dwFlags);
    dlg.m_cf.rgbColors = clr;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    dlg.GetCurrentFont(&lf);
    clr = dlg.GetColor();
    return TRUE;
}

BOOL PickCharFormat(CHARFORMATA& cf, DWORD dwFlags)
{
    CFontDialog dlg(cf, dwFlags);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    dlg.GetCharFormat(cf);
    return TRUE;
}

}  // namespace

BOOL (*CSettingsFontDialogs::pfnPickLogFont)(LOGFONTA&, COLORREF&, DWORD) = PickLogFont;
BOOL (*CSettingsFontDialogs::pfnPickCharFormat)(CHARFORMATA&, DWORD) = PickCharFormat;

BOOL CSettingsFontDialogs::ReadBlock(const char* pszKey, void* pData, UINT nSize)
{
    BYTE* pBlock = nullptr;
    UINT nBytes = 0;
    if (!g_pBasedApp || !g_pBasedApp->GetSettingBinary("Settings", pszKey, &pBlock, &nBytes))
        return FALSE;
    // A block of another size is refused whole, so a 56-byte block for a 60-byte structure copies
    // nothing.
    BOOL bFits = nBytes == nSize;
    if (bFits)
        memcpy(pData, pBlock, nSize);
    // GetSettingBinary hands the block over, so it is freed here whether it fitted or not.
    delete[] pBlock;
    return bFits;
}

void CSettingsFontDialogs::WriteBlock(const char* pszKey, const void* pData, UINT nSize)
{
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingBinary("Settings", pszKey, (const BYTE*)pData, nSize);
}
