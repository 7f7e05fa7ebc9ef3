#pragma once
// The shell's Print (/p) and Print To (/pt) commands of an application's command line.
#include <windows.h>

class CCommandLineInfo;
class CWinApp;

class CShellPrint
{
public:
    // Opens the document without showing it, prints it on the application's printer (or on
    // the one /pt names) through the main window's Print Direct, and closes it. A window
    // without Print Direct says the document cannot be printed.
    static void PrintDocument(CWinApp& app, const CCommandLineInfo& rCmdInfo);
    // The printer of these names becomes the application's selection, with its default settings.
    static void SelectPrinter(CWinApp& app, const char* lpszDevice, const char* lpszDriver, const char* lpszPort);
};
