/*
 * Lets the note tree ask questions, show messages and refresh bars through replaceable function
 * pointers instead of calling dialogs or the frame directly. Each pointer starts on a local
 * default: the refreshes do nothing, while the questions and messages open boxes. The defaults
 * that run DoModal here return FALSE on cancel and leave the caller's variable as it was, so it
 * counts as an answer only after TRUE.
 */
#include "mainwnd/NoteTreeHooks.h"
#include "app/FileDialogHelpers.h"
#include "app/MessageBoxes.h"
#include "framework/WinApp.h"
#include "toolkit/BaseInputStringDlg.h"
#include "toolkit/FileDialogST.h"
#include "tools/SelectViewDocDlg.h"

#include <windows.h>
#include <string>

namespace
{
// Empty bodies rather than null pointers, so these hooks can be called without a check before
// anything is installed.
void NoBars(int) {}
void NoFormatBars(BOOL) {}
void NoWindow() {}
BOOL NoteTypeDialog(int& nType)
{
    CSelectViewDocDlg dlg;
    // The incoming type is the dialog's starting choice, which is how ChooseNoteType proposes a
    // default.
    dlg.m_nType = nType;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    nType = dlg.m_nType;
    return TRUE;
}
BOOL TextDialog(CString& strText, const CString& strCaption, UINT nIDTemplate, CWnd* pParent)
{
    CBaseInputStringDlg dlg(strText, strCaption, nIDTemplate, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strText = dlg.m_strResult;
    return TRUE;
}
int AskOnceBox(const CString& strText, const CString& strKey, const CString& strCaption)
{
    return AskOnce(strText, strKey, strCaption);
}
BOOL SaveDialog(CString& strPath, const char* pszDefExt, const char* pszFilterName, const char* pszPattern)
{
    // The Windows file dialog expects name and pattern each closed by a NUL, and one more NUL to
    // end the list: "Text" and "*.txt" become Text\0*.txt\0\0. A std::string keeps those embedded
    // NULs, and as a local it lives until DoModal has returned.
    std::string strFilter = std::string(pszFilterName) + '\0' + pszPattern + '\0' + '\0';
    CFileDialogST dlg(FALSE, pszDefExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter.c_str(),
                      AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}
BOOL OpenDialog(CString& strPath, const char* pszDefExt, const char* pszFilter)
{
    CFileDialogST dlg(TRUE, pszDefExt, nullptr, OFN_OVERWRITEPROMPT, pszFilter, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}
BOOL FileDialog(BOOL bOpen, CString& strPath, const char* pszDefExt, const char* pszFilter, const char* pszInitialName)
{
    // Opening insists on a file that exists, while saving asks before replacing one.
    DWORD dwFlags = OFN_HIDEREADONLY | (bOpen ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    CFileDialogST dlg(bOpen, pszDefExt, pszInitialName, dwFlags, pszFilter, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}
BOOL FolderDialog(CString& strDirectory, const char* pszTitle)
{
    return BrowseForFolder(strDirectory, pszTitle, nullptr, nullptr);
}
void InformationBox(const CString& strText) { ShowInformation(strText); }
void WarningBox(const CString& strText, const CString& strCaption) { ShowWarning(strText, strCaption); }
}

// Function addresses are constants, so these pointers are set before the constructors of global
// objects run and are usable that early.
void (*CNoteTreeHooks::pfnShowViewBars)(int) = NoBars;
void (*CNoteTreeHooks::pfnShowFormatBars)(BOOL) = NoFormatBars;
void (*CNoteTreeHooks::pfnApplyZoom)() = NoWindow;
void (*CNoteTreeHooks::pfnRedrawLeftPane)() = NoWindow;
void (*CNoteTreeHooks::pfnUpdateAutoCalendars)() = NoWindow;
BOOL (*CNoteTreeHooks::pfnAskNoteType)(int&) = NoteTypeDialog;
BOOL (*CNoteTreeHooks::pfnAskText)(CString&, const CString&, UINT, CWnd*) = TextDialog;
int (*CNoteTreeHooks::pfnAskOnce)(const CString&, const CString&, const CString&) = AskOnceBox;
void (*CNoteTreeHooks::pfnShowInformation)(const CString&) = InformationBox;
BOOL (*CNoteTreeHooks::pfnAskSavePath)(CString&, const char*, const char*, const char*) = SaveDialog;
void (*CNoteTreeHooks::pfnShowWarning)(const CString&, const CString&) = WarningBox;
BOOL (*CNoteTreeHooks::pfnAskOpenPath)(CString&, const char*, const char*) = OpenDialog;
BOOL (*CNoteTreeHooks::pfnAskFile)(BOOL, CString&, const char*, const char*, const char*) = FileDialog;
BOOL (*CNoteTreeHooks::pfnAskFolder)(CString&, const char*) = FolderDialog;

// Repeats the initial values above, so a new hook needs a line in both places; one left out here
// would keep its replacement after a reset.
void CNoteTreeHooks::ResetToDefaults()
{
    pfnShowViewBars = NoBars;
    pfnShowFormatBars = NoFormatBars;
    pfnApplyZoom = NoWindow;
    pfnRedrawLeftPane = NoWindow;
    pfnUpdateAutoCalendars = NoWindow;
    pfnAskNoteType = NoteTypeDialog;
    pfnAskText = TextDialog;
    pfnAskOnce = AskOnceBox;
    pfnShowInformation = InformationBox;
    pfnAskSavePath = SaveDialog;
    pfnShowWarning = WarningBox;
    pfnAskOpenPath = OpenDialog;
    pfnAskFile = FileDialog;
    pfnAskFolder = FolderDialog;
}
