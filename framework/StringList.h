// A list of strings.
#pragma once

#include "framework/List.h"
#include "framework/String.h"

class CStringList : public CList<CString, const CString&>
{
};
