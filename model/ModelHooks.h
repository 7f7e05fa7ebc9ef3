// Hooks through which the note model reaches the document, the views, the
// dialogs and the settings without depending on them. Every hook has a
// harmless default; the document, the views and the application set them when
// they start.
#pragma once

#include "framework/String.h"

class CBaseContentNode;
class CXMLTree;
class XMLelement;

class CModelHooks
{
public:
    static void (*pfnSetModified)();          // CVelmoraDoc::SetModifiedFlag(TRUE)
    static CString (*pfnGetDocumentPath)();   // path name of the open document, empty when never saved
    static int (*pfnGetDefaultIcon)();        // the settings' iDefIcon
    static BOOL (*pfnUseStandardTreeIcons)(); // the settings' m_bStandartTreeIcon
    // LoadFromNode of the current view for a note of type 0, 1 or 2; FALSE when
    // no view of that type is shown.
    static BOOL (*pfnLoadNoteInView)(int nType, CBaseContentNode* pBody, XMLelement* pNote);
    // HtmlToPlainText (kind 1) or RtfToPlainText (kind 2) through the advanced
    // find dialog's controls; FALSE while that dialog does not exist.
    static BOOL (*pfnBodyToPlainText)(int nKind, const CString& strText, CString& strPlain);
    // The current editor view's window text and line count.
    static void (*pfnGetViewText)(CString& strText, int& nLines);
    // Rich text as plain text; FALSE when nothing can convert it.
    static BOOL (*pfnRichTextToPlain)(const CString& strRtf, CString& strText);
    // Runs the statistics dialog, which shows "Stat.html" of the program folder.
    static void (*pfnShowNoteStatistics)();
    // A warning for the user: a message box unless a test catches it.
    static void (*pfnShowWarning)(const CString& strText);
    // Reads a shared folder's notes again from its directory (CXMLTree::ReloadSharedFolder),
    // through the note tree when it shows them.
    static void (*pfnRereadSharedFolder)(CXMLTree* pFolder);

    static void SetModified() { pfnSetModified(); }
    static CString GetDocumentPath() { return pfnGetDocumentPath(); }
    static int GetDefaultIcon() { return pfnGetDefaultIcon(); }
    static BOOL UseStandardTreeIcons() { return pfnUseStandardTreeIcons(); }

    // Whole-file text, byte for byte: the empty text when the file cannot be read, and when
    // it is larger than a note holds (MaxNoteTextBytes), which pfnShowWarning tells; *pbRead
    // says whether the file was read. Neither reads nor writes a file of a shared folder
    // through a link (CShareLinks::Open): the file checked is the file read or written.
    static CString ReadTextFile(const CString& strPath, BOOL* pbRead = nullptr);
    // The file is larger than a note holds: ReadTextFile would refuse it. Nothing is said.
    static BOOL IsTooLargeToRead(const CString& strPath);
    static BOOL WriteTextFile(const CString& strPath, const CString& strText);

    static void ResetToDefaults();
};
