#pragma once
// Opens a web address in the program the system runs for ".htm" pages, for an address the
// shell itself cannot open.
#include <windows.h>
#include "framework/String.h"

class CPageOpener
{
public:
    // The ".htm" type's open command among the classes (HKEY_CLASSES_ROOT), cut where its "%1"
    // stands (and its opening quote with it); FALSE when they name none.
    static BOOL ReadProgram(HKEY hClasses, CString& strProgram);
    // The command line that runs the program on the address: the address quoted as one argument,
    // its own quotes and control characters written as "%XX" and backslashes at its end doubled, so
    // that nothing in it ends the argument.
    static CString CommandLine(const CString& strProgram, const CString& strAddress);
    // Runs the ".htm" program on the address; TRUE when it started.
    static BOOL Open(const CString& strAddress, int nShowCmd);
};
