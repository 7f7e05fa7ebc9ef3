#pragma once
// Hooks through which the note tree and the note views reach the windows and
// dialogs around them: the frame's bars, the format bar, the left pane and the
// small dialogs. Every hook has a harmless default; the frame and the left pane
// set them when they are created.
#include "framework/String.h"
#include "framework/StringArray.h"
#include "model/NoteStore.h"

class CWnd;

class CNoteTreeHooks
{
public:
    // Shows the bars of a view mode (0, 1, 2 or 6) and hides the others.
    static void (*pfnShowViewBars)(int nMode);
    // Shows or hides the format bar and the ruler (a note shown locked hides them).
    static void (*pfnShowFormatBars)(BOOL bShow);
    // The format bar applies its zoom to the rich-text view.
    static void (*pfnApplyZoom)();
    static void (*pfnRedrawLeftPane)();
    // The left pane brings its auto-calendar folders up to date.
    static void (*pfnUpdateAutoCalendars)();
    // The note-type picker: TRUE and the chosen type (0, 1, 2), or FALSE on Cancel.
    static BOOL (*pfnAskNoteType)(int& nType);
    // The text dialog of the template (IDD_INPUT_TEXT, IDD_INPUT_PASSWORD or
    // IDD_INPUT_STRING) with the caption, starting with strText: TRUE and the
    // typed text after OK, FALSE after Cancel.
    static BOOL (*pfnAskText)(CString& strText, const CString& strCaption, UINT nIDTemplate, CWnd* pParent);
    // The ask-once question: IDYES or IDNO.
    static int (*pfnAskOnce)(const CString& strText, const CString& strKey, const CString& strCaption);
    static void (*pfnShowInformation)(const CString& strText);
    // The save dialog with the default extension and one filter ("Text files",
    // "*.txt"): TRUE and the chosen path, FALSE on Cancel.
    static BOOL (*pfnAskSavePath)(CString& strPath, const char* pszDefExt, const char* pszFilterName,
                                  const char* pszPattern);
    static void (*pfnShowWarning)(const CString& strText, const CString& strCaption);
    // The open dialog with the default extension and the filter pairs ("name\0pattern\0...\0"):
    // TRUE and the chosen path, FALSE on Cancel.
    static BOOL (*pfnAskOpenPath)(CString& strPath, const char* pszDefExt, const char* pszFilter);
    // The open or save dialog (with the overwrite question) with the default extension, the filter
    // pairs and the initial name (none when NULL): TRUE and the chosen path, FALSE on Cancel.
    static BOOL (*pfnAskFile)(BOOL bOpen, CString& strPath, const char* pszDefExt, const char* pszFilter,
                              const char* pszInitialName);
    // The folder browser with the title, starting at strDirectory: TRUE and the chosen folder.
    static BOOL (*pfnAskFolder)(CString& strDirectory, const char* pszTitle);
    // The colour dialog opened on clr: TRUE and the chosen colour, FALSE on Cancel.
    static BOOL (*pfnPickColor)(COLORREF& clr);
    // The save dialog of a virtual note's file, starting at strPath with the filter index:
    // TRUE with the chosen path and index, FALSE on Cancel.
    static BOOL (*pfnAskVirtualPath)(CString& strPath, int& nFilterIndex);
    // The browser's visited URLs, appended to the list; FALSE when they cannot be listed.
    static BOOL (*pfnGetUrlHistory)(CStringArray& aUrls);

    // The note store's answer told the user: gone and refused as information, failed as a warning.
    static void Say(const CNoteStore::Answer& answer) { CNoteStore::Say(answer, pfnShowInformation, pfnShowWarning); }

    static void ResetToDefaults();
};
