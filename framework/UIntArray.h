// An array of UINTs.
#pragma once

#include "framework/Array.h"

class CUIntArray : public CArray<UINT, UINT>
{
};
