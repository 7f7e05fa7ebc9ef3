/*
 * Carries a file name, a byte count and a limit to the catcher, and words the message only when it
 * is asked for.
 */
#include "framework/TooLargeException.h"

IMPLEMENT_DYNAMIC(CTooLargeException, CException)

namespace
{
// Whole MiB, rounded up: a text just over the limit does not read as equal to it.
unsigned long long MiB(ULONGLONG nBytes) { return (nBytes + (1 << 20) - 1) >> 20; }
}

CTooLargeException::CTooLargeException(const char* lpszFileName, ULONGLONG nBytes, ULONGLONG nLimit)
    : m_strFileName(lpszFileName), m_nBytes(nBytes), m_nLimit(nLimit)
{
}

CString CTooLargeException::Describe(const char* lpszFileName, ULONGLONG nBytes, ULONGLONG nLimit)
{
    CString text;
    // The size rounds up and the limit rounds down: with a limit of 64 MiB, a text one byte longer
    // reads as 65 MB against 64 MB.
    text.Format("%s is too large: %llu MB of text, more than the %llu MB a note holds.",
                lpszFileName && *lpszFileName ? lpszFileName : "The file", MiB(nBytes),
                static_cast<unsigned long long>(nLimit >> 20));
    return text;
}

BOOL CTooLargeException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    return CopyMessage(Describe(m_strFileName, m_nBytes, m_nLimit), lpszError, nMaxError, pnHelpContext);
}

void AfxThrowTooLargeException(const char* lpszFileName, ULONGLONG nBytes, ULONGLONG nLimit)
{
    throw new CTooLargeException(lpszFileName, nBytes, nLimit);
}
