#pragma once
// A structured exception (access violation, division by zero...) as a framework exception.
#include <windows.h>
#include "framework/Exception.h"
#include "framework/String.h"

class CSeException : public CException
{
    DECLARE_DYNAMIC(CSeException)
public:
    CSeException(UINT nSeCode, EXCEPTION_POINTERS* pExcPointers);
    CSeException(const CSeException& other);

    // "Exception ACCESS_VIOLATION (0xc0000005) at address 0x...."; FALSE for a code without a name.
    BOOL GetMessageText(CString& strText) const;
    BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);
    UINT GetSeCode() const { return m_nSeCode; }
    void* GetExceptionAddress() const;

    // The short name of a code ("ACCESS_VIOLATION"), or null when it has none.
    static const char* GetKnownName(UINT nSeCode);
    // The name, or the system's text for a code without a name.
    static const char* GetName(UINT nSeCode);
    // At least eight hexadecimal digits.
    static CString FormatAddress(DWORD_PTR nAddress, BOOL bUpper);

private:
    UINT m_nSeCode;
    EXCEPTION_POINTERS* m_pExcPointers;
};
