#pragma once
// The format bar's font-name combo: owner-drawn rows of the screen's fonts, a
// TrueType mark before TrueType faces, a face offered in several scripts once per script.
#include "richtext/LocalComboBox.h"

struct FontListEntry
{
    enum { kTrueType = 0x200 };
    CString m_strName;    // at most 31 characters
    CString m_strScript;  // empty when the enumeration gives none
    BYTE m_nCharSet;
    BYTE m_nPitchAndFamily;
    DWORD m_dwFlags;
};

class CFontComboBox : public CLocalComboBox
{
    DECLARE_DYNAMIC(CFontComboBox)
public:
    ~CFontComboBox() override;

    enum { kTextLeft = 22 };  // a row's text starts right of the TrueType glyph

    void BuildFontList(BYTE nCharSet);
    // Widens the dropped list to its longest row (never below the combo's own width).
    void FitDroppedWidth();
    void AddFontEntry(const char* lpszName, const char* lpszScript, BYTE nCharSet, BYTE nPitchAndFamily,
                      DWORD dwFlags);
    // Selects the row of the face in that character set (1: any); else the exact row or the edit text.
    void SelectFace(const char* lpszFace, BYTE nCharSet);
    FontListEntry* EntryOf(int nIndex) const;
    void DeleteEntries();

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// Row height of the font-name combo: the character height of the bar's font.
extern int g_nComboItemHeight;
