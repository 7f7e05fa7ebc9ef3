#pragma once
// CValue: a named variable an expression may look up; classes derived from it give the value.
#include "framework/Object.h"

class CValue : public CObject
{
    DECLARE_SERIAL(CValue)
public:
    CValue() = default;
    virtual double GetValue() { return 0.0; }
};
