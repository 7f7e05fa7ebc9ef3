/*
 * Turns an exception that nothing handled into a text report, an attempt to mail it and a last
 * message box. CrashReporterFilter drives it: GenerateExceptionReport asks the user, creates the
 * file, has the system details and the call stack written into it, then hands the closed file to
 * the mailer. What is shown and sent goes through the table behind g_pUi, and the names and
 * addresses come from the object behind g_pTexts, so both can be replaced before a crash.
 * g_bFirstTime allows one attempt until ResetExceptionReporter sets it again.
 */
#include "app/CrashReporter.h"
#include <dbghelp.h>
#include <tlhelp32.h>
#include "app/MailMsg.h"
#include "app/MessageBoxes.h"
#include "app/ProcessorInfo.h"
#include "app/SeException.h"
#include "app/VersionInfoBlock.h"

namespace {

// Not owned: the constructor of CCrashReporterTexts stores the object here and its destructor
// takes it out. While this is null, AppName gives a fixed name, and MailTo and WebPage are empty.
CCrashReporterTexts* g_pTexts = nullptr;
bool g_bFirstTime = true;

BOOL SendMail(CMailMsg& mail)
{
    return mail.Send();
}

const CCrashReporterUi kDefaultUi = { &AskWarning, &ShowError, &SendMail };
// Stays non-null, as SetCrashReporterUi puts the defaults back for a null argument; the code below
// calls through it without a test.
const CCrashReporterUi* g_pUi = &kDefaultUi;

CString AppName()
{
    return g_pTexts ? g_pTexts->m_strAppName : CString("Velmora");
}

CString MailTo()
{
    return g_pTexts ? g_pTexts->m_strMailTo : CString();
}

CString WebPage()
{
    return g_pTexts ? g_pTexts->m_strWebPage : CString();
}

#ifdef _WIN64
// StackWalk64 reads the CONTEXT in the layout of this machine type, so the constant has to match
// the registers the build itself uses.
const DWORD kMachine = IMAGE_FILE_MACHINE_AMD64;
#else
const DWORD kMachine = IMAGE_FILE_MACHINE_I386;
#endif

// The entry points of "dbghelp.dll" the stack walk needs.
struct DbgHelp
{
    // The pointers start as null and become null again when an export is missing, which CanWalk
    // and the tests in WriteStackTrace rely on. decltype takes each signature from the header
    // without linking to the library.
    HMODULE hModule = nullptr;
    decltype(&::SymInitialize) pfnSymInitialize = nullptr;
    decltype(&::SymCleanup) pfnSymCleanup = nullptr;
    decltype(&::SymGetOptions) pfnSymGetOptions = nullptr;
    decltype(&::SymSetOptions) pfnSymSetOptions = nullptr;
    decltype(&::SymFromAddr) pfnSymFromAddr = nullptr;
    decltype(&::SymGetLineFromAddr64) pfnSymGetLineFromAddr = nullptr;
    decltype(&::StackWalk64) pfnStackWalk = nullptr;
    decltype(&::SymFunctionTableAccess64) pfnFunctionTableAccess = nullptr;
    decltype(&::SymGetModuleBase64) pfnGetModuleBase = nullptr;

    // Succeeds as soon as the library is loaded, even if some exports are missing: the report then
    // still gets its head, and just the call stack may be left out.
    BOOL Load()
    {
        hModule = ::LoadLibraryA("dbghelp.dll");
        if (!hModule)
            return FALSE;
        Resolve(pfnSymInitialize, "SymInitialize");
        Resolve(pfnSymCleanup, "SymCleanup");
        Resolve(pfnSymGetOptions, "SymGetOptions");
        Resolve(pfnSymSetOptions, "SymSetOptions");
        Resolve(pfnSymFromAddr, "SymFromAddr");
        Resolve(pfnSymGetLineFromAddr, "SymGetLineFromAddr64");
        Resolve(pfnStackWalk, "StackWalk64");
        Resolve(pfnFunctionTableAccess, "SymFunctionTableAccess64");
        Resolve(pfnGetModuleBase, "SymGetModuleBase64");
        return TRUE;
    }
    template <class F>
    void Resolve(F& pfn, const char* pszName)
    {
        pfn = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(hModule, pszName)));
    }
    // SymFromAddr and SymGetLineFromAddr64 are not required: without them WriteStackTrace falls
    // back to module and section, or leaves the source line out.
    bool CanWalk() const
    {
        return pfnSymInitialize && pfnSymCleanup && pfnSymGetOptions && pfnSymSetOptions && pfnStackWalk &&
               pfnFunctionTableAccess && pfnGetModuleBase;
    }
    // Runs when GenerateExceptionReport returns, thus after SymCleanup, so no resolved pointer is
    // called once the library is released.
    ~DbgHelp()
    {
        if (hModule)
            ::FreeLibrary(hModule);
    }
};

// The module, section (from 1) and offset within it of an address.
BOOL GetLogicalAddress(void* pAddress, CString& strModule, DWORD& nSection, DWORD_PTR& nOffset)
{
    // For an address in a loaded module the allocation base is the module's load address, which
    // also serves as its HMODULE and points at its DOS header. Memory outside a module yields no
    // file name and ends in FALSE, with the outputs untouched.
    MEMORY_BASIC_INFORMATION mbi;
    if (!::VirtualQuery(pAddress, &mbi, sizeof(mbi)) || !mbi.AllocationBase)
        return FALSE;
    char szModule[MAX_PATH] = {};
    if (!::GetModuleFileNameA((HMODULE)mbi.AllocationBase, szModule, MAX_PATH))
        return FALSE;
    strModule = szModule;
    BYTE* pBase = (BYTE*)mbi.AllocationBase;
    IMAGE_DOS_HEADER* pDos = (IMAGE_DOS_HEADER*)pBase;
    IMAGE_NT_HEADERS* pNt = (IMAGE_NT_HEADERS*)(pBase + pDos->e_lfanew);
    IMAGE_SECTION_HEADER* pSection = IMAGE_FIRST_SECTION(pNt);
    DWORD_PTR rva = (BYTE*)pAddress - pBase;
    for (unsigned i = 0; i < pNt->FileHeader.NumberOfSections; ++i, ++pSection) {
        DWORD start = pSection->VirtualAddress;
        // Either size can be the larger one: zero-filled data exists in memory alone, while the
        // raw size is rounded up to the file alignment.
        DWORD size = pSection->Misc.VirtualSize > pSection->SizeOfRawData ? pSection->Misc.VirtualSize
                                                                          : pSection->SizeOfRawData;
        // With a module at 0x400000 whose first section starts at 0x1000, the address 0x401234 has
        // rva 0x1234 and gives section 1, offset 0x234. The cast widens start before the addition,
        // so the sum cannot wrap in a 64-bit build.
        if (rva >= start && rva < (DWORD_PTR)start + size) {
            nSection = i + 1;
            nOffset = rva - start;
            return TRUE;
        }
    }
    return FALSE;
}

CString Hex(DWORD_PTR n)
{
    return CSeException::FormatAddress(n, TRUE);
}

CString MemoryLine()
{
    MEMORYSTATUS ms = { sizeof(ms) };
    ::GlobalMemoryStatus(&ms);
    SIZE_T nMin = 0, nMax = 0;
    ::GetProcessWorkingSetSize(::GetCurrentProcess(), &nMin, &nMax);
    CString s;
    s.Format("Memory Used %lu%%, Total Physical Memory %luKB, Physical Memory Available %luKB, Total Virtual "
             "Memory %luKB, Available Virtual Memory %luKB, Working Set Min: %luKB Max: %luKB .\r\n",
             (unsigned long)ms.dwMemoryLoad, (unsigned long)(ms.dwTotalPhys / 1024),
             (unsigned long)(ms.dwAvailPhys / 1024), (unsigned long)(ms.dwTotalVirtual / 1024),
             (unsigned long)(ms.dwAvailVirtual / 1024), (unsigned long)(nMin / 1024), (unsigned long)(nMax / 1024));
    return s;
}


// Needs a successful SymInitialize first. Each frame's line goes to the file at once, so the
// frames already found are kept if a later one cannot be resolved.
void WriteStackTrace(HANDLE hFile, DbgHelp& dbg, const CONTEXT& context)
{
    WriteReportText(hFile, "\r\nCall stack:\r\n-----------\r\n\r\n");
    WriteReportText(hFile, "Address   Frame     Function\t\t\tSourceFile\r\n");
    // StackWalk64 changes the context while it unwinds, so it works on a copy and the exception's
    // own record stays as it was.
    CONTEXT ctx = context;
    STACKFRAME64 frame = {};
#ifdef _WIN64
    frame.AddrPC.Offset = ctx.Rip;
    frame.AddrFrame.Offset = ctx.Rbp;
    frame.AddrStack.Offset = ctx.Rsp;
#else
    frame.AddrPC.Offset = ctx.Eip;
    frame.AddrFrame.Offset = ctx.Ebp;
    frame.AddrStack.Offset = ctx.Esp;
#endif
    frame.AddrPC.Mode = frame.AddrFrame.Mode = frame.AddrStack.Mode = AddrModeFlat;
    HANDLE hProcess = ::GetCurrentProcess();
    // The limit ends the walk on a damaged stack whose frames lead back to one another.
    for (int nFrames = 0; nFrames < 256; ++nFrames) {
        // GetCurrentThread fits because the filter runs on the thread that failed. A zero program
        // counter ends the chain; a zero frame pointer does so for x86 alone, since x64 code may
        // keep other values in that register.
        if (!dbg.pfnStackWalk(kMachine, hProcess, ::GetCurrentThread(), &frame, &ctx, nullptr,
                              dbg.pfnFunctionTableAccess, dbg.pfnGetModuleBase, nullptr) ||
            frame.AddrPC.Offset == 0 || (kMachine == IMAGE_FILE_MACHINE_I386 && frame.AddrFrame.Offset == 0))
            break;
        CString line = Hex((DWORD_PTR)frame.AddrPC.Offset) + "  " + Hex((DWORD_PTR)frame.AddrFrame.Offset) + "  ";
        // SYMBOL_INFO ends in a one-character name array and the name runs on behind it; the extra
        // 1024 bytes are the room that MaxNameLen promises.
        union {
            SYMBOL_INFO info;
            BYTE bytes[sizeof(SYMBOL_INFO) + 1024];
        } symbol = {};
        symbol.info.SizeOfStruct = sizeof(SYMBOL_INFO);
        symbol.info.MaxNameLen = 1024;
        DWORD64 nDisplacement = 0;
        if (dbg.pfnSymFromAddr && dbg.pfnSymFromAddr(hProcess, frame.AddrPC.Offset, &nDisplacement, &symbol.info)) {
            CString s;
            // The displacement is hexadecimal: 28 bytes into a function Foo prints as "Foo+1c".
            s.Format("%s+%lx", symbol.info.Name, (unsigned long)nDisplacement);
            line += s;
        } else {
            CString strModule;
            DWORD nSection = 0;
            DWORD_PTR nOffset = 0;
            // The result is not tested: for an address outside every module the starting values
            // remain, and the line shows section 0000 with no module name.
            GetLogicalAddress((void*)(DWORD_PTR)frame.AddrPC.Offset, strModule, nSection, nOffset);
            CString s;
            s.Format("%04X:", nSection);
            line += s + Hex(nOffset) + " " + strModule;
        }
        IMAGEHLP_LINE64 source = { sizeof(source) };
        DWORD nLineDisplacement = 0;
        if (dbg.pfnSymGetLineFromAddr &&
            dbg.pfnSymGetLineFromAddr(hProcess, frame.AddrPC.Offset, &nLineDisplacement, &source)) {
            CString s;
            s.Format("  %s line %lu", source.FileName, (unsigned long)source.LineNumber);
            line += s;
        }
        WriteReportText(hFile, line + "\r\n");
    }
}

void WriteExceptionReport(HANDLE hFile, DbgHelp& dbg, EXCEPTION_POINTERS* pExceptionInfo)
{
    // The head needs nothing from the symbol library, so it is in the file before the walk starts
    // and whatever the walk does.
    WriteReportText(hFile, FormatExceptionReportHead(pExceptionInfo));
    if (!dbg.CanWalk())
        return;
    // The options have to be set before SymInitialize, which enumerates the loaded modules because
    // of its TRUE. Deferred loading puts off reading a module's symbols until an address needs
    // them; SYMOPT_LOAD_LINES is what makes source lines available.
    dbg.pfnSymSetOptions(dbg.pfnSymGetOptions() | SYMOPT_DEFERRED_LOADS | SYMOPT_LOAD_LINES);
    if (dbg.pfnSymInitialize(::GetCurrentProcess(), nullptr, TRUE)) {
        WriteStackTrace(hFile, dbg, *pExceptionInfo->ContextRecord);
        dbg.pfnSymCleanup(::GetCurrentProcess());
    }
}

BOOL MailExceptionReport(const CString& strReportPath)
{
    CMailMsg mail;
    CString strSubject;
    strSubject.Format("Exception report created by %s\r\n\r\n", (const char*)GetVersionString(FALSE));
    mail.SetTo(MailTo(), AppName())
        .SetSubject(strSubject)
        .SetMessage("Enter your comments here, what did you do with " + AppName() + " before it crashed?")
        .AddAttachment(strReportPath, AppName() + ".err");
    if (g_pUi->pfnSend(mail))
        return TRUE;
    // A send that fails without an error text ends here silently; the message naming the saved
    // file follows in either case.
    if (!mail.GetErrorText().IsEmpty())
        g_pUi->pfnShowError("The exception report could not be mailed: " + mail.GetErrorText());
    return FALSE;
}

CString QuestionText()
{
    CString app = AppName();
    return "An unhandled exception has occurred in " + app + "\r\n\r\n" + app +
           " has to be closed.\r\nWould you like to generate an exception report?\r\n\r\nThe report contains all "
           "neccessary information about the exception,\r\nincluding a call stack with function parameters and "
           "local variables.\r\n\r\nIf you're using the latest version of " + app +
           ", please send the generated exception record to thefollowing mail address: " + MailTo() +
           "\r\nThe report will be analyzed and the reason for this exception will be fixed in the next version of " +
           app + ".\r\n\r\nPlease note: It may be possible - though unlikely - that the exception report may contain "
                 "personal and or confidential information. All exception reports will be processed higly "
                 "confidential and solelyto analyze the crash. The reports will be deleted immediately after "
                 "processing.\r\n";
}

}  // namespace

CCrashReporterTexts::CCrashReporterTexts(const CString& strAppName, const CString& strMailTo,
                                         const CString& strWebPage)
    : m_strAppName(strAppName), m_strMailTo(strMailTo), m_strWebPage(strWebPage), m_strAppName2(strAppName)
{
    g_pTexts = this;
}

CCrashReporterTexts::~CCrashReporterTexts()
{
    // An older object destroyed after a newer one was constructed must not remove the newer one.
    // The previous object is not put back, so the fallback texts apply afterwards.
    if (g_pTexts == this)
        g_pTexts = nullptr;
}

void SetCrashReporterUi(const CCrashReporterUi* pUi)
{
    // Keeps the pointer and copies nothing: the caller's table has to stay alive until another one
    // is set.
    g_pUi = pUi ? pUi : &kDefaultUi;
}

void InstallCrashReporter()
{
    ::SetUnhandledExceptionFilter(&CrashReporterFilter);
}

void ResetExceptionReporter()
{
    g_bFirstTime = true;
}

void WriteReportText(HANDLE hFile, const CString& strText)
{
    // WriteFile requires this counter when no OVERLAPPED is passed. The length excludes the
    // terminating zero, so successive texts join up in the file.
    DWORD nWritten = 0;
    ::WriteFile(hFile, (const char*)strText, (DWORD)strText.GetLength(), &nWritten, nullptr);
}

void WriteReportHex64(HANDLE hFile, ULONGLONG nValue)
{
    CString s;
    // Split in two because %lX takes 32 bits on Windows: 0x123456789 becomes 00000001 and
    // 23456789, written as one number.
    s.Format("%08lX%08lX", (unsigned long)(nValue >> 32), (unsigned long)(nValue & 0xFFFFFFFF));
    WriteReportText(hFile, s);
}

// Threads started after the snapshot are not caught. A suspended thread keeps the locks it holds,
// so whatever the caller does next must not wait for one of them.
int SuspendOtherThreads()
{
    HANDLE hSnapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (hSnapshot == INVALID_HANDLE_VALUE)
        return 0;
    const DWORD dwProcess = ::GetCurrentProcessId(), dwSelf = ::GetCurrentThreadId();
    int nSuspended = 0;
    THREADENTRY32 entry = { sizeof(entry) };
    for (BOOL bMore = ::Thread32First(hSnapshot, &entry); bMore; bMore = ::Thread32Next(hSnapshot, &entry)) {
        // The snapshot lists the threads of the whole system, hence the owner test; the calling
        // thread is left out because it would stop itself.
        if (entry.th32OwnerProcessID != dwProcess || entry.th32ThreadID == dwSelf)
            continue;
        HANDLE hThread = ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
        if (!hThread)
            continue;
        // SuspendThread returns the previous suspend count, so 0 is a success and just (DWORD)-1 a
        // failure. Closing the handle afterwards does not resume the thread.
        if (::SuspendThread(hThread) != (DWORD)-1)
            ++nSuspended;
        ::CloseHandle(hThread);
    }
    ::CloseHandle(hSnapshot);
    return nSuspended;
}

CString GetExceptionReportPath()
{
    char szTemp[256] = {};
    ::GetTempPathA(255, szTemp);
    // GetTempPathA ends its path with a backslash, so the file name can follow directly.
    return CString(szTemp) + AppName() + ".err";
}

CString FormatExceptionReportHead(EXCEPTION_POINTERS* pExceptionInfo)
{
    CString report = "Exception report created by " + GetVersionString(FALSE) +
                     "\r\n===================================================\r\n\r\n";
    report += "System details:\r\n";
    CString strWindows;
    if (GetWindowsVersionText(strWindows))
        report += "---------------\r\n\r\nOperating System:      " + strWindows + "\r\n";
    else
        report += "Could not get OS version\r\n";
    CString strProcessor;
    CProcessorInfo().GetProcessorDescription(strProcessor);
    report += "Processor Information: " + strProcessor;
    report += "\r\nMemory Information:    " + MemoryLine();

    const EXCEPTION_RECORD* pRecord = pExceptionInfo->ExceptionRecord;
    CString s;
    s.Format("\r\nException Details:\r\n------------------\r\n\r\nException code: %08X %s", (unsigned)pRecord->ExceptionCode,
             CSeException::GetName(pRecord->ExceptionCode));
    report += s;
    CString strModule;
    DWORD nSection = 0;
    DWORD_PTR nOffset = 0;
    // If no section is found, the section and offset stay 0 and are printed like that; the fault
    // address itself is still exact.
    GetLogicalAddress(pRecord->ExceptionAddress, strModule, nSection, nOffset);
    s.Format(" %02X:", nSection);
    report += "\r\nFault address:  " + Hex((DWORD_PTR)pRecord->ExceptionAddress) + s + Hex(nOffset) + " " +
              strModule + "\r\n";
    return report;
}

int GenerateExceptionReport(EXCEPTION_POINTERS* pExceptionInfo)
{
    CString strPath = GetExceptionReportPath();
    if (!g_bFirstTime)
        return 0;
    // Cleared before anything can fail, so an exception raised while reporting cannot start a
    // second report. A missing library or a "No" uses up the attempt as well.
    g_bFirstTime = false;
    DbgHelp dbg;
    if (!dbg.Load())
        return 0;
    if (g_pUi->pfnAsk(QuestionText()) != IDYES)
        return 0;
    // CREATE_ALWAYS replaces the report of an earlier run, as the path is the same each time.
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        CString s;
        s.Format("Unable to create exception report, error code %lu.", ::GetLastError());
        g_pUi->pfnShowError(s);
        return 0;
    }
    WriteExceptionReport(hFile, dbg, pExceptionInfo);
    ::CloseHandle(hFile);

    // The file is closed by now, so the complete report can be attached. The result is ignored
    // because the next message tells the user where the file is and where to send it.
    MailExceptionReport(strPath);
    CString strSaved;
    strSaved.Format("The exception report has been saved to \"%s\".\nPlease make sure that you are using the latest "
                    "version of %s.\nYou can download the latest version from %s.\nIf you do use the latest version, "
                    "please send the exception report to %s alongwith a brief explanation what you did before %s "
                    "crashed.",
                    (const char*)strPath, (const char*)AppName(), (const char*)WebPage(), (const char*)MailTo(),
                    (const char*)AppName());
    g_pUi->pfnShowError(strSaved);
    return 0;
}

// The exception's text is shown even when no report was made, for instance at a second exception.
// Returning EXCEPTION_EXECUTE_HANDLER then lets the process end without the system's own error
// box.
LONG WINAPI CrashReporterFilter(EXCEPTION_POINTERS* pExceptionInfo)
{
    GenerateExceptionReport(pExceptionInfo);
    CSeException e(pExceptionInfo->ExceptionRecord->ExceptionCode, pExceptionInfo);
    CString strText;
    e.GetMessageText(strText);
    g_pUi->pfnShowError(strText);
    return EXCEPTION_EXECUTE_HANDLER;
}
