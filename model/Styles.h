// A named paragraph style: a character format, a paragraph format and a hot key.
// The two formats reach "Styles.ini" as byte blocks of their exact size.
#pragma once

#include <windows.h>
#include <richedit.h>
#include "framework/String.h"

class CStyles
{
public:
    CStyles();
    virtual ~CStyles();

    static const UINT kCharFormatBytes = 84;
    static const UINT kParaFormatBytes = 188;

    CString m_strName;
    CString m_strTime;     // "curTime"
    CString m_strHotKey;   // "HotKey", the shortcut as shown
    WORD m_wVirtualKeyCode;
    WORD m_wModifiers;     // 1 Shift, 2 Ctrl, 4 Alt
    CHARFORMAT2A m_cf;     // "CharFormat"
    PARAFORMAT2 m_pf;      // "ParaFormat"
};

// The blocks hold only fixed-width fields, so with these sizes their layout is the same
// in 32- and 64-bit builds.
static_assert(sizeof(CHARFORMAT2A) == CStyles::kCharFormatBytes, "CHARFORMAT2A block size");
static_assert(sizeof(PARAFORMAT2) == CStyles::kParaFormatBytes, "PARAFORMAT2 block size");
