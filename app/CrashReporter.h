#pragma once
// The crash reporter. A structured exception that nothing handles reaches the process's
// unhandled-exception filter installed here: at the first one of a run the user is asked whether
// to write a text report ("<application>.err" in the temporary folder), which is then offered
// for mailing; the exception's one-line text is shown and the process ends with its code.
#include <windows.h>
#include "framework/String.h"

class CMailMsg;

// The reporter's texts, a program-wide object; its constructor makes it the one in use.
class CCrashReporterTexts
{
public:
    CCrashReporterTexts(const CString& strAppName, const CString& strMailTo, const CString& strWebPage);
    ~CCrashReporterTexts();
    CCrashReporterTexts(const CCrashReporterTexts&) = delete;
    CCrashReporterTexts& operator=(const CCrashReporterTexts&) = delete;

    CString m_strAppName;
    CString m_strMailTo;
    CString m_strWebPage;
    CString m_strReserved1;
    CString m_strReserved2;
    CString m_strAppName2;
};

// What the reporter shows and how it mails; the defaults are the program's message boxes and CMailMsg.
struct CCrashReporterUi
{
    int (*pfnAsk)(const CString& strText);          // IDYES or IDNO
    void (*pfnShowError)(const CString& strText);
    BOOL (*pfnSend)(CMailMsg& mail);
};
void SetCrashReporterUi(const CCrashReporterUi* pUi);  // null restores the defaults

// Installs the filter; the filter shows the exception and ends the process.
void InstallCrashReporter();
LONG WINAPI CrashReporterFilter(EXCEPTION_POINTERS* pExceptionInfo);
// Asks, writes and offers the report (first exception of a run only); returns 0.
int GenerateExceptionReport(EXCEPTION_POINTERS* pExceptionInfo);
void ResetExceptionReporter();
CString GetExceptionReportPath();
// Writers of the report file: a plain text, and a 64-bit value as 16 upper-case hex digits.
void WriteReportText(HANDLE hFile, const CString& strText);
void WriteReportHex64(HANDLE hFile, ULONGLONG nValue);
// Suspends every other thread of the process (found through a tool-help thread snapshot),
// so that they stand still while a report is written; returns how many were suspended.
int SuspendOtherThreads();
// Sections of the report up to the fault address.
CString FormatExceptionReportHead(EXCEPTION_POINTERS* pExceptionInfo);
