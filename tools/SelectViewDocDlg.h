#pragma once
// The note-type picker: plain highlighted text (0), HTML (1) or rich text (2), with
// a box that makes the chosen type the default of new notes.
#include "framework/ListBox.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CSelectViewDocDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CSelectViewDocDlg)
public:
    explicit CSelectViewDocDlg(CWnd* pParent = nullptr);

    // The type shown selected when the dialog opens and the one chosen after IDOK.
    int m_nType;
    int m_bSetAsDefault;

    // The type of a shown list text; -1 for another text.
    static int TypeFromName(const CString& strName);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBnClickedOk() { OnOK(); }
    DECLARE_MESSAGE_MAP()

    CListBox m_listTypes;
    CButtonST m_btnOK;
    CButtonST m_btnCancel;
};
