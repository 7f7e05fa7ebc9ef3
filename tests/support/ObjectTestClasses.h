// A small class hierarchy for run-time class tests; the creatable classes are
// implemented in their own module so that creation by name crosses modules.
#pragma once

#include "framework/Object.h"

class CShapeForTest : public CObject
{
    DECLARE_DYNAMIC(CShapeForTest)
public:
    virtual const char* Name() const = 0;
};

class CCircleForTest : public CShapeForTest
{
    DECLARE_SERIAL(CCircleForTest)
public:
    const char* Name() const override { return "CCircleForTest"; }
};

class CSquareForTest : public CShapeForTest
{
    DECLARE_DYNCREATE(CSquareForTest)
public:
    const char* Name() const override { return "CSquareForTest"; }
};
