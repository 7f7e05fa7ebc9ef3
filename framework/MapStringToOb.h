// A map from strings to CObject pointers; the objects are not owned.
#pragma once

#include "framework/Map.h"

class CMapStringToOb : public CMap<CString, const char*, CObject*, CObject*>
{
};
