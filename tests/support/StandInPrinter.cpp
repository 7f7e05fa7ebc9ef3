/*
 * Installs a PostScript driver and a printer that uses it, and makes that printer the default. The
 * constructor is a chain in which each step needs the one before: find the description resource,
 * write it to the driver folder, add the driver, add the printer, set the default. If a step of
 * the chain fails, Ready() stays false. The destructor removes printer, driver and description and
 * puts the earlier default back.
 */
#include "support/StandInPrinter.h"
#include "support/TempFolder.h"

#include <windows.h>
#include <winspool.h>

StandInPrinter::StandInPrinter()
{
    DWORD nDefault = sizeof m_szOldDefault;
    // An empty name records that there was no default; the destructor then passes null instead of
    // a name.
    if (!::GetDefaultPrinterA(m_szOldDefault, &nDefault))
        m_szOldDefault[0] = 0;
    HMODULE hSpooler = ::LoadLibraryA("winspool.drv");
    HRSRC hDescription = hSpooler ? ::FindResourceA(hSpooler, MAKEINTRESOURCEA(1), "PPDFILE") : nullptr;
    char szFolder[MAX_PATH] = "";
    DWORD nFolder = 0;
    if (!hDescription || !::GetPrinterDriverDirectoryA(nullptr, nullptr, 1, (LPBYTE)szFolder, sizeof szFolder, &nFolder))
        return;
    m_strDescription = std::string(szFolder) + "\\velmora-test.ppd";
    // A resource has no terminating zero, so its length has to come from SizeofResource.
    const char* pBytes = static_cast<const char*>(::LockResource(::LoadResource(hSpooler, hDescription)));
    ::CreateDirectoryA(szFolder, nullptr);
    TempFolder::WriteFile(m_strDescription, std::string(pBytes, ::SizeofResource(hSpooler, hDescription)));
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriver);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    driver.pDataFile = &m_strDescription[0];
    driver.pDefaultDataType = const_cast<char*>("RAW");
    PRINTER_INFO_2A printer = {};
    printer.pPrinterName = const_cast<char*>(kName);
    printer.pPortName = const_cast<char*>(kPort);
    printer.pDriverName = const_cast<char*>(kDriver);
    printer.pPrintProcessor = const_cast<char*>("wineps");
    printer.pDatatype = const_cast<char*>("RAW");
    HANDLE hPrinter = nullptr;
    if (::AddPrinterDriverExA(nullptr, 3, (LPBYTE)&driver, APD_COPY_NEW_FILES) &&
        (hPrinter = ::AddPrinterA(nullptr, 2, (LPBYTE)&printer)) != nullptr)
    {
        ::ClosePrinter(hPrinter);
        m_bReady = ::SetDefaultPrinterA(kName) != FALSE;
    }
}

StandInPrinter::~StandInPrinter()
{
    // The printer goes before the driver, because a driver cannot be deleted while a printer uses
    // it.
    HANDLE hPrinter = nullptr;
    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (::OpenPrinterA(const_cast<char*>(kName), &hPrinter, &access))
    {
        ::DeletePrinter(hPrinter);
        ::ClosePrinter(hPrinter);
    }
    ::DeletePrinterDriverA(nullptr, nullptr, const_cast<char*>(kDriver));
    // The name is empty when the constructor returned before writing the file.
    if (!m_strDescription.empty())
        ::DeleteFileA(m_strDescription.c_str());
    ::SetDefaultPrinterA(m_szOldDefault[0] ? m_szOldDefault : nullptr);
}
