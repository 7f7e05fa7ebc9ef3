#pragma once
// "Start with Windows": the program's value in the Run key, machine-wide when the machine's
// key can be written, else the user's own; cleared from both.
#include <windows.h>
#include "framework/String.h"

class CStartupRunKey
{
public:
    static const char kRunKey[];

    // Writes (bStart) or deletes the value strName; FALSE when a wanted value could be written
    // nowhere, with the reason in strError.
    static BOOL Apply(BOOL bStart, const CString& strName, const CString& strExePath, CString& strError);
    // The command the value holds: the path, quoted when it holds a blank.
    static CString CommandFor(const CString& strExePath);

    // Opens the Run key under a root for writing; tests make one root fail.
    static LONG (*s_pfnOpenKey)(HKEY hRoot, HKEY* phKey);
};
