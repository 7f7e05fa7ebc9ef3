#pragma once
// Settings, Autocalendar page: how many calendar notes the tree keeps and their icons.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CSettingsPageAutocalendar : public CBaseDlg
{
    DECLARE_DYNAMIC(CSettingsPageAutocalendar)
public:
    explicit CSettingsPageAutocalendar(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL ApplyChanges() override;
    void OnOK() override {}
    // Each writes its icon key when the icon picker is confirmed.
    void OnSetRootIcon();
    void OnSetYearIcon();
    void OnSetMonthIcon();
    void OnSetDayIcon();

    CButtonST m_btnRoot, m_btnYear, m_btnMonth, m_btnDay;

private:
    void PickIcon(const char* pszKey);

protected:
    DECLARE_MESSAGE_MAP()
};
