#pragma once
// "Tabs": the tab stops of the selected paragraphs, at most 32, ascending, each once.
#include <windows.h>
#include <richedit.h>
#include "framework/ComboBox.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CFormatTabDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CFormatTabDlg)
public:
    enum { kMaxTabs = MAX_TAB_STOPS, kMaxPosition = 31680 };
    enum EAdd { kAdded, kPresent, kTooMany };

    CFormatTabDlg(const PARAFORMAT2& pf, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The list of positions, without windows.
    EAdd AddPosition(int nTwips);
    BOOL RemovePosition(int nTwips);

    PARAFORMAT2 m_pf;
    int m_tabs[kMaxTabs] = {};
    int m_nCount = 0;
    CButtonST m_btnDeleteAll, m_btnSet, m_btnDelete, m_btnCancel, m_btnOK;
    CComboBox m_comboPositions;

protected:
    void UpdateButtons();
    void FillList();
    // The typed position: TRUE and the twips, FALSE for an empty or failed field.
    BOOL ReadTypedPosition(int& nTwips);
    // Set: FALSE when nothing was added because of an error or an empty field.
    BOOL AddTypedTab();
    void FocusPositions();
    void OnSet() { AddTypedTab(); }
    void OnDelete();
    void OnDeleteAll();
    void OnSelChange();
    void OnEditChange() { UpdateButtons(); }
    DECLARE_MESSAGE_MAP()
};
