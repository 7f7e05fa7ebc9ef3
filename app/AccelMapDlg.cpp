/*
 * Sets up the shortcut editor and passes its button and selection events to m_helper.
 * DoDataExchange attaches the four controls, OnInitDialog then gives them and the manager to the
 * helper and fills the lists. Edits go straight into m_pManager, and this class keeps no earlier
 * state to go back to.
 */
#include "app/AccelMapDlg.h"
#include "app/AcceleratorManager.h"
#include "app/Translator.h"
#include "resources/AppDialogIds.h"

IMPLEMENT_DYNAMIC(CAccelMapDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CAccelMapDlg, CBaseDlg)
    ON_BN_CLICKED(IDC_ACCEL_ASSIGN, OnAssign)
    ON_BN_CLICKED(IDC_ACCEL_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_ACCEL_RESET_ALL, OnResetAll)
    ON_LBN_SELCHANGE(IDC_ACCEL_COMMANDS, OnSelChangeCommands)
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CAccelMapDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_ACCEL_COMMANDS, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_ACCEL_KEYS, mdRepos, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_ACCEL_ASSIGN, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ACCEL_REMOVE, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ACCEL_RESET_ALL, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ACCEL_NEW_KEY_LABEL, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ACCEL_KEY_FIELD, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ACCEL_AFFECTED_LABEL, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ACCEL_AFFECTED, mdNone, mdRepos)
END_DYNAMIC_MAP()

CAccelMapDlg::CAccelMapDlg(CAcceleratorManager* pManager, CWnd* pParent)
    : CBaseDlg(IDD_ACCEL_MAP, pParent), m_pManager(pManager)
{
    m_strName = "CAccelMapDlg";
}

void CAccelMapDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    // The helper receives pointers to these four members, so they have to be attached before it
    // fills them.
    DDX_Control(pDX, IDC_ACCEL_AFFECTED, m_staticAffected);
    DDX_Control(pDX, IDC_ACCEL_KEY_FIELD, m_editKey);
    DDX_Control(pDX, IDC_ACCEL_KEYS, m_listAccels);
    DDX_Control(pDX, IDC_ACCEL_COMMANDS, m_listCommands);
}

BOOL CAccelMapDlg::OnInitDialog()
{
    // The base call comes first: it runs the data exchange that attaches the controls used below.
    CBaseDlg::OnInitDialog();
    // Without a manager there is nothing to edit, and the helper would use a null pointer.
    if (!m_pManager) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ModifyStyle(0, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    m_helper.SetAccelManager(m_pManager);
    m_helper.Init(&m_editKey, &m_listAccels, &m_listCommands, &m_staticAffected);
    if (!m_pManager->IsMapStringCommandsEmpty()) {
        RefillCommandList();
    } else {
        // With no registered names there is no command to act on, so the controls that edit are
        // disabled. The lists stay empty.
        for (int nId : { IDC_ACCEL_ASSIGN, IDC_ACCEL_REMOVE, IDC_ACCEL_RESET_ALL, IDC_ACCEL_KEY_FIELD })
            GetDlgItem(nId)->EnableWindow(FALSE);
    }
    // Without saved defaults ResetToDefault would have no shortcuts to put back, so the button is
    // disabled even when commands exist.
    if (!m_pManager->m_bDefaultTable)
        GetDlgItem(IDC_ACCEL_RESET_ALL)->EnableWindow(FALSE);

    SetWindowText(TranslateText("Accel Editor"));
    // The English text is what TranslateText is given, ampersand included; the ampersand marks the
    // access key, so a changed text here is also a changed argument there.
    struct Label
    {
        int nId;
        const char* pszText;
    } labels[] = { { IDC_ACCEL_COMMANDS_LABEL, "&Commands:" },  { IDC_ACCEL_AFFECTED_LABEL, "Currently affected to :" },
                   { IDC_ACCEL_KEYS_LABEL, "Current &Keys:" },   { IDC_ACCEL_NEW_KEY_LABEL, "Select &New Shortcut Key:" },
                   { IDOK, "Ok" },                              { IDCANCEL, "Cancel" },
                   { IDC_ACCEL_ASSIGN, "Assign" },              { IDC_ACCEL_REMOVE, "Remove" },
                   { IDC_ACCEL_RESET_ALL, "Re&set All" } };
    for (const Label& l : labels)
        SetDlgItemText(l.nId, TranslateText(l.pszText));
    return TRUE;
}
