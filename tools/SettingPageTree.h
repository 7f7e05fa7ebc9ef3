#pragma once
// Settings, Tree page: the note tree's background, font, hints, icons and lines.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"
#include "toolkit/CJColorPicker.h"

class CSettingPageTree : public CBaseDlg
{
    DECLARE_DYNAMIC(CSettingPageTree)
public:
    explicit CSettingPageTree(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL ApplyChanges() override;
    void OnOK() override {}
    // Writes "treeFont" and "treeTextColor" when the font dialog is confirmed.
    void OnFont();

    CCJColorPicker m_pickerBack;
    CButtonST m_btnFont;
    COLORREF m_clrBack;

protected:
    DECLARE_MESSAGE_MAP()
};
