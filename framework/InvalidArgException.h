// Thrown for a bad argument, such as an index outside an array.
#pragma once

#include "framework/Exception.h"

class CInvalidArgException : public CException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() = default;

protected:
    const char* GetMessageText() const override;
};

[[noreturn]] void AfxThrowInvalidArgException();
