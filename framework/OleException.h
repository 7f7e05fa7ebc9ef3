// Thrown for a failed OLE or automation operation; m_sc holds its status code.
#pragma once

#include <windows.h>
#include <objbase.h>
#include "framework/Exception.h"

class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = 0) : m_sc(sc) {}

    SCODE m_sc;

protected:
    const char* GetMessageText() const override;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
