/*
 * Handles 16- and 32-bit record fields one byte at a time, low byte first, so buffer alignment
 * doesn't matter; the caller provides all 2 or 4 bytes.
 */
#pragma once
#include <windows.h>

// Little-endian fields of the ZIP records.

inline WORD ZipGetWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

inline DWORD ZipGetDword(const BYTE* p)
{
    // Widening to DWORD before shifting keeps p[3] << 24 out of the sign bit.
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

inline void ZipPutWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

inline void ZipPutDword(BYTE* p, DWORD d)
{
    for (int i = 0; i < 4; i++)
        p[i] = BYTE(d >> (8 * i));
}

inline bool ZipHasSignature(const BYTE* p, BYTE third, BYTE fourth)
{
    return p[0] == 'P' && p[1] == 'K' && p[2] == third && p[3] == fourth;
}

inline void ZipPutSignature(BYTE* p, BYTE third, BYTE fourth)
{
    p[0] = 'P';
    p[1] = 'K';
    p[2] = third;
    p[3] = fourth;
}
