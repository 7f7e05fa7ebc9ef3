#pragma once
// A combo box of the format bar: text helpers and the bar's keys (Tab, Escape, Enter, arrows).
#include "framework/PtrArray.h"
#include "framework/String.h"
#include "richtext/StyleCombo.h"

class CLocalComboBox : public CStyleCombo
{
    DECLARE_DYNAMIC(CLocalComboBox)
public:
    // The text of the selected row, else the edit text.
    CString GetCurrentText() const;
    // Selects the first row that begins with (or, with bExact, equals) the text; with none,
    // clears the selection and puts the text into the edit field.
    void SelectText(const char* lpszText, BOOL bExact);
    BOOL LimitText(int nMaxChars);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nLimitText = 0;
    CPtrArray m_arrayFontDesc;  // FontListEntry records while a font list is enumerated
};
