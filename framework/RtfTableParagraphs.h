// This platform's rich edit writes table rows without marking their paragraphs as
// in the table (\intbl), and reads such rows back as plain paragraphs: the table goes.
// Rows that carry no mark get one where their cells begin and after each \pard;
// everything else stays byte for byte.
#pragma once

#include "framework/String.h"

CString MarkTableParagraphs(const CString& strRtf);
