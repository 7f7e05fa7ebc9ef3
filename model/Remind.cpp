/*
 * Keeps a reminder's data, moves it through an archive and decides when it is due. IsDueAt joins
 * the date of one field with the time of day of another, then uses PeriodOf to let a recurring
 * reminder fire once in a period. A positive answer changes m_LastFired, so asking is not free of
 * effects.
 */
#include "model/Remind.h"
#include "app/Translator.h"
#include "framework/Archive.h"

CRemind::CRemind()
    : m_iFolderIndex(-1), m_iReserved1(-1), m_iReserved2(-1), m_iType(once),
      m_Time(COleDateTime::GetCurrentTime()), m_Date(m_Time), m_LastFired(m_Time), m_bActive(1)
{
}

CRemind* CRemind::Clone() const
{
    return new CRemind(*this);
}

void CRemind::Serialize(CArchive& ar, int nVersion)
{
    if (ar.IsStoring())
    {
        ar << m_iType << m_Time << m_Date << m_strText;
        ar << static_cast<BYTE>(m_bActive ? 1 : 0);
        ar << m_iFolderIndex << m_iReserved1 << m_iReserved2;
        ar << m_strFolderName << m_strNotePath;
        ar << m_LastFired;
        return;
    }
    // Refused before any field is read, since a newer record may be laid out differently.
    if (nVersion > kRecordVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> m_iType >> m_Time >> m_Date >> m_strText;
    BYTE bActive = 0;
    ar >> bActive;
    m_bActive = bActive ? 1 : 0;
    ar >> m_iFolderIndex >> m_iReserved1 >> m_iReserved2;
    ar >> m_strFolderName >> m_strNotePath;
    if (nVersion > 1)
        ar >> m_LastFired;
}

CString CRemind::GetTypeName() const
{
    static const char* const names[] = { "Once", "Daily", "Weekly", "Monthly", "Yarly", "Custom" };
    if (m_iType < once || m_iType > custom)
        return "NA";
    return g_pTranslator ? g_pTranslator->Translate(names[m_iType]) : CString(names[m_iType]);
}

BOOL CRemind::IsDue()
{
    return IsDueAt(COleDateTime::GetCurrentTime());
}

// The period a moment falls in: a day, a week of the year (day of the year / 7,
// days counted from 1), a month or a year, always with its year.
static LONGLONG PeriodOf(const COleDateTime& when, int nType)
{
    LONGLONG nYear = when.GetYear();
    switch (nType)
    {
    case CRemind::daily:
        // Months stay below 13 and days below 32, so no two dates share a number.
        return (nYear * 13 + when.GetMonth()) * 32 + when.GetDay();
    case CRemind::weekly:
        // Day 6 falls in week 0 and day 7 in week 1; day 366 gives 52, below 54, so years never
        // overlap.
        return nYear * 54 + when.GetDayOfYear() / 7;
    case CRemind::monthly:
        return nYear * 13 + when.GetMonth();
    default:
        return nYear;
    }
}

BOOL CRemind::IsDueAt(const COleDateTime& now)
{
    if (m_iType < once || m_iType > yearly)
        return FALSE;
    COleDateTime moment(m_Date.GetYear(), m_Date.GetMonth(), m_Date.GetDay(),
                        m_Time.GetHour(), m_Time.GetMinute(), m_Time.GetSecond());
    if (moment.GetStatus() != COleDateTime::valid || now.GetStatus() != COleDateTime::valid || now < moment)
        return FALSE;
    // Only recurring reminders are held back by their last firing; an invalid one holds nothing
    // back.
    if (m_iType != once && m_LastFired.GetStatus() == COleDateTime::valid &&
        PeriodOf(now, m_iType) == PeriodOf(m_LastFired, m_iType))
        return FALSE;
    m_LastFired = now;
    return TRUE;
}
