/*
 * Edits the name, icon and description of the folder that is current when the dialog object is
 * constructed. The name waits for OK: it is copied into a member, exchanged with the edit box and
 * written back by ApplyChanges. Icon and description go straight into the folder from their own
 * buttons, so cancelling this dialog does not take them back. Changes made here are reported
 * through CModelHooks::SetModified.
 */
#include "tools/SettingsFolder.h"
#include "app/Translator.h"
#include "framework/WinApp.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "tools/ButtonLook.h"
#include "tools/NoteToolHooks.h"

IMPLEMENT_DYNAMIC(CSettingsFolder, CBaseDlg)

BEGIN_MESSAGE_MAP(CSettingsFolder, CBaseDlg)
    ON_BN_CLICKED(IDC_NOTE_SET_ICON, OnSetIcon)
    ON_BN_CLICKED(IDC_NOTE_DESCRIPTION, OnDescription)
END_MESSAGE_MAP()

CSettingsFolder::CSettingsFolder(CWnd* pParent)
    : CBaseDlg(IDD_SETTINGS_FOLDER, pParent),
      m_pFolder(g_pLeftDlg && g_pLeftDlg->m_tree.GetSafeHwnd() ? g_pLeftDlg->m_tree.GetCurrentFolder() : nullptr)
{
    m_strName = "CSettingsFolder";
    m_nFreedom = fdNone;
}

void CSettingsFolder::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FOLDER_NAME, m_strFolderName);
    DDX_Control(pDX, IDC_NOTE_SET_ICON, m_btnSetIcon);
    DDX_Control(pDX, IDC_NOTE_DESCRIPTION, m_btnDescription);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CSettingsFolder::OnInitDialog()
{
    // The name must be in the member before the base call, whose data exchange fills the edit box
    // from it.
    if (m_pFolder)
        m_strFolderName = m_pFolder->m_strName;
    CBaseDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnCancel, IDI_BUTTON_CANCEL, "Close this dialog" },
                         { &m_btnSetIcon, IDI_SET_ICON, "Set selected icon" },
                         { &m_btnOK, IDI_BUTTON_OK, "Set settings to folder" },
                         { &m_btnDescription, IDI_DESCRIPTION, "Set description to folder" } },
                       FALSE);
    return TRUE;
}

// The base call comes first because it brings the typed name into m_strFolderName, which
// ApplyChanges then reads. The members are still usable after the dialog has been told to end.
void CSettingsFolder::OnOK()
{
    CBaseDlg::OnOK();
    ApplyChanges();
    if (g_pLeftDlg && g_pLeftDlg->GetSafeHwnd())
        g_pLeftDlg->ApplyTreeSettings();
}

// Does no data exchange of its own, so a caller must have updated m_strFolderName beforehand.
// Without a folder it returns FALSE and changes nothing. The name is set before the tree and the
// tabs refresh, so that they can pick up the new one.
BOOL CSettingsFolder::ApplyChanges()
{
    if (!m_pFolder)
        return FALSE;
    m_pFolder->m_strName = m_strFolderName;
    if (g_pLeftDlg && g_pLeftDlg->GetSafeHwnd())
        g_pLeftDlg->RefreshCurrentFolder(TRUE);
    if (g_pTabToolbar && g_pTabToolbar->GetSafeHwnd())
        g_pTabToolbar->RefreshTabs();
    CModelHooks::SetModified();
    return TRUE;
}

void CSettingsFolder::OnSetIcon()
{
    // The picker works on a local copy, which reaches the folder only on confirmation. Confirming
    // the same icon still marks the document modified.
    int nIcon = m_pFolder ? m_pFolder->m_nIcon : 0;
    if (m_pFolder && CNoteToolHooks::pfnPickIcon(nIcon, this)) {
        m_pFolder->m_nIcon = nIcon;
        CModelHooks::SetModified();
    }
}

// A changed description marks the document modified, or it would be lost at exit unasked.
void CSettingsFolder::OnDescription()
{
    if (!m_pFolder)
        return;
    // Editing a copy keeps the folder's text intact on cancel and leaves the old text to compare
    // with afterwards.
    CString strText = m_pFolder->m_strDescription;
    if (!CNoteTreeHooks::pfnAskText(strText, "Enter a description", IDD_INPUT_TEXT, AfxGetMainWnd()))
        return;
    if (strText != m_pFolder->m_strDescription) {
        m_pFolder->m_strDescription = strText;
        CModelHooks::SetModified();
    }
}
