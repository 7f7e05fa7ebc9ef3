// Whether the rich text a control wrote out holds all that the control shows. A control
// that cannot write something it holds (Wine's rich edit, a bitmap object) stops its stream
// there: what follows, and the closing braces, are missing. Such a stream is never a note.
#pragma once

#include <windows.h>
#include "framework/String.h"

class CRtfStreamCheck
{
public:
    enum Fault
    {
        kWhole,        // the stream holds the whole content
        kStreamError,  // the stream reported an error
        kOpenGroups,   // braces that do not close, or close more than they opened
        kShortText     // fewer letters than the control shows
    };

    // strRtf as the control wrote it, the error its stream reported (0 for none) and the
    // letters the control shows (ShownLetters of its text).
    static Fault Check(const CString& strRtf, DWORD dwStreamError, ULONGLONG nShownLetters);
    // The letters of a control's text: characters that are neither blanks nor control
    // characters, nor the marks a control keeps for objects and table rows.
    static ULONGLONG ShownLetters(const wchar_t* pText, size_t nLength);
    // The letters the rich text shows, counted so that no letter it holds is missed: text
    // outside control words, the control words and symbols that stand for a letter, and
    // nothing of font, colour and style tables, pictures and list numbers. A character
    // written as \uN and again as its fallback counts twice.
    static ULONGLONG RtfLetters(const CString& strRtf);
    // What the fault means for the user, to follow "cannot be stored: ".
    static const char* Describe(Fault fault);
};
