// The most text the program takes in for one note, from a document or a file:
// larger input is refused with a message (CTooLargeException names the file and
// the size) instead of growing memory without bound.
#pragma once

#include <windows.h>

const ULONGLONG kMaxNoteTextBytes = 256ull << 20;
