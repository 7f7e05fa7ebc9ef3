/*
 * Forwards profile reads and writes to the application object; without one, a read gives the
 * default and a write reports FALSE.
 */
#include "app/RegistryProfileStore.h"
#include "framework/WinApp.h"

CString CRegistryProfileStore::GetProfileString(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetProfileString(pszSection, pszKey, pszDefault) : CString(pszDefault);
}

BOOL CRegistryProfileStore::WriteProfileString(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue)
{
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->WriteProfileString(pszSection, pszKey, pszValue);
}
