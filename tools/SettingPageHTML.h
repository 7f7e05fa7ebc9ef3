#pragma once
// Settings, HTML page: the HTML view's background and font, and the colours of the HTML
// source.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"
#include "toolkit/CJColorPicker.h"

class CSettingPageHTML : public CBaseDlg
{
    DECLARE_DYNAMIC(CSettingPageHTML)
public:
    explicit CSettingPageHTML(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL ApplyChanges() override;
    void OnOK() override {}
    enum { kQuote, kTag, kComment, kText, kSourceColors };
    // Writes "HTMLFont" and "HTMLtextColor" when the font dialog is confirmed.
    void OnFont();

    CCJColorPicker m_pickerBack, m_pickerSource[kSourceColors];
    CButtonST m_btnFont;
    COLORREF m_clrBack, m_clrSource[kSourceColors];
    BYTE m_bUseColorHtml;

protected:
    DECLARE_MESSAGE_MAP()
};
