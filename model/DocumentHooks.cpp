/*
 * Gives each hook a default so that document code can call it without a null check, even when no
 * window exists. Defaults either do nothing, report that nothing is there, or fall back on message
 * boxes, the application's temporary folder and a folder list kept here. Windows replace single
 * hooks by assignment, and ResetToDefaults puts the whole set back. The pointers are shared by the
 * whole program.
 */
#include "model/DocumentHooks.h"
#include "app/BasedApp.h"
#include "app/MessageBoxes.h"
#include "model/FolderList.h"

namespace
{
void NoProgressShown(BOOL) {}
void NoProgressText(const CString&) {}
void NoProgressPos(int) {}
void NoTrayIcon(HICON) {}
BOOL NoViewNote(CXMLTree*) { return FALSE; }
BOOL NoViewEdits() { return FALSE; }
void NoRetelling() {}
void NoFolderWindows() {}
// FALSE reads as a cancelled dialog, so CDocumentFolderReader::Read returns kCancelled for an
// encrypted file.
BOOL NoPassphrase(CString&) { return FALSE; }
void WarningBox(const CString& strText, const CString& strCaption) { ShowWarning(strText, strCaption); }

CRichEditView* NoRichTextView() { return NULL; }
CDocOptions* NoDocOptions(int) { return NULL; }
void NoWrapChange(CRichEditView*) {}
BOOL NoItemUpdatePending(CRichEditView*) { return FALSE; }

CString ProgramTempFolder()
{
    // Without an application object the folder is empty, and file names appended to it become
    // relative paths.
    return g_pBasedApp ? g_pBasedApp->GetTempFolder() : CString();
}

CFolderList* DocumentFolders()
{
    // Created on the first call and kept until the program ends, so callers share one list and the
    // pointer stays valid. ResetToDefaults does not empty it.
    static CFolderList folders;
    return &folders;
}

void SerializeFolderList(CArchive& ar, BYTE bReplace, const CString& strName, BOOL bExportCurrent)
{
    // Asks the hook at each call instead of using DocumentFolders directly, so replacing
    // pfnGetFolders also redirects the serialization.
    CDocumentHooks::pfnGetFolders()->SerializeFolders(ar, bReplace, strName, bExportCurrent);
}
}

void (*CDocumentHooks::pfnShowProgress)(BOOL) = NoProgressShown;
void (*CDocumentHooks::pfnSetProgressText)(const CString&) = NoProgressText;
void (*CDocumentHooks::pfnSetProgressPos)(int) = NoProgressPos;
void (*CDocumentHooks::pfnShowTrayIcon)(HICON) = NoTrayIcon;
BOOL (*CDocumentHooks::pfnStoreViewNote)(CXMLTree*) = NoViewNote;
BOOL (*CDocumentHooks::pfnViewHoldsEdits)() = NoViewEdits;
void (*CDocumentHooks::pfnRetellUnstorableEdit)() = NoRetelling;
void (*CDocumentHooks::pfnRefreshFolders)() = NoFolderWindows;
BOOL (*CDocumentHooks::pfnAskPassphrase)(CString&) = NoPassphrase;
void (*CDocumentHooks::pfnShowMessage)(const CString&, const CString&) = WarningBox;
BOOL (*CDocumentHooks::pfnAskToGoOn)(const CString&) = AskToGoOn;
CString (*CDocumentHooks::pfnGetTempFolder)() = ProgramTempFolder;
CFolderList* (*CDocumentHooks::pfnGetFolders)() = DocumentFolders;
void (*CDocumentHooks::pfnSerializeContents)(CArchive&, BYTE, const CString&, BOOL) = SerializeFolderList;
CRichEditView* (*CDocumentHooks::pfnGetRichTextView)() = NoRichTextView;
CDocOptions* (*CDocumentHooks::pfnGetDocOptions)(int) = NoDocOptions;
void (*CDocumentHooks::pfnWrapChanged)(CRichEditView*) = NoWrapChange;
BOOL (*CDocumentHooks::pfnItemUpdatePending)(CRichEditView*) = NoItemUpdatePending;

void CDocumentHooks::ResetToDefaults()
{
    // Repeats the initial values above; a new hook must be entered in both places, or a reset
    // would leave it pointing at its window's function.
    pfnShowProgress = NoProgressShown;
    pfnSetProgressText = NoProgressText;
    pfnSetProgressPos = NoProgressPos;
    pfnShowTrayIcon = NoTrayIcon;
    pfnStoreViewNote = NoViewNote;
    pfnViewHoldsEdits = NoViewEdits;
    pfnRetellUnstorableEdit = NoRetelling;
    pfnRefreshFolders = NoFolderWindows;
    pfnAskPassphrase = NoPassphrase;
    pfnShowMessage = WarningBox;
    pfnAskToGoOn = AskToGoOn;
    pfnGetTempFolder = ProgramTempFolder;
    pfnGetFolders = DocumentFolders;
    pfnSerializeContents = SerializeFolderList;
    pfnGetRichTextView = NoRichTextView;
    pfnGetDocOptions = NoDocOptions;
    pfnWrapChanged = NoWrapChange;
    pfnItemUpdatePending = NoItemUpdatePending;
}
