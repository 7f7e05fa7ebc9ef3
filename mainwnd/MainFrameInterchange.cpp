// The main frame's File > Import From and Export To commands for TreePad and
// KeyNote files: the file dialogs around the importers and exporters.
#include "mainwnd/MainFrame.h"
#include "framework/Document.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "toolkit/FileDialogST.h"
#include "tools/InterchangeFiles.h"
#include "tools/KeyNoteExport.h"
#include "tools/KeyNoteImport.h"
#include "tools/TreePadExport.h"
#include "tools/TreePadImport.h"

namespace
{
const char kTreePadFilter[] = "Treepad files\0*.hjt\0All files\0*.*\0";
const char kKeyNoteFilter[] = "KeyNote files\0*.knt\0All files\0*.*\0";

BOOL AskFile(CWnd* pOwner, BOOL bOpen, const char* pszExtension, const char* pszFilter, CString& strPath)
{
    DWORD dwFlags = OFN_HIDEREADONLY | (bOpen ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    CFileDialogST dlg(bOpen, pszExtension, nullptr, dwFlags, pszFilter, pOwner);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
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
    FocusPlainTextView();
    CString strPath, strText;
    if (!AskFile(this, TRUE, "hjt", kTreePadFilter, strPath) || !ReadImportFile(strPath, strText))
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
    if (!AskFile(this, TRUE, "knt", kKeyNoteFilter, strPath) || !ReadImportFile(strPath, strText))
        return;
    StoreActiveViewContent();
    int nFolders = Folders().m_arFolders.GetSize();
    CKeyNoteImport importer;
    if (importer.Import(strText, strPath, Folders()) && Folders().m_arFolders.GetSize() != nFolders)
        ShowImportedNotes();
}

// The document is saved under its own path first, which stores the note being edited.
void CMainFrame::OnExportTreePad()
{
    FocusPlainTextView();
    CString strPath;
    if (!AskFile(this, FALSE, "hjt", kTreePadFilter, strPath))
        return;
    SaveBeforeExport();
    CTreePadExport exporter;
    exporter.ExportToFile(strPath, *Folders().GetCurrentFolder());
}

void CMainFrame::OnExportKeyNote()
{
    FocusPlainTextView();
    CString strPath;
    if (!AskFile(this, FALSE, "knt", kKeyNoteFilter, strPath))
        return;
    SaveBeforeExport();
    CKeyNoteExport exporter;
    exporter.ExportToFile(strPath, Folders());
}

void CMainFrame::SaveBeforeExport()
{
    StoreActiveViewContent();
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && !pDoc->GetPathName().IsEmpty())
        pDoc->OnSaveDocument(pDoc->GetPathName());
}
