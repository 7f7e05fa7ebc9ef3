// Notes carried out of the document: the selected note or the view's selection into an
// HTML, RTF or text file or a mail, the current folder into a document file of its own or
// a mail, the whole document into a mail.
#include "mainwnd/MainFrame.h"
#include "app/FolderHelpers.h"
#include "app/NoteMail.h"
#include "editors/TextView.h"
#include "framework/CmdUI.h"
#include "framework/WaitCursor.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "tools/InterchangeFiles.h"
#include "tools/NoteToolHooks.h"

namespace
{
// Label and pattern pairs, each ended by a null. The literal's own terminator adds the second null
// that closes the list, so these must stay char arrays: a CString made from one would stop at the
// first label.
const char kHtmlFilter[] = "HTML files\0*.htm;*.html\0All files\0*.*\0";
const char kRtfFilter[] = "RichText files\0*.doc\0All files\0*.*\0";
const char kTextFilter[] = "Text files\0*.txt\0All files\0*.*\0";


XMLelement* SelectedNote()
{
    return CLeftDlg::ShownTree() ? CLeftDlg::ShownTree()->GetSelectedNote() : nullptr;
}

BOOL AskSavePath(CString& strPath, const char* pszDefExt, const char* pszFilter)
{
    // FALSE asks for a file to save to; a FALSE result means no path was chosen and the caller
    // stops.
    return CNoteTreeHooks::pfnAskFile(FALSE, strPath, pszDefExt, pszFilter, nullptr);
}

// The program's temporary folder as a full path, made when missing: the mail program gets it.
CString TempFolder()
{
    CString strFolder = CDocumentHooks::pfnGetTempFolder();
    char szFull[MAX_PATH * 2] = "";
    DWORD n = ::GetFullPathNameA(strFolder, sizeof szFull, szFull, nullptr);
    // On success the result is the length without the null; for a buffer too small it is the size
    // needed, and on failure 0. In the last two cases the path stays as the hook gave it.
    if (n > 0 && n < sizeof szFull)
        strFolder = szFull;
    ::CreateDirectoryA(strFolder, nullptr);
    // Callers append a file name directly, so the hook's path has to end in a backslash, which
    // GetFullPathNameA keeps.
    return strFolder;
}

BOOL HasCurrentFolder()
{
    // The document is tested as well because the callers go on to use g_pDoc without a check.
    return CLeftDlg::ShownTree() && CLeftDlg::ShownTree()->GetCurrentFolder() && g_pDoc;
}
}

const char CMainFrame::kDocumentFilter[] = "Velmora files\0*.vlm\0All files\0*.*\0";

void CMainFrame::FocusPlainTextView()
{
    CTextView* pText = dynamic_cast<CTextView*>(g_pActiveView);
    // An editor that already has the focus keeps its selection; otherwise the caret goes to the
    // start with nothing selected.
    if (pText && !AfxHasFocusWithin(pText->GetSafeHwnd())) {
        pText->SetFocus();
        pText->SetSel(0, 0);
    }
}

// TRUE means the note was found and is open, not that there is text. Callers store the view's
// content first, since the body is read from the folder.
BOOL CMainFrame::GetSelectedNoteText(BOOL bStoredRichText, CString& strText)
{
    if (!SelectedNote()) {
        CNoteTreeHooks::pfnShowWarning("Select item for export!", "Error");
        return FALSE;
    }
    CXMLTree* pFolder = CLeftDlg::ShownTree()->GetCurrentFolder();
    XMLelement* pNote = CLeftDlg::ShownTree()->SelectedNoteAcrossBox(
        [&](XMLelement& note) {
            // Copied before unlocking, because a note reported as gone can no longer be asked for
            // its name.
            const CString strName = note.GetValue("name");
            const CNoteToolHooks::EUnlock unlock = CNoteToolHooks::pfnUnlockNote(*pFolder, &note);
            if (unlock == CNoteToolHooks::EUnlock::kGone)
                CNoteTreeHooks::pfnShowInformation(CHeldNote::NotFoundText(strName));
            return unlock == CNoteToolHooks::EUnlock::kOpen;
        },
        &pFolder);
    if (!pNote)
        return FALSE;
    int nType = atoi(pNote->GetValue("type"));
    strText.Empty();
    // Types 0 and 1 give their stored body. Type 2 gives its stored rich text only on request,
    // otherwise the plain text of the active view's window. Other types leave the text empty.
    if (nType == 0 || nType == 1 || (nType == 2 && bStoredRichText)) {
        strText = pFolder->ReadNoteBody(pNote);
    } else if (nType == 2 && g_pActiveView) {
        g_pActiveView->GetWindowText(strText);
    }
    return TRUE;
}

CString CMainFrame::GetViewSelectedText()
{
    return CNoteViews::GetSelectedText();
}

// The note is looked for before the file is made, so a missing one leaves any file as it was.
void CMainFrame::ExportNote(const char* pszDefExt, const char* pszFilter, BOOL bStoredRichText)
{
    FocusPlainTextView();
    CString strPath, strText;
    if (!AskSavePath(strPath, pszDefExt, pszFilter))
        return;
    // Without this the file would lack what was typed since the note was last stored.
    StoreActiveViewContent();
    if (GetSelectedNoteText(bStoredRichText, strText))
        WriteExportFile(strPath, strText);
}

void CMainFrame::ExportSelection(const char* pszDefExt, const char* pszFilter)
{
    CString strPath;
    if (!AskSavePath(strPath, pszDefExt, pszFilter))
        return;
    StoreActiveViewContent();
    WriteExportFile(strPath, GetViewSelectedText());
}

void CMainFrame::OnExportNoteHtml() { ExportNote("htm", kHtmlFilter, FALSE); }
// The one export that asks for stored rich text; the other two give a type 2 note as the plain
// text of its window.
void CMainFrame::OnExportNoteRtf() { ExportNote("doc", kRtfFilter, TRUE); }
void CMainFrame::OnExportNoteText() { ExportNote("txt", kTextFilter, FALSE); }
void CMainFrame::OnExportSelectionHtml() { ExportSelection("htm", kHtmlFilter); }
void CMainFrame::OnExportSelectionRtf() { ExportSelection("doc", kRtfFilter); }
void CMainFrame::OnExportSelectionText() { ExportSelection("txt", kTextFilter); }

void CMainFrame::OnExportFolderToFile()
{
    CString strPath;
    // The folder is checked first, so no file dialog opens when there is nothing to export.
    if (!HasCurrentFolder() || !AskSavePath(strPath, "vlm", kDocumentFilter))
        return;
    StoreActiveViewContent();
    if (g_pDoc->SaveCopyAs(strPath, TRUE))
        CNoteTreeHooks::pfnShowInformation("Export is complete.");
}

BOOL CMainFrame::SaveBeforeExport()
{
    StoreActiveViewContent();
    CDocument* pDoc = GetActiveDocument();
    if (!pDoc)
        return FALSE;
    // A document with a path is saved there without a question; an untitled one asks for a path,
    // and cancelling ends the export.
    if (!pDoc->GetPathName().IsEmpty())
        return pDoc->OnSaveDocument(pDoc->GetPathName());
    CString strPath;
    return CNoteTreeHooks::pfnAskFile(FALSE, strPath, "vlm", kDocumentFilter, pDoc->GetTitle()) &&
           pDoc->DoSave(strPath);
}

BOOL CMainFrame::MailFile(const CString& strSubject, const CString& strBody, const CString& strAttachment)
{
    CString strError;
    if (CNoteMail::Send(strSubject, strBody, strAttachment, strError))
        return TRUE;
    // Send may fail without an error text; then no box is shown, but the caller still gets FALSE.
    if (!strError.IsEmpty())
        CNoteTreeHooks::pfnShowWarning("The mail was not sent: " + strError, "Error");
    return FALSE;
}

BOOL CMainFrame::MailZipped(const CString& strSubject, const CString& strBody, const CString& strPath)
{
    CString strZip, strError;
    // Failures to zip are shown here and failures to send in MailFile, so callers need no message
    // of their own.
    if (!CNoteMail::ZipFile(strPath, strZip, strError)) {
        CNoteTreeHooks::pfnShowWarning(strError, "Error");
        return FALSE;
    }
    return MailFile(strSubject, strBody, strZip);
}

void CMainFrame::OnZipMailFile()
{
    CWaitCursor wait;
    if (!SaveBeforeExport())
        return;
    // Read after the save, since an untitled document gets its path only there.
    CString strPath = GetActiveDocument()->GetPathName();
    CString strCopy = TempFolder() + GetFileNameFromPath(strPath);
    // FALSE lets the copy replace one left by an earlier mailing of the same file name.
    if (!::CopyFileA(strPath, strCopy, FALSE)) {
        CNoteTreeHooks::pfnShowWarning("The document cannot be copied to\n" + strCopy, "Error");
        return;
    }
    MailZipped(strPath, strPath, strCopy);
}

void CMainFrame::OnZipMailFolder()
{
    CWaitCursor wait;
    if (!HasCurrentFolder())
        return;
    StoreActiveViewContent();
    CString strCopy = TempFolder() + "Folder.vlm";
    // The steps run in order and stop at the first failure, so the message appears only when the
    // folder was both written and mailed.
    if (g_pDoc->SaveCopyAs(strCopy, TRUE) && MailZipped(g_pDoc->GetPathName(), g_pDoc->GetPathName(), strCopy))
        CNoteTreeHooks::pfnShowInformation("Export and e-mail is complete.");
}

// A mailed file is named by what it holds: a rich-text note's RTF goes out as "rtf", a
// selection (plain text) as "txt".
void CMainFrame::MailNote(BOOL bSelection, BOOL bZip)
{
    XMLelement* pNote = SelectedNote();
    if (!pNote)
        return;
    StoreActiveViewContent();
    int nType = atoi(pNote->GetValue("type"));
    CString strText, strExtension = "txt";
    // The second condition does the reading: it fills strText and ends the command on failure. A
    // zipped type 2 note thus becomes stored RTF named "rtf", while an unzipped one is plain text.
    if (bSelection)
        strText = GetViewSelectedText();
    else if (!GetSelectedNoteText(bZip && nType == 2, strText))
        return;
    else if (bZip && nType == 1)
        strExtension = "html";
    else if (bZip && nType == 2)
        strExtension = "rtf";
    CString strName = pNote->GetValue("name");
    // Unzipped, the text itself is the mail's body and the empty string means no attachment.
    if (!bZip) {
        MailFile(strName, strText, CString());
        return;
    }
    // For example "Notes.txt" for a selection and "Note.html" for a zipped type 1 note.
    CString strFile = TempFolder() + (bSelection ? "Notes." : "Note.") + strExtension;
    if (WriteExportFile(strFile, strText))
        MailZipped(strName, strFile, strFile);
}

void CMainFrame::OnMailNoteZip() { MailNote(FALSE, TRUE); }
void CMainFrame::OnMailNoteText() { MailNote(FALSE, FALSE); }
void CMainFrame::OnMailSelectionZip() { MailNote(TRUE, TRUE); }
void CMainFrame::OnMailSelectionText() { MailNote(TRUE, FALSE); }

void CMainFrame::OnUpdateSelectionCommand(CCmdUI* pCmdUI)
{
    // The selected text is fetched anew at each update, so the items follow the selection.
    pCmdUI->Enable(!GetViewSelectedText().IsEmpty());
}
