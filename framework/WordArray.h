// An array of WORDs.
#pragma once

#include "framework/Array.h"

class CWordArray : public CArray<WORD, WORD>
{
};
