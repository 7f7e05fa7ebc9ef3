// An array of DWORDs.
#pragma once

#include "framework/Array.h"

class CDWordArray : public CArray<DWORD, DWORD>
{
};
