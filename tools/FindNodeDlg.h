#pragma once
// Finds notes of the current folder by name and passes to the chosen one in the note tree.
#include <vector>
#include "app/SearchHistory.h"
#include "framework/ComboBox.h"
#include "model/HeldNote.h"
#include "model/XMLelement.h"
#include "toolkit/BasedGridDlg.h"
#include "toolkit/ButtonST.h"

class CFindNodeDlg : public CBasedGridDlg
{
    DECLARE_DYNAMIC(CFindNodeDlg)
public:
    explicit CFindNodeDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillGrid() override;
    void UpdateButtons() override;

    void OnFind();
    void OnPassTo();

    // The notes found, held across the refill that each Pass to makes, and their paths.
    std::vector<CHeldNote> m_aFound;
    CStringArray m_aPaths;
    CSearchHistory m_history;

protected:
    void OnOK() override { OnFind(); }
    void OnResultDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDestroy();
    // The combo lists every entry but the newest, newest first, and shows the newest.
    void ShowHistory();
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()

    CComboBox m_comboText;
    CButtonST m_btnFind, m_btnClose, m_btnPassTo;
};
