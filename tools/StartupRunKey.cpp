/*
 * Sets or clears a program's value under the Run key. Apply goes through the two roots in a fixed
 * order and, once one has taken the value, deletes it from the other. The last error is reported
 * when a wanted value found no place.
 */
#include "tools/StartupRunKey.h"

const char CStartupRunKey::kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

namespace {

LONG OpenRunKey(HKEY hRoot, HKEY* phKey)
{
    return ::RegCreateKeyExA(hRoot, CStartupRunKey::kRunKey, 0, nullptr, 0, KEY_SET_VALUE | KEY_QUERY_VALUE,
                             nullptr, phKey, nullptr);
}

}  // namespace

LONG (*CStartupRunKey::s_pfnOpenKey)(HKEY, HKEY*) = OpenRunKey;

CString CStartupRunKey::CommandFor(const CString& strExePath)
{
    // "C:\My App\a.exe" gets quotes and "C:\App\a.exe" stays bare; unquoted, a path could be split
    // at its blank.
    return strExePath.Find(' ') >= 0 ? "\"" + strExePath + "\"" : strExePath;
}

BOOL CStartupRunKey::Apply(BOOL bStart, const CString& strName, const CString& strExePath, CString& strError)
{
    CString strCommand = CommandFor(strExePath);
    BOOL bWritten = FALSE;
    LONG nLastError = ERROR_SUCCESS;
    // The machine root comes first: if it takes the value, the user root gets a delete, so the
    // program is not started twice.
    for (HKEY hRoot : { HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER }) {
        HKEY hKey = nullptr;
        LONG nResult = s_pfnOpenKey(hRoot, &hKey);
        if (nResult != ERROR_SUCCESS) {
            nLastError = nResult;
            continue;
        }
        if (!bStart || bWritten)
            ::RegDeleteValueA(hKey, strName);  // one value only, or none
        else {
            // The byte count of a REG_SZ includes the ending zero, hence the + 1.
            nResult = ::RegSetValueExA(hKey, strName, 0, REG_SZ, (const BYTE*)(const char*)strCommand,
                                       (DWORD)strCommand.GetLength() + 1);
            bWritten = nResult == ERROR_SUCCESS;
            if (!bWritten)
                nLastError = nResult;
        }
        ::RegCloseKey(hKey);
    }
    if (!bStart || bWritten)
        return TRUE;
    strError.Format("The program could not be set to start with Windows: the key \"%s\" could not be written "
                    "(error %ld).", kRunKey, nLastError);
    return FALSE;
}
