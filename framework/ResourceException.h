// Thrown for a resource the system could not provide, such as a window class.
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
