#pragma once
// A system string made from a wide text for the duration of one call.
#include <windows.h>
#include <oleauto.h>

class CTempBstr
{
public:
    explicit CTempBstr(LPCWSTR psz) : m_bstr(::SysAllocString(psz ? psz : L"")) {}
    ~CTempBstr() { ::SysFreeString(m_bstr); }
    CTempBstr(const CTempBstr&) = delete;
    CTempBstr& operator=(const CTempBstr&) = delete;
    operator BSTR() const { return m_bstr; }

private:
    BSTR m_bstr;
};
