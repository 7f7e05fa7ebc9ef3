#pragma once
// A toolbar with a font-name and a font-size combo on its first two buttons and
// a font object: the frame's "Text Bar" and "HTML toolbar".
#include "framework/Font.h"
#include "richtext/StyleCombo.h"
#include "toolkit/ToolBarEx.h"

class CEditToolbar : public CToolBarEx
{
    DECLARE_DYNCREATE(CEditToolbar)
public:
    // Button 0 becomes the name combo (width 150, every font family of the
    // screen), the next button that is not a separator the size combo (width 50)
    // holding the sizes; both in the GUI font, nothing selected. FALSE when a
    // combo cannot be made.
    BOOL AddFontCombos(UINT nNameId, UINT nSizeId, DWORD dwSizeStyle, const char* const* ppszSizes, int nSizes);
    // Selects the entry of the text in the combo; when it is not listed, none, and an editable
    // combo shows the text in its edit field.
    static void SelectText(CComboBox& combo, const char* pszText);
    // The text of the selected entry; empty when none is selected.
    static CString SelectedText(const CComboBox& combo);

    CStyleCombo m_wndFontName;
    CStyleCombo m_wndFontSize;
    CFont m_font;
};
