/*
 * Answers questions about document types from one static table, and separately guesses a file's
 * type from its first bytes. The index functions and the filter builder walk the table in the same
 * order and skip rows that the chosen direction, open or save, disables. That is what makes a
 * position in the filter list translate to a type number and back. The walks that depend on a
 * direction first run the converter check, because it may switch rows off.
 */
#include "richtext/DocType.h"
#include <cstring>
#include <windows.h>
#include "framework/File.h"
#include "framework/FileException.h"

namespace {

// Row order sets the filter order and the indices. RD_ALLDOCUMENT can be read but not written, so
// it has index 3 for opening and -1 for saving.
CDocType g_docTypes[] = {
    { RD_RICHTEXT, 230, TRUE, TRUE, FALSE, nullptr },
    { RD_TEXT, 229, TRUE, TRUE, FALSE, nullptr },
    { RD_OEMTEXT, 236, TRUE, TRUE, FALSE, nullptr },
    { RD_ALLDOCUMENT, 246, TRUE, FALSE, FALSE, nullptr },
    { RD_EXE, 234, FALSE, FALSE, FALSE, nullptr },
    { RD_EMBEDDED, 0, FALSE, FALSE, FALSE, nullptr },
    // empty entries, neither read nor written: the table has room for the ten type numbers
    {}, {}, {}, {},
};
const int kTypeCount = sizeof(g_docTypes) / sizeof(g_docTypes[0]);

// Entries whose converter is missing can neither be read nor written; checked once.
void CheckConverters()
{
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    for (CDocType& t : g_docTypes) {
        if (t.pszConverterName && ::GetFileAttributesA(t.pszConverterName) == INVALID_FILE_ATTRIBUTES)
            t.bRead = t.bWrite = FALSE;
    }
}

// Returns the zero-based part of a newline-separated resource string. For "A\nB\nC" and index 1
// the start moves to 2, the next newline is at 3, and "B" results. A missing string or part gives
// an empty one.
CString SubString(UINT nIDStr, int index)
{
    CString all;
    if (!nIDStr || !all.LoadString(nIDStr))
        return CString();
    int start = 0;
    for (int i = 0; i < index; ++i) {
        start = all.Find('\n', start);
        if (start < 0)
            return CString();
        ++start;
    }
    int end = all.Find('\n', start);
    return end < 0 ? all.Mid(start) : all.Mid(start, end - start);
}

BOOL Enabled(const CDocType& t, BOOL bOpen)
{
    return bOpen ? t.bRead : t.bWrite;
}

}  // namespace

CString GetDocTypeName(int nType)
{
    for (const CDocType& t : g_docTypes)
        if (t.nID == nType) {
            CString s = SubString(t.nIDStr, 2);
            // The third part is returned without its first character; the empty test keeps Mid
            // away from a string that has none.
            return s.IsEmpty() ? s : s.Mid(1);
        }
    return CString();
}

int GetIndexFromType(int nType, BOOL bOpen)
{
    CheckConverters();
    int index = 0;
    for (const CDocType& t : g_docTypes) {
        if (!Enabled(t, bOpen))
            continue;
        if (t.nID == nType)
            return index;
        ++index;
    }
    return -1;
}

int GetTypeFromIndex(int nIndex, BOOL bOpen)
{
    CheckConverters();
    int index = 0;
    for (const CDocType& t : g_docTypes) {
        if (!Enabled(t, bOpen))
            continue;
        if (index++ == nIndex)
            return t.nID;
    }
    return -1;
}

CString GetFileTypes(BOOL bOpen)
{
    CheckConverters();
    CString filter;
    for (int i = 0; i < kTypeCount; ++i) {
        const CDocType& t = g_docTypes[i];
        // Rows marked bDup are left out here but still counted by the index functions; the two
        // agree as long as no enabled row sets it.
        if (!Enabled(t, bOpen) || t.bDup)
            continue;
        filter += SubString(t.nIDStr, 1);
        filter += '\0';
        filter += SubString(t.nIDStr, 2);
        filter += '\0';
    }
    return filter;
}

int GetDocTypeFromName(const char* pszPath, CFileException* pFE)
{
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite, pFE))
        return -1;
    BYTE head[8] = {};
    UINT read = 0;
    try {
        read = file.Read(head, sizeof(head));
    } catch (CException* e) {
        // A read error also gives -1, but its details are dropped: pFE is handed only to Open.
        e->Delete();
        return -1;
    }
    // With no bytes to inspect, the last four characters of the path decide, ignoring case.
    if (read == 0) {
        size_t len = strlen(pszPath);
        const char* ext = len >= 4 ? pszPath + len - 4 : "";
        if (_stricmp(ext, ".doc") == 0)
            return RD_WORD97;
        if (_stricmp(ext, ".rtf") == 0)
            return RD_RICHTEXT;
        return RD_TEXT;
    }
    if (read >= 5 && memcmp(head, "{\\rtf", 5) == 0)
        return RD_RICHTEXT;
    // The length test matters because head starts zeroed: a three-byte file DB A5 2D would
    // otherwise match the fourth byte.
    if (read >= 4 && head[0] == 0xDB && head[1] == 0xA5 && head[2] == 0x2D && head[3] == 0x00)
        return RD_WINWORD2;
    if (read >= 2 && head[0] == 'M' && head[1] == 'Z')
        return RD_EXE;
    return RD_TEXT;
}
