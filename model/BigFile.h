#pragma once
#include "framework/File.h"

// The framework's file with a seek that passes the full 64-bit distance.
class CBigFile : public CFile
{
public:
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
};
