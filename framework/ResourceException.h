// Thrown when a window class, GDI object or other system resource cannot be had.
#pragma once

#include "framework/Exception.h"

class CResourceException : public CException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() = default;

protected:
    const char* GetMessageText() const override;
};

[[noreturn]] void AfxThrowResourceException();
