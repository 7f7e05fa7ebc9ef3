// The main frame's commands that open the note tools: reminders, advanced find, find note,
// go to line, note and folder settings.
#include "mainwnd/MainFrame.h"
#include "editors/TextView.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteViews.h"
#include "model/Remind.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "tools/AdvancedFindDlg.h"
#include "tools/DlgGoTo.h"
#include "tools/FindNodeDlg.h"
#include "tools/NoteSettingsDlg.h"
#include "tools/ReminderDlg.h"
#include "tools/RemindesDlg.h"
#include "tools/SelectNodeDlg.h"
#include "tools/SettingsFolder.h"

namespace
{
CCheckedTreeCtrl* Tree()
{
    return g_pLeftDlg && g_pLeftDlg->m_tree.GetSafeHwnd() ? &g_pLeftDlg->m_tree : nullptr;
}
}

void CMainFrame::OnSetReminder()
{
    XMLelement* pNote = Tree() ? Tree()->GetSelectedNote() : nullptr;
    if (!pNote || !g_pDoc)
        return;
    CXMLTree* pFolder = Tree()->GetCurrentFolder();
    CRemind* pRemind = new CRemind;
    pRemind->m_strFolderName = pFolder->m_strName;
    pRemind->m_iFolderIndex = Tree()->GetCurrentFolderIndex();
    pRemind->m_iReserved1 = 0;
    pRemind->m_strNotePath = CSelectNodeDlg::PathOf(*pFolder, pNote);
    CReminderDlg dlg(pRemind);
    if (dlg.DoModal() != IDOK) {
        delete pRemind;
        return;
    }
    g_pDoc->m_aReminders.Add(pRemind);
    g_pDoc->SetModifiedFlag(TRUE);
}

void CMainFrame::OnReminders()
{
    CRemindesDlg dlg;
    dlg.DoModal();
}

void CMainFrame::OnFindNotesByName()
{
    if (XMLelement* pNote = Tree() ? Tree()->GetSelectedNote() : nullptr) {
        CFindNodeDlg dlg(pNote);
        dlg.DoModal();
    }
}

void CMainFrame::OnGoToLine()
{
    if (CTextView* pText = dynamic_cast<CTextView*>(g_pActiveView))
        if (::GetFocus() != pText->GetSafeHwnd()) {
            pText->SetFocus();
            pText->SetSel(0, 0);
        }
    CDlgGoTo dlg;
    dlg.DoModal();
}

void CMainFrame::OnNoteSettings()
{
    XMLelement* pNote = Tree() ? Tree()->GetSelectedNote() : nullptr;
    if (!pNote)
        return;
    if (g_pDoc)
        g_pDoc->StoreActiveViewContent();
    CNoteSettingsDlg dlg(pNote);
    dlg.DoModal();
}

void CMainFrame::OnFolderSettings()
{
    if (!Tree())
        return;
    CSettingsFolder dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnAdvancedFind()
{
    CAdvancedFindDlg dlg;
    dlg.DoModal();
}
