#pragma once
// CSelFont: selects a font into a DC for the selector's lifetime, either a font owned
// elsewhere or one it creates and owns itself.
#include "toolkit/MyFont.h"
#include "toolkit/Select.h"

class CSelFont : public CSelect
{
public:
    explicit CSelFont(CDC* pDC) : CSelect(pDC) {}
    CSelFont(CDC* pDC, HFONT hFont) : CSelect(pDC) { Select(hFont); }
    CSelFont(CDC* pDC, const LOGFONT& lf) : CSelect(pDC) { Select(lf); }
    ~CSelFont() override { Restore(); }

    // A null font leaves the DC's font in place.
    void Select(HFONT hFont);
    // Creates the font and owns it until the selector is restored.
    BOOL Select(const LOGFONT& lf);
    void Restore() override;
    CFont* GetFont() { return &m_font; }

private:
    CMyFont m_font;
    HGDIOBJ m_hOldFont = nullptr;  // none kept

    void SelectHandle(HFONT hFont);
};
