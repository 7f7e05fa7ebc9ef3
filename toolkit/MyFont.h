#pragma once
// CMyFont: a font that either refers to a handle owned elsewhere (never deleted here) or
// takes a handle over and deletes it when it is replaced or destroyed.
#include "framework/Font.h"

class CMyFont : public CFont
{
public:
    CMyFont() = default;
    ~CMyFont() override { Release(); }

    // Uses a font owned by someone else; null means none.
    void SetFont(HFONT hFont);
    // Owns hFont from now on; the font owned before is deleted first.
    void TakeOver(HFONT hFont);
    BOOL IsOwned() const { return m_bOwned; }

private:
    BOOL m_bOwned = FALSE;

    // Deletes an owned font, forgets a referred one.
    void Release();
};
