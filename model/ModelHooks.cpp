/*
 * Gives the model its replaceable callbacks and reads and writes whole text files for it. Each
 * callback pointer starts with a default that works without a user interface behind it or merely
 * shows a warning, and ResetToDefaults restores them all. Reading is bounded by MaxNoteTextBytes
 * and reports a file over that limit through pfnShowWarning, so a replaced warning callback also
 * receives these messages.
 */
#include "model/ModelHooks.h"
#include "framework/TooLargeException.h"
#include "model/NoteTextLimit.h"
#include "model/ShareLinks.h"
#include "app/FileHandle.h"
#include "app/MessageBoxes.h"
#include "model/XMLTree.h"

#include <new>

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
// NULL and folders that are not shared are passed over.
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

// Repeats the initial values above; a new callback has to be entered in both places, or a reset
// leaves its last value standing.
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
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The file's size; 0 when it cannot be told.
ULONGLONG FileBytes(const CString& strPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return ::GetFileAttributesExA(strPath, GetFileExInfoStandard, &data) ? SizeOf(data) : 0;
}
}

// A file of exactly the limit may still be read. One whose size cannot be told counts as 0 and
// gives FALSE, so FALSE does not mean that the file exists.
BOOL CModelHooks::IsTooLargeToRead(const CString& strPath)
{
    return FileBytes(strPath) > MaxNoteTextBytes();
}

// An empty file and a failure both return an empty string; only *pbRead tells them apart, TRUE for
// the empty file.
CString CModelHooks::ReadTextFile(const CString& strPath, BOOL* pbRead)
{
    if (pbRead)
        *pbRead = FALSE;
    // the file checked, sized and read is the one file opened
    CFileHandle file(strPath, CShareLinks::Open(strPath, CShareLinks::kRead));
    if (!file.IsOpen())
        return CString();
    try
    {
        const ULONGLONG nBytes = file.GetSize();
        const ULONGLONG nLimit = MaxNoteTextBytes();
        if (nBytes > nLimit)
        {
            pfnShowWarning(CTooLargeException::Describe(strPath, nBytes, nLimit));
            return CString();
        }
        CString strText;
        // The casts of the size rely on the limit test above, so the limit must stay within the
        // range of an int.
        char* pBuffer = strText.GetBuffer(static_cast<int>(nBytes));
        const DWORD nRead = file.Read(pBuffer, static_cast<DWORD>(nBytes));
        strText.ReleaseBuffer(static_cast<int>(nRead));
        if (pbRead)
            *pbRead = nRead == nBytes;
        // A short read counts as a failure: with 60 of 100 bytes read, the caller gets an empty
        // string, not a cut text.
        return nRead == nBytes ? strText : CString();
    }
    catch (const CString&)
    {
        return CString();
    }
    catch (const std::bad_alloc&)
    {
        return CString();
    }
}

BOOL CModelHooks::WriteTextFile(const CString& strPath, const CString& strText)
{
    // emptied only once the file opened is known to be the note's own
    CFileHandle file(strPath, CShareLinks::Open(strPath, CShareLinks::kWrite));
    if (!file.IsOpen())
        return FALSE;
    try
    {
        // Without this a shorter text would leave the tail of the old one: 4 bytes written over 10
        // would keep the last 6.
        file.Truncate();
        file.Write(static_cast<const char*>(strText), static_cast<DWORD>(strText.GetLength()));
        file.Close();
        return TRUE;
    }
    catch (const CString&)
    {
        return FALSE;
    }
}
