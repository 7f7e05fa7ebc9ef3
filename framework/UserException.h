// Thrown to stop an operation the user has already been told about.
#pragma once

#include "framework/Exception.h"

class CUserException : public CException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;

protected:
    const char* GetMessageText() const override;
};

[[noreturn]] void AfxThrowUserException();
