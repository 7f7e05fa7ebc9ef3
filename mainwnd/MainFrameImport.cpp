// Files brought in as notes: one HTML, RTF or text file, or every file of a folder tree.
#include "mainwnd/MainFrame.h"
#include "app/FolderHelpers.h"
#include "app/VelmoraSettings.h"
#include "framework/WinApp.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"

namespace
{
CCheckedTreeCtrl* Tree()
{
    return g_pLeftDlg && g_pLeftDlg->m_tree.GetSafeHwnd() ? &g_pLeftDlg->m_tree : nullptr;
}

// The parent of imported notes: the selected note, else the tree's first one; NULL
// (the top level) in a folder without notes.
XMLelement* ImportParent(CCheckedTreeCtrl& tree)
{
    if (!tree.HasSelectedNote() && tree.GetRootItem())
        tree.SelectItem(tree.GetRootItem());
    return tree.GetSelectedNote();
}

XMLelement* InsertImportedNote(CCheckedTreeCtrl& tree, XMLelement* pParent, const CString& strName, int nType,
                               const CString& strText)
{
    int nIcon = g_pSettings ? g_pSettings->iDefIcon : 0;
    return tree.GetCurrentFolder()->InsertNote(strName, pParent, nullptr, nType, nIcon, strText, FALSE, FALSE, CString());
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
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree)
        return;
    XMLelement* pParent = ImportParent(*pTree);
    StoreActiveViewContent();
    XMLelement* pNote = InsertImportedNote(*pTree, pParent, strName, nType, strText);
    if (pNote && bKeepNewSelected) {
        if (pParent) {
            pParent->RemoveProperty("selected");
            pParent->RemoveProperty("expand");
            pParent->AddProperty("expand", "true");
        }
        pNote->AddProperty("selected", "true");
    }
    CModelHooks::SetModified();
    g_pLeftDlg->RefreshCurrentFolder(TRUE);
}

void CMainFrame::ImportFile(const char* pszDefExt, const char* pszFilter, int nType)
{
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
    CCheckedTreeCtrl* pTree = Tree();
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
        InsertImportedNote(*pTree, pParent, strName, TypeOfExtension(strName), CModelHooks::ReadTextFile(aPaths[i]));
    }
    CModelHooks::SetModified();
    g_pLeftDlg->RefreshCurrentFolder(TRUE);
}
