// Text between the program's ANSI code page and UTF-8, for files that other programs read.
#pragma once

#include "framework/String.h"

namespace Utf8Text
{
CString FromAnsi(const CString& strAnsi);
// A character the ANSI code page lacks becomes the code page's default character.
CString ToAnsi(const char* pszUtf8, int nLength);
}
