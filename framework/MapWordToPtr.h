// A map from WORDs to untyped pointers; the pointers are not owned.
#pragma once

#include "framework/Map.h"

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
};
