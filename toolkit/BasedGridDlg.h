#pragma once
// CBasedGridDlg: the base of the dialogs that list records in a grid. It keeps the
// columns' widths and visibility, the sort and four colours under the dialog's name in
// the settings, refills through FillGrid and enables its buttons through UpdateButtons.
#include "toolkit/BaseDlg.h"
#include "toolkit/BasedGridList.h"

class CBasedGridDlg : public CBaseDlg, public CBasedGridList
{
    DECLARE_DYNAMIC(CBasedGridDlg)
public:
    CBasedGridDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override { CDialog::OnOK(); }
    void OnCancel() override { CDialog::OnCancel(); }
    // Runs after UpdateButtons on every selection change of the grid.
    virtual void OnSelChangeHook() {}

    COLORREF m_clrBackground = 0;       // the grid's background
    COLORREF m_clrTextBackground = 0;   // the default cell's background
    COLORREF m_clrTextForeground = 0;   // the default cell's text
    COLORREF m_clrGridLines = 0;
    CUIntArray m_arColumnVisible;

protected:
    int GetLayoutInt(const char* pszKey, int nDefault) override;
    void WriteLayoutInt(const char* pszKey, int nValue) override;
    void ShowNoSelection() override;

    void OnDestroy();
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnGridSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
