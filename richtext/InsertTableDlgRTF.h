#pragma once
// "Insert Table": the number of columns and rows (1 to 200 each) of a new table.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CInsertTableDlgRTF : public CBaseDlg
{
    DECLARE_DYNAMIC(CInsertTableDlgRTF)
public:
    enum { kMaxCount = 200 };
    explicit CInsertTableDlgRTF(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nColumns = 2;
    int m_nRows = 2;
    CButtonST m_btnOK, m_btnCancel;
};
