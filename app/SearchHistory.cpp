/*
 * Moves the list between memory and numbered settings keys, and trims it from the front when it
 * grows. Load and Save cap the stored count at kMaxEntries, so a wrong count cannot make them run
 * on.
 */
#include "app/SearchHistory.h"
#include "app/BasedApp.h"
#include "app/StringHelpers.h"

void CSearchHistory::Load(CBasedApp& app)
{
    m_aEntries.RemoveAll();
    int nCount = app.GetSettingInt(m_strSection, "CountHistories", 0);
    for (int i = 0; i < nCount && i < kMaxEntries; ++i) {
        CString strEntry = app.GetSettingString(m_strSection, FormatInteger(i, FALSE), "");
        if (!strEntry.IsEmpty())
            m_aEntries.Add(strEntry);
    }
}

void CSearchHistory::Save(CBasedApp& app) const
{
    int nOld = app.GetSettingInt(m_strSection, "CountHistories", 0);
    // The new list may be shorter: with five stored and three left, keys "3" and "4" would
    // otherwise keep old texts.
    for (int i = 0; i < nOld && i < kMaxEntries; ++i)
        app.WriteSettingString(m_strSection, FormatInteger(i, FALSE), "");
    app.WriteSettingString(m_strSection, "CountHistories", "");
    for (int i = 0; i < m_aEntries.GetSize(); ++i)
        app.WriteSettingString(m_strSection, FormatInteger(i, FALSE), m_aEntries[i]);
    app.WriteSettingInt(m_strSection, "CountHistories", (int)m_aEntries.GetSize());
}

void CSearchHistory::Append(const CString& strText)
{
    m_aEntries.Add(strText);
    while (m_aEntries.GetSize() > kMaxEntries)
        m_aEntries.RemoveAt(0);
}

BOOL CSearchHistory::AppendDistinct(const CString& strText)
{
    // A text found here keeps its place; it does not become the newest.
    for (int i = 0; i < m_aEntries.GetSize(); ++i)
        if (m_aEntries[i] == strText)
            return FALSE;
    Append(strText);
    return TRUE;
}
