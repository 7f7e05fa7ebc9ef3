// Hooks through which the document reaches the windows it does not own: the
// progress window, the tray icon, the note views, the note tree and the
// passphrase dialog. Every hook has a harmless default; the windows set them
// when they are created.
#pragma once

#include <windows.h>
#include "framework/String.h"

class CArchive;
class CDocOptions;
class CFolderList;
class CRichEditView;
class CXMLTree;

class CDocumentHooks
{
public:
    static void (*pfnShowProgress)(BOOL bShow);
    static void (*pfnSetProgressText)(const CString& strText);
    static void (*pfnSetProgressPos)(int nPos);
    static void (*pfnShowTrayIcon)(HICON hIcon);
    // The current HTML, source or rich-text view writes its text into the
    // folder's current note; FALSE when no such view is shown.
    static BOOL (*pfnStoreViewNote)(CXMLTree* pFolder);
    // The current note view holds something its note does not yet.
    static BOOL (*pfnViewHoldsEdits)();
    // An edit the view's note cannot take is said once; a save or a close says it again.
    static void (*pfnRetellUnstorableEdit)();
    // After a new document or a load: empty the plain-text view, refill the
    // note tree and rebuild the folder tabs.
    static void (*pfnRefreshFolders)();
    // The passphrase dialog; FALSE when the user cancels.
    static BOOL (*pfnAskPassphrase)(CString& strPassphrase);
    static void (*pfnShowMessage)(const CString& strText, const CString& strCaption);
    // A warning with OK and Cancel; TRUE for OK.
    static BOOL (*pfnAskToGoOn)(const CString& strText);
    // Folder of "Content.all", "Content.all.zip" and "customicon.ico", with a final backslash.
    static CString (*pfnGetTempFolder)();
    // The open folders: the note tree's, or the document's own until it exists.
    static CFolderList* (*pfnGetFolders)();
    // The "Contents" stream in either direction: through the note tree once it owns
    // the folders (a load then refills it), else straight through the folders.
    static void (*pfnSerializeContents)(CArchive& ar, BYTE bReplace, const CString& strName, BOOL bExportCurrent);
    // The rich-text view when it is the current view, else NULL.
    static CRichEditView* (*pfnGetRichTextView)();
    // The rich-text option set nSet; NULL while there are no options.
    static CDocOptions* (*pfnGetDocOptions)(int nSet);
    // The rich-text view re-wraps its text after its word-wrap mode changed.
    static void (*pfnWrapChanged)(CRichEditView* pView);
    // Whether the rich-text view has put off telling the document's items of its changes.
    static BOOL (*pfnItemUpdatePending)(CRichEditView* pView);

    static void ResetToDefaults();
};
