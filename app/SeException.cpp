/*
 * Turns a structured exception's code and address into text. GetMessageText does the wording;
 * GetErrorMessage copies its result into a caller's buffer and ReportError shows it, and both use
 * the text even when it returned FALSE for an unnamed code. The object keeps the
 * EXCEPTION_POINTERS pointer, not a copy of the record, so the address can be read only while that
 * record exists.
 */
#include "app/SeException.h"
#include <stdio.h>
#include "app/MessageBoxes.h"

IMPLEMENT_DYNAMIC(CSeException, CException)

namespace {

struct CodeName
{
    UINT nCode;
    const char* pszName;
};

const CodeName kNames[] = {
    { 0x80000001, "GUARD_PAGE" },        { 0x80000002, "DATATYPE_MISALIGNMENT" },
    { 0x80000003, "BREAKPOINT" },        { 0x80000004, "SINGLE_STEP" },
    { 0xC0000005, "ACCESS_VIOLATION" },  { 0xC0000006, "IN_PAGE_ERROR" },
    { 0xC0000008, "INVALID_HANDLE" },    { 0xC000001D, "ILLEGAL_INSTRUCTION" },
    { 0xC0000025, "NONCONTINUABLE_EXCEPTION" }, { 0xC0000026, "INVALID_DISPOSITION" },
    { 0xC000008C, "ARRAY_BOUNDS_EXCEEDED" }, { 0xC000008D, "FLT_DENORMAL_OPERAND" },
    { 0xC000008E, "FLT_DIVIDE_BY_ZERO" }, { 0xC000008F, "FLT_INEXACT_RESULT" },
    { 0xC0000090, "FLT_INVALID_OPERATION" }, { 0xC0000091, "FLT_OVERFLOW" },
    { 0xC0000092, "FLT_STACK_CHECK" },   { 0xC0000093, "FLT_UNDERFLOW" },
    { 0xC0000094, "INT_DIVIDE_BY_ZERO" }, { 0xC0000095, "INT_OVERFLOW" },
    { 0xC0000096, "PRIV_INSTRUCTION" },  { 0xC00000FD, "STACK_OVERFLOW" },
};

}  // namespace

CSeException::CSeException(UINT nSeCode, EXCEPTION_POINTERS* pExcPointers)
    : m_nSeCode(nSeCode), m_pExcPointers(pExcPointers)
{
}

CSeException::CSeException(const CSeException& other)
    : CException(), m_nSeCode(other.m_nSeCode), m_pExcPointers(other.m_pExcPointers)
{
}

const char* CSeException::GetKnownName(UINT nSeCode)
{
    for (const CodeName& n : kNames)
        if (n.nCode == nSeCode)
            return n.pszName;
    return nullptr;
}

// Text from the system sits in one static buffer, so it holds until the next call with an unnamed
// code. The buffer is emptied first: a failed lookup gives "" and not the previous text.
const char* CSeException::GetName(UINT nSeCode)
{
    if (const char* pszName = GetKnownName(nSeCode))
        return pszName;
    static char s_szText[512];
    s_szText[0] = '\0';
    ::FormatMessageA(FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_HMODULE, ::GetModuleHandleA("NTDLL.DLL"),
                     nSeCode, 0, s_szText, sizeof(s_szText), nullptr);
    return s_szText;
}

CString CSeException::FormatAddress(DWORD_PTR nAddress, BOOL bUpper)
{
    char sz[40];
    // Widened to 64 bits so that the shift by 32 is also defined where DWORD_PTR has 32. 0x401000
    // prints as "00401000", 0x7ff612345678 as "7ff6" followed by "12345678".
    ULONGLONG n = nAddress;
    if (n >> 32)
        snprintf(sz, sizeof(sz), bUpper ? "%X%08X" : "%x%08x", (unsigned)(n >> 32), (unsigned)n);
    else
        snprintf(sz, sizeof(sz), bUpper ? "%08X" : "%08x", (unsigned)n);
    return sz;
}

void* CSeException::GetExceptionAddress() const
{
    return m_pExcPointers ? m_pExcPointers->ExceptionRecord->ExceptionAddress : nullptr;
}

BOOL CSeException::GetMessageText(CString& strText) const
{
    const char* pszName = GetKnownName(m_nSeCode);
    if (!pszName) {
        strText = "Unknown exception.";
        return FALSE;
    }
    strText.Format("Exception %s (0x%.8x) at address 0x%s.", pszName, m_nSeCode,
                   (const char*)FormatAddress((DWORD_PTR)GetExceptionAddress(), FALSE));
    return TRUE;
}

BOOL CSeException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    CString strText;
    GetMessageText(strText);
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    // The terminator needs room too: "Unknown exception." has 18 characters and fits from
    // nMaxError 19. A longer text is not cut; the caller gets an empty string and FALSE.
    if ((UINT)strText.GetLength() >= nMaxError) {
        lpszError[0] = '\0';
        return FALSE;
    }
    memcpy(lpszError, (const char*)strText, strText.GetLength() + 1);
    return TRUE;
}

int CSeException::ReportError(UINT, UINT)
{
    CString strText;
    GetMessageText(strText);
    ShowError(strText);
    return 1;
}
