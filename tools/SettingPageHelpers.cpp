/*
 * Carries values between the "Settings" section of the application's store and the pages' check
 * boxes and colours. Without an application object, reads give the default and writes do nothing,
 * so callers need no check of their own.
 */
#include "tools/SettingPageHelpers.h"
#include "app/BasedApp.h"
#include "framework/Dialog.h"
#include "mainwnd/LeftDlg.h"

namespace SettingPages
{

// Colours pass through the integer store bit for bit: RGB(0, 128, 0) is kept as 32768 and read
// back unchanged.
COLORREF ReadColor(const char* pszKey, COLORREF clrDefault)
{
    return (COLORREF)ReadInt(pszKey, (int)clrDefault);
}

int ReadInt(const char* pszKey, int nDefault)
{
    return g_pBasedApp ? g_pBasedApp->GetSettingInt("Settings", pszKey, nDefault) : nDefault;
}

void WriteInt(const char* pszKey, int nValue)
{
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingInt("Settings", pszKey, nValue);
}

void ShowSwitch(CDialog* pPage, int nControl, BYTE bValue)
{
    pPage->CheckDlgButton(nControl, bValue ? BST_CHECKED : BST_UNCHECKED);
}

void ApplySwitch(CDialog* pPage, int nControl, const char* pszKey, BYTE& bField)
{
    bField = pPage->IsDlgButtonChecked(nControl) ? 1 : 0;
    WriteInt(pszKey, bField);
}

// A missing key reads as 0 and so shows ticked; a nonzero value shows unticked.
void ShowAskOnce(CDialog* pPage, int nControl, const char* pszKey)
{
    pPage->CheckDlgButton(nControl, ReadInt(pszKey, 0) == 0 ? BST_CHECKED : BST_UNCHECKED);
}

void ApplyAskOnce(CDialog* pPage, int nControl, const char* pszKey)
{
    WriteInt(pszKey, pPage->IsDlgButtonChecked(nControl) ? 0 : 1);
}

LOGFONTA TreeFont()
{
    LOGFONTA lf = {};
    // WM_GETFONT gives null for a control using the system font, so the stock font covers that
    // case as well as an absent tree. The handle stays its owner's and must not be deleted here.
    HFONT hFont = g_pLeftDlg && g_pLeftDlg->m_tree.m_hWnd ? (HFONT)g_pLeftDlg->m_tree.SendMessage(WM_GETFONT) : nullptr;
    if (!hFont)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    ::GetObjectA(hFont, sizeof lf, &lf);
    return lf;
}

}  // namespace SettingPages
