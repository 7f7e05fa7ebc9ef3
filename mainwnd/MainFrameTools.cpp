// The main window's commands that open the note tools' dialogs: file properties, favourites,
// file manager, settings, templates, reminders, find, go to line, note and folder settings,
// advanced export and publishing to the web.
#include "mainwnd/MainFrame.h"
#include "app/MessageBoxes.h"
#include "app/StringHelpers.h"
#include "app/VelmoraApp.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteViews.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/ModelHooks.h"
#include "model/Remind.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "tools/AdvancedExportDlg.h"
#include "tools/AdvancedFindDlg.h"
#include "tools/DlgGoTo.h"
#include "tools/FavoritesDlg.h"
#include "tools/FileManegerDlg.h"
#include "tools/FilePropertiesDlg.h"
#include "tools/FindNodeDlg.h"
#include "tools/NoteSettingsDlg.h"
#include "tools/NoteToolHooks.h"
#include "tools/PublicToWebDlg.h"
#include "tools/ReminderDlg.h"
#include "tools/RemindesDlg.h"
#include "tools/SelectNodeDlg.h"
#include "tools/SettingsDialog.h"
#include "tools/SettingsFolder.h"
#include "tools/TemplatesDlg.h"


// The reminder is filled in before the dialog opens, and the dialog works on it by pointer. Cancel
// deletes it; OK hands the same pointer to the document's list, so it must not be deleted on that
// path.
void CMainFrame::OnSetReminder()
{
    XMLelement* pNote = CLeftDlg::ShownTree() ? CLeftDlg::ShownTree()->GetSelectedNote() : nullptr;
    if (!pNote || !g_pDoc)
        return;
    CXMLTree* pFolder = CLeftDlg::ShownTree()->GetCurrentFolder();
    CRemind* pRemind = new CRemind;
    pRemind->m_strFolderName = pFolder->m_strName;
    pRemind->m_iFolderIndex = CLeftDlg::ShownTree()->GetCurrentFolderIndex();
    pRemind->m_iReserved1 = pRemind->m_iReserved2 = 0;
    // The note is recorded by its path and the folder by name and index, so these fields hold no
    // pointer to a note element.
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
    if (CLeftDlg::ShownTree() && CLeftDlg::ShownTree()->GetSelectedNote()) {
        CFindNodeDlg dlg;
        dlg.DoModal();
    }
}

void CMainFrame::OnGoToLine()
{
    FocusPlainTextView();
    CDlgGoTo dlg;
    dlg.DoModal();
}

void CMainFrame::OnNoteSettings()
{
    XMLelement* pNote = CLeftDlg::ShownTree() ? CLeftDlg::ShownTree()->GetSelectedNote() : nullptr;
    if (!pNote)
        return;
    // The dialog gets the note element itself, so text still in the view goes into the model
    // first.
    if (g_pDoc)
        g_pDoc->StoreActiveViewContent();
    CNoteSettingsDlg dlg(CLeftDlg::ShownTree()->GetCurrentFolder(), pNote);
    dlg.DoModal();
}

// The lambda runs the picker with nIcon starting at the note's present icon and receiving the
// choice by reference. SelectedNoteAcrossBox then gives the note to change and its folder; a null
// note ends the command with nothing written.
void CMainFrame::OnNoteIcon()
{
    int nIcon = 0;
    CXMLTree* pFolder = nullptr;
    XMLelement* pNote = CLeftDlg::ShownTree() ? CLeftDlg::ShownTree()->SelectedNoteAcrossBox(
                                     [&](XMLelement& note) {
                                         nIcon = atoi(note.GetValue("icon"));
                                         return CNoteToolHooks::pfnPickIcon(nIcon, nullptr);
                                     },
                                     &pFolder)
                               : nullptr;
    if (!pNote)
        return;
    const CString strIcon = UIntToStr((UINT)nIcon);
    // Compared before SetProperty, which would make both values equal: going from "3" to "7" gives
    // TRUE here but would give FALSE afterwards. Picking the same icon again still writes it, yet
    // does not mark the document modified.
    const BOOL bChanged = strIcon != pNote->GetValue("icon");
    const CNoteStore::Answer set = CNoteStore(*pFolder).SetProperty(pNote, "icon", strIcon);
    CNoteTreeHooks::Say(set);
    if (set && bChanged)
        CModelHooks::SetModified();  // else the new icon is lost at exit unasked
    if (g_pLeftDlg)
        g_pLeftDlg->RefreshCurrentFolder(TRUE);
}

void CMainFrame::OnFolderSettings()
{
    if (!CLeftDlg::ShownTree())
        return;
    CSettingsFolder dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnAdvancedFind()
{
    // Edits still in the view are stored before the dialog opens, so that it works on the text as
    // the user sees it; the export, publishing and file properties commands do the same.
    StoreActiveViewContent();
    CAdvancedFindDlg dlg;
    dlg.DoModal();
}

void CMainFrame::OnAdvancedExport()
{
    StoreActiveViewContent();
    CAdvancedExportDlg dlg;
    dlg.DoModal();
}

void CMainFrame::OnPublicToWeb()
{
    StoreActiveViewContent();
    CPublicToWebDlg dlg;
    dlg.DoModal();
}

void CMainFrame::OnFilePropertiesDialog()
{
    StoreActiveViewContent();
    CFilePropertiesDlg dlg(this);
    dlg.DoModal();
}

// Probes the file before anything else happens, so a path that cannot be opened leaves the current
// document and view as they were. OPEN_EXISTING keeps the probe from creating a file, and the
// sharing flags let it succeed while another program has the file open for writing.
void CMainFrame::OpenChosenDocument(const CString& strPath)
{
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        // Read at once, because later system calls, even those behind the string building, may
        // overwrite the error code.
        DWORD dwError = ::GetLastError();
        CString strText = "\"" + strPath + "\" cannot be opened: ";
        strText += dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND ? "the file does not exist."
                                                                                       : "the file cannot be read.";
        ShowWarning(strText, "Warning");
        return;
    }
    ::CloseHandle(hFile);
    // Stored before the open, while the active view still belongs to the document being left.
    StoreActiveViewContent();
    AfxGetApp()->OpenDocumentFile(strPath);
}

void CMainFrame::OnFavorites()
{
    CFavoritesDlg dlg(this);
    // The result is kept because the favourites are saved first, on Cancel as well as OK; only
    // then is the chosen document opened.
    BOOL bOpen = dlg.DoModal() == IDOK;
    if (CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp()))
        pApp->SaveFavorites();
    if (bOpen)
        OpenChosenDocument(dlg.m_strChosenPath);
}

void CMainFrame::OnFileManager()
{
    CFileManegerDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        OpenChosenDocument(dlg.m_strChosenPath);
}

void CMainFrame::OnSettings()
{
    FocusPlainTextView();
    StoreActiveViewContent();
    CSettingsDialog dlg;
    dlg.DoModal();
}

void CMainFrame::OnEditTemplates()
{
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    if (!pApp)
        return;
    CTemplatesDlg dlg;
    // Cancel loads the templates again in place of whatever the dialog changed in the
    // application's copy; only OK writes them out.
    if (dlg.DoModal() != IDOK) {
        pApp->LoadTemplates();
        return;
    }
    CString strError;
    if (!pApp->SaveTemplates(&strError))
        ShowWarning(strError, "Warning");
}
