#include "model/ModelHooks.h"
#include "framework/TooLargeException.h"
#include "model/NoteTextLimit.h"
#include "model/ShareLinks.h"
#include "app/BasedApp.h"
#include "app/FileHandle.h"
#include "app/MessageBoxes.h"
#include "model/XMLTree.h"

namespace
{
void NoModifiedFlag() {}
CString NoDocumentPath() { return CString(); }
int FirstIcon() { return 0; }
BOOL OwnIcons() { return FALSE; }
BOOL NoView(int, CBaseContentNode*, XMLelement*) { return FALSE; }
BOOL NoConversion(int, const CString&, CString&) { return FALSE; }
void NoViewText(CString& strText, int& nLines)
{
    strText.Empty();
    nLines = 0;
}
BOOL NoRichTextConversion(const CString&, CString&) { return FALSE; }
void NoDialog() {}
void WarningBox(const CString& strText) { ShowWarning(strText, "Warning"); }
void RereadFolder(CXMLTree* pFolder)
{
    if (pFolder && pFolder->m_bShared)
        pFolder->ReloadSharedFolder();
}
}

void (*CModelHooks::pfnSetModified)() = NoModifiedFlag;
CString (*CModelHooks::pfnGetDocumentPath)() = NoDocumentPath;
int (*CModelHooks::pfnGetDefaultIcon)() = FirstIcon;
BOOL (*CModelHooks::pfnUseStandardTreeIcons)() = OwnIcons;
BOOL (*CModelHooks::pfnLoadNoteInView)(int, CBaseContentNode*, XMLelement*) = NoView;
BOOL (*CModelHooks::pfnBodyToPlainText)(int, const CString&, CString&) = NoConversion;
void (*CModelHooks::pfnGetViewText)(CString&, int&) = NoViewText;
BOOL (*CModelHooks::pfnRichTextToPlain)(const CString&, CString&) = NoRichTextConversion;
void (*CModelHooks::pfnShowNoteStatistics)() = NoDialog;
void (*CModelHooks::pfnShowWarning)(const CString&) = WarningBox;
void (*CModelHooks::pfnRereadSharedFolder)(CXMLTree*) = RereadFolder;

void CModelHooks::ResetToDefaults()
{
    pfnSetModified = NoModifiedFlag;
    pfnGetDocumentPath = NoDocumentPath;
    pfnGetDefaultIcon = FirstIcon;
    pfnUseStandardTreeIcons = OwnIcons;
    pfnLoadNoteInView = NoView;
    pfnBodyToPlainText = NoConversion;
    pfnGetViewText = NoViewText;
    pfnRichTextToPlain = NoRichTextConversion;
    pfnShowNoteStatistics = NoDialog;
    pfnShowWarning = WarningBox;
    pfnRereadSharedFolder = RereadFolder;
}

namespace
{
ULONGLONG SizeOf(const WIN32_FILE_ATTRIBUTE_DATA& data)
{
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The file's size; 0 when it cannot be told.
ULONGLONG FileBytes(const CString& strPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return ::GetFileAttributesExA(strPath, GetFileExInfoStandard, &data) ? SizeOf(data) : 0;
}
}

BOOL CModelHooks::IsTooLargeToRead(const CString& strPath)
{
    return FileBytes(strPath) > MaxNoteTextBytes();
}

CString CModelHooks::ReadTextFile(const CString& strPath, BOOL* pbRead)
{
    if (pbRead)
        *pbRead = FALSE;
    // one query of the entry tells the link check its attributes and the limit its size
    WIN32_FILE_ATTRIBUTE_DATA data;
    const BOOL bFound = ::GetFileAttributesExA(strPath, GetFileExInfoStandard, &data);
    if (CShareLinks::RefusesRead(strPath, bFound ? data.dwFileAttributes : INVALID_FILE_ATTRIBUTES))
        return CString();
    const ULONGLONG nBytes = bFound ? SizeOf(data) : 0;
    const ULONGLONG nLimit = MaxNoteTextBytes();
    if (nBytes > nLimit)
    {
        pfnShowWarning(CTooLargeException::Describe(strPath, nBytes, nLimit));
        return CString();
    }
    if (g_pBasedApp)
    {
        CString strCause;
        CString strText = g_pBasedApp->ReadTextFile(strPath, TRUE, &strCause);
        if (pbRead)
            *pbRead = strCause.IsEmpty();
        return strText;
    }
    try
    {
        CFileHandle file(strPath);
        file.OpenRead();
        CString strText = file.ReadAllText();
        file.Close();
        if (pbRead)
            *pbRead = TRUE;
        return strText;
    }
    catch (const CString&)
    {
        return CString();
    }
}

BOOL CModelHooks::WriteTextFile(const CString& strPath, const CString& strText)
{
    if (CShareLinks::Refuses(strPath, TRUE))
        return FALSE;
    if (g_pBasedApp)
        return g_pBasedApp->WriteTextFile(strPath, strText, TRUE);
    try
    {
        CFileHandle file(strPath);
        file.Create();
        file.WriteText(strText);
        file.Close();
        return TRUE;
    }
    catch (const CString&)
    {
        return FALSE;
    }
}
