// The main frame's File > Import From and Export To commands for TreePad and
// KeyNote files: the file dialogs around the importers and exporters.
#include "mainwnd/MainFrame.h"
#include "framework/Document.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "tools/InterchangeFiles.h"
#include "tools/KeyNoteExport.h"
#include "tools/KeyNoteImport.h"
#include "tools/TreePadExport.h"
#include "tools/TreePadImport.h"

namespace
{
const char kTreePadFilter[] = "Treepad files\0*.hjt\0All files\0*.*\0";
const char kKeyNoteFilter[] = "KeyNote files\0*.knt\0All files\0*.*\0";

BOOL AskFile(BOOL bOpen, const char* pszExtension, const char* pszFilter, CString& strPath)
{
    return CNoteTreeHooks::pfnAskFile(bOpen, strPath, pszExtension, pszFilter, nullptr);
}

// The chosen file's bytes; a file that cannot be read is named in a warning, an empty one is passed over.
BOOL ReadImportFile(const CString& strPath, CString& strText)
{
    if (!ReadLocalFile(strPath, strText))
    {
        ShowImportWarning("The file cannot be read", strPath);
        return FALSE;
    }
    return !strText.IsEmpty();
}

CFolderList& Folders()
{
    return *CDocumentHooks::pfnGetFolders();
}

void ShowImportedNotes()
{
    if (g_pLeftDlg)
        g_pLeftDlg->RefreshCurrentFolder(TRUE);
    if (g_pTabToolbar)
        g_pTabToolbar->RefreshTabs();
}
}

void CMainFrame::OnImportTreePad()
{
    // its notes go into the folder's model, which a shared folder reads back from its directory
    if (CNoteStore(*Folders().GetCurrentFolder()).HoldsNotesOnDisk()) {
        CNoteTreeHooks::pfnShowInformation("A TreePad file cannot be imported into a shared folder.");
        return;
    }
    FocusPlainTextView();
    CString strPath, strText;
    if (!AskFile(TRUE, "hjt", kTreePadFilter, strPath) || !ReadImportFile(strPath, strText))
        return;
    StoreActiveViewContent();
    XMLelement* pSelected = g_pLeftDlg ? g_pLeftDlg->m_tree.GetSelectedNote() : nullptr;
    CTreePadImport importer;
    if (importer.Import(strText, strPath, Folders(), pSelected))
        ShowImportedNotes();
}

void CMainFrame::OnImportKeyNote()
{
    FocusPlainTextView();
    CString strPath, strText;
    if (!AskFile(TRUE, "knt", kKeyNoteFilter, strPath) || !ReadImportFile(strPath, strText))
        return;
    StoreActiveViewContent();
    int nFolders = Folders().m_arFolders.GetSize();
    CKeyNoteImport importer;
    if (importer.Import(strText, strPath, Folders()) && Folders().m_arFolders.GetSize() != nFolders)
        ShowImportedNotes();
}

// The document is saved first (a never-saved one under a path asked for), which stores the
// note being edited. A document left without a file ends the export; one whose file
// refused the save is exported all the same.
BOOL CMainFrame::SaveOrKeepPath()
{
    return SaveBeforeExport() || (GetActiveDocument() && !GetActiveDocument()->GetPathName().IsEmpty());
}

void CMainFrame::OnExportTreePad()
{
    FocusPlainTextView();
    CString strPath;
    if (!AskFile(FALSE, "hjt", kTreePadFilter, strPath) || !SaveOrKeepPath())
        return;
    CTreePadExport exporter;
    exporter.ExportToFile(strPath, *Folders().GetCurrentFolder());
}

void CMainFrame::OnExportKeyNote()
{
    FocusPlainTextView();
    CString strPath;
    if (!AskFile(FALSE, "knt", kKeyNoteFilter, strPath) || !SaveOrKeepPath())
        return;
    CKeyNoteExport exporter;
    exporter.ExportToFile(strPath, Folders());
}
