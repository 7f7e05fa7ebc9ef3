// A map from strings to untyped pointers; the pointers are not owned.
#pragma once

#include "framework/Map.h"

class CMapStringToPtr : public CMap<CString, const char*, void*, void*>
{
};
