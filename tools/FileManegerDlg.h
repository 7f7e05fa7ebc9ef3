#pragma once
// File > File Manager: the recently opened documents with size and dates; Open or a double
// click chooses one.
#include "framework/StringArray.h"
#include "toolkit/BasedGridDlg.h"
#include "toolkit/ButtonST.h"

class CFileManegerDlg : public CBasedGridDlg
{
    DECLARE_DYNAMIC(CFileManegerDlg)
public:
    // The list is the framework's recent files unless one is given.
    explicit CFileManegerDlg(CWnd* pParent = nullptr, const CStringArray* pFiles = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillGrid() override;
    void UpdateButtons() override;
    void OnOK() override;

    CStringArray m_aFiles;
    CString m_strChosenPath;
    CButtonST m_btnOpen, m_btnClose;

protected:
    void OnGridDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
