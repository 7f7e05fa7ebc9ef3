// Hooks through which the note model reaches the document and the settings
// without depending on them. Every hook has a harmless default; the document
// (and the application, for the settings) set them when they start.
#pragma once

#include "framework/String.h"

class CModelHooks
{
public:
    static void (*pfnSetModified)();          // CVelmoraDoc::SetModifiedFlag(TRUE)
    static CString (*pfnGetDocumentPath)();   // path name of the open document, empty when never saved
    static int (*pfnGetDefaultIcon)();        // the settings' iDefIcon
    static BOOL (*pfnUseStandardTreeIcons)(); // the settings' m_bStandartTreeIcon

    static void SetModified() { pfnSetModified(); }
    static CString GetDocumentPath() { return pfnGetDocumentPath(); }
    static int GetDefaultIcon() { return pfnGetDefaultIcon(); }
    static BOOL UseStandardTreeIcons() { return pfnUseStandardTreeIcons(); }

    // Whole-file text through the file handle, byte for byte: the empty text
    // when the file cannot be read. (The application base's shared-mode text
    // files, until the model can reach them.)
    static CString ReadTextFile(const CString& strPath);
    static BOOL WriteTextFile(const CString& strPath, const CString& strText);

    static void ResetToDefaults();
};
