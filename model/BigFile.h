#pragma once
#include "framework/File.h"
#include "framework/FileException.h"

// The framework's file with a seek that passes the full 64-bit distance.
class CBigFile : public CFile
{
public:
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;

    // Raises the framework's file exception for a system error code.
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName);
};
