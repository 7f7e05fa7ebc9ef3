/*
 * Carries a print command from opening the document to closing it again. PrintDocument opens the
 * file, replaces the application's printer selection for Print To, and hands the printing to the
 * main window as a command. SelectPrinter builds the DEVNAMES block that such a selection consists
 * of.
 */
#include "framework/ShellPrint.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <cstring>

namespace
{
const UINT kFilePrintDirect = 57608;
const char* const kCannotPrint = "The document cannot be printed: what it shows has no printout.";
}

void CShellPrint::PrintDocument(CWinApp& app, const CCommandLineInfo& rCmdInfo)
{
    app.m_nCmdShow = SW_HIDE;
    if (!app.OpenDocumentFile(rCmdInfo.m_strFileName))
        return;  // the open said why
    if (rCmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo)
        SelectPrinter(app, rCmdInfo.m_strPrinterName, rCmdInfo.m_strDriverName, rCmdInfo.m_strPortName);
    CWnd* pMain = app.m_pMainWnd;
    int nProbe = 0;  // asks only whether a handler exists
    // SendMessage returns only after the handler has run, so the documents are still open while it
    // works.
    if (pMain && pMain->OnCmdMsg(kFilePrintDirect, CN_COMMAND, nullptr, &nProbe))
        pMain->SendMessage(WM_COMMAND, kFilePrintDirect);
    else
        AfxMessageBox(kCannotPrint, MB_ICONEXCLAMATION);
    app.CloseAllDocuments(FALSE);
}

void CShellPrint::SelectPrinter(CWinApp& app, const char* lpszDevice, const char* lpszDriver, const char* lpszPort)
{
    const size_t nDriver = strlen(lpszDriver) + 1, nDevice = strlen(lpszDevice) + 1, nPort = strlen(lpszPort) + 1;
    // One block holds the header and three strings with their terminators; GHND makes it movable
    // and zeroed.
    HGLOBAL hNames = ::GlobalAlloc(GHND, sizeof(DEVNAMES) + nDriver + nDevice + nPort);
    auto* pNames = hNames ? static_cast<DEVNAMES*>(::GlobalLock(hNames)) : nullptr;
    // On failure the previous selection stays untouched.
    if (!pNames) {
        if (hNames)
            ::GlobalFree(hNames);
        return;
    }
    char* pBase = reinterpret_cast<char*>(pNames);
    pNames->wDriverOffset = static_cast<WORD>(sizeof(DEVNAMES));
    // Offsets count from the block's start: with an 8-byte header and the driver "winspool" (9
    // bytes with its terminator), the device name starts at 17.
    pNames->wDeviceOffset = static_cast<WORD>(pNames->wDriverOffset + nDriver);
    pNames->wOutputOffset = static_cast<WORD>(pNames->wDeviceOffset + nDevice);
    memcpy(pBase + pNames->wDriverOffset, lpszDriver, nDriver);
    memcpy(pBase + pNames->wDeviceOffset, lpszDevice, nDevice);
    memcpy(pBase + pNames->wOutputOffset, lpszPort, nPort);
    ::GlobalUnlock(hNames);
    if (app.m_hDevNames)
        ::GlobalFree(app.m_hDevNames);
    if (app.m_hDevMode)
        ::GlobalFree(app.m_hDevMode);
    app.m_hDevNames = hNames;
    // The old device settings belonged to the previous printer and must not be paired with the new
    // names.
    app.m_hDevMode = nullptr;
}
