// A map from strings to strings.
#pragma once

#include "framework/Map.h"

class CMapStringToString : public CMap<CString, const char*, CString, const char*>
{
};
