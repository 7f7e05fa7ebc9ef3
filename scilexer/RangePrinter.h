#pragma once
// SCI_FORMATRANGE: a range of the text laid out in the area of a page, in the styles' fonts
// made for the target context (the printer), lines wrapped at the area's width.
#include "scilexer/ScintillaMessages.h"
#include "scilexer/StyleTable.h"
#include "scilexer/TextBuffer.h"

// Draws (bDraw) or only measures the rows of the range that fit whole in the area, from
// chrg.cpMin to chrg.cpMax (-1: the end); returns the position after the last character
// that fit: the start of the next page.
long FormatRange(CTextBuffer& buffer, const CStyleTable& styles, int nTabWidth, bool bDraw,
                 const SciRangeToFormat& format);
