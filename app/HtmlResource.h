#pragma once
// The text of one of the program's HTML resources (type 23).
#include "framework/String.h"

CString LoadHtmlResourceText(UINT nId);
