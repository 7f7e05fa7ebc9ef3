#pragma once
// The rich text of an empty table with single-line borders, 8748 twips wide.
#include "framework/String.h"

CString TableRtf(int nColumns, int nRows);
