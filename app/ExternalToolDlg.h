#pragma once
// The "External Tools" editor: the application's tools in a grid with title, command,
// arguments and hot key below; every change holds at once (the file is written at exit).
#include "app/ExternalTool.h"
#include "toolkit/BasedGridDlg.h"
#include "toolkit/ButtonST.h"

class CBasedApp;

class CExternalToolDlg : public CBasedGridDlg
{
    DECLARE_DYNAMIC(CExternalToolDlg)
public:
    explicit CExternalToolDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void FillGrid() override;
    void UpdateButtons() override;
    void OnSelChangeHook() override { OnSelChanged(); }

    // The display name of a hot key as the hot-key control gives it (Shift 1, Ctrl 2, Alt 4).
    static CString HotKeyText(WORD wKeyCode, WORD wModifiers);

    CBasedApp* m_pApp;
    CString m_sTitle, m_sCommand, m_sArguments;
    CButtonST m_btnAdd, m_btnDelete, m_btnUp, m_btnDown, m_btnChoose, m_btnClose, m_btnDeleteAll;
    CWnd m_hotKey;

    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnMoveUp();
    void OnMoveDown();
    void OnChooseCommand();
    void OnFieldChanged();
    void OnSelChanged();

protected:
    CExternalToolArray& Tools();
    CExternalTool* SelectedTool();
    void MoveSelected(int nBy);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()

    BOOL m_bLoadingFields = FALSE;  // edits being filled: their change notices are ours
};
