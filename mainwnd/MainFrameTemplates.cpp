// Insert > Template: folders, notes and selected text kept as files under "Templates\" of the
// program folder, and the word before the caret expanded into a keyword template (Ctrl+Down).
#include "mainwnd/MainFrame.h"
#include "app/ClipboardHelpers.h"
#include "app/FolderHelpers.h"
#include "app/Translator.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "editors/TextView.h"
#include "framework/CmdUI.h"
#include "framework/RichEditCtrl.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/ModelHooks.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "resources/resource.h"
#include "richtext/RTFView.h"
#include "tools/InterchangeFiles.h"

namespace
{
const char kTemplateFilter[] = "All files\0*.*\0RTF files\0*.rtf\0HTML files\0*.html\0Text files\0*.txt\0";

// "Templates\", then the sub-folder, in the program folder; both made when missing.
CString TemplateFolder(const char* pszSub)
{
    CString strFolder = GetAppFolder() + "Templates\\";
    ::CreateDirectoryA(strFolder, nullptr);
    strFolder += pszSub;
    ::CreateDirectoryA(strFolder, nullptr);
    return strFolder;
}

XMLelement* SelectedNote()
{
    return g_pLeftDlg && g_pLeftDlg->m_tree.GetSafeHwnd() ? g_pLeftDlg->m_tree.GetSelectedNote() : nullptr;
}

// The template file's text with its line ends made CR LF once; FALSE on Cancel.
BOOL AskTemplateText(CString& strPath, CString& strText)
{
    if (!CNoteTreeHooks::pfnAskFile(TRUE, strPath, "*", kTemplateFilter, nullptr))
        return FALSE;
    strText = NormalizeLineEnds(CModelHooks::ReadTextFile(strPath));
    return TRUE;
}

// "txt" is plain text, "htm" HTML, "doc" rich text, as written; any other is plain text.
int TypeOfTemplate(const CString& strPath)
{
    CString strExtension = GetFileExtension(GetFileNameFromPath(strPath));
    return strExtension == "htm" ? 1 : strExtension == "doc" ? 2 : 0;
}

// The word before the rich edit's selection end, up to a blank, a line end or the start of
// the text, is selected.
CString SelectWordBeforeCaret(CWnd& view)
{
    CHARRANGE cr = {};
    view.SendMessage(EM_EXGETSEL, 0, (LPARAM)&cr);
    long nStart = cr.cpMax;
    CString strWord;
    while (nStart > 0) {
        CString strChar = CRichEditCtrl::GetTextRange(view.GetSafeHwnd(), nStart - 1, nStart);
        if (strChar.IsEmpty() || strChar == " " || strChar == "\r" || strChar == "\n")
            break;
        strWord = strChar + strWord;
        --nStart;
    }
    cr.cpMin = nStart;
    view.SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr);
    return strWord;
}
}

void CMainFrame::OnSaveFolderTemplate()
{
    CString strPath;
    CString strInitial = TemplateFolder("Folder\\") + "Template.vlm";
    if (!g_pDoc || !CNoteTreeHooks::pfnAskFile(FALSE, strPath, "vlm", kDocumentFilter, strInitial))
        return;
    StoreActiveViewContent();
    if (g_pDoc->SaveCopyAs(strPath, TRUE))
        CNoteTreeHooks::pfnShowInformation("Export is complete.");
}

void CMainFrame::SaveNoteTemplate(int nType)
{
    static const struct
    {
        const char* pszName;
        const char* pszDefExt;
        const char* pszFilter;
    } kRows[] = {
        { "Note.txt", "txt", "All files\0*.*\0Text files\0*.txt\0" },
        { "Note.html", "html", "HTML files\0*.htm;*.html\0All files\0*.*\0" },
        { "Note.doc", "doc", "RichText files\0*.doc\0All files\0*.*\0" },
    };
    if (nType < 0 || nType > 2)
        return;
    CString strPath;
    CString strInitial = TemplateFolder("Note\\") + kRows[nType].pszName;
    if (!CNoteTreeHooks::pfnAskFile(FALSE, strPath, kRows[nType].pszDefExt, kRows[nType].pszFilter, strInitial))
        return;
    StoreActiveViewContent();
    CString strText = GetViewSelectedText();
    if (strText.IsEmpty() && !GetSelectedNoteText(nType == 2, strText))
        return;
    WriteExportFile(strPath, strText);
}

void CMainFrame::OnSaveNoteTemplate()
{
    if (XMLelement* pNote = SelectedNote()) {
        StoreActiveViewContent();
        SaveNoteTemplate(atoi(pNote->GetValue("type")));
    }
}

void CMainFrame::OnSaveSelectionTemplate()
{
    if (XMLelement* pNote = SelectedNote())
        SaveNoteTemplate(atoi(pNote->GetValue("type")));
}

void CMainFrame::OnInsertNoteTemplate()
{
    StoreActiveViewContent();
    CString strPath, strText;
    if (!AskTemplateText(strPath, strText) || strText.IsEmpty())
        return;
    CString strName = GetFileNameFromPath(strPath);
    AddImportedNote(strName.Left(strName.GetLength() - 4), TypeOfTemplate(strPath), strText, TRUE);
}

// A folder template's folders are appended as a merge appends them.
void CMainFrame::OnInsertFolderTemplate()
{
    StoreActiveViewContent();
    CString strPath;
    CString strInitial = TemplateFolder("Folder\\") + "Template.vlm";
    if (CNoteTreeHooks::pfnAskFile(TRUE, strPath, "vlm", kDocumentFilter, strInitial))
        AppendFoldersOfFile(strPath, "File Insert and saved to ");
}

// The text reaches the view as a paste, after this handler has returned.
void CMainFrame::OnInsertSelectionTemplate()
{
    CString strPath, strText;
    if (!AskTemplateText(strPath, strText))
        return;
    CopyTextToClipboard(strText, m_hWnd);
    PostMessage(WM_COMMAND, ID_EDIT_PASTE);
}

// An Insert row is on while its templates folder holds an entry: "Folder\" for folder
// templates, "Note\" for the note and text templates.
void CMainFrame::OnUpdateInsertTemplate(CCmdUI* pCmdUI)
{
    const char* pszSub = pCmdUI->m_nID == 35189 ? "Folder\\*" : "Note\\*";
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(GetAppFolder() + "Templates\\" + pszSub, &data);
    BOOL bEntry = FALSE;
    if (hFind != INVALID_HANDLE_VALUE) {
        do
            bEntry = strcmp(data.cFileName, ".") != 0 && strcmp(data.cFileName, "..") != 0;
        while (!bEntry && ::FindNextFileA(hFind, &data));
        ::FindClose(hFind);
    }
    pCmdUI->Enable(bEntry);
}

// The word before the caret becomes the text of the template with that key (matched as
// written); without one the user may open the templates editor.
void CMainFrame::OnInsertTemplate()
{
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    int nMode = g_pSettings ? g_pSettings->m_iCurrentView : -1;
    if (!pApp || !g_pActiveView)
        return;
    if (nMode == CNoteViews::kTextMode) {
        if (CTextView* pText = dynamic_cast<CTextView*>(g_pActiveView))
            pText->InsertTemplate();
        return;
    }
    if (nMode != CNoteViews::kRtfMode || !g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)))
        return;
    CString strWord = SelectWordBeforeCaret(*g_pActiveView);
    if (CVelmoraTemplate* pTemplate = pApp->FindTemplate(strWord))
        static_cast<CRTFView*>(g_pActiveView)->InsertText(pTemplate->m_strText);
    else if (CNoteTreeHooks::pfnAskOnce(TranslateText("Template not found! Do you want edit templates?"), "Velmora",
                                        "Question") == IDYES)
        SendMessage(WM_COMMAND, 35368);
}
