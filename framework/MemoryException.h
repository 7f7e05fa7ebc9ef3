// Thrown where a request cannot be satisfied for want of memory.
#pragma once

#include "framework/Exception.h"

class CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;

protected:
    const char* GetMessageText() const override;
};

[[noreturn]] void AfxThrowMemoryException();
