// An array of CObject pointers; the objects are not owned.
#pragma once

#include "framework/Array.h"

class CObArray : public CArray<CObject*, CObject*>
{
};
