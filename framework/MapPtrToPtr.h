// A map from pointers to pointers; neither is owned.
#pragma once

#include "framework/Map.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
};
