#pragma once
// Reads and writes one key of a Windows INI file: sections in brackets, key=value lines.
// A write replaces the key's line or adds it to its section (made when missing) and
// keeps every other line of the file as it was.
#include "framework/String.h"
#include "framework/StringArray.h"

class CIniFile
{
public:
    void SetFile(const CString& path) { m_strPath = path; }
    const CString& GetFile() const { return m_strPath; }

    // The value, trimmed; empty when the key, the section or the file is missing.
    CString GetString(const CString& section, const CString& key);
    // The names of the section's keys, in file order.
    void GetKeys(const CString& section, CStringArray& keys);
    // Non-zero on success. A file that is there but cannot be read is left as it
    // is and the write fails; a missing one is made.
    int WriteString(const CString& section, const CString& key, const CString& value);

    // TRUE when the section holds a key.
    BOOL SectionExists(const CString& section);
    // Fill the section-name list with the file's section names, in file order, and
    // the entry list with the section's "key=value" lines; each returns its list.
    const CStringArray& GetSectionNames();
    const CStringArray& GetSectionEntries(const CString& section);

private:
    BOOL ReadLines(CStringArray& lines) const;
    // The file is not there (as opposed to there but unreadable).
    BOOL IsMissing() const;
    // Index of the section's header line, or -1; nEnd gets the index past its last line.
    static int FindSection(const CStringArray& lines, const CString& section, int& nEnd);
    // Whether the line is a key=value line: its key name and value, both trimmed.
    static BOOL SplitKeyLine(const CString& line, CString& name, CString& value);
    // Index of the key's line between nStart and nEnd, or -1.
    static int FindKey(const CStringArray& lines, int nStart, int nEnd, const CString& keyName);

    CStringArray m_aSectionEntries;
    CStringArray m_aSectionNames;
    int m_nLastResult = 0;
    CString m_strPath;
};
