/*
 * Reads and edits an INI file as a list of text lines. Lookups read the whole file again, so
 * nothing found earlier is reused and outside changes are seen. They narrow the lines to one
 * section, then split its lines at the equals sign. Writing changes one line in that list and
 * passes the joined text to ReplaceFileBytes. The list getters return references to member arrays,
 * which the next call of the same getter refills.
 */
#include "app/IniFile.h"
#include <windows.h>
#include "app/FolderHelpers.h"
#include "framework/File.h"

BOOL CIniFile::ReadLines(CStringArray& lines) const
{
    CFile file;
    if (!file.Open(m_strPath, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    CString text;
    try {
        UINT size = (UINT)file.GetLength();
        char* buf = text.GetBuffer((int)size);
        UINT read = file.Read(buf, size);
        text.ReleaseBuffer((int)read);
    } catch (CException* e) {
        // The framework's exceptions are thrown as pointers, so the handler has to delete them.
        e->Delete();
        return FALSE;
    }
    // Lines end at "\n" and lose their "\r": "a\r\n\r\nb" gives "a", "" and "b". A final line
    // break adds no empty line, because start then equals the length.
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find('\n', start);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(start, end - start);
        line.TrimRight('\r');
        lines.Add(line);
        start = end + 1;
    }
    return TRUE;
}

BOOL CIniFile::IsMissing() const
{
    if (::GetFileAttributesA(m_strPath) != INVALID_FILE_ATTRIBUTES)
        return FALSE;
    // Taken straight after the failed call, before another system call can overwrite it.
    DWORD dwError = ::GetLastError();
    return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND;
}

// Text after the closing bracket is ignored, so " [ Main ] x" is a section line named "Main". "[]"
// also counts, with an empty name, and so ends the section before it.
static BOOL IsSectionLine(const CString& line, CString* pName)
{
    CString t = line;
    t.Trim();
    if (t.GetLength() < 2 || t[0] != '[')
        return FALSE;
    int close = t.Find(']');
    if (close < 0)
        return FALSE;
    if (pName) {
        *pName = t.Mid(1, close - 1);
        pName->Trim();
    }
    return TRUE;
}

int CIniFile::FindSection(const CStringArray& lines, const CString& section, int& nEnd)
{
    CString name;
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (!IsSectionLine(lines[i], &name) || name.CompareNoCase(section) != 0)
            continue;
        // For "[A]", "x=1", "", "[B]" a search for A returns 0 with nEnd 3. The first of several
        // equal headers wins; without a match nEnd stays untouched.
        nEnd = i + 1;
        while (nEnd < lines.GetSize() && !IsSectionLine(lines[nEnd], nullptr))
            ++nEnd;
        return i;
    }
    return -1;
}

BOOL CIniFile::SplitKeyLine(const CString& line, CString& name, CString& value)
{
    // Only the first equals sign separates: "a = b=c" gives "a" and "b=c".
    int eq = line.Find('=');
    if (eq < 0)
        return FALSE;
    name = line.Left(eq);
    name.Trim();
    value = line.Mid(eq + 1);
    value.Trim();
    return TRUE;
}

int CIniFile::FindKey(const CStringArray& lines, int nStart, int nEnd, const CString& keyName)
{
    CString key = keyName;
    key.Trim();  // blanks around a key name do not count, as in the platform's profile files
    CString name, value;
    for (int i = nStart; i < nEnd; ++i)
        if (SplitKeyLine(lines[i], name, value) && name.CompareNoCase(key) == 0)
            return i;
    return -1;
}

CString CIniFile::GetString(const CString& section, const CString& key)
{
    CStringArray lines;
    CString name, value;
    int end = 0;
    int header = ReadLines(lines) ? FindSection(lines, section, end) : -1;
    int line = header < 0 ? -1 : FindKey(lines, header + 1, end, key);
    if (line >= 0) {
        SplitKeyLine(lines[line], name, value);
        // One pair of enclosing quotes is dropped after trimming, so quoted blanks survive. The
        // length test keeps a lone quote from counting as both ends.
        if (value.GetLength() >= 2 && value[0] == '"' && value[value.GetLength() - 1] == '"')
            value = value.Mid(1, value.GetLength() - 2);
    }
    m_nLastResult = value.GetLength();
    return value;
}

void CIniFile::GetKeys(const CString& section, CStringArray& keys)
{
    // Names are appended to the caller's array. Each entry contains an equals sign, and a name
    // cannot, so cutting at the first one gives the name back.
    const CStringArray& entries = GetSectionEntries(section);
    for (int i = 0; i < entries.GetSize(); ++i)
        keys.Add(entries[i].Left(entries[i].Find('=')));
}

BOOL CIniFile::SectionExists(const CString& section)
{
    // This refills the entry list, so a reference kept from GetSectionEntries then shows this
    // section.
    return GetSectionEntries(section).GetSize() > 0;
}

const CStringArray& CIniFile::GetSectionNames()
{
    m_aSectionNames.RemoveAll();
    CStringArray lines;
    CString name;
    ReadLines(lines);
    for (int i = 0; i < lines.GetSize(); ++i)
        if (IsSectionLine(lines[i], &name) && !name.IsEmpty())
            m_aSectionNames.Add(name);
    return m_aSectionNames;
}

const CStringArray& CIniFile::GetSectionEntries(const CString& section)
{
    m_aSectionEntries.RemoveAll();
    CStringArray lines;
    CString name, value;
    int end = 0;
    int header = ReadLines(lines) ? FindSection(lines, section, end) : -1;
    for (int i = header + 1; header >= 0 && i < end; ++i)
        if (SplitKeyLine(lines[i], name, value))
            m_aSectionEntries.Add(name + "=" + value);
    return m_aSectionEntries;
}

int CIniFile::WriteString(const CString& section, const CString& key, const CString& value)
{
    CStringArray lines;
    m_nLastResult = 0;
    // A missing file passes with no lines, and the new section becomes its whole content.
    if (!ReadLines(lines) && !IsMissing())
        return 0;  // a file that is there but cannot be read is never replaced
    CString entry = key + "=" + value;
    int end = 0;
    int header = FindSection(lines, section, end);
    if (header < 0) {
        lines.Add("[" + section + "]");
        lines.Add(entry);
    } else {
        int line = FindKey(lines, header + 1, end, key);
        if (line >= 0) {
            lines.SetAt(line, entry);
        } else {
            // With "[A]", "x=1", "", "[B]" end drops from 3 to 2, and the new key lands right
            // below "x=1". The header bounds the walk.
            while (end > header + 1 && lines[end - 1].IsEmpty())
                --end;  // before the blank lines that end the section
            lines.InsertAt(end, entry);
        }
    }
    // Every line is written with "\r\n", whatever ending it had before.
    CString text;
    for (int i = 0; i < lines.GetSize(); ++i)
        text += lines[i] + "\r\n";

    m_nLastResult = ReplaceFileBytes(m_strPath, text);
    return m_nLastResult;
}
