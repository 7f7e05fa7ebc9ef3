// The most text the program takes in for one note, from a document or a file:
// larger input is refused with a message (CTooLargeException names the file and
// the size) instead of growing memory without bound.
#pragma once

#include <windows.h>
#include <cstdlib>

const ULONGLONG kMaxNoteTextBytes = 256ull << 20;

// The limit in force: kMaxNoteTextBytes, or a smaller number of bytes that a test
// sets in the environment variable VELMORA_TEST_NOTE_TEXT_LIMIT, so that it can
// reach the limit without notes of 256 MB. A larger or unreadable value changes nothing.
inline ULONGLONG MaxNoteTextBytes()
{
    char szValue[32] = {};
    DWORD nLength = ::GetEnvironmentVariableA("VELMORA_TEST_NOTE_TEXT_LIMIT", szValue, sizeof szValue);
    if (nLength == 0 || nLength >= sizeof szValue)
        return kMaxNoteTextBytes;
    ULONGLONG nLimit = _strtoui64(szValue, nullptr, 10);
    return nLimit > 0 && nLimit < kMaxNoteTextBytes ? nLimit : kMaxNoteTextBytes;
}
