/*
 * Supplies the real message boxes, choosers, shell call and password check behind the function
 * pointers the note tools call. The pointers start on these functions and return to them on a
 * reset. The default icon picker chooses nothing, so a reset also drops a picker that the program
 * put in at start-up.
 */
#include "tools/NoteToolHooks.h"
#include <windows.h>
#include <shellapi.h>
#include "app/FileDialogHelpers.h"
#include "app/MessageBoxes.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "richtext/NoteEditView.h"
#include "toolkit/FileDialogST.h"

namespace
{
int AskOnceBox(const CString& strText, const CString& strKey, const CString& strCaption)
{
    return AskOnce(strText, strKey, strCaption);
}
int QuestionBox(const CString& strText) { return AskQuestion(strText); }
void InformationBox(const CString& strText, CWnd* pOwner) { ShowInformation(strText, pOwner); }
BOOL FileDialog(BOOL bOpen, CString& strPath, CWnd* pOwner)
{
    // The filter is a run of label and pattern pairs, each string ended by a zero and the whole
    // list by one more.
    static const char kFilter[] = "All files\0*.*\0\0";
    CFileDialogST dlg(bOpen, bOpen ? "*.*" : nullptr, strPath.IsEmpty() ? nullptr : (const char*)strPath,
                      OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, pOwner);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}
BOOL FolderPicker(CString& strFolder, const CString& strTitle)
{
    return BrowseForFolder(strFolder, strTitle, nullptr, nullptr);
}
BOOL ShellOpen(const CString& strPath)
{
    // ShellExecute reports success with a value above 32; smaller ones are error codes, such as 2
    // for a file not found.
    return (INT_PTR)::ShellExecuteA(nullptr, "open", strPath, nullptr, nullptr, SW_SHOWNORMAL) > 32;
}
BOOL NoIconPicker(int&, CWnd*) { return FALSE; }
CNoteToolHooks::EUnlock UnlockNote(CXMLTree& folder, XMLelement* pNote)
{
    using EUnlock = CNoteToolHooks::EUnlock;
    folder.ReadPasswordFromDisk(pNote);  // as its directory holds it now; a note in its place is read nothing of
    if (folder.OpensWithoutPasswordBox(pNote))
        return EUnlock::kOpen;
    const CHeldNote held(&folder, pNote);  // across the password box
    const BOOL bUnlocked = CNoteEditView::Unlock(pNote, &folder);
    // Checked before bUnlocked, because a note that went away under the password box must be
    // reported as gone whatever was typed, and pNote may not be used any more.
    if (!held.GetFolder() || held.Get() != pNote)
        return EUnlock::kGone;
    if (!bUnlocked)
        return EUnlock::kLocked;
    CFolderList* pFolders = CDocumentHooks::pfnGetFolders();
    // Only the note now on view in the current folder is loaded again; unlocking another one, for
    // instance during an export, leaves the view alone.
    if (pNote == folder.m_pCurrentNote && pFolders && pFolders->GetCurrentFolder() == &folder)
        CModelHooks::pfnLoadNoteInView(atoi(pNote->GetValue("type")), folder.m_pCurrentBody, pNote);
    return EUnlock::kOpen;
}
}

int (*CNoteToolHooks::pfnAskOnce)(const CString&, const CString&, const CString&) = AskOnceBox;
int (*CNoteToolHooks::pfnAskQuestion)(const CString&) = QuestionBox;
void (*CNoteToolHooks::pfnShowInformation)(const CString&, CWnd*) = InformationBox;
BOOL (*CNoteToolHooks::pfnChooseFile)(BOOL, CString&, CWnd*) = FileDialog;
BOOL (*CNoteToolHooks::pfnChooseFolder)(CString&, const CString&) = FolderPicker;
BOOL (*CNoteToolHooks::pfnShellOpen)(const CString&) = ShellOpen;
BOOL (*CNoteToolHooks::pfnPickIcon)(int&, CWnd*) = NoIconPicker;
CNoteToolHooks::EUnlock (*CNoteToolHooks::pfnUnlockNote)(CXMLTree&, XMLelement*) = UnlockNote;

const char* CNoteToolHooks::LockedNoteText()
{
    return CNoteEditView::kLockedText;
}

// Must name the same defaults as the definitions above; a hook left out here would keep its
// replacement after a reset.
void CNoteToolHooks::ResetToDefaults()
{
    pfnAskOnce = AskOnceBox;
    pfnAskQuestion = QuestionBox;
    pfnShowInformation = InformationBox;
    pfnChooseFile = FileDialog;
    pfnChooseFolder = FolderPicker;
    pfnShellOpen = ShellOpen;
    pfnPickIcon = NoIconPicker;
    pfnUnlockNote = UnlockNote;
}
