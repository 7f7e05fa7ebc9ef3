/*
 * Finds the program registered for ".htm" pages in the registry and starts it with an address as
 * its one argument. Open runs the steps in order: ReadProgram gets the command up to its
 * placeholder, CommandLine appends the quoted address, and CreateProcessA runs the result.
 */
#include "tooltip/PageOpener.h"
#include <stdio.h>

namespace {

BOOL ReadDefaultValue(HKEY hClasses, const char* pszKey, CString& strValue)
{
    char value[1024] = {};
    // One byte is held back from the zeroed buffer, so the text ends in a null even if the stored
    // data does not.
    LONG cb = sizeof(value) - 1;
    if (::RegQueryValueA(hClasses, pszKey, value, &cb) != ERROR_SUCCESS)
        return FALSE;
    strValue = value;
    return TRUE;
}

} // namespace

BOOL CPageOpener::ReadProgram(HKEY hClasses, CString& strProgram)
{
    CString strType, strCommand;
    if (!ReadDefaultValue(hClasses, ".htm", strType) || strType.IsEmpty() ||
        !ReadDefaultValue(hClasses, strType + "\\shell\\open\\command", strCommand))
        return FALSE;
    // The quoted form is tried first, since cutting at a bare %1 would leave its opening quote
    // behind. Thus "C:\app.exe" -x "%1" becomes "C:\app.exe" -x, and anything after the
    // placeholder is dropped.
    int nCut = strCommand.Find("\"%1\"");
    if (nCut < 0)
        nCut = strCommand.Find("%1");
    if (nCut >= 0)
        strCommand = strCommand.Left(nCut);
    strCommand.TrimRight();
    strProgram = strCommand;
    return !strProgram.IsEmpty();
}

CString CPageOpener::CommandLine(const CString& strProgram, const CString& strAddress)
{
    CString strArgument;
    for (int i = 0; i < strAddress.GetLength(); ++i) {
        // Unsigned, or bytes from 0x80 up could be negative and pass for control characters.
        const unsigned char ch = (unsigned char)strAddress[i];
        if (ch == '"' || ch < 0x20 || ch == 0x7F) {
            char escaped[4];
            snprintf(escaped, sizeof(escaped), "%%%02X", ch);
            strArgument += escaped;
        } else {
            strArgument += (char)ch;
        }
    }
    // backslashes before the closing quote are doubled, or they would escape it
    int nTrailing = 0;
    while (nTrailing < strArgument.GetLength() && strArgument[strArgument.GetLength() - 1 - nTrailing] == '\\')
        ++nTrailing;
    for (int i = 0; i < nTrailing; ++i)
        strArgument += '\\';
    return strProgram + " \"" + strArgument + "\"";
}

BOOL CPageOpener::Open(const CString& strAddress, int nShowCmd)
{
    CString strProgram;
    if (!ReadProgram(HKEY_CLASSES_ROOT, strProgram))
        return FALSE;
    CString strCommand = CommandLine(strProgram, strAddress);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = (WORD)nShowCmd;
    PROCESS_INFORMATION pi = {};
    // CreateProcess takes the command line as a writable buffer, hence GetBuffer.
    if (!::CreateProcessA(nullptr, strCommand.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return FALSE;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return TRUE;
}
