// A named paragraph style: a character format, a paragraph format and a hot key.
// The two formats reach "Styles.ini" as byte blocks of their exact size.
#pragma once

#include <cstddef>
#include <windows.h>
#include <richedit.h>
#include "framework/Array.h"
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

// The application's styles, in order; the array owns its records.
typedef CArray<CStyles*, CStyles*> CStylesArray;

// The blocks hold only fixed-width fields, so with these sizes their layout is the same
// in 32- and 64-bit builds.
static_assert(sizeof(CHARFORMAT2A) == CStyles::kCharFormatBytes, "CHARFORMAT2A block size");
static_assert(sizeof(PARAFORMAT2) == CStyles::kParaFormatBytes, "PARAFORMAT2 block size");
// The C++ form of the structures lays CHARFORMAT2A's own fields after its padded base.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CHARFORMAT2A, szFaceName) == 26 && offsetof(CHARFORMAT2A, wWeight) == 60 &&
                  offsetof(CHARFORMAT2A, crBackColor) == 64 && offsetof(CHARFORMAT2A, bRevAuthor) == 82,
              "CHARFORMAT2A layout");
static_assert(offsetof(PARAFORMAT2, rgxTabs) == 28 && offsetof(PARAFORMAT2, dySpaceBefore) == 156 &&
                  offsetof(PARAFORMAT2, wBorders) == 186,
              "PARAFORMAT2 layout");
#pragma GCC diagnostic pop
