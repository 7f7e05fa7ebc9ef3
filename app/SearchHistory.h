#pragma once
// The last search texts of a find dialog, oldest first, at most ten, kept in a settings
// section as "CountHistories" and the keys "0", "1" and so on.
#include "framework/StringArray.h"

class CBasedApp;

class CSearchHistory
{
public:
    enum { kMaxEntries = 10 };

    explicit CSearchHistory(const char* pszSection) : m_strSection(pszSection) {}

    // Reads the section: at most ten entries, empty ones skipped, whatever the count says.
    void Load(CBasedApp& app);
    // Clears the keys the count names, then writes the entries and their count.
    void Save(CBasedApp& app) const;
    // Appends the text (also when it is there already) and drops the oldest past ten.
    void Append(const CString& strText);
    // Appends the text unless the list holds it already; TRUE when it was appended.
    BOOL AppendDistinct(const CString& strText);

    CStringArray m_aEntries;

private:
    CString m_strSection;
};
