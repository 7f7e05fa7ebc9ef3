#pragma once
// "Table Properties": the table's attributes and size as texts, and its rules as an index.
#include "framework/ComboBox.h"
#include "framework/Dialog.h"

class CTableProperties : public CDialog
{
    DECLARE_DYNCREATE(CTableProperties)
public:
    explicit CTableProperties(CWnd* pParent = nullptr);

    CString m_sBorder, m_sBorderColor, m_sBgColor, m_sCellPadding, m_sCellSpacing, m_sWidth, m_sHeight;
    CComboBox m_cbRules;
    int m_nRules = 0;  // 0 all, 1 rows, 2 columns, 3 none; -1 when the typed text names none

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
