// The options of a note search, owned by the find dialogs and read by
// XMLelement::FindNotes, which lowers the text in place when case does not matter.
#pragma once

#include "framework/String.h"

class CFindOptions
{
public:
    CString m_strText;
    BYTE m_bMatchCase = 0;
    BYTE m_bWholeWord = 0;
    BYTE m_bSearchBodies = 0;
    BYTE m_bSearchNames = 1;
    BYTE m_bSearchRtf = 1;
    BYTE m_bSearchText = 1;
    BYTE m_bSearchHtml = 1;
};
