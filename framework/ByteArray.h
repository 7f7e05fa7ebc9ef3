// An array of bytes.
#pragma once

#include "framework/Array.h"

class CByteArray : public CArray<BYTE, BYTE>
{
};
