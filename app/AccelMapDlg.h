#pragma once
// The shortcut editor: the registered commands, the shortcuts of the selected one, a key
// field that captures a chord, and Assign, Remove and Reset All. It edits the manager given.
#include "app/AccelDlgHelper.h"
#include "app/AccelListBox.h"
#include "app/KeyboardEdit.h"
#include "framework/ListBox.h"
#include "framework/Static.h"
#include "toolkit/BaseDlg.h"

class CAcceleratorManager;

class CAccelMapDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CAccelMapDlg)
public:
    CAccelMapDlg(CAcceleratorManager* pManager, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Fills the command list again from the manager, the first command selected.
    void RefillCommandList() { m_helper.AddCommandsToListBox(); }

    CStatic m_staticAffected;
    CKeyboardEdit m_editKey;
    CAccelListBox m_listAccels;
    CListBox m_listCommands;
    CAccelDlgHelper m_helper;
    CAcceleratorManager* m_pManager;

protected:
    void OnAssign() { m_helper.Assign(); }
    void OnRemove() { m_helper.Remove(); }
    void OnResetAll() { m_helper.ResetAll(); }
    void OnSelChangeCommands() { m_helper.OnSelChangeCommands(); }
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()
};
