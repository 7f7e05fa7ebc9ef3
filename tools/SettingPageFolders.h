#pragma once
// Settings, Folders page: the folder tabs' icons, place and tooltips, the
// active tab's text colour and the folder confirmations.
#include "toolkit/BaseDlg.h"
#include "toolkit/CJColorPicker.h"

class CSettingPageFolders : public CBaseDlg
{
    DECLARE_DYNAMIC(CSettingPageFolders)
public:
    explicit CSettingPageFolders(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL ApplyChanges() override;
    void OnOK() override {}
    CCJColorPicker m_pickerActive;
    COLORREF m_clrActive;

protected:
    DECLARE_MESSAGE_MAP()
};
