#pragma once
// The bar layouts and word-wrap mode of one document type.
#include "framework/ByteArray.h"
#include "framework/String.h"

class CDocOptions
{
public:
    explicit CDocOptions(int nDefWrap) : m_nWordWrap(nDefWrap), m_nDefWrap(nDefWrap) {}

    // The serialised dock state of the frame's bars, primary or auxiliary.
    CByteArray& GetDockState(BOOL bPrimary) { return bPrimary ? m_primaryState : m_auxState; }
    void SaveOptions(const char* lpszSection);
    void LoadOptions(const char* lpszSection);

    CByteArray m_primaryState;
    CByteArray m_auxState;
    int m_nWordWrap;  // 0 no wrap, 1 wrap to window, 2 wrap to ruler
    int m_nDefWrap;
};
