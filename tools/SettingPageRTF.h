#pragma once
// Settings, RTF page: the rich-text view's background, default character format and
// orientation.
#include "toolkit/BaseDlg.h"
#include <richedit.h>
#include "toolkit/ButtonST.h"
#include "toolkit/CJColorPicker.h"

class CSettingPageRTF : public CBaseDlg
{
    DECLARE_DYNAMIC(CSettingPageRTF)
public:
    explicit CSettingPageRTF(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL ApplyChanges() override;
    void OnOK() override {}
    // Writes "rtfFont" when the font dialog is confirmed.
    void OnFont();
    // The stored character format, or Courier New 10 pt without one.
    static CHARFORMATA StoredCharFormat();

    CCJColorPicker m_pickerBack;
    CButtonST m_btnFont;
    COLORREF m_clrBack;

protected:
    DECLARE_MESSAGE_MAP()
};
