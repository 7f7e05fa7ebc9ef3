#pragma once
// The current folder's name, icon and description. The name is taken on OK; the icon and
// the description as soon as their own dialogs are confirmed.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CXMLTree;

class CSettingsFolder : public CBaseDlg
{
    DECLARE_DYNAMIC(CSettingsFolder)
public:
    explicit CSettingsFolder(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL ApplyChanges() override;

    // The folder the dialog edits; the note tree's current folder when none is set.
    CXMLTree* m_pFolder;
    CString m_strFolderName;

protected:
    void OnSetIcon();
    void OnDescription();
    DECLARE_MESSAGE_MAP()

    CButtonST m_btnSetIcon, m_btnDescription, m_btnOK, m_btnCancel;
};
