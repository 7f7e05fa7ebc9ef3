#pragma once
// HTML to plain text the way a user gets it: loaded into an editing control,
// all selected and copied. The clipboard's text is put back afterwards.
#include "framework/String.h"

// The text, followed by one line feed; "" when the control cannot be made.
CString HtmlToTextViaClipboard(const CString& strHtml);
