#pragma once
// Sizes of platform structures that the program hands to the system with a size field.
// The program targets the XP-level headers; the 32-bit build must see the classic sizes.
#include <windows.h>
#include <shellapi.h>

#if defined(__i386__)
static_assert(sizeof(NONCLIENTMETRICSA) == 340, "classic non-client metrics");
static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "first tray-icon data layout");
#endif
