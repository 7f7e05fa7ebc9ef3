#pragma once
// Settings, Text page: the plain-text view's background and the Text font.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"
#include "toolkit/CJColorPicker.h"

class CSettingPageText : public CBaseDlg
{
    DECLARE_DYNAMIC(CSettingPageText)
public:
    explicit CSettingPageText(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL ApplyChanges() override;
    void OnOK() override {}
    // Writes "textFont" and "textColor" when the font dialog is confirmed.
    void OnFont();

    CCJColorPicker m_pickerBack;
    CButtonST m_btnFont;
    COLORREF m_clrBack;

protected:
    DECLARE_MESSAGE_MAP()
};
