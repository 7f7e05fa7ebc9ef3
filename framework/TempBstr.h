#pragma once
// A system string made from a wide text for the duration of one call.
#include <windows.h>
#include <oleauto.h>
#include <string>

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

// A system string the caller owns, made from a wide text that may hold null characters.
inline BSTR NewBstr(const std::wstring& s)
{
    return ::SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
}
