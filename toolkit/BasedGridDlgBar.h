#pragma once
// CBasedGridDlgBar: the docked pane that lists records in a grid, as CBasedGridDlg does,
// keeping its column widths and sort in the registry profile under the pane's name.
#include "toolkit/BasedGridList.h"
#include "toolkit/cdxCDynamicBarDlg.h"

class CMenu;

class CBasedGridDlgBar : public cdxCDynamicBarDlg, public CBasedGridList
{
    DECLARE_DYNAMIC(CBasedGridDlgBar)
public:
    CBasedGridDlgBar(UINT nIDTemplate, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter and Escape close the pane only while it is closable.
    void OnOK() override;
    void OnCancel() override;

    CString m_strName;          // the registry profile section of the pane's keys
    int m_nContextMenu = -1;    // menu resource, -1 = none
    bool m_bClosable = true;

protected:
    int GetLayoutInt(const char* pszKey, int nDefault) override;
    void WriteLayoutInt(const char* pszKey, int nValue) override;
    void ShowNoSelection() override;
    BOOL ReselectsWithoutDataRows() const override { return TRUE; }

    void OnDestroy();
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnGridSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
