// Thrown for an operation an object does not provide.
#pragma once

#include "framework/Exception.h"

class CNotSupportedException : public CException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;

protected:
    const char* GetMessageText() const override;
};

[[noreturn]] void AfxThrowNotSupportedException();
