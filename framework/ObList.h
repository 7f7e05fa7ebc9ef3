// A list of CObject pointers; the objects are not owned.
#pragma once

#include "framework/List.h"

class CObList : public CList<CObject*, CObject*>
{
};
