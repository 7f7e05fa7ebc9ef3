// The texts that millions of elements hold alike: the names of note properties
// and their most common values, each kept once. An element that takes the kept
// copy shares its text instead of holding a copy of its own.
#pragma once

#include "framework/String.h"

// The kept copy of the text when it is one of these texts, else the text itself.
CString SharedText(const CString& strText);
CString SharedText(const char* pszText);
