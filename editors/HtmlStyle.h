#pragma once
// CHtmlEditor::cHtmlStyle: an inline style or a style-sheet rule's style.
#include "editors/HtmlMisc.h"

class CHtmlEditor::cHtmlStyle : public CHtmlEditor::cMisc
{
public:
    // Property indexes.
    enum { propBackgroundColor, propColor, propBorder, propBorderWidth, propBorderStyle, propFontSize,
           propFontFamily, propWidth, propHeight, propTextDecoration, propCount };

    cHtmlStyle() = default;
    explicit cHtmlStyle(const CHtmlRef<CHtmlStyle>& style) : m_style(style) {}
    virtual ~cHtmlStyle() = default;

    virtual BOOL IsValid() const { return m_style.Get() != nullptr; }
    CString GetProperty(int nIndex) const;
    BOOL SetProperty(int nIndex, const char* pszValue);
    // The CSS name of a property, null outside 0 to 9.
    static const wchar_t* PropertyName(int nIndex);

private:
    CHtmlRef<CHtmlStyle> m_style;
};
