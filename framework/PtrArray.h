// An array of untyped pointers; the pointers are not owned.
#pragma once

#include "framework/Array.h"

class CPtrArray : public CArray<void*, void*>
{
};
