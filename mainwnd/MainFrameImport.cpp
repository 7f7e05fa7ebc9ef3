// Outside text brought in as notes: one HTML, RTF or text file, every file of a folder
// tree, the browser's history, an outside file bound to a note, another document's folders.
#include "mainwnd/MainFrame.h"
#include "app/FolderHelpers.h"
#include "app/VelmoraSettings.h"
#include "framework/WinApp.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "framework/CmdUI.h"
#include "model/DocumentFolderReader.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/NoteStore.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"

#include <cstdlib>

namespace
{

// The parent of imported notes: the selected note, else the tree's first one; NULL
// (the top level) in a folder without notes.
XMLelement* ImportParent(CCheckedTreeCtrl& tree)
{
    if (!tree.HasSelectedNote() && tree.GetRootItem())
        tree.SelectItem(tree.GetRootItem());
    return tree.GetSelectedNote();
}

// The new note after the parent's last sub-note, made by the folder's note store (a shared
// folder's refill reads it back). A selected new note takes the mark from its parent. FALSE
// once the store's answer is said.
BOOL InsertImportedNote(CCheckedTreeCtrl& tree, XMLelement* pParent, const CString& strName, int nType,
                        const CString& strText, bool bSelected)
{
    const int nIcon = g_pSettings ? g_pSettings->iDefIcon : 0;
    const CNoteStore::Answer made =
        CNoteStore(*tree.GetCurrentFolder()).MakeNote(pParent, CNoteStore::kUnder, {strName, nType, nIcon, strText, bSelected});
    CNoteTreeHooks::Say(made);
    return made ? TRUE : FALSE;
}

// "html" and "htm" files are HTML notes, "rtf" and "doc" rich text, the rest plain text;
// the extension is compared as written.
int TypeOfExtension(const CString& strName)
{
    int nDot = strName.ReverseFind('.');
    CString strExt = nDot < 0 ? CString() : strName.Mid(nDot);
    if (strExt == ".htm" || strExt == ".html")
        return 1;
    if (strExt == ".rtf" || strExt == ".doc")
        return 2;
    return 0;
}
}

void CMainFrame::AddImportedNote(const CString& strName, int nType, const CString& strText, BOOL bKeepNewSelected)
{
    CCheckedTreeCtrl* pTree = CLeftDlg::ShownTree();
    if (!pTree)
        return;
    XMLelement* pParent = ImportParent(*pTree);
    StoreActiveViewContent();
    if (InsertImportedNote(*pTree, pParent, strName, nType, strText, bKeepNewSelected) && bKeepNewSelected &&
        pParent) {
        pParent->RemoveProperty("expand");
        pParent->AddProperty("expand", "true");
    }
    CModelHooks::SetModified();
    g_pLeftDlg->RefreshCurrentFolder(TRUE);
}

void CMainFrame::ImportFile(const char* pszDefExt, const char* pszFilter, int nType)
{
    FocusPlainTextView();
    CString strPath;
    if (!CNoteTreeHooks::pfnAskOpenPath(strPath, pszDefExt, pszFilter))
        return;
    CString strText = CModelHooks::ReadTextFile(strPath);
    if (strText.IsEmpty())
        return;
    CString strName = GetFileNameFromPath(strPath);
    AddImportedNote(strName.Left(strName.GetLength() - 4), nType, strText, TRUE);
}

void CMainFrame::OnImportHtmlFile()
{
    ImportFile("*.htm", "Html files\0*.htm;*.html\0All files\0*.*\0\0", 1);
}

void CMainFrame::OnImportRtfFile()
{
    ImportFile("*.doc", "RichText files\0*.doc\0All files\0*.*\0\0", 2);
}

void CMainFrame::OnImportTextFile()
{
    ImportFile("*.txt", "Text files\0*.txt\0All files\0*.*\0\0", 0);
}

// Every file of the folder tree, and every sub-folder after its files, as a sub-note of
// the selected note, which stays selected; the tree is refilled once at the end.
void CMainFrame::OnImportFolder()
{
    CCheckedTreeCtrl* pTree = CLeftDlg::ShownTree();
    if (!pTree)
        return;
    CWinApp* pApp = AfxGetApp();
    CString strDirectory = pApp ? pApp->GetProfileString("CMainFrame", "OnImportFromFolder", "") : CString();
    if (!CNoteTreeHooks::pfnAskFolder(strDirectory, "Select a folder for import"))
        return;
    if (pApp)
        pApp->WriteProfileString("CMainFrame", "OnImportFromFolder", strDirectory);
    CStringArray aPaths;
    GetAllFilesInThisFolder(strDirectory, aPaths, TRUE, FALSE);
    XMLelement* pParent = ImportParent(*pTree);
    StoreActiveViewContent();
    for (int i = 0; i < aPaths.GetSize(); ++i) {
        CString strName = GetFileNameFromPath(aPaths[i]);
        if (!InsertImportedNote(*pTree, pParent, strName, TypeOfExtension(strName),
                                CModelHooks::ReadTextFile(aPaths[i]), false))
            break;
    }
    CModelHooks::SetModified();
    g_pLeftDlg->RefreshCurrentFolder(TRUE);
}

// The browser's history as one note of the selected note's type, a URL on each line.
void CMainFrame::OnImportIeHistory()
{
    CCheckedTreeCtrl* pTree = CLeftDlg::ShownTree();
    XMLelement* pNote = pTree ? pTree->GetSelectedNote() : nullptr;
    if (!pNote)
        return;
    CStringArray aUrls;
    CNoteTreeHooks::pfnGetUrlHistory(aUrls);
    CString strText;
    for (int i = 0; i < aUrls.GetSize(); ++i)
        strText += aUrls[i] + "\n";
    AddImportedNote("IE History", atoi(pNote->GetValue("type")), strText, TRUE);
}

// Binds the selected note's body to an outside file, or unbinds it (the body keeps the
// text it last held). A file under the document's folder is kept relative to it.
void CMainFrame::OnNoteVirtual()
{
    CCheckedTreeCtrl* pTree = CLeftDlg::ShownTree();
    XMLelement* pNote = pTree ? pTree->GetSelectedNote() : nullptr;
    CBaseContentNode* pBody = pNote ? pTree->GetCurrentFolder()->GetNoteBody(pNote) : nullptr;
    if (!pBody)
        return;
    // its body is its directory's body file, and the folder is read back from there
    if (CNoteStore(*pTree->GetCurrentFolder()).HoldsNotesOnDisk()) {
        CNoteTreeHooks::pfnShowInformation("A note of a shared folder cannot be made virtual.");
        return;
    }
    if (pNote->HasProperty("virtual_path")) {
        StoreActiveViewContent();
        pBody->Unlink();
        pNote->RemoveProperty("virtual_path");
        CModelHooks::SetModified();
        return;
    }
    CWinApp* pApp = AfxGetApp();
    CString strPath = pApp ? pApp->GetProfileString("CMainFrame", "OnNotesVirtual", "") : CString();
    int nFilter = pApp ? pApp->GetProfileInt("CMainFrame", "OnNotesVirtualExtNum", 8) : 8;
    CXMLTree* pFolder = nullptr;
    pNote = pTree->SelectedNoteAcrossBox([&](XMLelement&) { return CNoteTreeHooks::pfnAskVirtualPath(strPath, nFilter); },
                                         &pFolder);
    if (!pNote || !(pBody = pFolder->GetNoteBody(pNote)))
        return;
    strPath.MakeLower();
    if (pApp) {
        pApp->WriteProfileString("CMainFrame", "OnNotesVirtual", strPath);
        pApp->WriteProfileInt("CMainFrame", "OnNotesVirtualExtNum", nFilter);
    }
    CString strDocPath = g_pDoc ? g_pDoc->GetPathName() : CString();
    CString strFolder = GetFolderFromPath(strDocPath);
    strFolder.MakeLower();
    if (!strFolder.IsEmpty())
        strPath.Replace(strFolder, "");
    pNote->AddProperty("virtual_path", strPath);
    pBody->m_strFilePath = strPath;
    pBody->m_bLinked = 1;
    CModelHooks::SetModified();
    g_pLeftDlg->RefreshCurrentFolder(TRUE);
}

void CMainFrame::OnUpdateNoteVirtual(CCmdUI* pCmdUI)
{
    XMLelement* pNote = CLeftDlg::ShownTree() ? CLeftDlg::ShownTree()->GetSelectedNote() : nullptr;
    pCmdUI->Enable(pNote != nullptr);
    if (pNote)
        pCmdUI->SetCheck(pNote->HasProperty("virtual_path"));
}

void CMainFrame::OnFileMerge()
{
    if (!CLeftDlg::ShownTree() || !g_pSettings)
        return;
    CString strPath = g_pSettings->GetString("CMainFrame", "OnFileMerge", "Keywords");
    if (!CNoteTreeHooks::pfnAskOpenPath(strPath, "vlm", "Velmora files\0*.vlm\0All files\0*.*\0\0"))
        return;
    g_pSettings->WriteString("CMainFrame", "OnFileMerge", strPath);
    AppendFoldersOfFile(strPath, "File Merged and saved to ");
}

// The folders of another document after the open ones. The other file is read whole
// through its own storage first; a file that cannot be read changes nothing.
void CMainFrame::AppendFoldersOfFile(const CString& strPath, const char* pszDoneText)
{
    CCheckedTreeCtrl* pTree = CLeftDlg::ShownTree();
    if (!pTree)
        return;
    CString strError;
    BOOL bModified = g_pDoc && g_pDoc->IsModified();  // reading and dropping folders marks the document
    CDocumentFolderReader::EResult result;
    {
        CFolderList merged;  // whatever was read and not taken goes with it
        result = CDocumentFolderReader::Read(strPath, merged, strError);
        if (result == CDocumentFolderReader::kRead) {
            StoreActiveViewContent();
            pTree->GetFolders().AppendFoldersOf(merged);
        }
    }
    if (result != CDocumentFolderReader::kRead) {
        if (g_pDoc)
            g_pDoc->SetModifiedFlag(bModified);
        if (result == CDocumentFolderReader::kFailed)
            CNoteTreeHooks::pfnShowWarning(strError, "Error");
        return;
    }
    CNoteTreeHooks::pfnUpdateAutoCalendars();
    CDocumentHooks::pfnRefreshFolders();
    CModelHooks::SetModified();
    CNoteTreeHooks::pfnShowInformation(pszDoneText + strPath);
}
