// A list of untyped pointers; the pointers are not owned.
#pragma once

#include "framework/List.h"

class CPtrList : public CList<void*, void*>
{
};
